// Test main for everything that needs Qt: an offscreen application with the
// controls' font and the application object that pre-translates every press.
#include "platform/app.h"
#include "platform/qt/native.h"
#include "tests/support/test_environment.h"
#include "ui/solver_app.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    PrepareTestEnvironment();
    PlatformApplication application(argc, argv);
    InstallDialogFont();
    CSolverApp app; // installs the resources and the pre-translation hook
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
