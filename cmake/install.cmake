# Installing like a desktop application, and the Debian package:
#   cmake --install build/release --prefix /usr/local
#   cmake --build --preset release --target package   (or: cd build/release && cpack -G DEB)
include(GNUInstallDirs)
set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/wakefin) # the package's name

configure_file(${PROJECT_SOURCE_DIR}/res/${WAKEFIN_APP_ID}.metainfo.xml.in
               ${WAKEFIN_GENERATED_DIR}/${WAKEFIN_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/res/wakefin.1.in ${WAKEFIN_GENERATED_DIR}/wakefin.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${WAKEFIN_GENERATED_DIR}/changelog
               @ONLY)
# Man pages and changelogs go compressed, the reproducible way (no name or
# time in the header), as Debian's policy asks.
foreach(document wakefin.1 changelog)
  execute_process(COMMAND gzip -9nc ${WAKEFIN_GENERATED_DIR}/${document}
                  OUTPUT_FILE ${WAKEFIN_GENERATED_DIR}/${document}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(TARGETS wakefin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Installed without the compiler's note of its own version, which nothing
# reads.
install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/wakefin\"
              COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${PROJECT_SOURCE_DIR}/res/${WAKEFIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${WAKEFIN_GENERATED_DIR}/${WAKEFIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${WAKEFIN_GENERATED_DIR}/wakefin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${WAKEFIN_GENERATED_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The manual F1 opens is the program's own data, not documentation a
# minimal system may leave out.
install(FILES ${PROJECT_SOURCE_DIR}/docs/manual.html DESTINATION ${CMAKE_INSTALL_DATADIR}/wakefin)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME wakefin)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wakefin)
set(CPACK_PACKAGE_VENDOR "The Wakefin developers")
set(CPACK_PACKAGE_CONTACT "The Wakefin developers <wakefin@brisemont.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fire-control intercept calculator")
# One string (a list of several would be joined with ";"), lines below 80.
set(CPACK_PACKAGE_DESCRIPTION "Type a target's bearing, distance, heading and speed, the weapon's
speed, a lead distance and an enable range: Wakefin shows the course to
steer, the time to intercept and the run before the weapon enables, with a
tactical plot.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://brisemont.com/wakefin)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries the program links, worked out from the binary; the Qt
# platform plugin and the dialog font are loaded at run time, so named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-extra")
# On a Wayland desktop the toolkit's Wayland platform; without it the
# program runs through the X server's compatibility layer, with a warning.
# The desktop's opener, through which F1 shows the manual; without it F1
# says what to install.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
