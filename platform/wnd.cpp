// What a window does the same on every backend: its controls by id, and the default handlers.

#include "platform/wnd.h"

#include "platform/app.h"
#include "platform/backend.h"

#include <algorithm>

// What a window does the same on every window system: its controls, and the
// default handlers.

CWnd* CWnd::GetDlgItem(int id) const {
    // With duplicate ids the first in template order wins; the window keeps ownership of the
    // result.
    for (const auto& child : m_children) {
        if (child->m_controlId == id) {
            return child.get();
        }
    }
    return nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::IsChild(const CWnd* window) const {
    for (const auto& child : m_children) {
        if (child.get() == window) {
            return TRUE;
        }
    }
    return FALSE;
}

int CWnd::OnCreate() {
    return 0;
}

void CWnd::OnPaint() {
    CPaintDC dc(this); // validates the area and draws nothing
}

BOOL CWnd::CreateEx(DWORD exStyle, const CString& title, DWORD style, int x, int y, int width,
                    int height, CWnd* owner) {
    if (window_backend::HasWindow(*this) ||
        !window_backend::MakePopup(*this, exStyle, title, style, {x, y, x + width, y + height},
                                   owner)) {
        return FALSE;
    }
    if (OnCreate() == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (style & WS_VISIBLE) {
        window_backend::ShowActive(*this);
    }
    return TRUE;
}

CMenu* CWnd::GetSystemMenu(BOOL revert) {
    return window_backend::SystemMenuOf(*this, revert != FALSE, m_systemMenu);
}

BOOL CWnd::DestroyWindow() {
    if (!window_backend::HasWindow(*this)) {
        return FALSE;
    }
    const bool wasActive = window_backend::IsActive(*this);
    switch (window_backend::Destroy(*this)) {
    case window_backend::Ending::Failed:
        return FALSE;
    case window_backend::Ending::SystemsOwn:
        return TRUE; // the system's last message may have deleted this
    case window_backend::Ending::LeftToLayer:
        break;
    }
    // As the classic window system does, the activation passes back to the
    // main window when the active window goes.
    CWnd* main = AfxGetMainWnd();
    if (wasActive && main != nullptr && main != this && window_backend::HasWindow(*main) &&
        window_backend::IsShown(*main)) {
        main->SetActiveWindow();
    }
    PostNcDestroy(); // may delete this: nothing of it is touched after
    return TRUE;
}

void CWnd::SetIcon(const HICON& icon, BOOL big) {
    (big ? m_bigIcon : m_smallIcon) = icon;
    if (window_backend::HasWindow(*this)) {
        window_backend::ShowIcons(*this, m_bigIcon, m_smallIcon, big != FALSE);
    }
}

BOOL CWnd::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(client, window_backend::WindowColor(*this));
    return TRUE;
}

void CWnd::OnSysCommand(UINT id, LPARAM lParam) {
    if (id == SC_CLOSE) {
        OnClose();
        return;
    }
    window_backend::DefaultSysCommand(*this, id, lParam);
}

void CWnd::PaintOnBackground(CDC&) {}

void CWnd::OnKillFocus(CWnd*) {}

void CWnd::OnClose() {
    DestroyWindow();
}

BOOL CWnd::OnCommand(UINT) {
    return FALSE;
}

void CWnd::OnFieldClick(CWnd&) {}

CBrush* CWnd::OnCtlColor(CDC*, CWnd*, UINT) {
    return nullptr;
}

void CWnd::OnScaleChanged() {}

void CWnd::PostNcDestroy() {}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM) {
    // Answers 1 whatever OnEraseBkgnd returns; a zero wParam erases nothing and answers 0.
    if (message == WM_ICONERASEBKGND && wParam != 0) {
        OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
        return 1;
    }
    return 0;
}

namespace {

// Puts the whole window, frame included, in the middle of `target`, kept
// inside `workArea` where there is one.
void CenterFrameOn(CWnd& window, const CRect& target, const CRect& workArea) {
    const CRect frame = window_backend::FrameRect(window);
    int x = target.left + (target.Width() - frame.Width()) / 2;
    int y = target.top + (target.Height() - frame.Height()) / 2;
    if (workArea.Width() > 0 && workArea.Height() > 0) {
        x = std::clamp(x, workArea.left, std::max(workArea.left, workArea.right - frame.Width()));
        y = std::clamp(y, workArea.top, std::max(workArea.top, workArea.bottom - frame.Height()));
    }
    window_backend::MoveFrameTo(window, x, y);
}

} // namespace

void CWnd::CenterWindow(CWnd* over) {
    if (over == nullptr) {
        over = AfxGetMainWnd();
    }
    if (window_backend::CentresItself(*this, over) || !window_backend::HasWindow(*this)) {
        return;
    }
    const CWnd* reference = over != nullptr && window_backend::HasWindow(*over) ? over : nullptr;
    const CRect workArea = window_backend::WorkArea(reference != nullptr ? *reference : *this);
    if (reference == nullptr || !window_backend::IsShownWhole(*reference)) {
        CenterFrameOn(*this, workArea, workArea);
        return;
    }
    if (const std::optional<CRect> target = window_backend::SystemPlacesOver(*this, *reference)) {
        CenterFrameOn(*this, *target, CRect{});
        return;
    }
    CenterFrameOn(*this, window_backend::FrameRect(*reference), workArea);
}

void CWnd::CenterInWorkArea() {
    if (!window_backend::CentresItself(*this, nullptr) && window_backend::HasWindow(*this)) {
        const CRect workArea = window_backend::WorkArea(*this);
        CenterFrameOn(*this, workArea, workArea);
    }
}

void CWnd::SetWindowText(const CString& text) {
    if (!window_backend::IsEditField(*this)) {
        window_backend::SetText(*this, text);
        return;
    }
    // The same text leaves the caret and the selection where they are. A
    // field whose whole text was selected (one the exchange refused) has its
    // new text whole selected. An empty field cannot show a selection;
    // holding its window's focus it is one the exchange refused, whether or
    // not the window has its activation back yet from the message box.
    if (GetWindowText() == text) {
        return;
    }
    const window_backend::FieldSelection selection = window_backend::SelectionOf(*this);
    const bool wholeSelected = selection.length == 0
                                   ? window_backend::HoldsWindowFocus(*this)
                                   : selection.start == 0 && selection.end == selection.length;
    window_backend::SetFieldText(*this, text, wholeSelected);
}
