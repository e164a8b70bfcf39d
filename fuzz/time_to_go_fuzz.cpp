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
    FUZZ_CHECK(meeting.minutes == -1.0 || (meeting.minutes >= 0.0 && WeaponReaches(meeting, w)));
    return 0;
}
