#include "plot/plot_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

const PixelRect kFrame{220, 14, 410, 195}; // 190 x 181 pixels

void ExpectPoint(PixelPoint actual, int x, int y, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(actual.x, x);
    EXPECT_EQ(actual.y, y);
}

TEST(ComputePlotLayout, TallPlotFillsTheHeight) {
    const PlotLayout l = ComputePlotLayout(kFrame, {0, 5000}, {3291.4421582996906, 5000},
                                           {2991.4421582996906, 5000});
    EXPECT_EQ(l.scale, 3314.9171270718234);
    ExpectPoint(l.own, 264, 179, "own");
    ExpectPoint(l.target, 264, 29, "target");
    ExpectPoint(l.intercept, 364, 29, "intercept");
    ExpectPoint(l.targetAtIntercept, 355, 29, "target at intercept");
}

TEST(ComputePlotLayout, FlatPlotRunsAlongTheVerticalMiddle) {
    const PlotLayout l = ComputePlotLayout(kFrame, {3000, 0}, {1148, 0}, {1148, 0});
    EXPECT_EQ(l.scale, 1894.7368421052631);
    ExpectPoint(l.own, 235, 104, "own");
    ExpectPoint(l.target, 394, 104, "target");
    ExpectPoint(l.intercept, 296, 104, "intercept");
    ExpectPoint(l.targetAtIntercept, 296, 104, "target at intercept");
}

TEST(ComputePlotLayout, NorthSouthPlotRunsAlongTheHorizontalMiddle) {
    const PlotLayout l =
        ComputePlotLayout(kFrame, {0, 3000}, {0, 2001.4409221902015}, {0, 2001.4409221902015});
    EXPECT_EQ(l.scale, 1988.9502762430939);
    ExpectPoint(l.own, 315, 179, "own");
    ExpectPoint(l.target, 315, 29, "target");
    ExpectPoint(l.intercept, 315, 79, "intercept");
    ExpectPoint(l.targetAtIntercept, 315, 79, "target at intercept");
}

TEST(ComputePlotLayout, SmallExtentGetsNoMargin) {
    // 9 plot units across: the tenth is 0, so the points touch the frame edges.
    const PlotLayout l = ComputePlotLayout(kFrame, {0.09, 0}, {0.09, 0}, {0.09, 0});
    EXPECT_EQ(l.own.x, kFrame.left);
    EXPECT_EQ(l.target.x, kFrame.right);
}

TEST(ComputePlotLayout, PointsStayInsideTheFrame) {
    const GridVector targets[] = {{-7000, 3000}, {500, -12000}, {99999, 1}, {-3, -99999}};
    for (const GridVector& t : targets) {
        const PlotLayout l =
            ComputePlotLayout(kFrame, t, {t.x / 2, t.y / 3}, {t.x / 2 - 50, t.y / 3});
        for (PixelPoint p : {l.own, l.target, l.intercept, l.targetAtIntercept}) {
            EXPECT_GE(p.x, kFrame.left);
            EXPECT_LE(p.x, kFrame.right);
            EXPECT_GE(p.y, kFrame.top);
            EXPECT_LE(p.y, kFrame.bottom);
        }
    }
}

TEST(ComputePlotLayout, DegenerateInputsDoNotFault) {
    // Every point at the own position, extents beyond 32 bits, empty frames:
    // reachable only after a refused validation; the result just has to exist.
    const struct {
        PixelRect frame;
        GridVector target;
        GridVector intercept;
    } cases[] = {
        {kFrame, {0, 0}, {0, 0}},
        {kFrame, {-18000000, 18000000}, {18000000, -18000000}},
        {kFrame, {2147483647.0, -2147483648.0}, {18000000, 18000000}},
        {{0, 0, 0, 0}, {100, 100}, {50, 50}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {1e300, -1e300}, {0, 0}},
        {kFrame, {NAN, 1}, {INFINITY, -INFINITY}},
    };
    for (const auto& c : cases) {
        const PlotLayout l = ComputePlotLayout(c.frame, c.target, c.intercept, c.intercept);
        (void)l;
    }
    const PlotLayout origin = ComputePlotLayout(kFrame, {0, 0}, {0, 0}, {0, 0});
    EXPECT_EQ(origin.own.x, origin.target.x);
    EXPECT_EQ(origin.own.y, origin.target.y);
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
