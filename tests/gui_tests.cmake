# Tests that need Qt, run offscreen.
wakefin_add_test(integer_text_test SOURCES platform/integer_text_test.cpp LINKS platform)
wakefin_add_test(solver_dlg_test GUI SOURCES ui/solver_dlg_test.cpp)
wakefin_add_test(tapered_line_test SOURCES plot/tapered_line_test.cpp LINKS plot)
wakefin_add_test(calculate_test GUI SOURCES ui/calculate_test.cpp)
target_compile_definitions(calculate_test PRIVATE WAKEFIN_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
wakefin_add_test(about_wnd_test GUI SOURCES ui/about_wnd_test.cpp)
