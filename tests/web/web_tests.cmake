# The site in Debian's Chromium, with real input, on a desktop and a phone
# (tests/web/site_test.mjs). playwright-core comes from the npm registry into
# tests/web/node_modules, installed by `scripts/setup web` from the lockfile.
add_test(NAME site_in_chromium
         COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/web/site_test.mjs ${PROJECT_BINARY_DIR}/site
                 ${CMAKE_CURRENT_SOURCE_DIR}/data
         WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/web)
set_tests_properties(site_in_chromium PROPERTIES TIMEOUT 900 LABELS browser RUN_SERIAL ON
                     ENVIRONMENT "WAKEFIN_SCREENSHOTS=${PROJECT_BINARY_DIR}")
# The package holds the site whole.
add_test(NAME web_package_holds_the_site
         COMMAND bash -c "cpack -G ZIP -B ${PROJECT_BINARY_DIR}/package-test >/dev/null && \
           unzip -Z1 ${PROJECT_BINARY_DIR}/package-test/wakefin-${PROJECT_VERSION}-web.zip | sort > ${PROJECT_BINARY_DIR}/package-test/listed && \
           for f in index.html style.css boot.js wakefin.js wakefin.wasm wakefin.data manifest.webmanifest sw.js manual.html icon-256.png; do \
             grep -qx \"$f\" ${PROJECT_BINARY_DIR}/package-test/listed || { echo \"missing: $f\"; exit 1; }; done"
         WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
