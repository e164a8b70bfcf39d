// Any frame and any finite points stay defined; the points of a valid
// solution land inside any frame of at least one pixel.
#include "fuzz/solver_checks.h"
#include "plot/plot_layout.h"

using namespace wakefin;
using namespace solver_checks;

namespace {

// The bounds are made of the points' coordinates truncated to whole plot
// units (hundredths of a meter), the pixels from the exact ones: a point may
// lie up to one plot unit past the bounds, 1 / scale pixels, nothing at any
// real plot's scale.
bool Inside(PixelPoint p, const PixelRect& f, double scale) {
    const double slack = 1.0 / scale + 1.0;
    return p.x >= f.left - slack && p.x <= f.right + slack && p.y >= f.top - slack &&
           p.y <= f.bottom + slack;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    if (in.Byte() & 1) {
        const PixelRect frame{in.Int32(), in.Int32(), in.Int32(), in.Int32()};
        const GridVector target{in.Finite(), in.Finite()};
        const GridVector intercept{in.Finite(), in.Finite()};
        const GridVector later{in.Finite(), in.Finite()};
        ComputePlotLayout(frame, target, intercept, later);
        return 0;
    }
    const int left = in.Int32() % 100000;
    const int top = in.Int32() % 100000;
    const PixelRect frame{left, top, left + 1 + static_cast<int>(in.Byte()) * 8,
                          top + 1 + static_cast<int>(in.Byte()) * 8};
    const SolverInputs inputs = TakeInputs(in);
    const Solution s = SolveIntercept(inputs);
    if (!s.valid) {
        return 0;
    }
    const PlotLayout l =
        ComputePlotLayout(frame, s.targetNow, s.interceptPoint, s.targetAtIntercept);
    FUZZ_CHECK(std::isfinite(l.scale));
    for (PixelPoint p : {l.own, l.target, l.intercept, l.targetAtIntercept}) {
        FUZZ_CHECK(Inside(p, frame, l.scale));
    }
    return 0;
}
