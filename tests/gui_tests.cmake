# Tests that need Qt, run offscreen.
wakefin_add_test(dc_test PLATFORM SOURCES platform/dc_test.cpp)
wakefin_add_test(dialog_test PLATFORM SOURCES platform/dialog_test.cpp)
wakefin_add_test(tapered_line_dc_test SOURCES plot/tapered_line_dc_test.cpp LINKS plot)
wakefin_add_test(marker_pictures_test PLATFORM SOURCES res/marker_pictures_test.cpp LINKS resources)
wakefin_add_test(qt_pictures_test PLATFORM SOURCES platform/qt_pictures_test.cpp LINKS resources)
find_package(Qt6 REQUIRED COMPONENTS Svg) # renders the scalable icon in its test
wakefin_add_test(desktop_icon_test PLATFORM SOURCES res/desktop_icon_test.cpp LINKS Qt6::Svg)
target_compile_definitions(desktop_icon_test PRIVATE WAKEFIN_RES_DIR="${PROJECT_SOURCE_DIR}/res")
# The calculator's behaviour, the same source as on Windows.
wakefin_add_test(calculator_test GUI DATA SOURCES ui/calculator_test.cpp)
wakefin_add_test(solver_dlg_test GUI SOURCES ui/solver_dlg_test.cpp)
wakefin_add_test(about_wnd_test GUI SOURCES ui/about_wnd_test.cpp)
wakefin_add_test(desktop_theme_test GUI SOURCES ui/desktop_theme_test.cpp)
wakefin_add_test(translation_test GUI SOURCES ui/translation_test.cpp)
wakefin_add_test(translation_desktop_test GUI SOURCES ui/translation_desktop_test.cpp)
wakefin_add_test(hidpi_test GUI DATA SOURCES ui/hidpi_test.cpp ENVIRONMENT QT_SCALE_FACTOR=2)
# On screens scaled by a fraction the layout in window pixels is the same,
# and the plot, the frame's outline with it, the same pixel for pixel as the
# Windows build's at 125 %, 150 % and 175 %.
foreach(scale 1.25 1.5 1.75)
  gtest_discover_tests(calculator_test DISCOVERY_MODE PRE_TEST TEST_PREFIX "AtScale${scale}."
                       TEST_FILTER "Calculator.ControlsStand*:Calculator.EnterDraws*"
                       PROPERTIES ENVIRONMENT "QT_SCALE_FACTOR=${scale}")
endforeach()

# F1 from the program where the build made it, as scripts/run starts it.
add_test(NAME build_tree_manual
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/build_tree_manual_test.sh $<TARGET_FILE:wakefin>
                 ${PROJECT_SOURCE_DIR}/docs/manual.html)

# The README's pictures of the window against what the program draws now
# (scripts/pictures draws them again); the scaled ones at scale 2.
wakefin_add_test(readme_pictures_test GUI SOURCES ui/readme_pictures_test.cpp)
target_compile_definitions(readme_pictures_test PRIVATE WAKEFIN_DOCS_DIR="${PROJECT_SOURCE_DIR}/docs")
gtest_discover_tests(readme_pictures_test DISCOVERY_MODE PRE_TEST TEST_PREFIX "AtScale2."
                     TEST_FILTER "ReadmePicture.AfterEnter:ReadmePicture.AboutWindow"
                     PROPERTIES ENVIRONMENT "QT_SCALE_FACTOR=2")

# The way out of main: the exit code and what the program says.
add_test(NAME wakefin_exit COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/wakefin_exit_test.sh
                                   $<TARGET_FILE:wakefin> ${PROJECT_VERSION})
# The desktop's text size, read by the toolkit from a real X server.
add_test(NAME text_size COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/text_size_test.sh
                                $<TARGET_FILE:wakefin>)
# The window's icon as the desktop gets it, on a real X server.
add_test(NAME window_icon COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/window_icon_test.sh
                                  $<TARGET_FILE:wakefin>)
# What a screen reader hears, through the desktop's real accessibility bus.
add_test(NAME screen_reader
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/screen_reader_test.sh $<TARGET_FILE:wakefin>
                 ${CMAKE_CURRENT_SOURCE_DIR}/ui/screen_reader_test.py)
# What Orca itself says, captured from Speech Dispatcher, and keys typed
# 10 ms apart acting in their order with it running.
add_test(NAME orca_speech
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/orca_speech_test.sh $<TARGET_FILE:wakefin>
                 ${CMAKE_CURRENT_SOURCE_DIR}/ui/orca_speech_test.py)
# The window in a Wayland session: real compositors, their keys, their pixels.
add_test(NAME wayland_session
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/wayland_session_test.sh $<TARGET_FILE:wakefin>
                 ${CMAKE_CURRENT_SOURCE_DIR}/data ${PROJECT_SOURCE_DIR}/res)
# The window menu's Move from the keyboard, under real X window managers.
add_test(NAME window_move COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/window_move_test.sh
                                  $<TARGET_FILE:wakefin>)
wakefin_add_test(window_as_used_test GUI SOURCES ui/window_as_used_test.cpp)
wakefin_add_test(input_storm_test GUI SOURCES ui/input_storm_test.cpp)
wakefin_add_test(command_line_test SOURCES ui/command_line_test.cpp LINKS command_line)

# The set-up, for a user without sudo: what to run as root.
add_test(NAME setup_without_sudo
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/setup_without_sudo_test.sh ${PROJECT_SOURCE_DIR})

# The installed tree validated as a desktop reads it, and the Debian package
# built, inspected and its program run from a scratch folder.
add_test(NAME installed_tree_and_package
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/installed_tree_test.sh ${PROJECT_BINARY_DIR})
