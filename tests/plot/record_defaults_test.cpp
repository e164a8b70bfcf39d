// What a record made without values holds: each field's default is a
// promise of the type (a form read before it is filled, a solution before
// it is solved, an empty rectangle), so each is pinned here.
#include "plot/plot_layout.h"
#include "solver/intercept.h"
#include "solver/sine.h"

#include <gtest/gtest.h>

using namespace wakefin;

namespace {

TEST(RecordDefaults, EveryFieldHoldsItsDefault) {
    const SolverInputs inputs;
    const Solution solution;
    const TimeToGo meeting;
    const EarliestMeeting both;
    const CompassDirection direction;
    const GridPoint point;
    const GridVector vector;
    const sine_detail::DoubleDouble pair;
    const PixelRect rect;
    const PixelPoint pixel;
    const PlotLayout layout;
    const struct {
        const char* field;
        double value;
        double expected;
    } fields[] = {
        {"SolverInputs::bearing", double(inputs.bearing), 0},
        {"SolverInputs::distance", double(inputs.distance), 0},
        {"SolverInputs::heading", double(inputs.heading), 0},
        {"SolverInputs::targetSpeed", double(inputs.targetSpeed), 0},
        {"SolverInputs::weaponSpeed", double(inputs.weaponSpeed), 0},
        {"SolverInputs::leadDistance", double(inputs.leadDistance), 0},
        {"SolverInputs::enablePercent", double(inputs.enablePercent), 0},
        {"SolverInputs::unit", double(static_cast<int>(inputs.unit)), 0},
        {"Solution::valid", double(solution.valid), 0},
        {"Solution::interceptAngle", double(solution.interceptAngle), 0},
        {"Solution::runToEnable", double(solution.runToEnable), 0},
        {"Solution::noLead", double(solution.noLead), 1},
        {"Solution::timeToGo", solution.timeToGo, 0},
        {"Solution::targetNow.x", solution.targetNow.x, 0},
        {"Solution::targetNow.y", solution.targetNow.y, 0},
        {"Solution::interceptPoint.x", solution.interceptPoint.x, 0},
        {"Solution::interceptPoint.y", solution.interceptPoint.y, 0},
        {"Solution::targetAtIntercept.x", solution.targetAtIntercept.x, 0},
        {"Solution::targetAtIntercept.y", solution.targetAtIntercept.y, 0},
        {"TimeToGo::minutes (none)", meeting.minutes, -1},
        {"TimeToGo::point.x", meeting.point.x, 0},
        {"TimeToGo::point.y", meeting.point.y, 0},
        {"TimeToGo::distance", meeting.distance, 0},
        {"EarliestMeeting::textbook.minutes", both.textbook.minutes, -1},
        {"EarliestMeeting::digitsKept.minutes", both.digitsKept.minutes, -1},
        {"CompassDirection::degrees", double(direction.degrees), 0},
        {"CompassDirection::east", direction.east, 0},
        {"CompassDirection::north", direction.north, 0},
        {"GridPoint::x", double(point.x), 0},
        {"GridPoint::y", double(point.y), 0},
        {"GridVector::x", vector.x, 0},
        {"GridVector::y", vector.y, 0},
        {"DoubleDouble::hi", pair.hi, 0},
        {"DoubleDouble::lo", pair.lo, 0},
        {"PixelRect::left", double(rect.left), 0},
        {"PixelRect::top", double(rect.top), 0},
        {"PixelRect::right", double(rect.right), 0},
        {"PixelRect::bottom", double(rect.bottom), 0},
        {"PixelPoint::x", double(pixel.x), 0},
        {"PixelPoint::y", double(pixel.y), 0},
        {"PlotLayout::own.x", double(layout.own.x), 0},
        {"PlotLayout::targetAtIntercept.y", double(layout.targetAtIntercept.y), 0},
        {"PlotLayout::scale", layout.scale, 0},
    };
    for (const auto& f : fields) {
        EXPECT_EQ(f.value, f.expected) << f.field;
    }
    EXPECT_EQ(solution.timeText, "N/A");
}

// A record with only its bearing set is the form at its defaults otherwise:
// no distance, no speeds, and the gate shut (0 knots is not below 0).
TEST(RecordDefaults, AFormWithOnlyItsBearingSolvesToNone) {
    SolverInputs in;
    in.bearing = 270;
    const Solution s = SolveIntercept(in);
    EXPECT_FALSE(s.valid);
    EXPECT_EQ(s.timeText, "N/A");
    EXPECT_TRUE(s.noLead);
}

} // namespace
