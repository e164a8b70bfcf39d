#include "plot/tapered_line_dc.h"

#include "plot/tapered_line.h"

void DrawTaperedLine(CDC* pDC, int x0, int y0, int x1, int y1, double startWidth, double endWidth,
                     COLORREF startColor, COLORREF endColor, COLORREF backColor, int startGap,
                     int endGap) {
    if (pDC == nullptr) {
        return;
    }
    RenderTaperedLine(*pDC, x0, y0, x1, y1, startWidth, endWidth, startColor, endColor, backColor,
                      startGap, endGap);
}
