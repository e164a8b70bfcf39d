# The Windows package: `cmake --build --preset windows --target package`
# writes wakefin-<version>-win64.zip with the program, the licence and a
# short README. The program needs nothing but Windows itself.
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in ${PROJECT_BINARY_DIR}/package/README.txt @ONLY)
install(TARGETS wakefin RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/package/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME wakefin)
set(CPACK_PACKAGE_VENDOR Brisemont)
set(CPACK_PACKAGE_FILE_NAME wakefin-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
