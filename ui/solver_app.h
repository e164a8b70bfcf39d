#pragma once

// The calculator's application object.

#include "platform/app.h"

// The application: runs the calculator dialog as its main and only window.
class CSolverApp : public CWinApp {
public:
    CSolverApp();
    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* msg) override;
};
