// The arctangent rounded to the nearest double. A quick estimate in
// double-double arithmetic, accurate to far more than a double, decides the
// rounding except where atan(x) lies within the estimate's error of a
// midpoint between two doubles; there the side of that midpoint is decided
// exactly, in integers.
#include "solver/arctangent.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace wakefin {

namespace arctangent_detail {

namespace {

using sine_detail::Add;
using sine_detail::kHalfPi1;
using sine_detail::kHalfPi2;
using sine_detail::Normalise;
using sine_detail::TwoProduct;
using sine_detail::TwoSum;

// Natural numbers of a fixed count of 32-bit limbs, lowest first: the exact
// arithmetic of the table and of the decision at a midpoint. An operation
// keeps the count; each caller leaves room for its largest value.
using Limb = std::uint32_t;

template <class Limbs> constexpr bool IsZero(const Limbs& n) {
    for (const Limb limb : n) {
        if (limb != 0) {
            return false;
        }
    }
    return true;
}

template <class Limbs> constexpr void MultiplySmall(Limbs& n, Limb factor) {
    std::uint64_t carry = 0;
    for (Limb& limb : n) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<Limb>(product);
        carry = product >> 32;
    }
}

// Truncates.
template <class Limbs> constexpr void DivideSmall(Limbs& n, Limb divisor) {
    std::uint64_t rest = 0;
    for (std::size_t i = n.size(); i-- > 0;) {
        const std::uint64_t part = (rest << 32) | n[i];
        n[i] = static_cast<Limb>(part / divisor);
        rest = part % divisor;
    }
}

template <class Limbs> constexpr void AddTo(Limbs& sum, const Limbs& term) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const std::uint64_t part = std::uint64_t{sum[i]} + term[i] + carry;
        sum[i] = static_cast<Limb>(part);
        carry = part >> 32;
    }
}

// n - term, for n >= term.
template <class Limbs> constexpr void SubtractFrom(Limbs& n, const Limbs& term) {
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < n.size(); ++i) {
        const std::uint64_t part = std::uint64_t{n[i]} - term[i] - borrow;
        n[i] = static_cast<Limb>(part);
        borrow = (part >> 32) & 1;
    }
}

template <class Limbs> constexpr bool Less(const Limbs& a, const Limbs& b) {
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) {
            return a[i] < b[i];
        }
    }
    return false;
}

template <class Limbs> constexpr void ShiftLeft(Limbs& n, int bits) {
    const std::size_t limbs = static_cast<std::size_t>(bits / 32);
    const int rest = bits % 32;
    for (std::size_t i = n.size(); i-- > 0;) {
        const std::uint64_t high = i >= limbs ? n[i - limbs] : 0;
        const std::uint64_t low = i >= limbs + 1 ? n[i - limbs - 1] : 0;
        n[i] = static_cast<Limb>(((high << 32 | low) << rest) >> 32);
    }
}

// Truncates.
template <class Limbs> constexpr void ShiftRight(Limbs& n, int bits) {
    const std::size_t limbs = static_cast<std::size_t>(bits / 32);
    const int rest = bits % 32;
    for (std::size_t i = 0; i < n.size(); ++i) {
        const std::uint64_t low = i + limbs < n.size() ? n[i + limbs] : 0;
        const std::uint64_t high = i + limbs + 1 < n.size() ? n[i + limbs + 1] : 0;
        n[i] = static_cast<Limb>((high << 32 | low) >> rest);
    }
}

template <class Limbs> constexpr void MultiplyWide(Limbs& n, std::uint64_t factor) {
    Limbs high = n;
    MultiplySmall(n, static_cast<Limb>(factor));
    MultiplySmall(high, static_cast<Limb>(factor >> 32));
    ShiftLeft(high, 32);
    AddTo(n, high);
}

// The table: atan(k / 128) by Euler's series, whose terms shrink by at
// least half each (for k / 128 <= 1) and are each the last times a ratio of
// small integers:
//   atan(c) = sum over n of a(n), a(0) = c / (1 + c^2),
//   a(n) = a(n - 1) * 2n / (2n + 1) * c^2 / (1 + c^2),
// here with c = k / 128: a(0) = 128 k / (16384 + k^2), the ratio
// 2n k^2 / ((2n + 1) (16384 + k^2)). In 128-bit fixed point each division
// cuts less than a unit, so a(n) is at most n + 1 units short, and the sum of
// the at most 132 terms less than 2^14 units (2^-114) short.
constexpr int kTableSteps = 128;
constexpr int kTableFractionBits = 128;
using TableNumber = std::array<Limb, kTableFractionBits / 32 + 1>;

// value / 2^halvings, exactly (no result here is below the normal range).
constexpr double Halved(double value, int halvings) {
    for (; halvings > 0; --halvings) {
        value *= 0.5;
    }
    return value;
}

// The leading 53 bits of n / 2^128 as a double, cut, taken off n.
constexpr double CutLeadingDouble(TableNumber& n) {
    int top = static_cast<int>(n.size()) * 32 - 1;
    while (top >= 0 && ((n[static_cast<std::size_t>(top / 32)] >> (top % 32)) & 1) == 0) {
        --top;
    }
    const int lowest = top >= 52 ? top - 52 : 0;
    std::uint64_t mantissa = 0;
    for (int bit = top; bit >= lowest; --bit) {
        Limb& limb = n[static_cast<std::size_t>(bit / 32)];
        mantissa = mantissa << 1 | ((limb >> (bit % 32)) & 1);
        limb &= ~(Limb{1} << (bit % 32));
    }
    return Halved(static_cast<double>(mantissa), kTableFractionBits - lowest);
}

constexpr DoubleDouble ArctangentOfStep(int k) {
    const Limb uk = static_cast<Limb>(k);
    const Limb denominator = 16384 + uk * uk;
    TableNumber term{};
    term[kTableFractionBits / 32] = 128 * uk;
    DivideSmall(term, denominator);
    TableNumber sum = term;
    for (Limb n = 1; !IsZero(term); ++n) {
        MultiplySmall(term, 2 * n * uk * uk);
        DivideSmall(term, (2 * n + 1) * denominator);
        AddTo(sum, term);
    }
    // Both cuts lose less than 2^-52 of what they cut from: the pair is
    // within 2^-104 of the sum.
    const double hi = CutLeadingDouble(sum);
    const double lo = CutLeadingDouble(sum);
    return Normalise(hi, lo);
}

// One constant evaluation an entry: a compiler bounds the work of each.
template <int k> constexpr DoubleDouble kStepArctangent = ArctangentOfStep(k);

template <int... k>
constexpr std::array<DoubleDouble, sizeof...(k)> StepTable(std::integer_sequence<int, k...>) {
    return {kStepArctangent<k>...};
}

constexpr std::array<DoubleDouble, kTableSteps + 1> kTable =
    StepTable(std::make_integer_sequence<int, kTableSteps + 1>());

std::uint64_t BitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

constexpr std::uint64_t kImplicitBit = std::uint64_t{1} << 52;
constexpr std::uint64_t kMantissaBits = kImplicitBit - 1;

double DoubleOf(std::uint64_t bits) {
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Whether atan(x) lies above m = midpoint * 2^-midpointShift, for 0 < m <
// pi / 2 and x = xMantissa * 2^xExponent: +1 above, -1 below, 0 when
// `fractionBits` do not tell. atan(x) > m exactly when tan m < x, that is
// x cos m - sin m > 0 (cos m > 0): the sine and cosine of m come from their
// Taylor series in fixed point, whose term m^j / j! is (m^(j-1) / (j-1)!) *
// midpoint, shifted, over j. Each term falls short by less than one unit of
// 2^-fractionBits for the shift and one for the division, plus the shortfall
// of the term before times m / j (below 0.8 from j = 2 on, and term 1 is
// exact): at most 4 units. Each sum is then at most 4 units a term short,
// and the terms left out after the first that comes to zero, at most 4 units
// shrinking by half, 8 more.
int SideOfIntegerMidpoint(std::uint64_t xMantissa, int xExponent, std::uint64_t midpoint,
                          int midpointShift, int fractionBits) {
    using Number = std::vector<Limb>;
    // Room for x cos m scaled by up to 2^60 and sin m by up to 2^80.
    const std::size_t width = static_cast<std::size_t>(fractionBits / 32 + 4);
    Number term(width), cosine(width), cosineShort(width), sine(width), sineShort(width);
    term[static_cast<std::size_t>(fractionBits / 32)] = 1;
    cosine = term;
    // m^j / j! adds to the cosine (j even) or the sine, or takes from it.
    Number* const sums[] = {&cosine, &sine, &cosineShort, &sineShort};
    Limb terms = 0;
    for (Limb j = 1;; ++j) {
        MultiplyWide(term, midpoint);
        ShiftRight(term, midpointShift);
        DivideSmall(term, j);
        if (IsZero(term)) {
            break;
        }
        ++terms;
        AddTo(*sums[j % 4], term);
    }
    // cos m and sin m are positive: a sum that comes out below zero is
    // within its error of zero, and zero is nearer.
    for (auto [sum, subtracted] :
         {std::pair{&cosine, &cosineShort}, std::pair{&sine, &sineShort}}) {
        if (Less(*sum, *subtracted)) {
            *sum = Number(width);
        } else {
            SubtractFrom(*sum, *subtracted);
        }
    }
    Number error(width);
    error[0] = 4 * terms + 16;

    // x cos m - sin m against the most the errors can move it.
    Number left = cosine;
    MultiplyWide(left, xMantissa);
    Number right = sine;
    Number slack = error;
    MultiplyWide(slack, xMantissa);
    Number sineSlack = error;
    if (xExponent >= 0) {
        ShiftLeft(left, xExponent);
        ShiftLeft(slack, xExponent);
    } else {
        ShiftLeft(right, -xExponent);
        ShiftLeft(sineSlack, -xExponent);
    }
    AddTo(slack, sineSlack);
    Number leftLow = left;
    SubtractFrom(leftLow, Less(left, slack) ? left : slack);
    Number leftHigh = left;
    AddTo(leftHigh, slack);
    if (Less(right, leftLow)) {
        return 1;
    }
    if (Less(leftHigh, right)) {
        return -1;
    }
    return 0;
}

} // namespace

DoubleDouble TableEntry(int k) {
    return kTable[static_cast<std::size_t>(k)];
}

double HalfSpacing(double value, bool upward) {
    const std::uint64_t bits = BitsOf(value);
    const std::uint64_t exponent = bits >> 52;
    const bool powerOfTwo = (bits & kMantissaBits) == 0;
    return DoubleOf((exponent - (!upward && powerOfTwo ? 54 : 53)) << 52);
}

// The estimate's error, in units of u = 2^-53 (one rounding) relative to the
// value, for x up to 1 (t = x) and beyond (t = 1/x, then pi/2 - atan(t)):
//  - t = 1/x as a pair: within 3.1 u^2 of it.
//  - the reduction: c = k / 128 nearest t, so t - c is exact (c / 2 <= t <=
//    2 c) and |t - c| <= 2^-8; u = (t - c) / (1 + t c) as a pair, within
//    about 8 u^2; atan(t) = atan(c) + atan(u), with atan(c) from the table
//    (2^-103).
//  - atan(u) = u - u^3 / 3 + u^5 Q(u^2), the series cut after u^11 (the rest
//    below 2^-96 / 13 of u): u^3 / 3 as a pair (about 2 u^2 of it), the tail
//    u^5 Q in doubles, 12 roundings of a tail below 2^-32 / 5 of u: 2^-83.7
//    of u, and |u| is at most atan(t) (k = 0) or 2^-8 <= atan(t).
//  - the sums, each a few u^2 of atan(c) + |atan(u)| <= 3 atan(t), and pi/2
//    as two doubles (2^-108).
// In all below 2^-83 of atan(x): within 2^-80 of the rounded hi, kEstimateError.
DoubleDouble Estimate(double x) {
    const bool reciprocal = x > 1.0;
    DoubleDouble t{x, 0.0};
    if (reciprocal) {
        // q x - 1 is exact as the pair's parts: 1 - back.hi is (Sterbenz).
        const double q = 1.0 / x;
        const DoubleDouble back = TwoProduct(q, x);
        t = {q, ((1.0 - back.hi) - back.lo) * q};
    }

    // k rounds t * 128 half up, in integers so that t - c stays exact.
    const int k = (static_cast<int>(t.hi * 256.0) + 1) / 2;
    DoubleDouble u = t;
    if (k > 0) {
        const double c = k / 128.0;
        const DoubleDouble numerator = TwoSum(t.hi - c, t.lo);
        const DoubleDouble product = TwoProduct(t.hi, c);
        const DoubleDouble one = TwoSum(1.0, product.hi);
        const DoubleDouble denominator = Normalise(one.hi, one.lo + (product.lo + t.lo * c));
        const double quotient = numerator.hi / denominator.hi;
        const DoubleDouble back = TwoProduct(quotient, denominator.hi);
        const double rest =
            (((numerator.hi - back.hi) - back.lo) + numerator.lo) - quotient * denominator.lo;
        u = {quotient, rest / denominator.hi};
    }

    // u^3 with what u.lo adds to it, then its third as a pair.
    const DoubleDouble square = TwoProduct(u.hi, u.hi);
    const DoubleDouble cube = TwoProduct(u.hi, square.hi);
    const double cubeLow = cube.lo + (u.hi * square.lo + 3.0 * square.hi * u.lo);
    const double third = cube.hi / 3.0;
    const DoubleDouble thirdBack = TwoProduct(third, 3.0);
    const double thirdLow = (((cube.hi - thirdBack.hi) - thirdBack.lo) + cubeLow) / 3.0;
    const double v = square.hi;
    const double tail = cube.hi * v * (((1.0 / 9.0 - v / 11.0) * v - 1.0 / 7.0) * v + 1.0 / 5.0);
    DoubleDouble series = TwoSum(u.hi, -third);
    series.lo += (u.lo - thirdLow) + tail;

    DoubleDouble value =
        k > 0 ? Add(kTable[static_cast<std::size_t>(k)], series) : Normalise(series.hi, series.lo);
    if (reciprocal) {
        value = Add({kHalfPi1, kHalfPi2}, {-value.hi, -value.lo});
    }
    return value;
}

// atan(x) = atan(c) + atan(u), c = k / 16 nearest x, u = (x - c) / (1 + x c),
// and atan(u) = u - u^3 / 3 + u^5 / 5 - u^7 / 7, cut before u^9 / 9. Relative
// to A = atan(x), with one rounding u = 2^-53:
//  - x - c is exact (c / 2 <= x <= 2 c, or c = 0), |x - c| <= 1/32, 1 + x c
//    >= 1: |u| <= 1/32; 1 + x c takes two roundings, the quotient one more:
//    u within 3.01 u of itself, which moves atan(u) by as much.
//  - |u| <= 1.0004 A (x <= 1/32 gives u = x; above, A >= atan(1/32)), and
//    atan(c) = A - atan(u) <= 2.0004 A.
//  - the series' cut: at most |u|^9 / 9 <= |u| 2^-40 / 9 = 2^-43.17 |u|; its
//    tail, below |u| 2^-10 / 3, to a few roundings of itself: 2^-60 |u|.
//  - the table's atan(c) (rounded to nearest), the two sums: a rounding each
//    of at most 2.0004 A, 1.0004 A and 1.0001 A.
// In all below (1.0004 * 2^-43.17 + 7.03 * 2^-53) A < 2^-43 A, kQuickError.
// (Below 2^-27, u = x and the series' tail, under half a last place of x,
// leaves x or the double below it: within 2^-52 A, though x^3 underflows.)
double QuickArctangent(double x) {
    // k rounds 16 x half up, in integers, so that c is exactly nearest.
    const unsigned k = (static_cast<unsigned>(x * 32.0) + 1) / 2;
    const double c = k / 16.0;
    const double u = (x - c) / (1.0 + x * c);
    const double v = u * u;
    const double series = u - u * v * (1.0 / 3.0 - v * (1.0 / 5.0 - v / 7.0));
    return kTable[static_cast<std::size_t>(8 * k)].hi + series;
}

int SideOfMidpoint(double x, double candidate, bool midpointAbove, int fractionBits) {
    const std::uint64_t bits = BitsOf(candidate);
    const int exponent = static_cast<int>(bits >> 52);
    const std::uint64_t mantissa = (bits & kMantissaBits) | kImplicitBit;
    std::uint64_t midpoint = 2 * mantissa + 1;
    int shift = 1076 - exponent;
    if (!midpointAbove) {
        // Below a power of two the doubles are twice as dense.
        const bool powerOfTwo = mantissa == kImplicitBit;
        midpoint = powerOfTwo ? 4 * mantissa - 1 : 2 * mantissa - 1;
        shift += powerOfTwo ? 1 : 0;
    }
    const std::uint64_t xBits = BitsOf(x);
    const int xExponent = static_cast<int>(xBits >> 52) - 1075;
    return SideOfIntegerMidpoint((xBits & kMantissaBits) | kImplicitBit, xExponent, midpoint, shift,
                                 fractionBits);
}

double RoundAcrossMidpoint(double x, double candidate, bool midpointAbove) {
    // A midpoint past pi / 2 (above its nearest double) is above every
    // arctangent.
    bool arctangentAbove = false;
    if (candidate < kHalfPi1 || (candidate == kHalfPi1 && !midpointAbove)) {
        // atan(x) is never a midpoint (the tangent of a nonzero rational is
        // irrational), so some precision tells; 128 bits do unless atan(x)
        // lies within about 2^-110 of it.
        int side = 0;
        for (int fractionBits = 128; side == 0; fractionBits *= 2) {
            side = SideOfMidpoint(x, candidate, midpointAbove, fractionBits);
        }
        arctangentAbove = side > 0;
    }
    if (arctangentAbove != midpointAbove) {
        return candidate;
    }
    return DoubleOf(BitsOf(candidate) + (midpointAbove ? 1 : -1));
}

} // namespace arctangent_detail

// The rounded arctangent lies within half its last place, 2^-53 A, of A =
// atan(x), and the quick one a within 2^-43 A: the two within 2^-42.9 a.
// Widened by 2^-40 a each way, each end's own rounding (2^-53 a) leaves them
// outside that. (Below 2^-27, where the rounded arctangent is x itself, a is
// x or the double below it, and the widening, however it rounds, keeps x
// between the ends.)
ArctangentBounds BoundRoundedArctangent(double x) {
    using namespace arctangent_detail;
    const double quick = QuickArctangent(x);
    const double margin = quick * 0x1p-40;
    return {quick - margin, quick + margin};
}

double RoundedArctangent(double x) {
    using namespace arctangent_detail;
    const double magnitude = std::fabs(x);
    // Below 2^-27, atan(x) is short of x by less than x^3 / 3, less than half
    // the spacing of the doubles below x (NaN returns here too).
    if (!(magnitude >= kSmallestEstimated)) {
        return x;
    }
    // From 2^60 on (infinity too), atan(x) is short of pi / 2 by less than
    // 1 / x, and pi / 2 is above its nearest double by 0.28 of its last
    // place: that double is the nearest.
    double nearest = kHalfPi1;
    if (magnitude < kLargestEstimated) {
        const DoubleDouble estimate = Estimate(magnitude);
        nearest = estimate.hi;
        // hi is the nearest double to the estimate; it is atan(x)'s too
        // unless the estimate lies within its error of the midpoint on lo's
        // side.
        const bool upward = estimate.lo > 0.0;
        if (!(HalfSpacing(estimate.hi, upward) - std::fabs(estimate.lo) >
              kEstimateError * estimate.hi)) {
            nearest = RoundAcrossMidpoint(magnitude, estimate.hi, upward);
        }
    }
    return x < 0.0 ? -nearest : nearest;
}

} // namespace wakefin
