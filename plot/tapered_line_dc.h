#pragma once

#include "platform/dc.h"

// The tapered track line drawn through a device context: every pixel goes to
// its SetPixelV, clipped to the area being painted. See RenderTaperedLine.
void DrawTaperedLine(CDC* pDC, int x0, int y0, int x1, int y1, double startWidth, double endWidth,
                     COLORREF startColor, COLORREF endColor, COLORREF backColor, int startGap,
                     int endGap);
