#include "ui/about_wnd.h"

#include "platform/app.h"
#include "res/resource_ids.h"
#include "version.h"

#include <optional>
#include <utility>

CAboutWnd* g_pAboutWnd = nullptr;

namespace {

// A click on the calculator while the about window is open: under a window
// manager the click first activates the calculator, so the about window loses
// the focus and closes before the press itself arrives. When it closed so,
// the time it did, until the next press; a mouse press soon after is that
// click.
std::optional<std::chrono::steady_clock::time_point> g_lostFocusToCalculator;

bool IsMousePress(UINT message) {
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

bool IsPress(UINT message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || IsMousePress(message);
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
    CWnd* main = AfxGetMainWnd();
    g_lostFocusToCalculator.reset();
    if (main != nullptr && CWnd::GetActiveWindow() == main) {
        g_lostFocusToCalculator = std::chrono::steady_clock::now();
    }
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
    // it; a key press first means the user has moved on.
    const auto lostFocusAt = std::exchange(g_lostFocusToCalculator, std::nullopt);
    return lostFocusAt && IsMousePress(msg->message) &&
           std::chrono::steady_clock::now() - *lostFocusAt <= kPressAfterFocusChange;
}
