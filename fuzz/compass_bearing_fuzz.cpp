// Any finite vector has a bearing, at least 0 and below 360, and it is the
// long double atan2 bearing to within the stored degree factor; its whole
// degrees, worked out from bounds on the arctangent, are the bearing's own
// rounded.
#include "fuzz/fuzz_input.h"
#include "solver/grid.h"
#include "tests/support/exact_intercept.h"

#include <cmath>

using namespace wakefin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const double x = in.Finite();
    const double y = in.Finite();
    const double bearing = CompassBearing(x, y);
    FUZZ_CHECK(bearing >= 0.0 && bearing < 360.0); // false for NaN too
    const std::int32_t whole = TruncateToInt32(bearing + 0.5);
    FUZZ_CHECK(WholeDegreeBearing(x, y, VectorLength(x, y)) == (whole == 360 ? 0 : whole));
    // The long double atan2 form, apart from the half-angle formula. The
    // stored factor 57.29577951 (not 180 / pi) moves it by up to 2e-8 degrees,
    // and a hair off an axis the formula's cancelling legs by up to about a
    // millionth of a degree: far below the whole degrees the form shows.
    const double longer = std::fmax(std::fabs(x), std::fabs(y));
    if (!(longer > 1e-90 && longer < 1e90)) {
        return 0;
    }
    const long double exact = ExactBearing(x, y);
    const long double apart = std::fabs(bearing - exact);
    FUZZ_CHECK(std::fmin(apart, 360 - apart) <= 2e-6L);
    return 0;
}
