// Test main for the calculator's window tests on Windows: the application
// object that installs the resources and pre-translates every press.
#include "platform/app.h"
#include "ui/solver_app.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    CSolverApp app;
    CString fontFailure;
    if (!InstallDialogFont(&fontFailure)) {
        std::fprintf(stderr, "%s\n", fontFailure.c_str());
        return 1;
    }
    Enable3dControlsStatic();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
