// Any finite aim point, velocity and weapon speed: either no intercept, or
// a time the weapon needs to reach the point.
#include "fuzz/solver_checks.h"

using namespace wakefin;
using namespace solver_checks;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const GridVector aim{in.Finite(), in.Finite()};
    const GridVector velocity{in.Finite(), in.Finite()};
    const double w = in.Finite();
    const TimeToGo meeting = SolveTimeToGo(aim, velocity, w);
    if (meeting.minutes == -1.0) {
        return 0;
    }
    FUZZ_CHECK(meeting.minutes >= 0.0);
    // Worked again in long double: the point is where the aim point then is,
    // and the weapon's run reaches it within the solver's stated tolerance
    // (and the rounding of the double point on the way).
    const long double t = meeting.minutes;
    const long double x = aim.x + velocity.x * t;
    const long double y = aim.y + velocity.y * t;
    const long double distance = std::hypot(x, y);
    const long double rounding =
        1e-15L * (std::fabs(aim.x) + std::fabs(aim.y) +
                  (std::fabs(velocity.x) + std::fabs(velocity.y) + std::fabs(w)) * t);
    FUZZ_CHECK(std::fabs(w * t - distance) <=
               kReachTolerance * distance + kReachToleranceMeters + 4 * rounding);
    return 0;
}
