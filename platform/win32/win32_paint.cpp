// Win32 backend: a window's paint pass, drawn whole into a buffer of the window's own and copied
// to the screen in one go, and the areas invalidated for it.

#include "platform/wnd.h"

#include "platform/win32/native.h"

#include <algorithm>

bool CWnd::Native::EnsureBackBuffer() {
    if (hwnd == nullptr) {
        return false;
    }
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const int width = std::max(1L, client.right);
    const int height = std::max(1L, client.bottom);
    if (back.bitmap != nullptr && width == back.width && height == back.height &&
        back.scale == ScreenScale()) {
        return true;
    }
    if (!back.Create(width, height, ScreenScale())) {
        return false;
    }
    std::fill_n(back.bits, static_cast<std::size_t>(width) * height, 0xFFFFFFFFu);
    return true;
}

void CWnd::Native::Paint() {
    PAINTSTRUCT paint{};
    HDC screen = BeginPaint(hwnd, &paint);
    if (screen != nullptr && EnsureBackBuffer()) {
        // Everything is drawn into the window's buffer, then the painted
        // part goes onto the screen in one copy.
        paintRect = paint.rcPaint;
        painting = true;
        if (paint.fErase) {
            CDC erase;
            erase.GetNative().AttachBits(back.bits, back.width, back.height, ScreenScale(),
                                         paintRect, back.bitmap);
            self->DispatchEraseBackground(erase);
        }
        self->OnPaint();
        painting = false;
        GdiFlush();
        HDC memory = ::CreateCompatibleDC(screen);
        HGDIOBJ previous = ::SelectObject(memory, back.bitmap);
        ::BitBlt(screen, paintRect.left, paintRect.top, paintRect.right - paintRect.left,
                 paintRect.bottom - paintRect.top, memory, paintRect.left, paintRect.top, SRCCOPY);
        ::SelectObject(memory, previous);
        ::DeleteDC(memory);
    }
    EndPaint(hwnd, &paint);
    if (QuitAfterFirstFrame() && self == AfxGetMainWnd()) {
        ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
    }
}

void CWnd::UpdateWindow() {
    if (m_native->hwnd != nullptr) {
        ::UpdateWindow(m_native->hwnd);
    }
}

void CWnd::InvalidateRect(const CRect* rect, BOOL erase) {
    if (m_native->hwnd == nullptr) {
        return;
    }
    if (rect == nullptr) {
        ::InvalidateRect(m_native->hwnd, nullptr, erase);
        return;
    }
    const RECT device{ToDevice(rect->left), ToDevice(rect->top), ToDevice(rect->right),
                      ToDevice(rect->bottom)};
    ::InvalidateRect(m_native->hwnd, &device, erase);
}

COLORREF window_backend::WindowColor(const CWnd&) {
    return static_cast<COLORREF>(GetSysColor(COLOR_3DFACE));
}
