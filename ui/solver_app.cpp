// The calculator's application object: its resources, the calculator dialog's modal run, and
// the about window's filter ahead of every press.

#include "ui/solver_app.h"

#include "res/resource_tables.h"
#include "ui/about_wnd.h"
#include "ui/solver_dlg.h"

CSolverApp::CSolverApp() {
    SetResourceTable(&WakefinResources());
}

BOOL CSolverApp::InitInstance() {
    Enable3dControlsStatic();
    CSolverDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE; // no message loop of our own: the program ends
}

BOOL CSolverApp::PreTranslateMessage(MSG* msg) {
    if (CAboutWnd::FilterMessage(msg)) {
        return TRUE;
    }
    return CWinApp::PreTranslateMessage(msg);
}
