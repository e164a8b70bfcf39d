// Test main for the platform layer's own tests: the application object of
// the layer itself, with no calculator behind it, and the controls' font.
#include "platform/app.h"
#include "platform/qt/native.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    PrepareTestEnvironment();
    PlatformApplication application(argc, argv);
    InstallDialogFont();
    CWinApp app; // pre-translates every press: the main window's mnemonics
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
