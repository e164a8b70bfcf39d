# Tests that need Qt, run offscreen.
wakefin_add_test(integer_text_test SOURCES platform/integer_text_test.cpp LINKS platform)
wakefin_add_test(solver_dlg_test GUI SOURCES ui/solver_dlg_test.cpp)
