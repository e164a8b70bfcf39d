#include "solver/form_ranges.h"
#include "solver/intercept.h"
#include "tests/support/exact_intercept.h"
#include "tests/support/form_inputs.h"
#include "tests/support/intercept_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

using namespace wakefin;

namespace {

struct WorkedExample {
    const char* name;
    SolverInputs in;
    bool valid;
    int angle;
    const char* time;
    int runToEnable; // checked only when valid
};

using namespace form_inputs;

// The two worked examples that other tests start from.
constexpr SolverInputs kClosingInYards = Form(45, 1000, 270, 10, 30, 0, 50, Y);
constexpr SolverInputs kLeadInMeters = Form(0, 5000, 90, 20, 40, 300, 25, M);

// The weapon one knot faster than a target running straight away.
constexpr SolverInputs kLongChase = Form(0, 99999, 0, 100, 101, 0, 50, M);

// A row is its name, its form (bearing, distance, heading, target speed,
// weapon speed, lead, enable %, unit), then what it must give.
// clang-format off
const WorkedExample kWorkedExamples[] = {
    {"closing_in_yards",
     Form(45, 1000, 270, 10, 30, 0, 50, Y),
     true, 31, "0:49", 414},
    {"lead_in_meters",
     Form(0, 5000, 90, 20, 40, 300, 25, M),
     true, 33, "4:50", 1496},
    {"target_faster_and_opening",
     Form(30, 4000, 0, 30, 20, 500, 50, M),
     false, 0, "N/A", 0},
    {"crossing_at_90_equal_speeds",
     Form(90, 2000, 0, 20, 20, 0, 50, M),
     false, 0, "N/A", 0},
    {"both_stopped",
     Form(0, 1000, 180, 0, 0, 0, 50, M),
     false, 0, "N/A", 0},
    {"equal_speeds_a_is_zero",
     Form(270, 10000, 90, 315, 315, 0, 50, M),
     true, 270, "0:30", 2500},
    // The same over more than a minute: only the linear root meets.
    {"equal_speeds_a_is_zero_over_a_minute",
     Form(270, 30000, 90, 315, 315, 0, 50, M),
     true, 270, "1:32", 7500},
    // The textbook root lands on 4:00 at (1148, 0), which the weapon cannot
    // reach; they meet half way, at (1500, 0), after 3000 / 926 minutes.
    {"equal_speeds_a_is_tiny",
     Form(90, 3000, 270, 15, 15, 0, 50, M),
     true, 90, "3:14", 750},
    {"long_chase",
     Form(0, 99999, 0, 100, 101, 0, 50, M),
     true, 0, "3171:12", 4943185},
    {"beyond_the_limit",
     Form(0, 99999, 0, 180, 181, 0, 50, M),
     false, 0, "N/A", 0},
    {"aim_point_at_own_position",
     Form(0, 100, 0, 0, 1, -100, 100, M),
     true, 0, "0:00", 0},
    {"enable_zero",
     Form(0, 5000, 90, 20, 40, 300, 0, M),
     true, 33, "4:50", 0},
    {"bearing_400_folds_to_40",
     Form(400, 5000, 90, 20, 40, 0, 50, M),
     true, 63, "6:43", 4148},
    // Exactly at the limit of 18 000 000 m is still valid.
    {"intercept_exactly_at_the_limit",
     Form(0, 18000000, 0, 0, 30, 0, 50, M),
     true, 0, "19438:26", 9000000},
    {"intercept_a_meter_beyond_the_limit",
     Form(0, 18000001, 0, 0, 30, 0, 50, M),
     false, 0, "N/A", 0},
    // A hair off the east axis: a bearing worked out as NaN would read 0.
    {"due_east_off_axis_by_rounding",
     Form(90, 13427, 180, 1, 870, -15, 50, M),
     true, 90, "0:29", 6713}, // half of a 13 427 m run
};
// clang-format on

TEST(SolveIntercept, WorkedExamples) {
    for (const WorkedExample& e : kWorkedExamples) {
        SCOPED_TRACE(e.name);
        const Solution s = SolveIntercept(e.in);
        EXPECT_EQ(s.valid, e.valid);
        EXPECT_EQ(s.interceptAngle, e.angle);
        EXPECT_EQ(s.timeText, e.time);
        if (e.valid) {
            EXPECT_EQ(s.runToEnable, e.runToEnable);
        }
        EXPECT_EQ(s.noLead, e.in.leadDistance == 0);
    }
}

// The cells of one table of the manual, in order.
std::vector<std::string> ManualTable(const std::string& id) {
    std::ifstream file(WAKEFIN_MANUAL);
    const std::string manual((std::istreambuf_iterator<char>(file)), {});
    std::smatch table;
    if (!std::regex_search(manual, table, std::regex("<table id=\"" + id + "\">([^]*?)</table>"))) {
        return {};
    }
    const std::string rows = table[1];
    std::vector<std::string> cells;
    const std::regex cell("<td>([^<]*)</td>");
    for (auto it = std::sregex_iterator(rows.begin(), rows.end(), cell);
         it != std::sregex_iterator(); ++it) {
        cells.push_back((*it)[1]);
    }
    return cells;
}

// The manual walks a user through one form in meters: what it says Wakefin
// answers is what Wakefin answers.
TEST(SolveIntercept, TheManualsWorkedExample) {
    const std::vector<std::string> form = ManualTable("worked-example");
    const std::vector<std::string> answer = ManualTable("worked-answer");
    ASSERT_EQ(form.size(), 7u);
    ASSERT_EQ(answer.size(), 3u);
    const auto value = [&](int i) { return std::stoi(form[i]); };
    const Solution s = SolveIntercept(
        Form(value(0), value(1), value(2), value(3), value(4), value(5), value(6), M));
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(std::to_string(s.interceptAngle), answer[0]);
    EXPECT_EQ(s.timeText, answer[1]);
    EXPECT_EQ(std::to_string(s.runToEnable), answer[2]);
}

TEST(SolveIntercept, ClosingTargetInYardsIntermediateValues) {
    const Solution s = SolveIntercept(kClosingInYards);
    // 1000 yd is 914 m; T = (646, 646); V = (-308, 0); w = 926.0000000000001.
    EXPECT_EQ(s.targetNow.x, 646.0);
    EXPECT_EQ(s.targetNow.y, 646.0);
    EXPECT_NEAR(s.timeToGo, 0.81729384911849, 1e-13);
    EXPECT_NEAR(s.interceptPoint.x, 394.27349447, 1e-8);
    EXPECT_EQ(s.interceptPoint.y, 646.0);
    const TimeToGo direct = SolveTimeToGo({646, 646}, {-308, 0}, 926.0000000000001).textbook;
    EXPECT_EQ(direct.minutes, s.timeToGo);
}

TEST(SolveIntercept, LeadPointIntermediateValues) {
    const Solution s = SolveIntercept(kLeadInMeters);
    EXPECT_EQ(s.targetNow.x, 0.0);
    EXPECT_EQ(s.targetNow.y, 5000.0);
    EXPECT_FALSE(s.noLead);
    EXPECT_NEAR(s.timeToGo, 4.84836654506, 1e-11);
    EXPECT_NEAR(s.interceptPoint.x, 3291.44215830, 1e-8);
    EXPECT_EQ(s.interceptPoint.y, 5000.0);
    // The target itself is the lead (300, 0) behind the aim point.
    EXPECT_EQ(s.targetAtIntercept.x, s.interceptPoint.x - 300.0);
    EXPECT_EQ(s.targetAtIntercept.y, 5000.0);
    // P = (300, 5000), V = (617, 0), w = 1234.6666666666667.
    const TimeToGo direct = SolveTimeToGo({300, 5000}, {617, 0}, 1234.6666666666667).textbook;
    EXPECT_EQ(direct.minutes, s.timeToGo);
    EXPECT_EQ(direct.point.x, s.interceptPoint.x);
}

TEST(SolveTimeToGo, ZeroQuadraticTermLeavesTheLinearRoot) {
    // V = (9723, 0) and w = 9723 exactly: a = 0. The textbook form, with a
    // replaced by 1.0, gives 0.51424457132816, where the weapon's run misses
    // the aim point by 33 micrometres; the root of the linear equation that
    // is left, -c / b = 10000 / 19446, meets it.
    const TimeToGo t = SolveTimeToGo({-10000, 0}, {9723, 0}, 9723.0).digitsKept;
    EXPECT_EQ(t.minutes, 10000.0 / 19446.0);
    const Solution s = SolveIntercept(Form(270, 10000, 90, 315, 315, 0, 50, M));
    EXPECT_EQ(s.timeToGo, t.minutes);
}

TEST(SolveTimeToGo, CancellingRootIsReplacedByTheStableOne) {
    // a is -2^-34, not 0; the textbook form lands on 4 exactly, at (1148, 0),
    // 1852 m of weapon run from a point 1148 m away. The stable root meets
    // the target half way: 3000 / 926.00000000000006 minutes.
    const TimeToGo t = SolveTimeToGo({3000, 0}, {-463, 0}, 463.00000000000006).digitsKept;
    EXPECT_NEAR(t.minutes, 3.2397408207343412, 1e-13);
    EXPECT_NEAR(t.point.x, 1500.0, 1e-9);
    EXPECT_EQ(t.point.y, 0.0);
}

TEST(SolveTimeToGo, BothFormsOfTheWorkedExamples) {
    // The textbook form as written, and the form that keeps its digits:
    // one and the same where nothing cancels; where the textbook root misses
    // the aim point it is none; on the long chase it cancels, the second form
    // is worked out, and the two differ in their last bits only.
    const struct {
        const char* name;
        GridVector p, v;
        double w;
        double textbook; // -1: none
        double digitsKept;
        double near; // how far each may be from the value given
    } cases[] = {
        {"closing_in_yards",
         {646, 646},
         {-308, 0},
         926.0000000000001,
         0.81729384911849,
         0.81729384911849,
         1e-13},
        {"lead_in_meters",
         {300, 5000},
         {617, 0},
         1234.6666666666667,
         4.84836654506,
         4.84836654506,
         1e-11},
        {"equal_speeds_a_is_zero", {-10000, 0}, {9723, 0}, 9723.0, -1.0, 10000.0 / 19446.0, 0.0},
        {"equal_speeds_a_is_tiny",
         {3000, 0},
         {-463, 0},
         463.00000000000006,
         -1.0,
         3.2397408207343412,
         1e-13},
        {"long_chase",
         {0, 99999},
         {0, 3086},
         KnotsToMetresPerMinute(101),
         3171.21564482,
         3171.21564482,
         1e-8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EarliestMeeting both = SolveTimeToGo(c.p, c.v, c.w);
        EXPECT_NEAR(both.textbook.minutes, c.textbook, c.near);
        EXPECT_NEAR(both.digitsKept.minutes, c.digitsKept, c.near);
    }
    const EarliestMeeting chase = SolveTimeToGo({0, 99999}, {0, 3086}, KnotsToMetresPerMinute(101));
    EXPECT_NE(chase.textbook.minutes, chase.digitsKept.minutes);
    // Both show 3171:12: the solution keeps the textbook's bits.
    EXPECT_EQ(SolveIntercept(kLongChase).timeToGo, chase.textbook.minutes);
}

struct NearlyEqualSpeedsCase {
    const char* name;
    SolverInputs in;
    bool valid;
    int angle;
    const char* time;
    int runToEnable = -1; // checked where given
};

// Equal typed speeds: the target's speed is truncated to whole meters per
// minute and the weapon's is not, so `a` is tiny and the textbook roots
// cancel. Each row catches a solver that keeps the cancelling root.
// clang-format off
const NearlyEqualSpeedsCase kNearlyEqualSpeeds[] = {
    // It would meet at 1:00, after a run of 463 m to a point 537 m away.
    {"head_on_15_knots",
     Form(0, 1000, 180, 15, 15, 0, 50, M),
     true, 0, "1:04"},
    // It would steer 111 and meet at 64:00.
    {"far_crossing_15_knots",
     Form(141, 54833, 0, 15, 15, 0, 50, M),
     true, 102, "76:11"},
    // It would steer 32 and meet at 10:39.
    {"closing_45_knots",
     Form(20, 38282, 180, 45, 45, 0, 50, M),
     true, 40, "14:39"},
    // A long chase: the textbook root passes a loose reach check and meets at
    // 6188:00, 23 seconds early, with a run 183 m short.
    {"long_tail_chase_15_knots",
     Form(91, 99998, 0, 15, 15, 0, 100, M),
     true, 2, "6188:23"},
    // The aim point runs away as fast as the weapon: it would meet at 0:00
    // at a point 4992 m away.
    {"lead_ahead_of_an_opening_target",
     Form(95, 100, 0, 15, 15, 5000, 50, M),
     false, 0, "N/A"},
    // Long runs at equal speeds, where the distance grows as fast as the
    // weapon runs and a root that keeps 17 bits still reaches: the textbook
    // root showed 4873353 and 11054962.
    {"long_crossing_run_945_knots",
     Form(342, 82817, 90, 945, 945, 25191, 63, M),
     true, 89, "265:11", 4873410},
    {"long_chase_in_yards_210_knots",
     Form(102, 82143, 0, 210, 210, 16787, 100, Y),
     true, 0, "1559:30", 11054902},
    // The weapon gains 0.2 m a minute on an aim point 65 m off: V.V - w^2
    // cancels in doubles, and the textbook root read 325:00.
    {"gaining_a_fifth_of_a_meter_a_minute",
     Form(90, 99933, 270, 561, 561, 99998, 99, M),
     true, 270, "324:59", 5571487},
    // Speeds a few knots apart, where one of the two differences loses
    // about four bits, just beside the threshold at which the root is worked
    // out again: each shows the exact meeting.
    {"root_cancels_just_past_the_threshold",
     Form(270, 90423, 90, 330, 350, 0, 80, M),
     true, 270, "4:18", 37233},
    {"leading_term_cancels_at_the_threshold",
     Form(0, 88075, 180, 412, 425, 0, 88, M),
     true, 0, "3:24", 39355},
    {"leading_term_keeps_its_bits",
     Form(90, 7736, 0, 30, 34, 0, 100, M),
     true, 28, "15:39", 16438},
    {"a_meeting_in_half_a_minute",
     Form(270, 18621, 270, 465, 525, -34769, 30, M),
     true, 90, "0:31", 2569},
    // Here the exact meeting lies on the whole unit itself (the run 2175 m,
    // 18431 m, 729 m exactly; the time a hair below 337:30 in the yard
    // form) and the doubles land a hair on the other side: the value
    // pinned is the specified arithmetic's, which the exact check allows
    // there (within 2^-48 of the unit). A root worked out the other way
    // shows the other side.
    {"run_on_a_whole_meter_read_short",
     Form(0, 18843, 180, 210, 232, -13032, 13, M),
     true, 0, "2:20", 2174},
    {"slow_weapon_run_on_a_whole_meter",
     Form(0, 65825, 180, 60, 56, 0, 58, M),
     true, 0, "18:23", 18430},
    {"fast_target_run_on_a_whole_meter",
     Form(270, 4860, 90, 240, 225, 0, 31, M),
     true, 270, "0:20", 728},
    {"time_a_hair_below_half_a_minute_in_yards",
     Form(0, 91486, 0, 233, 241, 0, 1, Y),
     true, 0, "337:30", 27456},
};
// clang-format on

TEST(SolveIntercept, NearlyEqualSpeedsTakeTheStableRoot) {
    for (const NearlyEqualSpeedsCase& c : kNearlyEqualSpeeds) {
        SCOPED_TRACE(c.name);
        const Solution s = SolveIntercept(c.in);
        EXPECT_EQ(s.valid, c.valid);
        EXPECT_EQ(s.interceptAngle, c.angle);
        EXPECT_EQ(s.timeText, c.time);
        if (c.runToEnable >= 0) {
            EXPECT_EQ(s.runToEnable, c.runToEnable);
        }
    }
}

// Where the shown values do not tell the roots apart, the solution's doubles
// still must be the meeting's: the double nearest the exact meeting, worked
// out apart from the solver.
TEST(SolveIntercept, TheSolutionsDoublesAreTheExactMeetings) {
    // Equal speeds exactly (a = 0): the linear root 21747 / 38892, at
    // (21747 / 2, 0), half way.
    const Solution equal = SolveIntercept(Form(90, 21747, 270, 630, 630, 0, 50, M));
    ASSERT_TRUE(equal.valid);
    EXPECT_EQ(equal.timeToGo, 21747.0 / 38892.0);
    EXPECT_EQ(equal.interceptPoint.x, 10873.5);
    EXPECT_EQ(equal.interceptPoint.y, 0.0);
    // A target crossing the line of sight (P.V = 0, so b = 0) a knot slower
    // than the weapon: t = 190 / sqrt(w^2 - 5556^2) (0.3239740820734334871
    // in 113-bit arithmetic), to within a unit in the last place. The meeting
    // lies 1810 m away exactly, so the run of half of it shows 905 or 904 by
    // a hair; the textbook root, a dozen units off, shows 905 and gives way.
    const Solution crossing = SolveIntercept(Form(0, 190, 90, 180, 181, 0, 50, M));
    ASSERT_TRUE(crossing.valid);
    const auto exact = SolveExactly(0, 190, 5556, 0, KnotsToMetresPerMinute(181));
    ASSERT_TRUE(exact.has_value());
    const double nearest = static_cast<double>(exact->minutes);
    EXPECT_EQ(nearest, 0.32397408207343348);
    EXPECT_LE(std::fabs(crossing.timeToGo - nearest), std::nextafter(nearest, 1.0) - nearest);
}

// A form in yards and the form in meters whose values land on the same grid
// points (64094 yd is 58608 m, 53102 yd 48556 m) solve to the same doubles;
// only the run is shown in its own unit.
TEST(SolveIntercept, AYardFormAndItsMeterTwinKeepTheSameRoot) {
    const Solution yards = SolveIntercept(Form(124, 64094, 270, 945, 945, 53102, 10, Y));
    const Solution meters = SolveIntercept(Form(124, 58608, 270, 945, 945, 48556, 10, M));
    ASSERT_TRUE(yards.valid);
    ASSERT_TRUE(meters.valid);
    EXPECT_EQ(yards.targetNow.x, meters.targetNow.x);
    EXPECT_EQ(yards.targetNow.y, meters.targetNow.y);
    EXPECT_EQ(yards.timeToGo, meters.timeToGo);
    EXPECT_EQ(yards.interceptPoint.x, meters.interceptPoint.x);
    EXPECT_EQ(yards.interceptPoint.y, meters.interceptPoint.y);
    EXPECT_EQ(yards.targetAtIntercept.x, meters.targetAtIntercept.x);
    EXPECT_EQ(yards.timeText, meters.timeText);
    EXPECT_EQ(yards.interceptAngle, meters.interceptAngle);
}

// A 1-knot weapon meets a target closing at 690 knots 120 m from the own
// position (t = 82920 / (21298 + w)): the point is the sum of 82920 and
// -82800, whose rounding leaves it 5.3e-9 m short, 12 390 times 2^-48 of it.
// The run of 65 % of 120 m, 78 m in exact arithmetic to within 2^-48 of it,
// then reads 77: the specified arithmetic's, which the exact check allows
// on a whole unit.
TEST(SolveIntercept, ASlowWeaponsMeetingNearTheOwnPositionCarriesItsTermsRounding) {
    const SolverInputs in = Form(90, 82920, 270, 690, 1, 0, 65, M);
    const Solution s = SolveIntercept(in);
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.runToEnable, 77);
    const auto exact = intercept_oracle::ExactlyShown(in);
    ASSERT_TRUE(exact.has_value());
    EXPECT_EQ(exact->run.whole, 78);
    EXPECT_TRUE(exact->run.nearBelow);
    EXPECT_NEAR(s.interceptPoint.x, 120.0, 6e-9);
    EXPECT_GT(120.0 - s.interceptPoint.x, 12000 * 0x1p-48 * 120.0);
    EXPECT_EQ(intercept_oracle::Disagreement(in, s), "");
}

TEST(SolveIntercept, SpeedConstantsCutTheSecondsAWholeMeetingWouldShow) {
    // 30 kn is 926.0000000000001 m a minute and 825 kn 25465.000000000004:
    // 9260 m and 61116 m are then met a hair before 10 and 2.4 minutes, and
    // the cut seconds read one short.
    const struct {
        int distance;
        int knots;
        const char* time;
    } cases[] = {{9260, 30, "9:59"}, {61116, 825, "2:23"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const Solution s = SolveIntercept(Form(0, c.distance, 0, 0, c.knots, 0, 50, M));
        EXPECT_EQ(s.timeText, c.time);
    }
}

TEST(WeaponReaches, WithinABillionthOfTheRunAndAMicrometre) {
    // A weapon running 1 m a minute: after t minutes it has run t meters.
    // Each row misses its point by just less or just more than the
    // tolerance: a micrometre at the own position, a billionth of the run
    // plus a micrometre on a run of 100 km (0.100001 m).
    const struct {
        const char* name;
        double distance;
        double run;
        bool reaches;
    } cases[] = {
        {"at_own_position_inside", 0.0, 0.9e-6, true},
        {"at_own_position_outside", 0.0, 1.1e-6, false},
        {"at_own_position_on_the_tolerance", 0.0, 1e-6, true},
        {"long_run_inside", 1e8, 1e8 + 0.1000005, true},
        {"long_run_outside", 1e8, 1e8 + 0.1000015, false},
        {"long_run_short_inside", 1e8, 1e8 - 0.1000005, true},
        {"long_run_short_outside", 1e8, 1e8 - 0.1000015, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeToGo meeting{c.run, {0.0, c.distance}, c.distance};
        EXPECT_EQ(WeaponReaches(meeting, 1.0), c.reaches);
    }
}

// Values outside the form's ranges go through the same formulas: a target
// at 10^6 knots closing on a weapon of 114 from 10 000 km, the two roots
// 2 * 10^-4 apart. The discriminant cancels 24 bits: the textbook root,
// carried along 3 * 10^7 m a minute, misses the 1140 m run by 3.5
// micrometres; from the discriminant's products taken exactly the root
// meets, at 0:19 (t = 10^7 / (30866666 + w)).
TEST(SolveIntercept, AFastTargetFarOutsideTheFormIsMetWhereItMeets) {
    const SolverInputs in = Form(0, 0, 0, -1000000, 114, 10000000, 0, M);
    const Solution s = SolveIntercept(in);
    EXPECT_TRUE(s.valid);
    EXPECT_EQ(s.timeText, "0:19");
    EXPECT_EQ(intercept_oracle::Disagreement(in, s), "");
}

TEST(RangeUnit, IsTheIndexOfTheCheckedUnitButton) {
    EXPECT_EQ(static_cast<int>(RangeUnit::Meters), 0);
    EXPECT_EQ(static_cast<int>(RangeUnit::Yards), 1);
}

// A small generator of our own: the same sequence on every standard library.
struct SplitMix {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Between(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    int Between(ValueRange range) { return Between(range.low, range.high); }
};

const FormRanges& kForm = kFormRanges;

// Where solvers go wrong most, speeds within a knot of each other: every
// answer shows what the exact meeting shows. (The million weighted forms of
// the oracle's long run cover the rest.)
TEST(SolveIntercept, NearlyEqualSpeedsShowTheExactMeeting) {
    SplitMix random{2026};
    int valid = 0;
    for (int i = 0; i < 50000; ++i) {
        const int knots = random.Between(kForm.targetSpeed);
        const int weaponKnots = std::clamp(knots + random.Between(-1, 1), kForm.weaponSpeed.low,
                                           kForm.weaponSpeed.high);
        // Designated, so that the draws are made in this order.
        const SolverInputs in = {
            .bearing = random.Between(kForm.bearing),
            .distance = random.Between(kForm.distance),
            .heading = random.Between(kForm.heading),
            .targetSpeed = knots,
            .weaponSpeed = weaponKnots,
            .leadDistance = random.Between(0, 3) == 0 ? 0 : random.Between(kForm.leadDistance),
            .enablePercent = random.Between(kForm.enablePercent),
            .unit = random.Between(0, 1) ? Y : M};
        const Solution s = SolveIntercept(in);
        valid += s.valid;
        ASSERT_EQ(intercept_oracle::Disagreement(in, s), "")
            << in.bearing << " " << in.distance << " " << in.heading << " " << in.targetSpeed << " "
            << in.weaponSpeed << " " << in.leadDistance << " " << in.enablePercent << " "
            << (in.unit == Y ? "yd" : "m");
    }
    EXPECT_GT(valid, 10000); // the property was really exercised
}

TEST(SolveTimeToGo, EqualSpeedsFindTheLinearRootWhateverTheStandInGives) {
    // V.V = w^2 = 1: a is replaced by 1.0, which makes the discriminant
    // 36 - 1636 negative; the linear equation -6 t + 409 = 0 that is left
    // has its root at 409 / 6, where |P + V t| = |(3 - 409 / 6, -20)| is
    // 409 / 6 too.
    const EarliestMeeting both = SolveTimeToGo({3, -20}, {-1, 0}, 1.0);
    EXPECT_EQ(both.textbook.minutes, -1.0);
    EXPECT_EQ(both.digitsKept.minutes, 409.0 / 6.0);
}

TEST(SolveTimeToGo, NoRealOrOnlyNegativeRoots) {
    // Both stopped, target not at the origin: D < 0.
    EXPECT_EQ(SolveTimeToGo({0, 1000}, {0, 0}, 0.0).digitsKept.minutes, -1.0);
    // A fast target running straight away from a slow weapon: both roots negative.
    EXPECT_EQ(SolveTimeToGo({0, 1000}, {0, 500}, 100.0).digitsKept.minutes, -1.0);
    // Aim point at the origin: met at once.
    EXPECT_EQ(SolveTimeToGo({0, 0}, {0, 0}, 30.0).digitsKept.minutes, 0.0);
    // An aim point 1.3 mm away, running away a hair faster than the weapon:
    // no meeting, not one at once (the roots cancel to 0 there).
    EXPECT_EQ(SolveTimeToGo({0x1.b2b16669a74cp-11, 0x1.0b589f9f9c05p-10},
                            {0x1.afffdee8acd8cp+9, 0x1.cf8150b78add4p+9}, 0x1.3ccdf92fbf6b2p+10)
                  .digitsKept.minutes,
              -1.0);
}

// Direct calls where a form is easily led astray: the textbook's larger root
// taken for the earlier, q's branch at a small b, a kept t^2 term of exactly
// +1 or -1, an aim point at or a hair from the own position. The form that
// keeps its digits gives the exact meeting, or none where there is none; the
// textbook form gives it to the digits its cancellation leaves, or none.
TEST(SolveTimeToGo, EachFormGivesTheExactMeetingOrNone) {
    const struct {
        const char* name;
        GridVector p, v;
        double w;
        double textbookNear; // relative; below 0: the textbook form finds none
    } cases[] = {
        // a = 2^-19, a > 0: the two roots are 500 and 4 million minutes.
        {"head_on_weapon_a_hair_slower", {0, 1000}, {0, -1}, 1.0 - 0x1p-20, 1e-9},
        // Both roots negative: the target outruns the weapon by one ulp.
        {"running_away_a_hair_faster", {-20000, 0}, {-0.02, 0}, 0x1.47ae147ae147ap-6, -1.0},
        // Equal speeds, a tenth of a millimetre apart: they meet half way.
        {"closing_from_a_tenth_of_a_millimetre", {1e-4, 0}, {-1000, 0}, 1000.0, 1e-6},
        // V.V - w^2 = 26 - 25 and 288 - 289: kept exactly, +1 and -1.
        {"kept_leading_term_plus_one", {0, -100}, {1, 5}, 5.0, 1e-12},
        {"kept_leading_term_minus_one", {100, 0}, {12, 12}, 17.0, 1e-12},
        {"at_own_position_at_equal_speeds", {0, 0}, {3, 4}, 5.0, 0.0},
        // 1.8 nanometres away, running away at the weapon's speed to the
        // last bits: b is below 1, and q must not cancel to a meeting at once.
        {"a_nanometre_away_running_off",
         {0, 0x1.e31955efcf4aep-30},
         {-0x1.5380648e4aa1p-1, 0x1.1c824ddb1d8d6p+11},
         0x1.1c824ea5ad5d1p+11,
         -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EarliestMeeting both = SolveTimeToGo(c.p, c.v, c.w);
        const auto exact = SolveExactly(c.p.x, c.p.y, c.v.x, c.v.y, c.w);
        if (!exact) {
            EXPECT_EQ(both.digitsKept.minutes, -1.0);
            EXPECT_EQ(both.textbook.minutes, -1.0);
            continue;
        }
        const double minutes = static_cast<double>(exact->minutes);
        EXPECT_NEAR(both.digitsKept.minutes, minutes, 1e-13 * minutes);
        if (c.textbookNear < 0.0) {
            EXPECT_EQ(both.textbook.minutes, -1.0);
        } else {
            EXPECT_NEAR(both.textbook.minutes, minutes, c.textbookNear * minutes);
        }
    }
}

// Roots beyond 10^17 minutes, far past the intercept limit: the textbook
// form's root cancels past the reach tolerance, and only the other form
// meets. (The long double oracle keeps only some six digits there with the
// MinGW runtime's arithmetic, all of them with glibc's.)
TEST(SolveTimeToGo, AMeetingBeyondTenToTheSeventeenMinutes) {
    const GridVector p{-640, -895};
    const GridVector v{-61, -32};
    const double w = 0x1.13892cea135b4p+6;
    const EarliestMeeting both = SolveTimeToGo(p, v, w);
    EXPECT_EQ(both.textbook.minutes, -1.0);
    const auto exact = SolveExactly(p.x, p.y, v.x, v.y, w);
    ASSERT_TRUE(exact.has_value());
    EXPECT_GT(exact->minutes, 1e17);
    EXPECT_NEAR(both.digitsKept.minutes, exact->minutes, 1e-5 * exact->minutes);
}

// The textbook root misses the aim point here by more than the reach
// tolerance; the root without the cancellation meets it, as the exact
// meeting does.
TEST(SolveTimeToGo, RootThatMissesTheAimPointGivesWayToTheStableOne) {
    const GridVector p{0x1.d985bbbb13772p+9, -0x1.cb0057c08b101p+9};
    const GridVector v{-0x1.2122da7ced6a8p+8, 0x1.661c16caf944p+5};
    const double w = 0x1.2494acb65ac57p+8;
    const EarliestMeeting both = SolveTimeToGo(p, v, w);
    EXPECT_EQ(both.textbook.minutes, -1.0);
    const TimeToGo t = both.digitsKept;
    EXPECT_EQ(t.minutes, 2.7620241549051805);
    const auto exact = SolveExactly(p.x, p.y, v.x, v.y, w);
    ASSERT_TRUE(exact.has_value());
    EXPECT_NEAR(t.minutes, exact->minutes, 1e-12);
}

// V.V - w^2 is exactly a sixteenth of w^2 (153 - 144, 17 - 16): four bits
// lost, not more than a few, so nothing is worked out again and the two
// forms are one, near the exact meeting.
TEST(SolveTimeToGo, ALeadingTermOfASixteenthKeepsTheTextbookRoot) {
    const struct {
        GridVector p, v;
        double w;
    } cases[] = {{{-644, 904}, {12, 3}, 12.0}, {{-61, -202}, {4, 1}, 4.0}};
    for (const auto& c : cases) {
        const EarliestMeeting both = SolveTimeToGo(c.p, c.v, c.w);
        const auto exact = SolveExactly(c.p.x, c.p.y, c.v.x, c.v.y, c.w);
        ASSERT_TRUE(exact.has_value());
        EXPECT_EQ(both.digitsKept.minutes, both.textbook.minutes);
        EXPECT_NEAR(both.textbook.minutes, exact->minutes, 1e-13 * exact->minutes);
    }
}

// V.V - w^2 = 84.19 lies between a seventeenth and a sixteenth of w^2 =
// 1391.8: four bits lost, and the root is worked out again. The textbook's
// is 14 units in the last place off; the other form's is the double nearest
// the exact meeting, 53.64458401263791482 minutes in 113-bit arithmetic.
TEST(SolveTimeToGo, ALeadingTermJustBelowASixteenthIsWorkedOutAgain) {
    const EarliestMeeting both = SolveTimeToGo({-2710, -384}, {30, -24}, 0x1.2a74ae397f41p+5);
    EXPECT_EQ(both.digitsKept.minutes, 53.644584012637914);
    EXPECT_GT(std::fabs(both.textbook.minutes - 53.644584012637914), 5e-14);
}

// Equal speeds of 10^8 m a minute, the aim point 0.1 micrometre ahead and
// closing: a = 0 is replaced by 1.0, whose 4c is below the rounding of b^2,
// so s = |b| and the textbook's roots are 20 and 0. Equal or not, the
// earlier is the second, 0: met at once, to within a micrometre. The other
// form finds the linear root, -c / b = 5e-16 minutes.
TEST(SolveTimeToGo, ASecondRootOfZeroIsTheTextbooksEarliest) {
    const EarliestMeeting both = SolveTimeToGo({1e-7, 0}, {-1e8, 0}, 1e8);
    EXPECT_EQ(both.textbook.minutes, 0.0);
    const auto exact = SolveExactly(1e-7, 0, -1e8, 0, 1e8);
    ASSERT_TRUE(exact.has_value());
    EXPECT_NEAR(both.digitsKept.minutes, exact->minutes, 1e-30);
}

// An aim point 1.3e-16 m away, running off a hair slower than the weapon:
// -b + s rounds to 0, so the textbook's first root is 0 exactly, the earlier
// of the two, and within a micrometre the weapon meets it at once. The
// other form finds the exact meeting, 1.125e-3 minutes on.
TEST(SolveTimeToGo, AFirstRootOfZeroIsTheTextbooksEarliest) {
    const GridVector p{0x1.26e978d4fdf3bp-53, 0};
    const GridVector v{755, 0};
    const double w = 0x1.7980000000001p+9;
    const EarliestMeeting both = SolveTimeToGo(p, v, w);
    EXPECT_EQ(both.textbook.minutes, 0.0);
    const auto exact = SolveExactly(p.x, p.y, v.x, v.y, w);
    ASSERT_TRUE(exact.has_value());
    EXPECT_NEAR(both.digitsKept.minutes, exact->minutes, 1e-15);
}

TEST(SolveIntercept, AimPointAtOwnPosition) {
    const Solution s = SolveIntercept(Form(0, 100, 0, 0, 1, -100, 100, M));
    EXPECT_EQ(s.timeToGo, 0.0);
    EXPECT_FALSE(std::signbit(s.timeToGo)); // the first root, -0 / 2a, would be -0
    EXPECT_EQ(s.targetAtIntercept.x, 0.0);
    EXPECT_EQ(s.targetAtIntercept.y, 100.0);
    // A target faster than the weapon, its aim point at the own position
    // (the lead of 100 m along its heading 180 brings it there): with a > 0
    // equal roots give the second, -0 / 2a; met at 0 either way, by both
    // forms.
    const Solution faster = SolveIntercept(Form(0, 100, 180, 999, 1, 100, 100, M));
    ASSERT_TRUE(faster.valid);
    EXPECT_EQ(faster.timeText, "0:00");
    EXPECT_FALSE(std::signbit(faster.timeToGo));
    const EarliestMeeting both = SolveTimeToGo({0, 0}, {3, 4}, 1.0);
    EXPECT_FALSE(std::signbit(both.textbook.minutes));
    EXPECT_FALSE(std::signbit(both.digitsKept.minutes));
    EXPECT_EQ(both.digitsKept.minutes, 0.0);
}

TEST(SolveIntercept, LeadInYardsRoundsTowardPositiveInfinity) {
    // -1 yd is 0 m: no lead vector, yet the flag says there was a lead.
    const Solution oneYard = SolveIntercept(Form(0, 1000, 90, 10, 30, -1, 50, Y));
    EXPECT_FALSE(oneYard.noLead);
    EXPECT_EQ(oneYard.targetAtIntercept.x, oneYard.interceptPoint.x);
    // -100 yd is -90 m along heading 90.
    const Solution hundred = SolveIntercept(Form(0, 1000, 90, 10, 30, -100, 50, Y));
    EXPECT_EQ(hundred.interceptPoint.x - hundred.targetAtIntercept.x, -90.0);
}

TEST(SolveIntercept, RunToEnableTruncatesInMetersAndRoundsInYards) {
    // 1496.53 m reads 1496; the yard run adds one half (413.8 reads 414).
    EXPECT_EQ(SolveIntercept(kLeadInMeters).runToEnable, 1496);
    EXPECT_EQ(SolveIntercept(kClosingInYards).runToEnable, 414);
    // 100 % is the whole straight run to (3291.44, 5000): 5986.12 m.
    EXPECT_EQ(SolveIntercept(Form(0, 5000, 90, 20, 40, 300, 100, M)).runToEnable, 5986);
}

TEST(SolveIntercept, GateComparesTheAnglesAsTyped) {
    // A target faster than the weapon can only be met while it closes: 91 to
    // 269 degrees between bearing and heading, as typed. Bearing 500 is the
    // same place as 140, but 500 - 0 is no closing difference.
    const struct {
        const char* name;
        int bearing;
        int heading;
        bool valid;
    } cases[] = {{"head_on", 0, 180, true},
                 {"closing_from_south_east", 140, 0, true},
                 {"same_place_typed_500", 500, 0, false},
                 {"crossing_at_90", 90, 0, false},
                 {"crossing_at_270", 270, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Solution s = SolveIntercept(Form(c.bearing, 1000, c.heading, 30, 20, 0, 50, M));
        EXPECT_EQ(s.valid, c.valid);
    }
}

TEST(SolveIntercept, AngleReadsZeroFromHalfADegreeWestOfNorth) {
    // Aim point a hair west of north: 359.94 degrees reads 0.
    const Solution s = SolveIntercept(Form(0, 1000, 270, 0, 30, 1, 50, M));
    ASSERT_TRUE(s.valid);
    EXPECT_LT(s.interceptPoint.x, 0.0);
    EXPECT_EQ(s.interceptAngle, 0);
}

TEST(SolveIntercept, TimeCutsSecondsAndKeepsMinutesWhole) {
    // 3171.2156 minutes: no hours, 12 seconds cut from 12.94.
    const Solution s = SolveIntercept(kLongChase);
    EXPECT_NEAR(s.timeToGo, 3171.21564482, 1e-8);
    EXPECT_EQ(s.timeText, "3171:12");
}

TEST(SolveIntercept, OutOfRangeInputsStayDefined) {
    // Values the form refuses still reach the solver; none may fault.
    const int extremes[] = {INT_MIN, INT_MIN + 1, -99999, -1,          0,
                            1,       359,         99999,  INT_MAX - 1, INT_MAX};
    for (int a : extremes) {
        for (int b : extremes) {
            for (RangeUnit unit : {M, Y}) {
                const Solution s = SolveIntercept(Form(a, b, b, a, b, a, b, unit));
                if (s.valid) {
                    EXPECT_GE(s.interceptAngle, 0);
                    EXPECT_LT(s.interceptAngle, 360);
                    EXPECT_LE(std::fabs(s.interceptPoint.x), kInterceptLimitMeters);
                    EXPECT_LE(std::fabs(s.interceptPoint.y), kInterceptLimitMeters);
                } else {
                    EXPECT_EQ(s.timeText, "N/A");
                    EXPECT_EQ(s.interceptAngle, 0);
                }
            }
        }
    }
}

TEST(SolveIntercept, HugeEnablePercentSaturatesTheRun) {
    const Solution s = SolveIntercept(Form(0, 99999, 0, 100, 101, 0, INT_MAX, M));
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.runToEnable, INT_MAX);
    const Solution negative = SolveIntercept(Form(0, 99999, 0, 100, 101, 0, INT_MIN, Y));
    EXPECT_EQ(negative.runToEnable, INT_MIN);
}

} // namespace

namespace {

// Folds every field of a solution, doubles by their bits, into one hash.
struct Fnv1a {
    std::uint64_t value = 0xCBF29CE484222325ull;
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value = (value ^ bytes[i]) * 0x100000001B3ull;
        }
    }
    template <class T> void Add(const T& v) { Add(&v, sizeof v); }
};

TEST(SolveIntercept, HundredThousandSolutionsKeepTheirBits) {
    // Inputs in the form's ranges and far outside them; the hash of every
    // result, and of the bearing each angle is rounded from (where the
    // arctangent's last bit shows), was taken when these solutions were
    // checked against the tables above. The sines and the arctangent are our
    // own, rounded to the nearest, so it holds on every platform: Linux,
    // Windows and the browser run this test. A change of any bit of any
    // result changes it.
    SplitMix random{123456789};
    Fnv1a hash;
    int valid = 0;
    for (int i = 0; i < 100000; ++i) {
        const bool wild = random.Between(0, 9) == 0;
        auto pick = [&](ValueRange range) {
            return wild ? static_cast<int>(static_cast<std::uint32_t>(random.Next()))
                        : random.Between(range);
        };
        SolverInputs in;
        in.bearing = pick(kForm.bearing);
        in.distance = pick(kForm.distance);
        in.heading = pick(kForm.heading);
        in.targetSpeed = pick(kForm.targetSpeed);
        in.weaponSpeed = pick(kForm.weaponSpeed);
        in.leadDistance = random.Between(0, 2) == 0 ? 0 : pick(kForm.leadDistance);
        in.enablePercent = pick(kForm.enablePercent);
        in.unit = random.Between(0, 1) ? Y : M;
        const Solution s = SolveIntercept(in);
        valid += s.valid;
        hash.Add(s.valid);
        hash.Add(s.noLead);
        hash.Add(s.interceptAngle);
        hash.Add(s.timeText.data(), s.timeText.size());
        hash.Add(s.targetNow);
        if (s.valid) {
            hash.Add(s.runToEnable);
            hash.Add(s.timeToGo);
            hash.Add(s.interceptPoint);
            hash.Add(s.targetAtIntercept);
            hash.Add(CompassBearing(s.interceptPoint.x, s.interceptPoint.y));
        }
    }
    EXPECT_GT(valid, 30000);
    EXPECT_EQ(hash.value, 0x47e6b210d1ed6f7cull) << std::hex << hash.value;
}

} // namespace
