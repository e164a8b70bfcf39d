// Any finite vector has a bearing, at least 0 and below 360.
#include "fuzz/fuzz_input.h"
#include "solver/grid.h"

using namespace wakefin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const double x = in.Finite();
    const double y = in.Finite();
    const double bearing = CompassBearing(x, y);
    FUZZ_CHECK(bearing >= 0.0 && bearing < 360.0); // false for NaN too
    return 0;
}
