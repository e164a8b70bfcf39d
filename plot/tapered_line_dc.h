#pragma once

// The tapered track line drawn through a device context.

#include "platform/dc.h"

// The tapered track line drawn through a device context, in the context's
// own pixels: at a device-pixel ratio of 1 every pixel goes where
// RenderTaperedLine puts it; on a screen that scales, the line is rendered
// at the finer grid. Clipped to the area being painted.
void DrawTaperedLine(CDC* pDC, int x0, int y0, int x1, int y1, double startWidth, double endWidth,
                     COLORREF startColor, COLORREF endColor, COLORREF backColor, int startGap,
                     int endGap);
