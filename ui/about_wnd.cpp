// The about window: a borderless popup with the program's picture, closed by any press or by
// losing the focus.

#include "ui/about_wnd.h"

#include "platform/app.h"
#include "res/resource_ids.h"
#include "version.h"

#include <utility>

CAboutWnd* g_pAboutWnd = nullptr;

namespace {

// A click on the calculator while the about window is open: where the
// system activates the calculator before the press arrives (a window
// manager's click to focus, Wine's focus following the pointer on an X
// server of its own), the about window has lost the focus and closed by the
// time the press comes. Whether it closed so, until the next press: a mouse
// press then is that click; a key press first means the user has moved on.
bool g_lostFocusToCalculator = false;

bool IsPress(UINT message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || IsMouseButtonPress(message);
}

} // namespace

CAboutWnd::~CAboutWnd() {
    if (g_pAboutWnd == this) {
        g_pAboutWnd = nullptr;
    }
}

void CAboutWnd::ShowAbout(CWnd* parent) {
    if (g_pAboutWnd != nullptr) {
        return; // the open one stays as it is, not even raised
    }
    g_pAboutWnd = new CAboutWnd;
    if (g_pAboutWnd->CreatePopup(parent)) {
        g_pAboutWnd->UpdateWindow(); // the picture shows before the next message
    } else if (g_pAboutWnd != nullptr) {
        // The picture did not load; a failed window would have deleted itself.
        delete g_pAboutWnd;
    }
}

BOOL CAboutWnd::CreatePopup(CWnd* parent) {
    if (!m_bitmap.LoadBitmap(IDB_ABOUT)) {
        return FALSE;
    }
    // Sized from the picture as loaded.
    return CreateEx(0, "Pollwick About Box", WS_POPUP | WS_VISIBLE, 0, 0, m_bitmap.Width(),
                    m_bitmap.Height(), parent);
}

int CAboutWnd::OnCreate() {
    if (CWnd::OnCreate() == -1) {
        return -1;
    }
    CenterWindow(AfxGetMainWnd());
    // What the picture says, for those who cannot see it.
    SetAccessibleName("Wakefin");
    SetAccessibleDescription(
        TranslateText(QT_TRANSLATE_NOOP("wakefin",
                                        "Fire-control intercept calculator. Version %1. Program "
                                        "and pictures by Brisemont. Comments welcome through the "
                                        "Wakefin project."))
            .Arg(WAKEFIN_VERSION));
    return 0;
}

void CAboutWnd::OnPaint() {
    CPaintDC dc(this);
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc)) {
        return;
    }
    CBitmap* previous = memory.SelectObject(&m_bitmap);
    dc.BitBlt(0, 0, m_bitmap.Width(), m_bitmap.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(previous);
}

BOOL CAboutWnd::OnEraseBkgnd(CDC*) {
    return TRUE; // no background brush: the picture covers everything
}

void CAboutWnd::OnKillFocus(CWnd* newWindow) {
    CWnd::OnKillFocus(newWindow);
    if (g_pAboutWnd == nullptr) {
        return;
    }
    // The window that takes the focus is the calculator or one of its
    // controls where the system names it (Windows does, as it deactivates
    // this one before it activates the next); otherwise the calculator is
    // active by now.
    CWnd* main = AfxGetMainWnd();
    g_lostFocusToCalculator =
        main != nullptr && (newWindow != nullptr ? newWindow == main || main->IsChild(newWindow)
                                                 : CWnd::GetActiveWindow() == main);
    g_pAboutWnd->Close();
}

void CAboutWnd::Close() {
    DestroyWindow(); // deletes this object
    if (CWnd* main = AfxGetMainWnd()) {
        main->UpdateWindow(); // whole again where the picture lay
    }
}

void CAboutWnd::PostNcDestroy() {
    delete this;
}

bool CAboutWnd::FilterMessage(const MSG* msg) {
    if (!IsPress(msg->message)) {
        return false;
    }
    if (g_pAboutWnd != nullptr) {
        g_pAboutWnd->Close();
        return true;
    }
    // Only the first press after the focus change can be the click that made
    // it.
    return std::exchange(g_lostFocusToCalculator, false) && IsMouseButtonPress(msg->message);
}
