#pragma once

// The tapered track line, drawn into any sink with
// `SetPixelV(int x, int y, COLORREF colour)`. Free of any toolkit, so it can
// be checked pixel by pixel on its own; the device-context adapter is
// plot/tapered_line_dc.h.

#include "solver/saturate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

// A colour word 0x00BBGGRR, red in the low byte; the same type the drawing
// layer spells the same way.
using COLORREF = std::uint32_t;

namespace tapered_line {

// Lines longer than this on an axis would overflow the squared length in
// 32 bits; they are drawn as nothing. The plot's lines are a few hundred
// pixels long.
inline constexpr int kMaxAxisLength = 32767;

// (a * (255 - weightOfB) + b * weightOfB) / 255, channel by channel, with
// truncating division. The three channels are worked in 16-bit lanes of one
// 64-bit word; a lane never exceeds 255 * 255, and x / 255 is exactly
// (x + 1 + (x >> 8)) >> 8 for every x up to that.
inline COLORREF Mix(COLORREF a, COLORREF b, int weightOfB) {
    constexpr std::uint64_t kLanes = 0x000000FF00FF00FFull;
    auto spread = [](COLORREF c) {
        return (c & 0xFFu) | (std::uint64_t{c & 0xFF00u} << 8) |
               (std::uint64_t{c & 0xFF0000u} << 16);
    };
    const std::uint64_t x = spread(a) * static_cast<std::uint64_t>(255 - weightOfB) +
                            spread(b) * static_cast<std::uint64_t>(weightOfB);
    const std::uint64_t q = ((x + 0x0000000100010001ull + ((x >> 8) & kLanes)) >> 8) & kLanes;
    return static_cast<COLORREF>((q & 0xFFu) | ((q >> 8) & 0xFF00u) | ((q >> 16) & 0xFF0000u));
}

// The weight of a pixel covered `coverage` hundredths (0..99): a curve below
// the straight line, so a half-covered pixel takes about a third.
constexpr int CoverageWeight(int coverage) {
    const int e = (coverage * 255) / 99;
    const int distance = e < 128 ? 128 - e : e - 128;
    return e - (128 - distance) / 3;
}

// The curve for every coverage, worked out once: the edges of every column
// look it up.
inline constexpr auto kCoverageWeights = [] {
    struct Table {
        int weight[100];
    } table{};
    for (int coverage = 0; coverage < 100; ++coverage) {
        table.weight[coverage] = CoverageWeight(coverage);
    }
    return table;
}();

inline COLORREF EdgeColour(COLORREF line, COLORREF back, int coverage) {
    const int weight = kCoverageWeights.weight[coverage];
    return weight == 255 ? line : Mix(back, line, weight);
}

} // namespace tapered_line

// The pixels a sink can show: left and top inclusive, right and bottom
// exclusive. A sink that has `PixelClip Clip() const` is asked for it.
struct PixelClip {
    int left;
    int top;
    int right;
    int bottom;
};

// A straight track that tapers and shades from its start to its end, with
// soft edges blended against `backColor`. The end point's column is never
// drawn; columns within `startGap`/`endGap` steps of the ends are left out
// (negative gaps leave nothing out). Writes each pixel once, column by column
// from the start, and never reads the surface.
template <class Sink>
void RenderTaperedLine(Sink& sink, int x0, int y0, int x1, int y1, double startWidth,
                       double endWidth, COLORREF startColor, COLORREF endColor, COLORREF backColor,
                       int startGap, int endGap) {
    using namespace tapered_line;
    const std::int64_t dx64 = static_cast<std::int64_t>(x1) - x0;
    const std::int64_t dy64 = static_cast<std::int64_t>(y1) - y0;
    if (dx64 == 0 && dy64 == 0) {
        return;
    }
    if (std::llabs(dx64) > kMaxAxisLength || std::llabs(dy64) > kMaxAxisLength) {
        return;
    }
    startColor &= 0x00FFFFFFu;
    endColor &= 0x00FFFFFFu;
    backColor &= 0x00FFFFFFu;

    const int dx = static_cast<int>(dx64);
    const int dy = static_cast<int>(dy64);
    const bool xMajor = std::abs(dx) >= std::abs(dy); // a tie is x-major
    const int steps = xMajor ? std::abs(dx) : std::abs(dy);
    const int p0 = xMajor ? x0 : y0;
    const int p1 = xMajor ? x1 : y1;
    const int minorDelta = xMajor ? dy : dx;

    // Widths are across the line; a run along the minor axis is longer by this.
    const double correction = std::sqrt(static_cast<double>(dx * dx + dy * dy)) / steps;
    const double w0 = startWidth * correction;
    const double w1 = endWidth * correction;
    const int step = p1 > p0 ? 1 : -1;
    const int slope = (minorDelta * 100) / steps; // hundredths per step, truncated

    // Pixels outside the sink's clip are never visited, so a line of any
    // width costs no more than the pixels the surface can show.
    PixelClip clip{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                   std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    if constexpr (requires { sink.Clip(); }) {
        clip = sink.Clip();
    }
    const std::int64_t majorLow = xMajor ? clip.left : clip.top;
    const std::int64_t majorHigh = std::int64_t{xMajor ? clip.right : clip.bottom} - 1;
    const std::int64_t minorLow = xMajor ? clip.top : clip.left;
    const std::int64_t minorHigh = std::int64_t{xMajor ? clip.bottom : clip.right} - 1;

    // The centre on the minor axis: pixel m plus f hundredths.
    std::int64_t m = xMajor ? y0 : x0;
    int f = 50;
    for (int i = 0; i < steps; ++i) {
        // The centre advances first: each column is drawn where the line is
        // one step further on.
        f += slope;
        if (f < 0) {
            f += 100;
            --m;
        } else if (f > 99) {
            f -= 100;
            ++m;
        }
        if (i <= startGap || steps - i <= endGap) {
            continue;
        }
        const double t = static_cast<double>(i) / steps;
        const int width = TruncateToInt32(((1 - t) * w0 + t * w1) * 100);
        const int weight = static_cast<int>(t * 255);
        const COLORREF line = Mix(startColor, endColor, weight);
        if (width <= 0) {
            continue;
        }
        const std::int64_t p = p0 + static_cast<std::int64_t>(i) * step;
        if (p < majorLow || p > majorHigh) {
            continue;
        }
        // The first pixel holds the leading edge, at m*100 + f - width/2, and
        // takes its coverage; then come full pixels, then what is left of the
        // width. Only the run inside the clip is visited.
        const int v = width / 2 - f + 99;
        const int firstCoverage = v % 100;
        const int rest = width - firstCoverage;
        const std::int64_t first = m - v / 100;
        const std::int64_t lastFull = first + (rest > 0 ? rest / 100 : 0);
        const int lastCoverage = rest > 0 ? rest % 100 : 0;
        const std::int64_t last = lastCoverage > 0 ? lastFull + 1 : lastFull;
        for (std::int64_t n = std::max(first, minorLow); n <= std::min(last, minorHigh); ++n) {
            const COLORREF colour = n == first      ? EdgeColour(line, backColor, firstCoverage)
                                    : n <= lastFull ? line
                                                    : EdgeColour(line, backColor, lastCoverage);
            if (xMajor) {
                sink.SetPixelV(static_cast<int>(p), static_cast<int>(n), colour);
            } else {
                sink.SetPixelV(static_cast<int>(n), static_cast<int>(p), colour);
            }
        }
    }
}
