// Where the plot's ship, target and intercept point stand inside the plot frame.

#include "plot/plot_layout.h"

#include "solver/saturate.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace wakefin {

namespace {

constexpr double kPlotUnitsPerMeter = 100.0;

// Far beyond any solution (those stay within 2.2e11 plot units), and small
// enough that extents and margins of 64-bit bounds cannot overflow.
constexpr std::int64_t kPlotUnitLimit = std::int64_t{1} << 60;

std::int64_t ToBoundsUnit(double plotUnits) {
    return std::clamp(TruncateToInt64(plotUnits), -kPlotUnitLimit, kPlotUnitLimit);
}

// Plot-unit rectangle, y growing to the north. Held in 64 bits: near the
// solver's limit the extent after the margin no longer fits 32 bits.
struct PlotBounds {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    void Extend(double x, double y) {
        const std::int64_t px = ToBoundsUnit(x);
        const std::int64_t py = ToBoundsUnit(y);
        if (px > right) {
            right = px;
        } else if (px < left) {
            left = px;
        }
        if (py < top) {
            top = py;
        } else if (py > bottom) {
            bottom = py;
        }
    }
};

GridVector ToPlotUnits(GridVector meters) {
    return {meters.x * kPlotUnitsPerMeter, meters.y * kPlotUnitsPerMeter};
}

std::int32_t Offset(std::int32_t origin, double pixels) {
    return ClampToInt32(static_cast<std::int64_t>(origin) + TruncateToInt32(pixels));
}

} // namespace

PlotLayout ComputePlotLayout(const PixelRect& frame, GridVector targetNow,
                             GridVector interceptPoint, GridVector targetAtIntercept) {
    const GridVector target = ToPlotUnits(targetNow);
    const GridVector intercept = ToPlotUnits(interceptPoint);
    const GridVector targetLater = ToPlotUnits(targetAtIntercept);

    // Starting at the origin keeps the own position inside the plot.
    PlotBounds bounds;
    bounds.Extend(target.x, target.y);
    bounds.Extend(intercept.x, intercept.y);
    bounds.Extend(targetLater.x, targetLater.y);

    const std::int64_t marginX = (bounds.right - bounds.left) / 10;
    const std::int64_t marginY = (bounds.bottom - bounds.top) / 10;
    bounds.left -= marginX;
    bounds.right += marginX;
    bounds.top -= marginY;
    bounds.bottom += marginY;

    const double boundsWidth = static_cast<double>(bounds.right - bounds.left);
    const double boundsHeight = static_cast<double>(bounds.bottom - bounds.top);
    const double frameWidth =
        static_cast<double>(static_cast<std::int64_t>(frame.right) - frame.left);
    const double frameHeight =
        static_cast<double>(static_cast<std::int64_t>(frame.bottom) - frame.top);

    // A plot on the east-west line through the own position counts as
    // infinitely wide.
    const double boundsRatio =
        boundsHeight == 0.0 ? std::numeric_limits<double>::infinity() : boundsWidth / boundsHeight;
    const double frameRatio = frameWidth / frameHeight;

    double scale;
    std::int32_t originX = frame.left;
    std::int32_t originY = frame.top;
    if (frameRatio < boundsRatio) {
        // Wider than the frame: the width fills it, centered vertically.
        scale = boundsWidth / frameWidth;
        originY = Offset(frame.top, frameHeight * ((1.0 - frameRatio / boundsRatio) * 0.5));
    } else {
        // Taller, or the same shape: the height fills it, centered horizontally.
        scale = boundsHeight / frameHeight;
        originX = Offset(frame.left, frameWidth * ((1.0 - boundsRatio / frameRatio) * 0.5));
    }

    const double left = static_cast<double>(bounds.left);
    const double bottom = static_cast<double>(bounds.bottom);
    auto toPixels = [&](GridVector p) {
        return PixelPoint{Offset(originX, (p.x - left) / scale),
                          Offset(originY, (bottom - p.y) / scale)};
    };

    PlotLayout layout;
    layout.own = {Offset(originX, -(left / scale)), Offset(originY, bottom / scale)};
    layout.target = toPixels(target);
    layout.intercept = toPixels(intercept);
    layout.targetAtIntercept = toPixels(targetLater);
    layout.scale = scale;
    return layout;
}

} // namespace wakefin
