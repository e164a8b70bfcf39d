// The solver against the exact meeting, over a million form-valid inputs
// weighted toward where solvers go wrong: equal and nearly equal speeds,
// bearings near the axes, targets running straight at or away from the own
// position, the smallest and largest distances, leads near their bounds.
#include "solver/form_ranges.h"
#include "solver/intercept.h"
#include "tests/support/intercept_oracle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

using namespace wakefin;

namespace {

// Draws solver inputs from one seeded generator, mixing edge values with draws over the form's
// whole ranges. Every draw advances the same generator, so adding or reordering one changes all
// the inputs after it.
class WeightedInputs {
public:
    explicit WeightedInputs(std::uint64_t seed) : m_random(seed) {}

    SolverInputs Next() {
        const FormRanges& form = kFormRanges;
        SolverInputs in;
        // Near stops at the form's bounds and does not wrap round the compass.
        in.bearing =
            OneIn(4) ? Near(Pick({0, 90, 180, 270, 359}), 1, form.bearing) : Between(form.bearing);
        // The second draw is made only when the first fails: 1/5 short, 4/5 * 1/4 = 1/5 long, and
        // 3/5 over the whole range.
        in.distance = OneIn(5)   ? Between(form.distance.low, 150)
                      : OneIn(4) ? Between(99000, form.distance.high)
                                 : Between(form.distance);
        switch (Between(0, 4)) {
        case 0: // straight at the own position
            // Bearing 270 gives 450 % 360 = 90, the heading back along the bearing line.
            in.heading = (in.bearing + 180) % 360;
            break;
        case 1: // straight away
            in.heading = in.bearing;
            break;
        default:
            in.heading =
                OneIn(3) ? Near(Pick({0, 90, 180, 270}), 1, form.heading) : Between(form.heading);
        }
        in.targetSpeed = Between(form.targetSpeed);
        // A quarter equal, a quarter within two knots, half free. The target's speed must be drawn
        // before this.
        switch (Between(0, 3)) {
        case 0:
            // Not clamped, so it stays form-valid only while the target's speed range lies within
            // the weapon's.
            in.weaponSpeed = in.targetSpeed; // equal
            break;
        case 1:
            in.weaponSpeed = Near(in.targetSpeed, 2, form.weaponSpeed);
            break;
        default:
            in.weaponSpeed = Between(form.weaponSpeed);
        }
        // One third without lead, 2/9 from the edge list, 4/9 over the range. In yards, -1 rounds
        // to 0 meters yet still counts as a lead.
        in.leadDistance = OneIn(3)   ? 0
                          : OneIn(3) ? Pick({-99999, -99998, -1, 1, 99998, 99999})
                                     : Between(form.leadDistance);
        in.enablePercent = OneIn(4) ? Pick({0, 1, 99, 100}) : Between(form.enablePercent);
        in.unit = OneIn(2) ? RangeUnit::Yards : RangeUnit::Meters;
        return in;
    }

private:
    // Both ends are included, and low must not exceed high.
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }
    int Between(ValueRange range) { return Between(range.low, range.high); }
    bool OneIn(int n) { return Between(0, n - 1) == 0; }
    // The list must not be empty, or the index range would be 0 to -1.
    int Pick(std::initializer_list<int> values) {
        return values.begin()[Between(0, static_cast<int>(values.size()) - 1)];
    }
    // Draws past a bound land on it, so bounds come up more often than their neighbours.
    int Near(int value, int spread, ValueRange range) {
        return std::clamp(value + Between(-spread, spread), range.low, range.high);
    }

    std::mt19937_64 m_random;
};

// Disagreement returns an empty string when the oracle accepts the answer. The first objection
// ends the run and prints the whole form, ready to be solved alone.
TEST(SolveIntercept, EveryAnswerIsTheExactEarliestMeetingAsShown) {
    WeightedInputs inputs(20261217);
    int valid = 0;
    int notPossible = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        const SolverInputs in = inputs.Next();
        const Solution s = SolveIntercept(in);
        const std::string wrong = intercept_oracle::Disagreement(in, s);
        ASSERT_EQ(wrong, "") << "bearing " << in.bearing << ", distance " << in.distance
                             << ", heading " << in.heading << ", speeds " << in.targetSpeed << "/"
                             << in.weaponSpeed << ", lead " << in.leadDistance << ", enable "
                             << in.enablePercent
                             << (in.unit == RangeUnit::Yards ? " yards" : " meters");
        valid += s.valid;
        // A refusal counts only where GateOpen holds, so forms it turns away cannot fill this
        // quota.
        notPossible += !s.valid && intercept_oracle::GateOpen(in);
    }
    // Both kinds of answer were really put to the test.
    EXPECT_GT(valid, 300'000);
    // These floors also fail if changed weights make either kind too rare, even with no wrong
    // answer.
    EXPECT_GT(notPossible, 10'000);
}

} // namespace
