# The Windows package: `cmake --build --preset windows --target package`
# writes wakefin-<version>-win64.zip with the program, the licence, a short
# README and the manual. The program needs nothing but Windows itself.
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in ${PROJECT_BINARY_DIR}/package/README.txt @ONLY)
install(TARGETS wakefin RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/package/README.txt
              ${PROJECT_SOURCE_DIR}/docs/manual.html DESTINATION .) # the manual F1 opens

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME wakefin)
set(CPACK_PACKAGE_VENDOR Brisemont)
set(CPACK_PACKAGE_FILE_NAME wakefin-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)

# The installer, wakefin-<version>-x64.msi, made with wixl and msibuild
# (Debian's wixl and msitools) with every build: Program Files, a Start-menu
# shortcut, an entry in the installed-programs list and the installer's
# pages; see wakefin.wxs.in and make-msi.
find_program(WIXL wixl)
find_program(MSIBUILD msibuild)
if(WIXL AND MSIBUILD)
  set(package_dir ${PROJECT_BINARY_DIR}/package)
  file(RELATIVE_PATH WXS_PROGRAM ${package_dir} ${PROJECT_BINARY_DIR}/ui/wakefin.exe)
  file(RELATIVE_PATH WXS_ICON ${package_dir} ${PROJECT_BINARY_DIR}/res/wakefin.ico)
  file(RELATIVE_PATH WXS_LICENSE ${package_dir} ${PROJECT_SOURCE_DIR}/LICENSE)
  file(RELATIVE_PATH WXS_MANUAL ${package_dir} ${PROJECT_SOURCE_DIR}/docs/manual.html)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wakefin.wxs.in ${package_dir}/wakefin.wxs @ONLY)
  set(WAKEFIN_MSI ${PROJECT_BINARY_DIR}/wakefin-${PROJECT_VERSION}-x64.msi)
  file(GLOB installer_pages CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/installer/*.idt)
  add_custom_command(OUTPUT ${WAKEFIN_MSI}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/make-msi ${package_dir}/wakefin.wxs ${WAKEFIN_MSI}
    DEPENDS wakefin ${package_dir}/wakefin.wxs ${PROJECT_SOURCE_DIR}/LICENSE ${package_dir}/README.txt
            ${PROJECT_SOURCE_DIR}/docs/manual.html ${CMAKE_CURRENT_LIST_DIR}/make-msi ${installer_pages}
    VERBATIM)
  add_custom_target(msi ALL DEPENDS ${WAKEFIN_MSI})
else()
  message(STATUS "No installer: wixl or msibuild not found (Debian and Ubuntu: wixl msitools)")
endif()
