#pragma once

// The tapered track line, drawn into any sink with
// `SetPixelV(int x, int y, ColorWord color)`, or one that takes 32-bit words
// of its own (see `kWords` below). Free of any toolkit, so it can be checked
// pixel by pixel on its own; the device-context adapter is
// plot/tapered_line_dc.h.

#include "plot/pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace wakefin {

namespace tapered_line {

// Lines longer than this on an axis would overflow the squared length in
// 32 bits; they are drawn as nothing. The plot's lines are a few hundred
// pixels long.
inline constexpr int kMaxAxisLength = 32767;

// (a * (255 - w) + b * w) / 255 for one channel, truncated, in 16-bit
// arithmetic: each product and their sum stay within 255 * 255, and x / 255
// is exactly (x + 1 + (x >> 8)) >> 8 for every x up to that. Loops of it over
// many pixels run eight channels to an instruction.
inline std::uint16_t MixChannel(std::uint16_t a, std::uint16_t b, std::uint16_t weightOfB) {
    const auto sum = static_cast<std::uint16_t>(static_cast<std::uint16_t>(a * (255 - weightOfB)) +
                                                static_cast<std::uint16_t>(b * weightOfB));
    return static_cast<std::uint16_t>((sum + 1 + (sum >> 8)) >> 8);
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
        std::uint16_t weight[100]; // 0..255
    } table{};
    for (int coverage = 0; coverage < 100; ++coverage) {
        table.weight[coverage] = static_cast<std::uint16_t>(CoverageWeight(coverage));
    }
    return table;
}();

// The phases a line is drawn in. Columns go a run of kRun at a time: the run
// is tapered, its columns placed, its colors mixed, then it is drawn. Every
// column is worked out from its own index alone, so nothing carries from one
// column to the next, and each phase but the last is a loop over the run
// that the compiler takes several columns to an instruction.
inline constexpr int kRun = 32;

// A sink that keeps 32-bit words may take them whole: `Word(color)` gives
// its word for a color, the three channels in its own order under a top byte
// that is the same for every color, and `SetWord(x, y, word)` writes one.
// Channels mix each on its own, so the mixing runs in the sink's order and no
// pixel is converted on the way.
template <class Sink>
concept TakesWords = requires(Sink& sink, std::uint32_t word) {
    sink.SetWord(0, 0, word);
    Sink::Word(ColorWord{});
};

// The three channels of a color: the low, middle and high byte.
struct Channels {
    std::uint16_t value[3];

    static Channels Of(std::uint32_t color) {
        return Channels{{static_cast<std::uint16_t>(color & 0xFFu),
                         static_cast<std::uint16_t>(color >> 8 & 0xFFu),
                         static_cast<std::uint16_t>(color >> 16 & 0xFFu)}};
    }
};

// The line's three colors in the sink's channel order, and the top byte
// every word it writes carries.
struct LineColors {
    Channels start;
    Channels finish;
    Channels back;
    std::uint32_t topByte;

    template <class Sink>
    static LineColors For(ColorWord startColor, ColorWord endColor, ColorWord backColor) {
        if constexpr (TakesWords<Sink>) {
            return {Channels::Of(Sink::Word(startColor)), Channels::Of(Sink::Word(endColor)),
                    Channels::Of(Sink::Word(backColor)), Sink::Word(0) & 0xFF000000u};
        } else {
            return {Channels::Of(startColor), Channels::Of(endColor), Channels::Of(backColor), 0};
        }
    }
};

// The line laid along its major axis, the one it advances a pixel a column
// on; the minor axis is across it.
struct LineAxes {
    bool xMajor; // a tie is x-major
    int steps;   // columns from the start to the end point
    int p0;      // the start on the major axis
    int step;    // +1 or -1 along the major axis
    int slope;   // hundredths of a pixel across per column, truncated
    std::int64_t minorStart;
    double w0; // the widths at the ends along the minor axis
    double w1;

    // Precondition: the end points differ, by at most kMaxAxisLength on each
    // axis, so the squared length fits in 32 bits.
    static LineAxes Of(int x0, int y0, int x1, int y1, double startWidth, double endWidth) {
        const int dx = x1 - x0;
        const int dy = y1 - y0;
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        const int steps = xMajor ? std::abs(dx) : std::abs(dy);
        const int p0 = xMajor ? x0 : y0;
        const int p1 = xMajor ? x1 : y1;
        // Widths are across the line; a run along the minor axis is longer by
        // this.
        const double correction = std::sqrt(static_cast<double>(dx * dx + dy * dy)) / steps;
        return {xMajor,
                steps,
                p0,
                p1 > p0 ? 1 : -1,
                ((xMajor ? dy : dx) * 100) / steps,
                xMajor ? y0 : x0,
                startWidth * correction,
                endWidth * correction};
    }
};

// The columns worth walking: those outside both gaps and inside the clip on
// the major axis, [first, end). Pixels outside the sink's clip are never
// visited, so a line of any width costs no more than the pixels the surface
// can show.
struct ColumnSpan {
    int first;
    int end;

    static ColumnSpan Of(const LineAxes& axes, const PixelRect& clip, int startGap, int endGap) {
        const std::int64_t low = axes.xMajor ? clip.left : clip.top;
        const std::int64_t high = std::int64_t{axes.xMajor ? clip.right : clip.bottom} - 1;
        const std::int64_t towardLow = axes.step > 0 ? low - axes.p0 : axes.p0 - high;
        const std::int64_t towardHigh = axes.step > 0 ? high - axes.p0 : axes.p0 - low;
        auto clamp = [&axes](std::int64_t i) {
            return static_cast<int>(std::clamp<std::int64_t>(i, 0, axes.steps));
        };
        return {clamp(std::max(std::int64_t{startGap} + 1, towardLow)),
                clamp(std::min(std::int64_t{axes.steps} - endGap, towardHigh + 1))};
    }
};

// Phase 1: how wide each column of a run is and how far its color has gone
// from the start color to the end color.
struct Taper {
    int widths[kRun];               // hundredths of a pixel along the minor axis
    std::uint16_t endWeights[kRun]; // of the end color, 0..255 (t is at most 1)

    void Measure(const LineAxes& axes, int run, int count) {
        const double stepCount = axes.steps;
        for (int k = 0; k < count; ++k) {
            const double t = (run + k) / stepCount;
            // Truncated, 0 below zero or NaN, the int's top above it.
            const double width = ((1 - t) * axes.w0 + t * axes.w1) * 100;
            const double positive = width > 0 ? width : 0.0;
            widths[k] = static_cast<int>(positive < 2147483647.0 ? positive : 2147483647.0);
            endWeights[k] = static_cast<std::uint16_t>(t * 255);
        }
    }
};

// Phase 2: where each column's pixels lie across the line, and how much of
// its two edge pixels the line covers. The places are 64-bit: no pixel write
// through a 32-bit word can alias them.
struct Placement {
    struct Column {
        std::int64_t first;    // the leading edge's pixel; beyond `last` when empty
        std::int64_t lastFull; // the last fully covered pixel
        std::int64_t last;     // the trailing edge's pixel (lastFull when none)
    };
    Column columns[kRun];
    std::uint16_t edgeWeights[2][kRun]; // of the line over the background: leading, trailing

    // Lifts the leading edge's position above zero so that it divides by 100
    // as a floor: a center lies within 32767 * 100 hundredths of the start.
    static constexpr int kLift = 40000;

    void Place(const LineAxes& axes, const Taper& taper, int run, int count) {
        for (int k = 0; k < count; ++k) {
            // The center starts at 50 hundredths into the start pixel and
            // gains `slope` a column; each column is drawn where the line is
            // one column further on.
            const int center = 50 + (run + k + 1) * axes.slope;
            // The first pixel holds the leading edge, at center - width/2, and
            // takes its coverage; then come full pixels, then what is left of
            // the width.
            const int width = taper.widths[k];
            const unsigned lifted =
                static_cast<unsigned>(width) / 2 + static_cast<unsigned>(99 - center + kLift * 100);
            const unsigned liftedPixels = lifted / 100;
            const int firstCoverage = static_cast<int>(lifted - liftedPixels * 100);
            const std::int64_t first = axes.minorStart + kLift - liftedPixels;
            const int rest = width - firstCoverage;
            const unsigned after = rest > 0 ? static_cast<unsigned>(rest) : 0u;
            const std::int64_t lastFull = first + after / 100;
            const int lastCoverage = static_cast<int>(after % 100);
            Column& column = columns[k];
            column.first = width > 0 ? first : lastFull + 2; // a column of no width is empty
            column.lastFull = lastFull;
            column.last = lastCoverage > 0 ? lastFull + 1 : lastFull;
            edgeWeights[0][k] = kCoverageWeights.weight[firstCoverage];
            edgeWeights[1][k] = kCoverageWeights.weight[lastCoverage];
        }
    }
};

// Phase 3: the three colors of each column of a run, in the sink's channel
// order: its leading edge, its full pixels and its trailing edge. An edge
// pixel is the line's color over the background by its coverage (a full
// weight gives the line's color exactly).
struct RunColors {
    std::uint32_t lead[kRun];
    std::uint32_t line[kRun];
    std::uint32_t trail[kRun];

    void Mix(const LineColors& colors, const Taper& taper, const Placement& placement, int count) {
        std::uint16_t lineChannels[3][kRun];
        for (int c = 0; c < 3; ++c) {
            for (int k = 0; k < count; ++k) {
                lineChannels[c][k] =
                    MixChannel(colors.start.value[c], colors.finish.value[c], taper.endWeights[k]);
            }
        }
        for (int k = 0; k < count; ++k) {
            std::uint32_t leadWord = 0;
            std::uint32_t lineWord = 0;
            std::uint32_t trailWord = 0;
            // Written out, so that the loop over the run around it goes
            // several columns to an instruction at any optimisation level.
#pragma GCC unroll 3
            for (int c = 0; c < 3; ++c) {
                const std::uint16_t full = lineChannels[c][k];
                const std::uint16_t back = colors.back.value[c];
                leadWord |= std::uint32_t{MixChannel(back, full, placement.edgeWeights[0][k])}
                            << (8 * c);
                lineWord |= std::uint32_t{full} << (8 * c);
                trailWord |= std::uint32_t{MixChannel(back, full, placement.edgeWeights[1][k])}
                             << (8 * c);
            }
            lead[k] = leadWord;
            line[k] = lineWord;
            trail[k] = trailWord;
        }
    }
};

// Phase 4: the run's pixels written, column by column, each column from its
// leading edge; only the part inside the clip is visited. Which axis is major
// is fixed at compile time, so no pixel write asks.
template <bool kXMajor, class Sink>
void DrawRun(Sink& sink, const LineAxes& axes, const PixelRect& clip, std::uint32_t topByte,
             const Placement& placement, const RunColors& colors, int run, int count) {
    const std::int64_t minorLow = kXMajor ? clip.top : clip.left;
    const std::int64_t minorHigh = std::int64_t{kXMajor ? clip.bottom : clip.right} - 1;
    // Captures by reference: a sink of colors never reads the top byte.
    auto put = [&](std::int64_t major, std::int64_t minor, std::uint32_t color) {
        const int x = static_cast<int>(kXMajor ? major : minor);
        const int y = static_cast<int>(kXMajor ? minor : major);
        if constexpr (TakesWords<Sink>) {
            sink.SetWord(x, y, color | topByte);
        } else {
            sink.SetPixelV(x, y, color);
        }
    };
    for (int k = 0; k < count; ++k) {
        const Placement::Column& column = placement.columns[k];
        std::int64_t n = std::max(column.first, minorLow);
        const std::int64_t end = std::min(column.last, minorHigh);
        if (n > end) {
            continue;
        }
        const std::int64_t p = axes.p0 + static_cast<std::int64_t>(run + k) * axes.step;
        if (n == column.first) {
            put(p, n++, colors.lead[k]);
        }
        const std::uint32_t line = colors.line[k];
        for (const std::int64_t fullEnd = std::min(column.lastFull, end); n <= fullEnd; ++n) {
            put(p, n, line);
        }
        if (n <= end) { // n is `last`, past the full pixels
            put(p, n, colors.trail[k]);
        }
    }
}

} // namespace tapered_line

// A straight track that tapers and shades from its start to its end, with
// soft edges blended against `backColor`. The end point's column is never
// drawn; columns within `startGap`/`endGap` steps of the ends are left out
// (negative gaps leave nothing out). Writes each pixel once, column by column
// from the start, and never reads the surface.
template <class Sink>
void RenderTaperedLine(Sink& sink, int x0, int y0, int x1, int y1, double startWidth,
                       double endWidth, ColorWord startColor, ColorWord endColor,
                       ColorWord backColor, int startGap, int endGap) {
    using namespace tapered_line;
    const std::int64_t dx = static_cast<std::int64_t>(x1) - x0;
    const std::int64_t dy = static_cast<std::int64_t>(y1) - y0;
    if (dx == 0 && dy == 0) {
        return;
    }
    if (std::llabs(dx) > kMaxAxisLength || std::llabs(dy) > kMaxAxisLength) {
        return;
    }
    // A sink that has `PixelRect Clip() const` shows only those pixels.
    PixelRect clip{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                   std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    if constexpr (requires { sink.Clip(); }) {
        clip = sink.Clip();
    }
    const LineAxes axes = LineAxes::Of(x0, y0, x1, y1, startWidth, endWidth);
    const LineColors colors = LineColors::For<Sink>(startColor, endColor, backColor);
    const ColumnSpan span = ColumnSpan::Of(axes, clip, startGap, endGap);

    Taper taper;
    Placement placement;
    RunColors runColors;
    for (int run = span.first; run < span.end; run += kRun) {
        const int count = std::min(span.end - run, kRun);
        taper.Measure(axes, run, count);
        placement.Place(axes, taper, run, count);
        runColors.Mix(colors, taper, placement, count);
        if (axes.xMajor) {
            DrawRun<true>(sink, axes, clip, colors.topByte, placement, runColors, run, count);
        } else {
            DrawRun<false>(sink, axes, clip, colors.topByte, placement, runColors, run, count);
        }
    }
}

} // namespace wakefin
