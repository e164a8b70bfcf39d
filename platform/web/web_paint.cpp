// The browser backend's paint pass: the whole client area drawn by the layer into 32-bit words at
// the screen's own scale (the background, the controls' backgrounds, the frames, the plot) and
// copied to the canvas as they are. Every pass paints the whole client area: a page repaints a
// canvas whole.

#include "platform/wnd.h"

#include "platform/web/native.h"

#include <emscripten.h>

#include <algorithm>

namespace {

EM_JS(void, js_paint, (int canvas, const void* words, int dw, int dh),
      { Module.wf.paint(canvas, words, dw, dh); });
EM_JS(void, js_schedule_paint, (),
      { requestAnimationFrame(function() { Module._wf_paint_pending(); }); });

// Tiles `pattern` over `area` (window pixels), from `origin`, into `target`.
void FillWithPattern(WordPicture& target, const WordPicture& pattern, const CRect& area,
                     const CRect& origin) {
    if (pattern.words.empty()) {
        return;
    }
    const double r = target.scale;
    const int left = std::max(0, ToDevicePixels(area.left, r));
    const int top = std::max(0, ToDevicePixels(area.top, r));
    const int right = std::min(target.width, ToDevicePixels(area.right, r));
    const int bottom = std::min(target.height, ToDevicePixels(area.bottom, r));
    const int ox = ToDevicePixels(origin.left, r);
    const int oy = ToDevicePixels(origin.top, r);
    for (int y = top; y < bottom; ++y) {
        const int py = ((y - oy) % pattern.height + pattern.height) % pattern.height;
        for (int x = left; x < right; ++x) {
            const int px = ((x - ox) % pattern.width + pattern.width) % pattern.width;
            target.words[static_cast<std::size_t>(y) * target.width + x] =
                pattern.words[static_cast<std::size_t>(py) * pattern.width + px];
        }
    }
}

} // namespace

void CWnd::Native::SchedulePaint() {
    CWnd* top = TopLevel();
    if (!top->m_native->paintPending) {
        top->m_native->paintPending = true;
        js_schedule_paint();
    }
}

void CWnd::Native::Paint() {
    paintPending = false;
    if (element == 0 || parent != nullptr) {
        return;
    }
    const double ratio = ScreenScale();
    const int w = place.Width();
    const int h = place.Height();
    const int dw = ToDevicePixels(w, ratio);
    const int dh = ToDevicePixels(h, ratio);
    if (back.width != dw || back.height != dh || back.scale != ratio) {
        back.Create(dw, dh, ratio);
        PlaceOnPage(w, h, dw, dh);
    }
    paintRect = {0, 0, w, h};
    {
        CDC dc;
        dc.GetNative().Attach(&back, paintRect);
        self->DispatchEraseBackground(dc);
        // The controls' backgrounds, in the brush the window gives each;
        // their text and indicators are the page's own, over them.
        for (const auto& child : self->m_children) {
            Native& control = child->GetNative();
            if (!control.controlColors) {
                continue;
            }
            CDC colors;
            const UINT type = control.edit ? CTLCOLOR_STATIC : CTLCOLOR_BTN;
            CBrush* brush =
                ControlColors(colors, child.get(), control.radio ? CTLCOLOR_STATIC : type);
            if (brush != nullptr && !brush->IsNull()) {
                FillWithPattern(back, brush->GetNative().pattern, control.place, control.place);
            }
        }
    }
    PaintPass();
    // The frames' black outlines, the controls' own, over the window's pass.
    {
        CDC dc;
        dc.GetNative().Attach(&back, paintRect);
        for (const auto& child : self->m_children) {
            const Native& control = child->GetNative();
            if (control.blackFrame) {
                const CRect& r = control.place;
                dc.FillSolidRect({r.left, r.top, r.right, r.top + 1}, RGB(0, 0, 0));
                dc.FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, RGB(0, 0, 0));
                dc.FillSolidRect({r.left, r.top, r.left + 1, r.bottom}, RGB(0, 0, 0));
                dc.FillSolidRect({r.right - 1, r.top, r.right, r.bottom}, RGB(0, 0, 0));
            }
        }
    }
    js_paint(canvas, back.words.data(), back.width, back.height);
    if (QuitAfterFirstFrame() && self == AfxGetMainWnd()) {
        self->DispatchClose();
    }
}

void CWnd::UpdateWindow() {
    CWnd* top = m_native->TopLevel();
    if (top->m_native->paintPending) {
        top->m_native->Paint();
    }
}

void CWnd::InvalidateRect(const CRect*, BOOL) {
    m_native->SchedulePaint();
}

COLORREF window_backend::WindowColor(const CWnd&) {
    return RGB(240, 240, 240);
}
