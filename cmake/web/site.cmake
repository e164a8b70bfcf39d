# The browser's static site, in build/<preset>/site/: the program's script,
# its WebAssembly (the pictures at 100 % built in), the pictures for the
# other scales (wakefin.data), the page, its style and start-up script, the manifest, the service worker, the icons and
# the manual. Nothing in it comes from elsewhere.
set(WAKEFIN_SITE_DIR ${PROJECT_BINARY_DIR}/site)
set(site_sources ${PROJECT_SOURCE_DIR}/platform/web/site)
set_target_properties(wakefin PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WAKEFIN_SITE_DIR})

# The program reads no files (its pictures are built into it or handed to
# it by the page: platform/web/pictures.h), so it goes without the file
# system's code.
set(page_scripts ${PROJECT_SOURCE_DIR}/platform/web/page.js ${PROJECT_SOURCE_DIR}/platform/web/pictures.js)
target_link_options(wakefin PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -sFILESYSTEM=0
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/platform/web/page.js"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/platform/web/pictures.js"
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free)
set_property(TARGET wakefin APPEND PROPERTY LINK_DEPENDS ${page_scripts})

# The pictures drawn for the scales other than 100 %, in one package
# (wakefin.data) that the page fetches beside the program where it needs them.
file(GLOB packaged_pictures ${PROJECT_SOURCE_DIR}/res/bitmap_*@*.bmp)
add_custom_command(OUTPUT ${WAKEFIN_SITE_DIR}/wakefin.data
  COMMAND ${CMAKE_COMMAND} -DPACKAGE=${WAKEFIN_SITE_DIR}/wakefin.data "-DPICTURES=${packaged_pictures}"
          -P ${CMAKE_CURRENT_LIST_DIR}/pack_pictures.cmake
  DEPENDS ${packaged_pictures} ${CMAKE_CURRENT_LIST_DIR}/pack_pictures.cmake
  COMMENT "Packing the pictures for the other scales" VERBATIM)

# The icons the manifest names, from the program's own.
set(site_icon_sizes 48 64 128 256)
set(site_icons "")
set(site_copies "")
foreach(size IN LISTS site_icon_sizes)
  set(from ${PROJECT_SOURCE_DIR}/res/icons/hicolor/${size}x${size}/apps/${WAKEFIN_APP_ID}.png)
  list(APPEND site_copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from}
       ${WAKEFIN_SITE_DIR}/icon-${size}.png)
  list(APPEND site_icons ${from})
endforeach()
set(site_files index.html style.css boot.js)
foreach(file IN LISTS site_files)
  list(APPEND site_copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${site_sources}/${file}
       ${WAKEFIN_SITE_DIR}/${file})
endforeach()
list(APPEND site_copies COMMAND ${CMAKE_COMMAND} -E copy_if_different
     ${PROJECT_SOURCE_DIR}/docs/manual.html ${WAKEFIN_SITE_DIR}/manual.html)
# The manifest carries the version; the service worker's cache is named by
# the site's content, hashed once the site is complete.
configure_file(${site_sources}/manifest.webmanifest.in ${WAKEFIN_SITE_DIR}/manifest.webmanifest @ONLY)
add_custom_target(site ALL ${site_copies}
  DEPENDS ${site_icons} ${PROJECT_SOURCE_DIR}/docs/manual.html ${WAKEFIN_SITE_DIR}/wakefin.data
  SOURCES ${site_sources}/index.html ${site_sources}/style.css ${site_sources}/boot.js
  VERBATIM)
add_dependencies(site wakefin)
add_custom_command(TARGET site POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSITE=${WAKEFIN_SITE_DIR} -DTEMPLATE=${site_sources}/sw.js.in
          -DPROJECT_VERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/web/site_worker.cmake
  VERBATIM)

# The package step, as on Windows: `cmake --build --preset web --target
# package` writes wakefin-<version>-web.zip, the site to put on any static
# host as it is.
install(DIRECTORY ${WAKEFIN_SITE_DIR}/ DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME wakefin)
set(CPACK_PACKAGE_VENDOR Brisemont)
set(CPACK_PACKAGE_FILE_NAME wakefin-${PROJECT_VERSION}-web)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
