#pragma once

// The tapered track line, drawn into any sink with
// `SetPixelV(int x, int y, COLORREF colour)`. Free of any toolkit, so it can
// be checked pixel by pixel on its own; the device-context adapter is
// plot/tapered_line_dc.h.

#include "solver/saturate.h"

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

inline int Channel(COLORREF c, int shift) {
    return static_cast<int>((c >> shift) & 0xFFu);
}

// (a * (total - weightOfB) + b * weightOfB) / total, channel by channel.
inline COLORREF Mix(COLORREF a, COLORREF b, int weightOfB, int total) {
    const int weightOfA = total - weightOfB;
    const int red = (Channel(a, 0) * weightOfA + Channel(b, 0) * weightOfB) / total;
    const int green = (Channel(a, 8) * weightOfA + Channel(b, 8) * weightOfB) / total;
    const int blue = (Channel(a, 16) * weightOfA + Channel(b, 16) * weightOfB) / total;
    return static_cast<COLORREF>(red) | static_cast<COLORREF>(green) << 8 |
           static_cast<COLORREF>(blue) << 16;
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
    return weight == 255 ? line : Mix(back, line, weight, 255);
}

} // namespace tapered_line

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
        const COLORREF line = Mix(startColor, endColor, weight, 255);
        if (width <= 0) {
            continue;
        }
        // The first pixel holds the leading edge, at m*100 + f - width/2.
        const int v = width / 2 - f + 99;
        const int p = p0 + i * step;
        std::int64_t n = m - v / 100;
        // The first pixel takes its coverage, then full pixels, then what is
        // left of the width. One write a pixel, in rising minor coordinate.
        COLORREF colour = EdgeColour(line, backColor, v % 100);
        int remaining = width - v % 100;
        for (;;) {
            if (n > std::numeric_limits<int>::max()) {
                break;
            }
            if (n >= std::numeric_limits<int>::min()) {
                const int minor = static_cast<int>(n);
                if (xMajor) {
                    sink.SetPixelV(p, minor, colour);
                } else {
                    sink.SetPixelV(minor, p, colour);
                }
            }
            ++n;
            if (remaining <= 0) {
                break;
            }
            if (remaining >= 100) {
                colour = line;
                remaining -= 100;
            } else {
                colour = EdgeColour(line, backColor, remaining);
                remaining = 0;
            }
        }
    }
}
