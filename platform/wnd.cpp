// What a window does the same on every backend: its controls by id, and the default handlers.

#include "platform/wnd.h"

// What a window does the same on every window system: its controls, and the
// default handlers.

CWnd* CWnd::GetDlgItem(int id) const {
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
    if (message == WM_ICONERASEBKGND && wParam != 0) {
        OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
        return 1;
    }
    return 0;
}
