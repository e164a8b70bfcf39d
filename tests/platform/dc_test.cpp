// The drawing services on tiny bitmaps: every pixel of the surface checked,
// at one device pixel to a window pixel, at two, and at scales between.
#include "platform/dc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kShadow = RGB(160, 160, 160);
constexpr COLORREF kHighlight = RGB(255, 255, 255);

// A blank bitmap selected into a memory context.
struct Surface {
    Surface(int width, int height, COLORREF fill, double scale = 1.0) {
        EXPECT_TRUE(bitmap.CreateBitmap(width, height, fill, scale));
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        dc.SelectObject(&bitmap);
    }

    // Every device pixel, row after row, as a color.
    std::vector<COLORREF> DevicePixels() {
        const CRect box = dc.DeviceClipBox();
        const CDC::DeviceRows rows = dc.DevicePixels();
        std::vector<COLORREF> pixels;
        for (int y = 0; y < box.bottom; ++y) {
            for (int x = 0; x < box.right; ++x) {
                const std::uint32_t word = rows.words[y * rows.wordsPerRow + x];
                pixels.push_back(RGB(word >> 16 & 0xFF, word >> 8 & 0xFF, word & 0xFF));
            }
        }
        return pixels;
    }
    int DeviceWidth() const { return dc.DeviceClipBox().right; }

    CBitmap bitmap;
    CDC dc;
};

TEST(DeviceContext, PixelsReadBackAsWrittenAndNothingLandsOutside) {
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        SCOPED_TRACE(scale);
        Surface surface(3, 2, kGrey, scale);
        const struct {
            int x, y;
            COLORREF color;
        } writes[] = {{0, 0, RGB(1, 2, 3)}, {2, 1, RGB(255, 0, 128)}, {1, 0, RGB(0, 0, 0)}};
        for (const auto& w : writes) {
            surface.dc.SetPixelV(w.x, w.y, w.color);
        }
        const std::vector<COLORREF> before = surface.DevicePixels();
        for (const auto& [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {-100000, 100000}}) {
            surface.dc.SetPixelV(x, y, RGB(9, 9, 9));
            EXPECT_EQ(surface.dc.GetPixel(x, y), CLR_INVALID) << x << ", " << y;
        }
        EXPECT_EQ(surface.DevicePixels(), before);
        for (const auto& w : writes) {
            EXPECT_EQ(surface.dc.GetPixel(w.x, w.y), w.color);
        }
        // A window pixel covers the device pixels from its corner to the
        // next one's, all of them written: scale x scale of them at a whole
        // scale, one or two each way between.
        const int width = surface.DeviceWidth();
        std::vector<COLORREF> expected(before.size(), kGrey);
        for (const auto& w : writes) {
            for (int dy = ToDevicePixels(w.y, scale); dy < ToDevicePixels(w.y + 1, scale); ++dy) {
                for (int dx = ToDevicePixels(w.x, scale); dx < ToDevicePixels(w.x + 1, scale);
                     ++dx) {
                    expected[static_cast<std::size_t>(dy * width + dx)] = w.color;
                }
            }
        }
        EXPECT_EQ(surface.DevicePixels(), expected);
    }
}

// A 3 x 2 picture of six colors, copied, stretched or ANDed into a 5 x 5
// grey surface at (1, 1); the source and the target each at either scale.
TEST(DeviceContext, BlitsCopyStretchAndAndEveryPixel) {
    const COLORREF source[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                   {RGB(17, 34, 51), RGB(240, 15, 60), RGB(255, 255, 255)}};
    const struct {
        const char* name;
        DWORD rop;
        int height; // of the target area: 2 copies, 4 repeats every row
    } blits[] = {{"copy", SRCCOPY, 2}, {"rows_repeated", SRCCOPY, 4}, {"and", SRCAND, 2}};
    for (const int sourceScale : {1, 2}) {
        for (const int targetScale : {1, 2}) {
            for (const auto& blit : blits) {
                SCOPED_TRACE(testing::Message() << blit.name << " from scale " << sourceScale
                                                << " to scale " << targetScale);
                Surface from(3, 2, kGrey, sourceScale);
                for (int y = 0; y < 2; ++y) {
                    for (int x = 0; x < 3; ++x) {
                        from.dc.SetPixelV(x, y, source[y][x]);
                    }
                }
                Surface to(5, 5, kGrey, targetScale);
                ASSERT_TRUE(to.dc.StretchBlt(1, 1, 3, blit.height, &from.dc, 0, 0, 3, 2, blit.rop));

                std::vector<COLORREF> expected;
                for (int y = 0; y < 5 * targetScale; ++y) {
                    for (int x = 0; x < 5 * targetScale; ++x) {
                        const int wx = x / targetScale - 1;
                        const int wy = y / targetScale - 1;
                        if (wx < 0 || wx >= 3 || wy < 0 || wy >= blit.height) {
                            expected.push_back(kGrey);
                            continue;
                        }
                        const COLORREF s = source[wy * 2 / blit.height][wx];
                        expected.push_back(blit.rop == SRCAND ? (s & kGrey) : s);
                    }
                }
                EXPECT_EQ(to.DevicePixels(), expected);
            }
        }
    }
}

TEST(DeviceContext, BlitWithoutASourceOrWithAnotherOperationDrawsNothing) {
    Surface from(2, 2, RGB(1, 1, 1));
    Surface to(4, 4, kGrey);
    CDC empty;
    EXPECT_FALSE(to.dc.BitBlt(0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(to.dc.BitBlt(0, 0, 2, 2, &empty, 0, 0, SRCCOPY));
    EXPECT_FALSE(to.dc.BitBlt(0, 0, 2, 2, &from.dc, 0, 0, 0x00EE0086 /* SRCPAINT */));
    EXPECT_EQ(to.DevicePixels(), std::vector<COLORREF>(16, kGrey));
}

// At a scale between whole steps a window pixel is one device pixel or two:
// its device edges are its window edges scaled and rounded to the nearest,
// half away from zero, so that neighbours meet. A fill, a single pixel and a
// picture made for the scale land there; the picture is copied pixel for
// pixel from the device pixel its left and top edges round to. Letters: .
// grey, r red, b blue, and the picture's own pixels 1 to 9.
TEST(DeviceContext, AtAFractionalScaleWindowPixelsRoundToDevicePixels) {
    constexpr COLORREF kRed = RGB(255, 0, 0);
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    struct At {
        int x, y;
    };
    const struct {
        double scale;
        At size;    // of the surface, in window pixels
        CRect fill; // red
        At pixel;   // blue
        At picture; // where a 2 x 2 picture made for the scale is copied
        std::vector<const char*> rows;
    } cases[] = {
        // Window pixels 0, 1, 2, 3, 4 are device pixels {0, 1}, {2}, {3, 4},
        // {5}, {6, 7}.
        {1.5, {3, 2}, {1, 0, 3, 1}, {0, 1}, {-9, -9}, {"..rrr", "..rrr", "bb..."}},
        {1.5,
         {5, 4},
         {0, 0, 1, 1},
         {4, 3},
         {1, 1},
         {"rr......", "rr......", "..123...", "..456...", "..789...", "......bb"}},
        // At 1.25: {0}, {1, 2} (2.5 rounds up), {3}, {4}.
        {1.25, {4, 4}, {2, 1, 4, 3}, {1, 0}, {2, 2}, {".bb..", "...rr", "...rr", "...12", "...45"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.scale << ", the fill from " << c.fill.left);
        Surface surface(c.size.x, c.size.y, kGrey, c.scale);
        surface.dc.FillSolidRect(c.fill, kRed);
        surface.dc.SetPixelV(c.pixel.x, c.pixel.y, kBlue);
        // The picture's own pixels, as the art generator draws one for the
        // scale: 2 x 2 window pixels are 3 x 3 device pixels at 1.5 and at
        // 1.25 (2.5 rounds up).
        Surface picture(2, 2, kGrey, c.scale);
        const CDC::DeviceRows words = picture.dc.DevicePixels();
        for (int i = 0; i < 9; ++i) {
            words.Write(i % 3, i / 3, CDC::DeviceRows::Word(RGB(i + 1, 0, 0)));
        }
        surface.dc.BitBlt(c.picture.x, c.picture.y, 2, 2, &picture.dc, 0, 0, SRCCOPY);
        std::vector<COLORREF> expected;
        for (const char* row : c.rows) {
            for (const char* p = row; *p != '\0'; ++p) {
                expected.push_back(*p == 'r'   ? kRed
                                   : *p == 'b' ? kBlue
                                   : *p == '.' ? kGrey
                                               : RGB(*p - '0', 0, 0));
            }
        }
        EXPECT_EQ(surface.DevicePixels(), expected);
    }
}

// An etched edge: the outer line sunken (shadow above and left, highlight
// below and right), the inner one raised; the bottom and right lines take the
// corners they share with the others. The inside is left alone.
// A rectangle is visible where any of it lies on the surface the context may
// draw on; without a surface, nothing is.
TEST(DeviceContext, RectVisibleWhereAnyOfItCanBeDrawn) {
    Surface surface(8, 6, kGrey, 2);
    const struct {
        CRect rect;
        BOOL visible;
    } cases[] = {
        {{2, 2, 4, 4}, TRUE},    // inside
        {{7, 5, 12, 9}, TRUE},   // one pixel of it in the corner
        {{8, 0, 10, 6}, FALSE},  // just right of the surface
        {{-3, -3, 0, 0}, FALSE}, // just above and left
        {{3, 3, 3, 5}, FALSE},   // empty
    };
    for (const auto& c : cases) {
        EXPECT_EQ(surface.dc.RectVisible(c.rect), c.visible)
            << c.rect.left << "," << c.rect.top << " " << c.rect.right << "," << c.rect.bottom;
    }
    CDC nothing;
    EXPECT_FALSE(nothing.RectVisible(CRect{0, 0, 4, 4}));
}

TEST(DeviceContext, EtchedEdgeDrawsTwoRingsAndLeavesTheInside) {
    Surface surface(8, 7, kGrey);
    ASSERT_TRUE(surface.dc.DrawEdge(CRect{1, 1, 7, 6}, EDGE_ETCHED, BF_RECT));
    const char* rows[] = {
        "........", //
        ".sssssh.", // s: shadow, h: highlight, .: untouched
        ".shhhsh.", //
        ".sh..sh.", //
        ".sssssh.", //
        ".hhhhhh.", //
        "........",
    };
    std::vector<COLORREF> expected;
    for (const char* row : rows) {
        for (const char* c = row; *c != '\0'; ++c) {
            expected.push_back(*c == 's' ? kShadow : *c == 'h' ? kHighlight : kGrey);
        }
    }
    EXPECT_EQ(surface.DevicePixels(), expected);

    // Too small for two lines, or not all four sides: nothing drawn.
    Surface untouched(4, 4, kGrey);
    EXPECT_FALSE(untouched.dc.DrawEdge(CRect{0, 0, 1, 4}, EDGE_ETCHED, BF_RECT));
    EXPECT_FALSE(untouched.dc.DrawEdge(CRect{0, 0, 4, 4}, EDGE_ETCHED, 0x0001));
    EXPECT_EQ(untouched.DevicePixels(), std::vector<COLORREF>(16, kGrey));
}

// A group box's edge: the etched edge whose top lines stop short of the
// title and take up again after it; nothing is drawn where the title goes.
TEST(DeviceContext, GroupBoxEdgeBreaksForTheTitle) {
    Surface surface(22, 9, kGrey);
    const CRect title = surface.dc.DrawGroupBoxEdge(CRect{1, 1, 21, 8}, CSize{4, 4});
    // 8 pixels in, the title and 2 pixels either side.
    EXPECT_EQ(std::vector<int>({title.left, title.top, title.right, title.bottom}),
              std::vector<int>({9, 1, 17, 5}));
    const char* rows[] = {
        "......................", //
        "......................", //
        "......................", //
        ".ssssssss........sssh.", // the top lines, level with the title's middle
        ".shhhhhhh........hhsh.", //
        ".sh................sh.", //
        ".sssssssssssssssssssh.", //
        ".hhhhhhhhhhhhhhhhhhhh.", //
        "......................",
    };
    std::vector<COLORREF> expected;
    for (const char* row : rows) {
        for (const char* c = row; *c != '\0'; ++c) {
            expected.push_back(*c == 's' ? kShadow : *c == 'h' ? kHighlight : kGrey);
        }
    }
    EXPECT_EQ(surface.DevicePixels(), expected);
}

} // namespace
