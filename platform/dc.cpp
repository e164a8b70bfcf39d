#include "platform/dc.h"

// What a context does the same on every window system: which picture it
// draws on, and what it draws through its own fills and copies.

BOOL CDC::CreateCompatibleDC(CDC*) {
    AttachSurface(nullptr);
    m_selected = nullptr;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    AttachSurface(nullptr);
    m_selected = nullptr;
    return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    CBitmap* previous = m_selected;
    m_selected = bitmap;
    AttachSurface(bitmap);
    return previous;
}

BOOL CDC::DrawEdge(const CRect& rect, UINT edge, UINT flags) {
    if (!HasSurface() || rect.Width() < 2 || rect.Height() < 2 || (flags & BF_RECT) != BF_RECT) {
        return FALSE;
    }
    const COLORREF shadow = RGB(160, 160, 160);
    const COLORREF highlight = RGB(255, 255, 255);
    // Drawn without touching the background color text uses.
    const COLORREF background = m_bkColor;
    // One line of a two-line edge: top-left in one color, bottom-right in the other.
    auto frame = [this](int l, int t, int r, int b, COLORREF topLeft, COLORREF bottomRight) {
        FillSolidRect({l, t, r, t + 1}, topLeft);
        FillSolidRect({l, t, l + 1, b}, topLeft);
        FillSolidRect({l, b - 1, r, b}, bottomRight);
        FillSolidRect({r - 1, t, r, b}, bottomRight);
    };
    const bool outerSunken = (edge & BDR_SUNKENOUTER) != 0;
    const bool innerSunken = (edge & BDR_SUNKENINNER) != 0;
    frame(rect.left, rect.top, rect.right, rect.bottom, outerSunken ? shadow : highlight,
          outerSunken ? highlight : shadow);
    frame(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1,
          innerSunken ? shadow : highlight, innerSunken ? highlight : shadow);
    SetBkColor(background);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) {
    return StretchBlt(x, y, width, height, source, sx, sy, width, height, rop);
}
