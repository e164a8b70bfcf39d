// The application object's rules, the same on every window system: the message service, start-up
// failures, the first-frame quit and the program's title.

#include "platform/app.h"

#include "platform/backend.h"

#include <optional>
#include <string>
#include <utility>

// What the application object does the same on every window system.

namespace {

CWinApp* g_app = nullptr;
MessageService g_messageService;
CString g_startupFailure;
bool g_quitAfterFirstFrame = false;

} // namespace

CWinApp::CWinApp() {
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = nullptr;
    }
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

BOOL CWinApp::OnCommand(UINT id) {
    if (id == ID_HELP) {
        OnHelp();
        return TRUE;
    }
    return FALSE;
}

void CWinApp::OnHelp() {
    // Without a help file of its own, the program's path with the extension
    // .HLP. A file that is not there, or that nothing opens, fails.
    CString helpFile = m_helpFilePath;
    if (helpFile.IsEmpty()) {
        std::string path = ProgramFile().Utf8();
        const std::size_t dot = path.find_last_of("./\\");
        if (dot != std::string::npos && path[dot] == '.') {
            path.resize(dot);
        }
        helpFile = CString(path + ".HLP");
    }
    const std::optional<CString> failure = app_backend::OpenHelp(helpFile);
    if (!failure) {
        return;
    }
    const CString failed = TranslateText(QT_TRANSLATE_NOOP("wakefin", "Failed to launch help."));
    AfxMessageBox(failure->IsEmpty() ? failed : failed + "\n\n" + *failure);
}

bool IsMouseButtonPress(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

bool IsWindowMenuKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) {
        return false;
    }
    auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    const bool shift = held(VK_SHIFT);
    const bool others = held(VK_CONTROL) || held(VK_MENU);
    return !others && ((msg.wParam == VK_APPS && !shift) || (msg.wParam == VK_F10 && shift));
}

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app != nullptr ? g_app->m_pMainWnd : nullptr;
}

MessageService SetMessageService(MessageService service) {
    MessageService previous = std::move(g_messageService);
    g_messageService = std::move(service);
    return previous;
}

int AfxMessageBox(const CString& text, UINT type) {
    const MessageBoxRequest request{AfxGetMainWnd(), ApplicationTitle(), text, type};
    return g_messageService ? g_messageService(request) : ShowStandardMessageBox(request);
}

void SetQuitAfterFirstFrame(bool quit) {
    g_quitAfterFirstFrame = quit;
}

bool QuitAfterFirstFrame() {
    return g_quitAfterFirstFrame;
}

void ReportStartupFailure(const CString& reason) {
    if (g_startupFailure.IsEmpty()) {
        g_startupFailure = reason;
    }
}

CString StartupFailure(bool clear) {
    CString reason = g_startupFailure;
    if (clear) {
        g_startupFailure = CString();
    }
    return reason;
}

CString ApplicationTitle() {
    std::string name = ProgramFile().Utf8();
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) {
        name.resize(dot);
    }
    return CString(name);
}
