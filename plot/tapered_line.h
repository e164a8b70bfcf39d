#pragma once

// The tapered track line, drawn into any sink with
// `SetPixelV(int x, int y, COLORREF colour)`, or one that takes 32-bit words
// of its own (see `kWords` below). Free of any toolkit, so it can be checked
// pixel by pixel on its own; the device-context adapter is
// plot/tapered_line_dc.h.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <type_traits>

// A colour word 0x00BBGGRR, red in the low byte; the same type the drawing
// layer spells the same way.
using COLORREF = std::uint32_t;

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
    // A sink that keeps 32-bit words may take them whole: `Word(colour)` gives
    // its word for a colour, the three channels in its own order under a top
    // byte that is the same for every colour, and `SetWord(x, y, word)`
    // writes one. Channels mix each on its own, so the mixing runs in the
    // sink's order and no pixel is converted on the way.
    constexpr bool kWords = requires(std::uint32_t word) {
        sink.SetWord(0, 0, word);
        Sink::Word(COLORREF{});
    };
    auto inSinkOrder = [](COLORREF colour) -> std::uint32_t {
        if constexpr (kWords) {
            return Sink::Word(colour) & 0x00FFFFFFu;
        } else {
            return colour & 0x00FFFFFFu;
        }
    };
    std::uint32_t topByte = 0;
    if constexpr (kWords) {
        topByte = Sink::Word(0) & 0xFF000000u;
    }
    startColor = inSinkOrder(startColor);
    endColor = inSinkOrder(endColor);
    backColor = inSinkOrder(backColor);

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

    // The three colours channel by channel: the low, middle and high byte.
    struct Channels {
        std::uint16_t value[3];
    };
    auto channels = [](std::uint32_t colour) {
        return Channels{{static_cast<std::uint16_t>(colour & 0xFFu),
                         static_cast<std::uint16_t>(colour >> 8 & 0xFFu),
                         static_cast<std::uint16_t>(colour >> 16 & 0xFFu)}};
    };
    const Channels start = channels(startColor);
    const Channels finish = channels(endColor);
    const Channels back = channels(backColor);

    // Only columns outside both gaps and inside the clip on the major axis
    // are drawn: the walk runs over just those.
    auto clamp = [steps](std::int64_t i) { return std::clamp<std::int64_t>(i, 0, steps); };
    const std::int64_t towardLow = step > 0 ? majorLow - p0 : p0 - majorHigh;
    const std::int64_t towardHigh = step > 0 ? majorHigh - p0 : p0 - majorLow;
    const int firstColumn =
        static_cast<int>(clamp(std::max(std::int64_t{startGap} + 1, towardLow)));
    const int endColumn =
        static_cast<int>(clamp(std::min(std::int64_t{steps} - endGap, towardHigh + 1)));

    // Columns are measured a run at a time and then drawn. Every column is
    // measured from its own index alone, so nothing carries from one column
    // to the next. The widths, the line's colours and the edges' colours each
    // take a loop of their own over the run, which the compiler works through
    // several columns to an instruction; only the pixels' places (and with
    // them the edges' coverage) go a column at a time. The places are 64-bit:
    // no pixel write through a 32-bit word can alias them.
    struct Column {
        std::int64_t first;    // the leading edge's pixel; beyond `last` when empty
        std::int64_t lastFull; // the last fully covered pixel
        std::int64_t last;     // the trailing edge's pixel (lastFull when none)
    };
    constexpr int kRun = 32;
    Column columns[kRun];
    int widths[kRun];                    // hundredths of a pixel along the minor axis
    std::uint16_t lineWeights[kRun];     // of the end colour, 0..255 (t is at most 1)
    std::uint16_t lineChannels[3][kRun]; // the line's colour, channel by channel
    std::uint16_t edgeWeights[2][kRun];  // of the line over the background: leading, trailing
    std::uint32_t leadColours[kRun];     // in the sink's channel order
    std::uint32_t lineColours[kRun];
    std::uint32_t trailColours[kRun];
    const double stepCount = steps;
    const std::int64_t minorStart = xMajor ? y0 : x0;
    // Lifts the leading edge's position above zero so that it divides by 100
    // as a floor: a centre lies within 32767 * 100 hundredths of the start.
    constexpr int kLift = 40000;
    // Draws the measured columns of a run. Which axis is major is fixed at
    // compile time, so no pixel write asks.
    auto drawRun = [&](auto xMajorAxis, int run, int count) {
        auto put = [&](std::int64_t major, std::int64_t minor, COLORREF colour) {
            const int x = static_cast<int>(decltype(xMajorAxis)::value ? major : minor);
            const int y = static_cast<int>(decltype(xMajorAxis)::value ? minor : major);
            if constexpr (kWords) {
                sink.SetWord(x, y, colour | topByte);
            } else {
                sink.SetPixelV(x, y, colour);
            }
        };
        for (int k = 0; k < count; ++k) {
            const Column& column = columns[k];
            // Only the run inside the clip is visited.
            std::int64_t n = std::max(column.first, minorLow);
            const std::int64_t end = std::min(column.last, minorHigh);
            if (n > end) {
                continue;
            }
            const std::int64_t p = p0 + static_cast<std::int64_t>(run + k) * step;
            if (n == column.first) {
                put(p, n++, leadColours[k]);
            }
            const COLORREF line = lineColours[k];
            for (const std::int64_t fullEnd = std::min(column.lastFull, end); n <= fullEnd; ++n) {
                put(p, n, line);
            }
            if (n <= end) { // n is `last`, past the full pixels
                put(p, n, trailColours[k]);
            }
        }
    };

    for (int run = firstColumn; run < endColumn; run += kRun) {
        const int count = std::min(endColumn - run, kRun);
        for (int k = 0; k < count; ++k) {
            const double t = (run + k) / stepCount;
            // Truncated, 0 below zero or NaN, the int's top above it.
            const double width = ((1 - t) * w0 + t * w1) * 100;
            const double positive = width > 0 ? width : 0.0;
            widths[k] = static_cast<int>(positive < 2147483647.0 ? positive : 2147483647.0);
            lineWeights[k] = static_cast<std::uint16_t>(t * 255);
        }
        for (int c = 0; c < 3; ++c) {
            for (int k = 0; k < count; ++k) {
                lineChannels[c][k] = MixChannel(start.value[c], finish.value[c], lineWeights[k]);
            }
        }
        for (int k = 0; k < count; ++k) {
            // The centre starts at 50 hundredths into the start pixel and
            // gains `slope` a step; each column is drawn where the line is one
            // step further on.
            const int centre = 50 + (run + k + 1) * slope;
            // The first pixel holds the leading edge, at centre - width/2, and
            // takes its coverage; then come full pixels, then what is left of
            // the width.
            const int width = widths[k];
            const unsigned lifted =
                static_cast<unsigned>(width) / 2 + static_cast<unsigned>(99 - centre + kLift * 100);
            const unsigned liftedPixels = lifted / 100;
            const int firstCoverage = static_cast<int>(lifted - liftedPixels * 100);
            const std::int64_t first = minorStart + kLift - liftedPixels;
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
        // An edge pixel: the line's colour over the background by its
        // coverage (a full weight gives the line's colour exactly).
        for (int k = 0; k < count; ++k) {
            std::uint32_t lead = 0;
            std::uint32_t line = 0;
            std::uint32_t trail = 0;
            // Written out, so that the loop over the run around it goes
            // several columns to an instruction at any optimisation level.
#pragma GCC unroll 3
            for (int c = 0; c < 3; ++c) {
                const std::uint16_t full = lineChannels[c][k];
                lead |= std::uint32_t{MixChannel(back.value[c], full, edgeWeights[0][k])}
                        << (8 * c);
                line |= std::uint32_t{full} << (8 * c);
                trail |= std::uint32_t{MixChannel(back.value[c], full, edgeWeights[1][k])}
                         << (8 * c);
            }
            leadColours[k] = lead;
            lineColours[k] = line;
            trailColours[k] = trail;
        }
        if (xMajor) {
            drawRun(std::true_type{}, run, count);
        } else {
            drawRun(std::false_type{}, run, count);
        }
    }
}
