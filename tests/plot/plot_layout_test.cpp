#include "plot/plot_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace wakefin;

namespace {

const PixelRect kFrame{220, 14, 410, 195}; // 190 x 181 pixels

struct LayoutCase {
    const char* name;
    GridVector target, intercept, targetAtIntercept;
    double scale;
    PixelPoint own, targetPx, interceptPx, targetAtInterceptPx;
};

const LayoutCase kLayoutCases[] = {
    {"tall_plot_fills_the_height",
     {0, 5000},
     {3291.4421582996906, 5000},
     {2991.4421582996906, 5000},
     3314.9171270718234,
     {264, 179},
     {264, 29},
     {364, 29},
     {355, 29}},
    {"flat_plot_runs_along_the_vertical_middle",
     {3000, 0},
     {1148, 0},
     {1148, 0},
     1894.7368421052631,
     {235, 104},
     {394, 104},
     {296, 104},
     {296, 104}},
    {"north_south_plot_runs_along_the_horizontal_middle",
     {0, 3000},
     {0, 2001.4409221902015},
     {0, 2001.4409221902015},
     1988.9502762430939,
     {315, 179},
     {315, 29},
     {315, 79},
     {315, 79}},
    // Every point at the own position: no extent, so no scale; the points
    // sit at the middle of the frame's left edge, not off its bottom.
    {"all_at_the_own_position",
     {0, 0},
     {0, 0},
     {0, 0},
     0,
     {220, 104},
     {220, 104},
     {220, 104},
     {220, 104}},
    // The target's later position widens the extent too: west of the own
    // position here, and still inside the frame.
    {"target_later_west_of_everything",
     {0, 5000},
     {3000, 5000},
     {-2000, 5000},
     3314.9171270718234,
     {299, 179},
     {299, 29},
     {389, 29},
     {239, 29}},
    // A point beyond any pixel saturates instead of wrapping around.
    {"target_beyond_any_pixel",
     {1e300, -1e300},
     {0, 0},
     {0, 0},
     7643678483581306,
     {239, 29},
     {INT_MAX, INT_MAX},
     {239, 29},
     {239, 29}},
};

void ExpectPoint(PixelPoint actual, PixelPoint expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
}

TEST(ComputePlotLayout, MatchesTheTable) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        const PlotLayout l = ComputePlotLayout(kFrame, c.target, c.intercept, c.targetAtIntercept);
        EXPECT_EQ(l.scale, c.scale);
        ExpectPoint(l.own, c.own, "own");
        ExpectPoint(l.target, c.targetPx, "target");
        ExpectPoint(l.intercept, c.interceptPx, "intercept");
        ExpectPoint(l.targetAtIntercept, c.targetAtInterceptPx, "target at intercept");
    }
}

TEST(ComputePlotLayout, SmallExtentGetsNoMargin) {
    // 9 plot units across: the tenth is 0, so the points touch the frame edges.
    const PlotLayout l = ComputePlotLayout(kFrame, {0.09, 0}, {0.09, 0}, {0.09, 0});
    EXPECT_EQ(l.own.x, kFrame.left);
    EXPECT_EQ(l.target.x, kFrame.right);
}

bool Inside(PixelPoint p, const PixelRect& frame) {
    return p.x >= frame.left && p.x <= frame.right && p.y >= frame.top && p.y <= frame.bottom;
}

TEST(ComputePlotLayout, PointsStayInsideTheFrame) {
    const GridVector targets[] = {{-7000, 3000}, {500, -12000}, {99999, 1}, {-3, -99999}};
    for (const GridVector& t : targets) {
        const PlotLayout l =
            ComputePlotLayout(kFrame, t, {t.x / 2, t.y / 3}, {t.x / 2 - 50, t.y / 3});
        for (PixelPoint p : {l.own, l.target, l.intercept, l.targetAtIntercept}) {
            EXPECT_TRUE(Inside(p, kFrame)) << p.x << ", " << p.y;
        }
    }
}

TEST(ComputePlotLayout, DegenerateInputsStayDefined) {
    // Reachable only after a refused validation. Points a valid solution can
    // give land inside the frame at a finite scale; the rest (an empty frame,
    // points no solution gives) only have to stay defined, which the
    // sanitizer build checks.
    const struct {
        const char* name;
        PixelRect frame;
        GridVector target;
        GridVector intercept;
        bool insideFrame;
    } cases[] = {
        {"all_at_own_position", kFrame, {0, 0}, {0, 0}, true},
        {"opposite_corners_of_the_limit",
         kFrame,
         {-18000000, 18000000},
         {18000000, -18000000},
         true},
        {"target_beyond_the_limit",
         kFrame,
         {2147483647.0, -2147483648.0},
         {18000000, 18000000},
         true},
        {"empty_frame", {0, 0, 0, 0}, {100, 100}, {50, 50}, false},
        {"widest_frame_huge_points",
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         {1e300, -1e300},
         {0, 0},
         false},
        {"not_a_number", kFrame, {NAN, 1}, {INFINITY, -INFINITY}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlotLayout l = ComputePlotLayout(c.frame, c.target, c.intercept, c.intercept);
        if (c.insideFrame) {
            EXPECT_TRUE(std::isfinite(l.scale));
            for (PixelPoint p : {l.own, l.target, l.intercept, l.targetAtIntercept}) {
                EXPECT_TRUE(Inside(p, c.frame)) << p.x << ", " << p.y;
            }
        }
    }
    const PlotLayout origin = ComputePlotLayout(kFrame, {0, 0}, {0, 0}, {0, 0});
    EXPECT_EQ(origin.own.x, origin.target.x);
    EXPECT_EQ(origin.own.y, origin.target.y);
}

// A frame of no height and a plot on the east-west line: both ratios are
// infinite, the same shape, so the height fills the frame, and its scale is
// 0 / 0 as written. Nothing faults; the painter draws no such frame.
TEST(ComputePlotLayout, EqualInfiniteShapesFillTheHeight) {
    const PlotLayout l = ComputePlotLayout({10, 20, 110, 20}, {3000, 0}, {1148, 0}, {1148, 0});
    EXPECT_TRUE(std::isnan(l.scale));
}

TEST(ComputePlotLayout, NearTheSolverLimitTheExtentNeedsMoreThan32Bits) {
    // Before the margin 36e8 plot units across; a 32-bit extent would wrap
    // and put the own position outside the frame.
    const PlotLayout l =
        ComputePlotLayout(kFrame, {-18000000, 100}, {18000000, 100}, {18000000, 100});
    EXPECT_GT(l.own.x, kFrame.left);
    EXPECT_LT(l.own.x, kFrame.right);
    EXPECT_LT(l.target.x, l.own.x);
    EXPECT_GT(l.intercept.x, l.own.x);
}

} // namespace
