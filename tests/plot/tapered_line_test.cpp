#include "plot/tapered_line.h"
#include "tests/support/recorded_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace wakefin;

namespace {

constexpr ColorWord kBlack = 0x000000;
constexpr ColorWord kWhite = 0xFFFFFF;
constexpr ColorWord kPlotBlue = 0xFFE8D8;
const Line kWeaponTrack{300, 120, 330, 40, 5.5, 0.5, kPlotBlue, 0x0000FF, kPlotBlue, 7, 7};

// The line written a second time, straight from the closed forms: column i
// is centered where the line is one step further on, m = mStart + floor((50 +
// (i + 1) * slope) / 100), and covers [cov, 100, ..., 100, rest] from its
// leading edge. No running state, so a slip in the incremental walk shows.
std::vector<Pixel> ReferenceLine(const Line& l) {
    const int dx = l.x1 - l.x0;
    const int dy = l.y1 - l.y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const int p0 = xMajor ? l.x0 : l.y0;
    const int step = (xMajor ? l.x1 > l.x0 : l.y1 > l.y0) ? 1 : -1;
    const int mStart = xMajor ? l.y0 : l.x0;
    const int slope = ((xMajor ? dy : dx) * 100) / steps;
    const double k = std::sqrt(double(dx * dx + dy * dy)) / steps;
    auto channelMix = [](ColorWord a, ColorWord b, int weightOfB, int total) {
        ColorWord out = 0;
        for (int shift : {0, 8, 16}) {
            const int ca = (a >> shift) & 0xFF;
            const int cb = (b >> shift) & 0xFF;
            out |= ColorWord((ca * (total - weightOfB) + cb * weightOfB) / total) << shift;
        }
        return out;
    };
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    std::vector<Pixel> out;
    for (int i = 0; i < steps; ++i) {
        if (i <= l.startGap || steps - i <= l.endGap) {
            continue;
        }
        const int center = 50 + (i + 1) * slope;
        const int m = mStart + floorDiv(center, 100);
        const int f = center - 100 * floorDiv(center, 100);
        const double t = double(i) / steps;
        const int w = int(((1 - t) * (l.startWidth * k) + t * (l.endWidth * k)) * 100);
        const ColorWord line = channelMix(l.start, l.end, int(t * 255), 255);
        if (w <= 0) {
            continue;
        }
        const int v = w / 2 - f + 99;
        std::vector<int> coverages{v % 100};
        const int rest = w - v % 100;
        for (int full = 0; rest > 0 && full < rest / 100; ++full) {
            coverages.push_back(100);
        }
        if (rest > 0 && rest % 100 != 0) {
            coverages.push_back(rest % 100);
        }
        const int p = p0 + i * step;
        int n = m - v / 100;
        for (int coverage : coverages) {
            const int e = coverage >= 100 ? 255 : coverage * 255 / 99;
            const int weight = e <= 128 ? e - e / 3 : e - (256 - e) / 3;
            const ColorWord color =
                (coverage >= 100 || weight == 255) ? line : channelMix(l.back, line, weight, 255);
            out.push_back(xMajor ? Pixel{p, n, color} : Pixel{n, p, color});
            ++n;
        }
    }
    return out;
}

TEST(RenderTaperedLine, WeaponTrackWorkedExample) {
    const std::vector<Pixel> pixels = Draw(kWeaponTrack);
    EXPECT_EQ(pixels.size(), 271u);
    // Every pixel of the line, against the line written from the closed forms.
    EXPECT_EQ(pixels, ReferenceLine(kWeaponTrack));
    // Rows 120 to 113 (start gap) and 47 to 41 (end gap) stay empty.
    for (const Pixel& p : pixels) {
        EXPECT_TRUE(p.y >= 48 && p.y <= 112) << p;
    }
    std::vector<Pixel> row112;
    for (const Pixel& p : pixels) {
        if (p.y == 112) {
            row112.push_back(p);
        }
    }
    const std::vector<Pixel> expected = {{301, 112, 0xEBD6DA}, {302, 112, 0xE6D1DB},
                                         {303, 112, 0xE6D1DB}, {304, 112, 0xE6D1DB},
                                         {305, 112, 0xE6D1DB}, {306, 112, 0xF6DFD9}};
    EXPECT_EQ(row112, expected);
    // Rows 120 to 113 and 47 to 41 lie in the gaps; rows go out from the start.
    EXPECT_EQ(pixels.front().y, 112);
    EXPECT_EQ(pixels.back().y, 48);
}

TEST(RenderTaperedLine, WritesEachPixelOnceColumnByColumn) {
    const std::vector<Pixel> pixels = Draw(kWeaponTrack);
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        EXPECT_TRUE(seen.insert({pixels[i].x, pixels[i].y}).second) << pixels[i];
        if (i > 0 && pixels[i].y == pixels[i - 1].y) {
            EXPECT_EQ(pixels[i].x, pixels[i - 1].x + 1); // rising minor coordinate
        } else if (i > 0) {
            EXPECT_EQ(pixels[i].y, pixels[i - 1].y - 1); // toward the end, one row a time
        }
    }
}

std::vector<Pixel> Columns(int from, int to, const std::vector<std::pair<int, ColorWord>>& column,
                           bool xMajor) {
    std::vector<Pixel> pixels;
    for (int p = from; p <= to; ++p) {
        for (const auto& [offset, color] : column) {
            pixels.push_back(xMajor ? Pixel{p, offset, color} : Pixel{offset, p, color});
        }
    }
    return pixels;
}

TEST(RenderTaperedLine, EdgeCases) {
    struct Case {
        const char* name;
        Line line;
        std::vector<Pixel> expected;
    };
    std::vector<Pixel> diagonal;
    for (int x = 0; x < 10; ++x) {
        diagonal.push_back({x, x, 0xDFDFDF});
        diagonal.push_back({x, x + 1, kBlack});
        diagonal.push_back({x, x + 2, 0xD9D9D9});
    }
    const Case cases[] = {
        {"zero_length", {5, 5, 5, 5, 3, 3, kBlack, kBlack, kWhite, -1, -1}, {}},
        {"one_step",
         {0, 0, 1, 0, 1, 1, kBlack, kBlack, kWhite, -1, -1},
         {{0, 0, kBlack}, {0, 1, 0xFDFDFD}}},
        {"one_step_gap_zero", {0, 0, 1, 0, 1, 1, kBlack, kBlack, kWhite, 0, 0}, {}},
        {"diagonal_is_x_major", {0, 0, 10, 10, 1, 1, kBlack, kBlack, kWhite, -1, -1}, diagonal},
        {"vertical_width_two",
         {0, 0, 0, 10, 2, 2, kBlack, kBlack, kWhite, -1, -1},
         Columns(0, 9, {{-1, 0xABABAB}, {0, kBlack}, {1, 0xA5A5A5}}, false)},
        {"quarter_pixel_wide",
         {0, 0, 5, 0, 0.25, 0.25, kBlack, kBlack, kWhite, -1, -1},
         Columns(0, 4, {{0, 0x838383}}, true)},
        {"zero_width", {0, 0, 20, 3, 0, 0, kBlack, kBlack, kWhite, -1, -1}, {}},
        {"beyond_32767_steps", {0, 0, 32768, 0, 1, 1, kBlack, kBlack, kWhite, -1, -1}, {}},
        {"beyond_32767_steps_down", {0, 0, 0, 32768, 1, 1, kBlack, kBlack, kWhite, -1, -1}, {}},
        {"nan_widths", {0, 0, 10, 0, NAN, NAN, kBlack, kBlack, kWhite, -1, -1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Draw(c.line), c.expected);
    }
}

TEST(RenderTaperedLine, ThinnestAndLongestLinesStillDraw) {
    // A hundredth of a pixel is one hundredth of coverage: still a pixel a
    // column, the first one inside the start gap left out.
    const Line hundredth{0, 0, 10, 0, 0.01, 0.01, kBlack, kBlack, kWhite, -1, -1};
    const std::vector<Pixel> thin = Draw(hundredth);
    EXPECT_EQ(thin, ReferenceLine(hundredth));
    EXPECT_EQ(thin.size(), 9u);
    // 32767 steps is the longest line drawn, either way.
    for (const Line& longest : {Line{0, 0, 32767, 0, 1, 1, kBlack, kBlack, kWhite, -1, -1},
                                Line{0, 0, 0, 32767, 1, 1, kBlack, kBlack, kWhite, -1, -1}}) {
        const std::vector<Pixel> drawn = Draw(longest);
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.front(), ReferenceLine(longest).front());
    }
}

TEST(RenderTaperedLine, HorizontalBlackToWhiteOnGrey) {
    const std::vector<Pixel> pixels = Draw({0, 0, 40, 0, 1, 1, kBlack, kWhite, 0x808080, -1, -1});
    ASSERT_EQ(pixels.size(), 80u);
    const std::vector<Pixel> firstColumns(pixels.begin(), pixels.begin() + 4);
    const std::vector<Pixel> expected = {
        {0, 0, 0x000000}, {0, 1, 0x7E7E7E}, {1, 0, 0x060606}, {1, 1, 0x7F7F7F}};
    EXPECT_EQ(firstColumns, expected);
}

TEST(RenderTaperedLine, SlopeInWholeHundredthsFallsShort) {
    // sigma = 300 / 200 = 1: the last column drawn is centered on row 2, not 3.
    const std::vector<Pixel> pixels = Draw({0, 0, 200, 3, 1, 1, kBlack, kBlack, kWhite, -1, -1});
    int darkestRow = -1;
    ColorWord darkest = kWhite;
    for (const Pixel& p : pixels) {
        if (p.x == 199 && p.color <= darkest) {
            darkest = p.color;
            darkestRow = p.y;
        }
    }
    EXPECT_EQ(darkestRow, 2);
    EXPECT_EQ(darkest, kBlack);
}

TEST(RenderTaperedLine, EqualColorsGiveOneColor) {
    for (const Pixel& p : Draw({3, 7, 60, 31, 6, 1, 0x336699, 0x336699, 0x336699, 2, 2})) {
        EXPECT_EQ(p.color, 0x336699u) << p;
    }
}

TEST(RenderTaperedLine, ChannelsMixWithTruncation) {
    // The renderer's 16-bit mix against (a * (255 - w) + b * w) / 255 in
    // plain arithmetic: every pair of channel values under every weight.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            for (int w = 0; w <= 255; ++w) {
                const int expected = (a * (255 - w) + b * w) / 255;
                const int got = tapered_line::MixChannel(static_cast<std::uint16_t>(a),
                                                         static_cast<std::uint16_t>(b),
                                                         static_cast<std::uint16_t>(w));
                if (got != expected) {
                    FAIL() << a << " " << b << " " << w << ": " << got << " not " << expected;
                }
            }
        }
    }
}

TEST(RenderTaperedLine, CoverageWeightsFollowTheCurve) {
    const std::pair<int, int> weights[] = {{0, 0},    {1, 2},    {10, 17},  {25, 43},  {50, 86},
                                           {60, 120}, {75, 172}, {90, 223}, {98, 251}, {99, 255}};
    for (const auto& [coverage, weight] : weights) {
        EXPECT_EQ(tapered_line::CoverageWeight(coverage), weight) << coverage;
    }
}

bool Inside(const PixelRect& clip, const Pixel& p) {
    return p.x >= clip.left && p.x < clip.right && p.y >= clip.top && p.y < clip.bottom;
}

TEST(RenderTaperedLine, VisitsOnlyThePixelsTheSinkCanShow) {
    const struct {
        const char* name;
        Line line;
    } cases[] = {
        {"wide_x_major", {-20, 3, 30, 9, 40, 2, kBlack, kWhite, 0x808080, -1, -1}},
        {"wide_y_major", {5, 40, -2, -30, 25, 25, 0x123456, 0x654321, kWhite, 2, 3}},
        {"beyond_every_edge", {-30, -30, 40, 41, 120, 120, kBlack, kBlack, kWhite, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelRect square{-4, -4, 12, 12};
        // The same pixels as the whole line has inside the square, in order.
        std::vector<Pixel> inside;
        for (const Pixel& p : Draw(c.line)) {
            if (Inside(square, p)) {
                inside.push_back(p);
            }
        }
        EXPECT_FALSE(inside.empty());
        EXPECT_EQ(Draw(c.line, square), inside);
    }
    // Ten columns of an immense width cost ten columns of the square.
    const Line immense{0, 0, 10, 0, 1e7, 1e9, kBlack, kBlack, kWhite, -1, -1};
    EXPECT_EQ(Draw(immense, {-4, -4, 12, 12}).size(), 10u * 16u);
}

// A column's width is counted in hundredths of a pixel as an int, the int's
// top where the width goes beyond it. A one-column line, centered at 50
// hundredths, black on white: its leading edge covers 72 hundredths, and
// its trailing edge, 10 737 418 pixels down, takes what is left of the
// width's last hundred: 74 for 2 147 483 646 hundredths (e = 74 * 255 / 99 =
// 190, weight 190 - 66 / 3 = 168, white mixed to 255 * 87 / 255), 75 at the
// top (e = 193, weight 172, 83).
TEST(RenderTaperedLine, WidestColumnsEndWhereTheirHundredthsSay) {
    const struct {
        const char* name;
        double width;
        ColorWord trailing;
    } cases[] = {
        {"just_below_the_top", 21474836.465, 0x575757},
        {"at_the_top", 1e9, 0x535353},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Line line{0, 0, 1, 0, c.width, c.width, kBlack, kBlack, kWhite, -1, -1};
        const std::vector<Pixel> expected{{0, 10737417, kBlack}, {0, 10737418, c.trailing}};
        EXPECT_EQ(Draw(line, {0, 10737417, 1, 10737430}), expected);
    }
}

// Lines of every direction, slope, width (below zero too), color and gap,
// each against the closed forms, and again into a sink that shows only part
// of the plane: the renderer's incremental walk, its packed color arithmetic
// and its clipped start must give the reference's pixels exactly.
TEST(RenderTaperedLine, RandomLinesMatchTheClosedForms) {
    std::mt19937 random(20261217);
    auto uniform = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    auto width = [&random] { return std::uniform_real_distribution<double>(-4.0, 14.0)(random); };
    auto color = [&random] { return static_cast<ColorWord>(random() & 0xFFFFFF); };
    for (int n = 0; n < 3000; ++n) {
        const Line line{uniform(-300, 300),
                        uniform(-300, 300),
                        uniform(-300, 300),
                        uniform(-300, 300),
                        width(),
                        width(),
                        color(),
                        color(),
                        color(),
                        uniform(-1, 9),
                        uniform(-1, 9)};
        if (line.x0 == line.x1 && line.y0 == line.y1) {
            continue; // the reference has no direction to walk
        }
        SCOPED_TRACE(testing::Message()
                     << n << ": (" << line.x0 << ", " << line.y0 << ") to (" << line.x1 << ", "
                     << line.y1 << ") widths " << line.startWidth << ", " << line.endWidth);
        const std::vector<Pixel> reference = ReferenceLine(line);
        ASSERT_EQ(Draw(line), reference);

        const int left = uniform(-320, 300);
        const int top = uniform(-320, 300);
        const PixelRect clip{left, top, left + uniform(0, 200), top + uniform(0, 200)};
        std::vector<Pixel> inside;
        std::copy_if(reference.begin(), reference.end(), std::back_inserter(inside),
                     [&clip](const Pixel& p) { return Inside(clip, p); });
        ASSERT_EQ(Draw(line, clip), inside) << "clip " << clip.left << ", " << clip.top << ", "
                                            << clip.right << ", " << clip.bottom;
        // A sink that takes words gets the same pixels, mixed in its order.
        ASSERT_EQ(Draw<RecordingWordSink>(line, clip), inside);
    }
}

} // namespace
