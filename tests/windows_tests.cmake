# The window layer's own tests on the Win32 backend, run under Wine: the same
# sources as on Qt, through the Win32 input driver.
wakefin_add_test(dc_test PLATFORM SOURCES platform/dc_test.cpp)
wakefin_add_test(dialog_test PLATFORM SOURCES platform/dialog_test.cpp)
