#pragma once

#include "platform/dc.h"

// A straight track that tapers and shades from its start to its end, with
// soft edges blended against `backColor`. The end point's column is never
// drawn; columns within `startGap`/`endGap` steps of the ends are left out
// (negative gaps leave nothing out). Writes each pixel once through
// SetPixelV and never reads the surface.
void DrawTaperedLine(CDC* pDC, int x0, int y0, int x1, int y1, double startWidth, double endWidth,
                     COLORREF startColor, COLORREF endColor, COLORREF backColor, int startGap,
                     int endGap);
