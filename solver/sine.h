#pragma once

// A correctly rounded sine, so that results are the same to the bit on every platform.

#include <limits>

namespace wakefin {

namespace sine_detail {

// A value as the unevaluated sum hi + lo, |lo| at most half an ulp of hi:
// about 106 bits, enough that rounding the sum gives the rounded sine.
struct DoubleDouble {
    double hi = 0.0;
    double lo = 0.0;
};

// a + b exactly.
constexpr DoubleDouble TwoSum(double a, double b) {
    const double sum = a + b;
    const double bPart = sum - a;
    return {sum, (a - (sum - bPart)) + (b - bPart)};
}

// a * b exactly, by Dekker's split (no fused multiply-add is assumed).
constexpr DoubleDouble TwoProduct(double a, double b) {
    auto split = [](double v) {
        const double c = 134217729.0 * v; // 2^27 + 1
        const double high = c - (c - v);
        return DoubleDouble{high, v - high};
    };
    const double product = a * b;
    const DoubleDouble sa = split(a);
    const DoubleDouble sb = split(b);
    const double error =
        ((sa.hi * sb.hi - product) + sa.hi * sb.lo + sa.lo * sb.hi) + sa.lo * sb.lo;
    return {product, error};
}

constexpr DoubleDouble Normalise(double hi, double lo) {
    const double sum = hi + lo;
    return {sum, lo - (sum - hi)};
}

constexpr DoubleDouble Add(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble sum = TwoSum(a.hi, b.hi);
    const DoubleDouble low = TwoSum(a.lo, b.lo);
    const DoubleDouble first = Normalise(sum.hi, sum.lo + low.hi);
    return Normalise(first.hi, first.lo + low.lo);
}

constexpr DoubleDouble Negated(DoubleDouble a) {
    return {-a.hi, -a.lo};
}

constexpr DoubleDouble Multiply(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble product = TwoProduct(a.hi, b.hi);
    return Normalise(product.hi, product.lo + (a.hi * b.lo + a.lo * b.hi));
}

constexpr DoubleDouble DivideByWhole(DoubleDouble a, double divisor) {
    const double quotient = a.hi / divisor;
    const DoubleDouble back = TwoProduct(quotient, divisor);
    const double rest = ((a.hi - back.hi) - back.lo + a.lo) / divisor;
    return Normalise(quotient, rest);
}

// pi / 2 as three doubles: 160 bits, so that x - n pi / 2 keeps its 106.
constexpr double kHalfPi1 = 0x1.921fb54442d18p+0;
constexpr double kHalfPi2 = 0x1.1a62633145c07p-54;
constexpr double kHalfPi3 = -0x1.f1976b7ed8fbcp-110;

// The Taylor series of sin (first term r) or cos (first term 1) for
// |r| <= pi / 4, where its terms fall below 2^-110 of the sum by the 30th
// power.
constexpr DoubleDouble Series(DoubleDouble r, bool cosine) {
    const DoubleDouble square = Multiply(r, r);
    DoubleDouble term = cosine ? DoubleDouble{1.0, 0.0} : r;
    DoubleDouble sum = term;
    for (int power = cosine ? 0 : 1; power < 30; power += 2) {
        term =
            DivideByWhole(Multiply(term, square), -static_cast<double>((power + 1) * (power + 2)));
        sum = Add(sum, term);
    }
    return sum;
}

// Far enough for the reduction to stay exact; no caller comes near it.
constexpr double kLargestArgument = 1024.0;

} // namespace sine_detail

// sin(x) rounded to the nearest double, for |x| up to 1024 (NaN beyond, and
// for NaN), in plain double arithmetic: the same bits from every compiler, C
// library and processor, and at compile time too. The platforms' own sines
// differ in the last bit (some on the x87's fsin, whose result depends on
// the processor), and a direction's sines fix the bits of every solution.
constexpr double RoundedSine(double x) {
    using namespace sine_detail;
    if (!(x >= -kLargestArgument && x <= kLargestArgument)) { // NaN too
        return std::numeric_limits<double>::quiet_NaN();
    }
    // x = n pi / 2 + r with |r| <= pi / 4; n is small, so its products with
    // the parts of pi / 2 are exact as pairs.
    const double turns = x / kHalfPi1;
    const double n = static_cast<double>(static_cast<long>(turns + (turns < 0.0 ? -0.5 : 0.5)));
    DoubleDouble r = Add({x, 0.0}, TwoProduct(-n, kHalfPi1));
    r = Add(r, TwoProduct(-n, kHalfPi2));
    r = Add(r, {-n * kHalfPi3, 0.0});
    const long quadrant = static_cast<long>(n) & 3;
    const DoubleDouble value = Series(r, quadrant == 1 || quadrant == 3);
    const double rounded = value.hi + value.lo;
    return quadrant >= 2 ? -rounded : rounded;
}

} // namespace wakefin
