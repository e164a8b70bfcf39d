// Test main for the platform layer's own tests on Windows: the application
// object of the layer itself, with no calculator behind it.
#include "platform/app.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    CWinApp app; // pre-translates every press: the main window's mnemonics
    CString fontFailure;
    if (!InstallDialogFont(&fontFailure)) {
        std::fprintf(stderr, "%s\n", fontFailure.c_str());
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
