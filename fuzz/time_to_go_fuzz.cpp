// Any finite aim point, velocity and weapon speed: either no intercept, or a
// time at which the weapon's run reaches the point. Half the inputs are
// shaped as the solver makes them (whole meters, whole meters a minute, a
// weapon speed of whole knots): there the answer is the exact earliest
// meeting, or none when there is none.
#include "fuzz/solver_checks.h"

using namespace wakefin;
using namespace solver_checks;

namespace {

// The reach the solver promises, worked again in long double, allowing for
// the rounding of its double point on the way.
void CheckReach(GridVector aim, GridVector velocity, double w, const TimeToGo& meeting) {
    const long double t = meeting.minutes;
    const long double x = aim.x + velocity.x * t;
    const long double y = aim.y + velocity.y * t;
    const long double distance = std::hypot(x, y);
    const long double rounding =
        1e-15L * (std::fabs(aim.x) + std::fabs(aim.y) +
                  (std::fabs(velocity.x) + std::fabs(velocity.y) + std::fabs(w)) * t);
    FUZZ_CHECK(std::fabs(w * t - distance) <=
               kReachTolerance * distance + kReachToleranceMeters + 4 * rounding);
}

// Against the exact meeting: the same one, to within what the reach
// tolerance lets the time drift there, or none on both sides. A meeting
// that is barely one (the target running away as fast, the quadratic's two
// roots one) may be found on either side of the rounding.
void CheckAgainstExact(GridVector aim, GridVector velocity, double w, const TimeToGo& meeting) {
    const auto exact = SolveExactly(aim.x, aim.y, velocity.x, velocity.y, w);
    if (!exact) {
        FUZZ_CHECK(meeting.minutes == -1.0);
        return;
    }
    const long double run = std::hypot(exact->x, exact->y);
    const long double drift = DriftFor(*exact, kReachTolerance * run + kReachToleranceMeters);
    const bool barely = std::fabs(exact->slope) <= 1e-6L * (w + 1);
    if (meeting.minutes == -1.0) {
        FUZZ_CHECK(barely);
        return;
    }
    FUZZ_CHECK(barely || std::fabs(meeting.minutes - exact->minutes) <=
                             1.5L * drift + 1e-12L * (1 + exact->minutes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const bool shaped = in.Byte() & 1;
    GridVector aim{in.Finite(), in.Finite()};
    GridVector velocity{in.Finite(), in.Finite()};
    double w = in.Finite();
    if (shaped) {
        auto whole = [](double value, double bound) {
            return std::trunc(std::isfinite(value) ? std::fmod(value, bound) : 0.0);
        };
        aim = {whole(aim.x, 2e5), whole(aim.y, 2e5)};
        velocity = {whole(velocity.x, 31000), whole(velocity.y, 31000)};
        w = KnotsToMetresPerMinute(static_cast<std::int32_t>(std::fabs(whole(w, 1000))));
    }
    const TimeToGo meeting = SolveTimeToGo(aim, velocity, w).digitsKept;
    if (meeting.minutes != -1.0) {
        FUZZ_CHECK(meeting.minutes >= 0.0);
        CheckReach(aim, velocity, w, meeting);
    }
    if (shaped) {
        CheckAgainstExact(aim, velocity, w, meeting);
    }
    return 0;
}
