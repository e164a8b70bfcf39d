// The application's keys, the same on every window system: F1 for help, the window menu's keys,
// and the rest offered to the main window (its mnemonics).

#include "platform/app.h"

#include "platform/backend.h"
#include "platform/wnd.h"

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
    auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    const bool shift = held(VK_SHIFT);
    const bool others = held(VK_CONTROL) || held(VK_MENU);
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && !shift && !others) {
        return OnCommand(ID_HELP);
    }
    if (app_backend::TakesKey(*msg)) {
        return TRUE;
    }
    // The window menu: the keys every desktop gives a context menu, Menu and
    // Shift+F10, and Alt+Space where the system leaves that to the program;
    // for keys bound for the main window or its controls.
    const bool altSpace = msg->wParam == VK_SPACE && held(VK_MENU) && !shift && !held(VK_CONTROL);
    const bool menuKey = IsWindowMenuKey(*msg) || (altSpace && !app_backend::SystemTakesAltSpace());
    CWnd* main = m_pMainWnd;
    const CWnd* target = window_backend::WindowOf(*msg);
    if (keyDown && menuKey && main != nullptr && window_backend::HasWindow(*main) &&
        (target == main || main->IsChild(target))) {
        window_backend::OpenWindowMenuFromKey(*main, *msg);
        return TRUE;
    }
    // The dialog's own keys (mnemonics), for keys bound for it or its controls.
    if (keyDown && main != nullptr) {
        return main->PreTranslateMessage(msg);
    }
    return FALSE;
}
