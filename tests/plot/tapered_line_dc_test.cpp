/*
 * Draws tapered lines into a memory device context and compares every pixel of its bitmap with the
 * pixels recorded from the renderer itself, cut to the surface.
 */
#include "plot/tapered_line.h"
#include "plot/tapered_line_dc.h"
#include "tests/support/recorded_line.h"

#include <gtest/gtest.h>

#include <vector>

using namespace wakefin;

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kPlotBlue = 0xFFE8D8;

TEST(DrawTaperedLine, MemoryContextGetsTheRenderersPixelsAndClipsTheRest) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(40, 30, RGB(1, 2, 3)));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    // Partly off the surface on both axes, and one wholly off it.
    const Line across{-20, -10, 60, 45, 7.5, 0.1, kPlotBlue, 0x606060, kPlotBlue, -1, -1};
    // This line is left out of the expected picture, so a single pixel of it on the surface fails
    // the test.
    const Line off{-500, -500, -300, -450, 5, 5, kBlack, kBlack, kWhite, -1, -1};
    for (const Line& l : {across, off}) {
        DrawTaperedLine(&dc, l.x0, l.y0, l.x1, l.y1, l.startWidth, l.endWidth, l.start, l.end,
                        l.back, l.startGap, l.endGap);
    }

    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    std::vector<COLORREF> expected(kWidth * kHeight, RGB(1, 2, 3));
    for (const Pixel& p : Draw(across)) {
        // Checked before indexing, since x = -1 on row 5 would otherwise give 199, the last pixel
        // of row 4.
        if (p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight) {
            expected[p.y * kWidth + p.x] = p.color;
        }
    }
    int inside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            EXPECT_EQ(dc.GetPixel(x, y), expected[y * kWidth + x]) << x << "," << y;
            inside += dc.GetPixel(x, y) != RGB(1, 2, 3);
        }
    }
    // Without this, two untouched surfaces would also compare equal.
    EXPECT_GT(inside, 100);
}

} // namespace
