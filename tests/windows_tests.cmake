# The window layer's own tests on the Win32 backend, run under Wine: the same
# sources as on Qt, through the Win32 input driver.
wakefin_add_test(dc_test PLATFORM SOURCES platform/dc_test.cpp)
wakefin_add_test(dialog_test PLATFORM SOURCES platform/dialog_test.cpp)

# The calculator's behaviour, the same source as on Linux, and what is
# Windows' own: the window's size in the screen's pixels, its icons, its text
# measured with the system's fonts.
wakefin_add_test(calculator_test GUI DATA SOURCES ui/calculator_test.cpp)
wakefin_add_test(translation_test GUI SOURCES ui/translation_test.cpp)
wakefin_add_test(windows_window_test GUI SOURCES ui/windows_window_test.cpp)
# A window moved to a screen of another scale; it runs at each scale above
# 100 % (below).
wakefin_add_test(windows_scale_change_test GUI SOURCES ui/windows_scale_change_test.cpp)

# The zip a Windows user downloads, unpacked and started under Wine.
add_test(NAME windows_package
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/windows_package_test.sh
                 ${PROJECT_BINARY_DIR} ${CMAKE_CROSSCOMPILING_EMULATOR})
set_tests_properties(windows_package PROPERTIES TIMEOUT 240 RESOURCE_LOCK wine_desktop) # its window comes forward

# The installer under Wine's msiexec: install, upgrade, start, remove.
if(WIXL AND MSIBUILD)
  add_test(NAME windows_installer
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/windows_msi_test.sh ${PROJECT_BINARY_DIR}
                   ${CMAKE_CROSSCOMPILING_EMULATOR} ${PROJECT_SOURCE_DIR}/cmake/windows/make-msi)
  set_tests_properties(windows_installer PROPERTIES TIMEOUT 300)
  # Its pages, as a double-click shows them: under Wine's X11 driver, keys.
  add_test(NAME windows_installer_pages
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/windows_installer_pages_test.sh
                   ${PROJECT_BINARY_DIR} ${CMAKE_CROSSCOMPILING_EMULATOR})
  set_tests_properties(windows_installer_pages PROPERTIES TIMEOUT 400)
endif()

# The about window under Wine's X11 driver with no window manager, as
# Windows activates windows: real clicks on the calculator behind it.
add_test(NAME windows_about_click
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/windows_about_click_test.sh
                 $<TARGET_FILE:wakefin> ${CMAKE_CROSSCOMPILING_EMULATOR})
set_tests_properties(windows_about_click PROPERTIES TIMEOUT 300 RESOURCE_LOCK wine_desktop)

# The same window at each scale Windows offers above 100 % (Wine's LogPixels
# 120, 144, 168 and 192, a prefix each): the layout in window pixels, the
# template at that scale in the screen's, every text whole, the group box's
# edge broken for its title, the fields' text in their middle, the plot as
# sharp as the Linux build's at that scale, and a window that moves there
# from a screen at 100 %.
foreach(dpi 120 144 168 192)
  math(EXPR percent "${dpi} * 100 / 96")
  foreach(program_and_filter
          "windows_window_test|CalculatorWindow.ClientArea*:CalculatorWindow.FieldText*:*EveryText*"
          "calculator_test|Calculator.ControlsStand*:Calculator.EnterDraws*"
          "windows_scale_change_test|ScaleChange.*")
    string(REPLACE "|" ";" program_and_filter "${program_and_filter}")
    list(GET program_and_filter 0 program)
    list(GET program_and_filter 1 filter)
    gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
                         TEST_PREFIX "At${percent}Percent." TEST_FILTER "${filter}"
                         PROPERTIES ENVIRONMENT "WAKEFIN_WINE_DPI=${dpi}"
                                    RESOURCE_LOCK wine_desktop_at_${percent}_percent)
  endforeach()
endforeach()

# With Wine's own fonts, not pinned to the reference metrics (a prefix of
# its own, at 100 % and at 150 %): the dialog font is wider, the window grows
# with it, and every text is still whole.
foreach(dpi 96 144)
  math(EXPR percent "${dpi} * 100 / 96")
  gtest_discover_tests(windows_window_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
                       TEST_PREFIX "WithWinesOwnFontsAt${percent}Percent." TEST_FILTER "*EveryText*"
                       PROPERTIES ENVIRONMENT "WAKEFIN_WINE_FONTS=system"
                                  ENVIRONMENT_MODIFICATION "WAKEFIN_WINE_DPI=set:${dpi}"
                                  RESOURCE_LOCK wine_desktop_with_system_fonts_at_${percent}_percent)
endforeach()
