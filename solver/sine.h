#pragma once

namespace wakefin {

// sin(x) rounded to the nearest double, for |x| up to 1024 (NaN beyond, and
// for NaN), in plain double arithmetic: the same bits from every compiler, C
// library and processor. The platforms' own sines differ in the last bit
// (some on the x87's fsin, whose result depends on the processor), and a
// direction's sines fix the bits of every solution.
double RoundedSine(double x);

} // namespace wakefin
