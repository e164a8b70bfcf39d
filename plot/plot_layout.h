#pragma once

// The plot's layout: the solution's points mapped into the plot frame.

#include "plot/pixels.h"
#include "solver/grid.h"

#include <cstdint>

namespace wakefin {

// A point in the dialog's client pixels: x to the right, y downward.
struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct PlotLayout {
    PixelPoint own;
    PixelPoint target;
    PixelPoint intercept;
    PixelPoint targetAtIntercept;
    double scale = 0.0; // plot units (hundredths of a meter) per pixel
};

// Fits the own position and the solution's three points into `frame` at one
// scale for both axes, north up, with a margin of a tenth of the extent.
PlotLayout ComputePlotLayout(const PixelRect& frame, GridVector targetNow,
                             GridVector interceptPoint, GridVector targetAtIntercept);

} // namespace wakefin
