# The translation catalogues, res/translations/wakefin_<language>.ts, read
# when the project is configured into a C++ table that is built into the
# program on every platform: one lookup for both window systems, no
# toolkit's translator. Editing a catalogue configures the project again.
function(wakefin_write_catalogues output)
  set(tables "")
  set(entries "")
  foreach(language IN LISTS ARGN)
    set(catalogue ${PROJECT_SOURCE_DIR}/res/translations/wakefin_${language}.ts)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${catalogue})
    file(READ ${catalogue} xml)
    # A semicolon (as in &amp;) would split the matches, a CMake list.
    string(REPLACE ";" "__semicolon__" xml "${xml}")
    string(REGEX MATCHALL
           "<message>[ \t\r\n]*<source>[^<]*</source>[ \t\r\n]*<translation>[^<]*</translation>"
           messages "${xml}")
    set(rows "")
    foreach(message IN LISTS messages)
      string(REGEX MATCH "<source>([^<]*)</source>[ \t\r\n]*<translation>([^<]*)</translation>"
             _ "${message}")
      set(pair "")
      foreach(text IN ITEMS "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
        # XML's escapes undone, then written as a C++ literal.
        string(REPLACE "__semicolon__" ";" text "${text}")
        string(REPLACE "&lt;" "<" text "${text}")
        string(REPLACE "&gt;" ">" text "${text}")
        string(REPLACE "&quot;" "\"" text "${text}")
        string(REPLACE "&apos;" "'" text "${text}")
        string(REPLACE "&amp;" "&" text "${text}")
        string(REPLACE "\\" "\\\\" text "${text}")
        string(REPLACE "\"" "\\\"" text "${text}")
        string(REPLACE "\t" "\\t" text "${text}")
        string(REPLACE "\n" "\\n" text "${text}")
        string(APPEND pair "\"${text}\", ")
      endforeach()
      string(APPEND rows "    {${pair}},\n")
    endforeach()
    list(LENGTH messages count)
    if(count EQUAL 0)
      message(FATAL_ERROR "${catalogue} holds no translation")
    endif()
    string(APPEND tables "const Translation k_${language}[] = {\n${rows}};\n")
    string(APPEND entries "    {\"${language}\", k_${language}},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${output} CONTENT
       "// Made from res/translations by cmake/catalogues.cmake: edit the catalogues.\n${tables}\nconst Catalogue kCatalogues[] = {\n${entries}};\n"
       @ONLY)
endfunction()
