# Writes the site's picture package (platform/web/pictures.h): a line
# "NAME SIZE" for each picture, an empty line, then the pictures' bytes in
# the same order. Run at build time:
#   cmake -DPACKAGE=out -DPICTURES="a;b" -P pack_pictures.cmake
set(index "")
foreach(picture IN LISTS PICTURES)
  get_filename_component(name ${picture} NAME)
  file(SIZE ${picture} size)
  string(APPEND index "${name} ${size}\n")
endforeach()
file(WRITE ${PACKAGE}.index "${index}\n")
execute_process(COMMAND cat ${PACKAGE}.index ${PICTURES} OUTPUT_FILE ${PACKAGE}
                RESULT_VARIABLE failed)
file(REMOVE ${PACKAGE}.index)
if(failed)
  message(FATAL_ERROR "could not write ${PACKAGE}")
endif()
