#pragma once

// A tapered line's arguments, and the pixels the renderer writes for it,
// recorded in the order written: what the renderer's tests compare.

#include "plot/tapered_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <vector>

struct Pixel {
    int x;
    int y;
    wakefin::ColorWord color;
    bool operator==(const Pixel&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.x << ", " << p.y << ") 0x" << std::hex << p.color << std::dec;
}

struct Line {
    int x0, y0, x1, y1;
    double startWidth, endWidth;
    wakefin::ColorWord start, end, back;
    int startGap, endGap;
};

inline constexpr wakefin::PixelRect kWholePlane{INT_MIN, INT_MIN, INT_MAX, INT_MAX};

// Records every pixel written, in order; it shows only `clip`.
struct RecordingSink {
    wakefin::PixelRect clip = kWholePlane;
    std::vector<Pixel> pixels;

    wakefin::PixelRect Clip() const { return clip; }
    void SetPixelV(int x, int y, wakefin::ColorWord color) { pixels.push_back({x, y, color}); }
};

// The same, keeping words of its own: green, blue, red from the top down,
// under a top byte of its own. It records the colors as it got them.
struct RecordingWordSink : RecordingSink {
    static constexpr std::uint32_t kTopByte = 0x5A000000u;
    static std::uint32_t Word(wakefin::ColorWord c) {
        return kTopByte | (c & 0xFF00u) << 8 | (c & 0xFF0000u) >> 8 | (c & 0xFFu);
    }
    void SetWord(int x, int y, std::uint32_t word) {
        topBytesRight = topBytesRight && (word & 0xFF000000u) == kTopByte;
        SetPixelV(x, y, (word & 0xFF0000u) >> 8 | (word & 0xFF00u) << 8 | (word & 0xFFu));
    }
    bool topBytesRight = true;
};

// The line drawn into a recording sink that shows `clip`.
template <class Sink = RecordingSink>
std::vector<Pixel> Draw(const Line& l, const wakefin::PixelRect& clip = kWholePlane) {
    Sink sink;
    sink.clip = clip;
    wakefin::RenderTaperedLine(sink, l.x0, l.y0, l.x1, l.y1, l.startWidth, l.endWidth, l.start,
                               l.end, l.back, l.startGap, l.endGap);
    if constexpr (requires { sink.topBytesRight; }) {
        EXPECT_TRUE(sink.topBytesRight);
    }
    return sink.pixels;
}
