#include "plot/tapered_line_dc.h"

#include "plot/tapered_line.h"

void DrawTaperedLine(CDC* pDC, int x0, int y0, int x1, int y1, double startWidth, double endWidth,
                     COLORREF startColor, COLORREF endColor, COLORREF backColor, int startGap,
                     int endGap) {
    if (pDC == nullptr) {
        return;
    }
    // The context clips each pixel itself; telling the renderer the clip box
    // spares it the pixels that would be dropped.
    struct ClippedSink {
        CDC& dc;
        void SetPixelV(int x, int y, COLORREF colour) { dc.SetPixelV(x, y, colour); }
        PixelClip Clip() const {
            CRect box;
            dc.GetClipBox(&box);
            return {box.left, box.top, box.right, box.bottom};
        }
    } sink{*pDC};
    RenderTaperedLine(sink, x0, y0, x1, y1, startWidth, endWidth, startColor, endColor, backColor,
                      startGap, endGap);
}
