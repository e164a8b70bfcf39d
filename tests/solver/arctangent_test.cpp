// The arctangent against the correctly rounded one. Where MPFR is at hand
// (the native build) it is the oracle: its atan is the nearest double at any
// precision, worked out apart from ours. Elsewhere (Windows, the browser)
// the cases it pinned run, so that every platform rounds them alike.
#include "solver/arctangent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ios>
#include <iostream>
#include <limits>
#include <vector>

#if WAKEFIN_MPFR_ORACLE
#include <mpfr.h>
#endif

using namespace wakefin;

namespace {

constexpr double kHalfPi = 0x1.921fb54442d18p+0; // the nearest double

// Arguments whose arctangent lies within 3 * 10^-9 of a last place from a
// midpoint (most far closer), with MPFR's nearest double: where the quick
// estimate cannot decide (its error allowed is 2^-80, at least 3.7 * 10^-9
// of a last place) and a C library's arctangent often rounds the wrong
// way. Below 2^-14 atan(x) is x - x^3 / 3 nearly, above 2^28 pi/2 - 1/x; the
// cases sit where those corrections fall on a half of the last place.
struct PinnedCase {
    double x;
    double nearest;
};
const PinnedCase kHardCases[] = {
    {0x1.d12ed0af1a27fp-27, 0x1.d12ed0af1a27fp-27}, {0x1.250bfe1b082f5p-26, 0x1.250bfe1b082f5p-26},
    {0x1.0a402fcc79299p-25, 0x1.0a402fcc79297p-25}, {0x1.ba445fcb9aacap-24, 0x1.ba445fcb9aaaep-24},
    {0x1.7c69379f46066p-24, 0x1.7c69379f46055p-24}, {0x1.3f54f9fe65c33p-21, 0x1.3f54f9fe6599cp-21},
    {0x1.b8a0ad4a6ff57p-21, 0x1.b8a0ad4a6f88bp-21}, {0x1.b8a8c70a868fcp-20, 0x1.b8a8c70a84dc9p-20},
    {0x1.028f5f4a61fc4p-16, 0x1.028f5f4a0a10fp-16}, {0x1.7bf4881d5890dp-14, 0x1.7bf4880be8a66p-14},
    {0x1.028f5e0b689a3p+30, 0x1.921fb5404cf51p+0},  {0x1.b8a722378a4d5p+30, 0x1.921fb541efeb5p+0},
    {0x1.7bf487effb498p+31, 0x1.921fb542e9dap+0},   {0x1.49ff16b9c1e3ep+52, 0x1.921fb54442d17p+0},
};

// The ends of each way of working it out, and what no estimate is needed for.
const PinnedCase kEdges[] = {
    {0.0, 0.0},
    {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::denorm_min()},
    {DBL_MIN, DBL_MIN},
    {0x1.fffffffffffffp-28, 0x1.fffffffffffffp-28},
    {0x1p-27, 0x1p-27}, // short of 2^-27 by 2^-81 / 3, less than half the spacing below
    {1.0, 0x1.921fb54442d18p-1},
    {0x1.fffffffffffffp+59, kHalfPi},
    {0x1p60, kHalfPi},
    {DBL_MAX, kHalfPi},
    {std::numeric_limits<double>::infinity(), kHalfPi},
};

std::uint64_t BitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

#if !WAKEFIN_LONG_RUN

TEST(RoundedArctangent, RoundsThePinnedHardCasesToTheNearest) {
    for (const PinnedCase& c : kHardCases) {
        EXPECT_EQ(RoundedArctangent(c.x), c.nearest) << std::hexfloat << c.x;
        EXPECT_EQ(RoundedArctangent(-c.x), -c.nearest) << std::hexfloat << -c.x;
    }
}

TEST(RoundedArctangent, EdgesOfItsDomain) {
    for (const PinnedCase& c : kEdges) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << c.x);
        EXPECT_EQ(BitsOf(RoundedArctangent(c.x)), BitsOf(c.nearest));
        EXPECT_EQ(BitsOf(RoundedArctangent(-c.x)), BitsOf(-c.nearest)); // -0 stays -0
    }
    EXPECT_TRUE(std::isnan(RoundedArctangent(std::numeric_limits<double>::quiet_NaN())));
}

// The rounding test's yardstick, against the neighbours themselves.
TEST(HalfSpacing, IsHalfTheStepToTheNeighbour) {
    for (const double value : {0x1p-27, 0x1.8p-27, 0x1.fffffffffffffp-2, 0.5, 0.75, 1.0,
                               0x1.921fb54442d18p-1, kHalfPi}) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << value);
        EXPECT_EQ(arctangent_detail::HalfSpacing(value, true),
                  (std::nextafter(value, INFINITY) - value) / 2);
        EXPECT_EQ(arctangent_detail::HalfSpacing(value, false),
                  (value - std::nextafter(value, 0.0)) / 2);
    }
}

// The bounds hold the rounded arctangent itself, from the smallest ratio to
// the largest they take, and each step of their reduction's either side.
TEST(BoundRoundedArctangent, HoldTheRoundedArctangentCloseBy) {
    std::vector<double> arguments = {0.0, 0x1p-1074, 0x1.fffffffffffffp-28, 0x1p-27,
                                     std::nextafter(kBoundedBelow, 0.0)};
    constexpr int kSteps = 100000;
    for (int i = 0; i < kSteps; ++i) {
        arguments.push_back(kBoundedBelow * (i + 0.5) / kSteps);
    }
    for (int k = 1; k <= 33; ++k) {
        const double step = k / 32.0; // where the nearest sixteenth changes
        arguments.push_back(std::nextafter(step, 0.0));
        arguments.push_back(step);
    }
    for (const double x : arguments) {
        if (!(x < kBoundedBelow)) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << std::hexfloat << x);
        const ArctangentBounds bounds = BoundRoundedArctangent(x);
        const double rounded = RoundedArctangent(x);
        ASSERT_LE(bounds.lo, rounded);
        ASSERT_GE(bounds.hi, rounded);
        ASSERT_LE(bounds.hi - bounds.lo, rounded * 0x1p-38);
    }
}

#endif

#if WAKEFIN_MPFR_ORACLE

// The long run takes ten times the arguments (and twice the estimates,
// which are checked at 300 bits), about ten seconds: under the mutation
// run's timeout for one test program.
#if WAKEFIN_LONG_RUN
constexpr int kScale = 10;
constexpr int kEstimateScale = 2;
#define ORACLE_TEST(name) TEST(ArctangentLongOracle, name)
#else
constexpr int kScale = 1;
constexpr int kEstimateScale = 1;
#define ORACLE_TEST(name) TEST(ArctangentOracle, name)
#endif

struct SplitMix {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A double of any exponent from 2^low to 2^high, its 52 bits at random.
    double Between(int low, int high) {
        const std::uint64_t exponent = static_cast<std::uint64_t>(1023 + low) +
                                       Next() % static_cast<std::uint64_t>(high - low);
        double value = 0.0;
        const std::uint64_t bits = exponent << 52 | (Next() & ((std::uint64_t{1} << 52) - 1));
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Any finite double, of either sign: every exponent alike.
    double AnyFinite() {
        std::uint64_t bits = Next();
        if ((bits >> 52 & 0x7ff) == 0x7ff) {
            bits ^= std::uint64_t{1} << 62;
        }
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
};

// A number of MPFR's, at `bits` of precision.
class Exact {
public:
    explicit Exact(int bits) { mpfr_init2(value_, bits); }
    ~Exact() { mpfr_clear(value_); }
    Exact(const Exact&) = delete;
    Exact& operator=(const Exact&) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

// The oracle: atan(x) rounded once to 53 bits. Doubles' exponents hold every
// arctangent (none is below the normal range unless x is, and then it is x).
double NearestArctangent(double x) {
    Exact value(53);
    mpfr_set_d(value.get(), x, MPFR_RNDN);
    mpfr_atan(value.get(), value.get(), MPFR_RNDN);
    return mpfr_get_d(value.get(), MPFR_RNDN);
}

// (hi + lo - atan(x)) / atan(x), at 300 bits.
double RelativeError(double x, arctangent_detail::DoubleDouble estimate) {
    Exact exact(300), sum(300);
    mpfr_set_d(exact.get(), x, MPFR_RNDN);
    mpfr_atan(exact.get(), exact.get(), MPFR_RNDN);
    mpfr_set_d(sum.get(), estimate.hi, MPFR_RNDN);
    mpfr_add_d(sum.get(), sum.get(), estimate.lo, MPFR_RNDN);
    mpfr_sub(sum.get(), sum.get(), exact.get(), MPFR_RNDN);
    mpfr_div(sum.get(), sum.get(), exact.get(), MPFR_RNDN);
    return mpfr_get_d(sum.get(), MPFR_RNDN);
}

// How far atan(x) lies past the nearest midpoint, in last places of the
// double below it: (atan(x) - midpoint) / spacing, between -1/2 and 1/2.
double PastMidpoint(double x) {
    Exact value(400);
    mpfr_set_d(value.get(), x, MPFR_RNDN);
    mpfr_atan(value.get(), value.get(), MPFR_RNDN);
    const double below = mpfr_get_d(value.get(), MPFR_RNDZ);
    const double spacing = std::nextafter(below, INFINITY) - below;
    mpfr_sub_d(value.get(), value.get(), below, MPFR_RNDN);
    mpfr_div_d(value.get(), value.get(), spacing, MPFR_RNDN);
    mpfr_sub_d(value.get(), value.get(), 0.5, MPFR_RNDN);
    return mpfr_get_d(value.get(), MPFR_RNDN);
}

// Arguments of every kind: any double of either sign; the solver's ratios
// (mostly between 0 and 1, some tiny); and the few last places around each
// step of the estimate's table, each power of two and each end of the
// estimated range, where a reduction or a rounding changes its way.
std::vector<double> Arguments(std::uint64_t seed, int randomCount) {
    SplitMix random{seed};
    std::vector<double> arguments;
    for (int i = 0; i < randomCount; ++i) {
        switch (i % 4) {
        case 0:
            arguments.push_back(random.AnyFinite());
            break;
        case 1:
            arguments.push_back(random.Unit());
            break;
        case 2:
            arguments.push_back(random.Between(-60, 1));
            break;
        default:
            arguments.push_back(random.Between(-27, 60));
            break;
        }
    }
    auto addAround = [&](double centre) {
        double below = centre;
        double above = centre;
        for (int step = 0; step < 4; ++step) {
            arguments.push_back(below);
            arguments.push_back(above);
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, INFINITY);
        }
    };
    for (int k = 1; k <= 128; ++k) {
        addAround(k / 128.0);
        addAround((k - 0.5) / 128.0); // where k changes
        addAround(128.0 / k);
    }
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        addAround(std::ldexp(1.0, exponent));
    }
    return arguments;
}

ORACLE_TEST(EveryKindOfArgumentRoundsToTheNearest) {
    int wrongInTheCLibrary = 0;
    const std::vector<double> arguments = Arguments(41, 300000 * kScale);
    for (const double x : arguments) {
        const double nearest = NearestArctangent(x);
        ASSERT_EQ(BitsOf(RoundedArctangent(x)), BitsOf(nearest)) << std::hexfloat << x;
        wrongInTheCLibrary += std::atan(x) != nearest;
    }
    std::cout << arguments.size() << " arguments; this C library's atan rounds "
              << wrongInTheCLibrary << " of them the other way\n";
}

// The premise of the rounding test: the estimate is never further from the
// exact value than the error it is allowed. The source's budget says 2^-83.
ORACLE_TEST(EstimateStaysWithinItsError) {
    SplitMix random{7};
    double largest = 0.0;
    for (double x : Arguments(7, 100000 * kEstimateScale)) {
        x = std::fabs(x);
        if (!(x >= arctangent_detail::kSmallestEstimated &&
              x < arctangent_detail::kLargestEstimated)) {
            x = random.Between(-27, 60);
        }
        const double error = std::fabs(RelativeError(x, arctangent_detail::Estimate(x)));
        ASSERT_LT(error, 0x1p-83) << std::hexfloat << x;
        largest = std::max(largest, error);
    }
    std::cout << "largest relative error of the estimate: 2^" << std::log2(largest) << "\n";
}

// The premise of the bounds: the quick arctangent is within its error,
// 2^-43, everywhere it is used, and above all where its reduction leaves the
// most (halfway between two sixteenths) and at the ends.
ORACLE_TEST(QuickArctangentStaysWithinItsError) {
    SplitMix random{43};
    std::vector<double> arguments;
    for (int i = 0; i < 100000 * kEstimateScale; ++i) {
        arguments.push_back(i % 3 == 0   ? random.Unit() * kBoundedBelow
                            : i % 3 == 1 ? random.Between(-27, 0)
                                         : random.Between(-1022, -27));
    }
    for (int k = 1; k <= 33; ++k) {
        double below = k / 32.0;
        double above = below;
        for (int step = 0; step < 4; ++step) {
            arguments.push_back(below);
            arguments.push_back(above);
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, INFINITY);
        }
    }
    arguments.push_back(arctangent_detail::kSmallestEstimated);
    for (const double tiny : {std::numeric_limits<double>::denorm_min(), 0x1.8p-1050, DBL_MIN}) {
        arguments.push_back(tiny);
    }
    double largest = 0.0;
    for (const double x : arguments) {
        if (!(x > 0.0 && x < kBoundedBelow)) {
            continue;
        }
        const double error =
            std::fabs(RelativeError(x, {arctangent_detail::QuickArctangent(x), 0.0}));
        ASSERT_LE(error, arctangent_detail::kQuickError) << std::hexfloat << x;
        largest = std::max(largest, error);
    }
    std::cout << "largest relative error of the quick arctangent: 2^" << std::log2(largest) << "\n";
}

// At a coarse precision the exact decision is often undecided, but never
// wrong; nor does it decide nearer the midpoint than its series' error
// could reach (4 units of its last bit a term, dozens of terms): within 32
// units it says nothing, where a slack too small would decide by luck. Near
// 1 the arctangent lies within 32 units of 2^-64 of a midpoint for about one
// argument in a hundred.
ORACLE_TEST(ExactDecisionIsNeverWrongAtCoarsePrecisions) {
    SplitMix random{64};
    int decided = 0;
    int nearTheSlack = 0;
    for (int i = 0; i < 20000 * kScale; ++i) {
        const double x = i % 4 ? 0.25 + random.Unit() * 2.0 : random.Between(-27, 60);
        if (!(x >= arctangent_detail::kSmallestEstimated &&
              x < arctangent_detail::kLargestEstimated)) {
            continue;
        }
        const double nearest = NearestArctangent(x);
        if (nearest >= kHalfPi) {
            continue; // no midpoint below pi / 2 above it
        }
        const double past = PastMidpoint(x);
        const int side = past < 0 ? -1 : 1;
        const double spacing = std::nextafter(nearest, INFINITY) - nearest;
        SCOPED_TRACE(testing::Message() << std::hexfloat << x);
        for (const int bits : {32, 64, 96}) {
            const int found = arctangent_detail::SideOfMidpoint(x, nearest, past < 0, bits);
            ASSERT_TRUE(found == 0 || found == side) << bits << " bits";
            const double units = std::fabs(past) * spacing * std::ldexp(1.0, bits);
            if (units < 32.0) {
                ASSERT_EQ(found, 0) << bits << " bits, " << units << " units from the midpoint";
                nearTheSlack += units > 24.0;
            }
            decided += found != 0;
        }
    }
    EXPECT_GT(decided, 0);
    EXPECT_GT(nearTheSlack, 10);
}

ORACLE_TEST(TableHoldsEachStepsArctangent) {
    for (int k = 0; k <= 128; ++k) {
        const arctangent_detail::DoubleDouble entry = arctangent_detail::TableEntry(k);
        const double error = std::fabs(RelativeError(k / 128.0, entry));
        EXPECT_TRUE(k == 0 ? entry.hi == 0.0 && entry.lo == 0.0 : error <= 0x1p-103)
            << k << ": 2^" << std::log2(error);
        EXPECT_EQ(entry.hi, entry.hi + entry.lo) << k; // hi is the pair rounded
    }
}

// Given the nearest double or either neighbour, and the midpoint between
// them, the exact decision returns the nearest, from either side.
ORACLE_TEST(ExactDecisionTakesTheSideOfTheValue) {
    SplitMix random{2027};
    for (int i = 0; i < 20000 * kScale; ++i) {
        const double x = random.Between(-27, 60);
        const double nearest = NearestArctangent(x);
        SCOPED_TRACE(testing::Message() << std::hexfloat << x);
        using arctangent_detail::RoundAcrossMidpoint;
        ASSERT_EQ(RoundAcrossMidpoint(x, nearest, true), nearest);
        ASSERT_EQ(RoundAcrossMidpoint(x, nearest, false), nearest);
        ASSERT_EQ(RoundAcrossMidpoint(x, std::nextafter(nearest, 0.0), true), nearest);
        ASSERT_EQ(RoundAcrossMidpoint(x, std::nextafter(nearest, 2.0), false), nearest);
    }
}

// Where the nearest double is a power of two, or just below one, the
// doubles below are twice as dense and the midpoint below lies a quarter of
// a last place away: the arguments around tan(2^-k).
ORACLE_TEST(ExactDecisionAtPowersOfTwo) {
    int atPowers = 0;
    int belowPowers = 0;
    for (int k = 0; k <= 26; ++k) {
        const double power = std::ldexp(1.0, -k);
        Exact tangent(53);
        mpfr_set_d(tangent.get(), power, MPFR_RNDN);
        mpfr_tan(tangent.get(), tangent.get(), MPFR_RNDN);
        double x = mpfr_get_d(tangent.get(), MPFR_RNDN);
        for (int i = 0; i < 3; ++i) {
            x = std::nextafter(x, 0.0);
        }
        for (int i = 0; i < 7; ++i, x = std::nextafter(x, INFINITY)) {
            const double nearest = NearestArctangent(x);
            SCOPED_TRACE(testing::Message() << std::hexfloat << x);
            using arctangent_detail::RoundAcrossMidpoint;
            if (nearest == power) {
                ++atPowers;
                EXPECT_EQ(RoundAcrossMidpoint(x, power, false), power);
                EXPECT_EQ(RoundAcrossMidpoint(x, std::nextafter(power, 0.0), true), power);
            } else if (nearest == std::nextafter(power, 0.0)) {
                ++belowPowers;
                EXPECT_EQ(RoundAcrossMidpoint(x, power, false), nearest);
                EXPECT_EQ(RoundAcrossMidpoint(x, nearest, true), nearest);
            }
        }
    }
    EXPECT_GT(atPowers, 0);
    EXPECT_GT(belowPowers, 0);
}

// Hard cases found afresh: where atan(x) is x less a small correction, or
// pi/2 less one, the correction moves by a nearly constant fraction of a
// last place from one x to the next, so Newton's steps on that fraction,
// with MPFR's values, land next to a midpoint.
std::vector<double> HardCases() {
    std::vector<double> cases;
    for (int exponent = -27; exponent <= 52; ++exponent) {
        if (exponent > -14 && exponent < 28) {
            continue;
        }
        for (int start = 0; start < 4; ++start) {
            double x = std::ldexp(1.01 + start * 0.2371, exponent);
            for (int step = 0; step < 6; ++step) {
                const double past = PastMidpoint(x);
                double slope = PastMidpoint(std::nextafter(x, INFINITY)) - past;
                slope -= std::round(slope);
                if (slope == 0.0) {
                    break;
                }
                x += std::round(-past / slope) * (std::nextafter(x, INFINITY) - x);
            }
            if (std::fabs(PastMidpoint(x)) < 1e-9) {
                cases.push_back(x);
            }
        }
    }
    return cases;
}

ORACLE_TEST(HardCasesNearMidpointsRoundToTheNearest) {
    int wrongInTheCLibrary = 0;
    int beyond128Bits = 0;
    const std::vector<double> cases = HardCases();
    for (const double x : cases) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << x);
        const double nearest = NearestArctangent(x);
        EXPECT_EQ(RoundedArctangent(x), nearest);
        EXPECT_EQ(RoundedArctangent(-x), -nearest);
        wrongInTheCLibrary += std::atan(x) != nearest;
        // The decision is never the wrong side, and says nothing where the
        // value lies nearer the midpoint than 2^-128: its error is larger.
        const double past = PastMidpoint(x);
        const int side128 = arctangent_detail::SideOfMidpoint(x, nearest, past < 0, 128);
        const int side256 = arctangent_detail::SideOfMidpoint(x, nearest, past < 0, 256);
        const int side = past < 0 ? -1 : 1;
        EXPECT_TRUE(side128 == 0 || side128 == side);
        EXPECT_EQ(side256, side);
        const double spacing = std::nextafter(nearest, INFINITY) - nearest;
        if (std::fabs(past) * spacing < 0x1p-128) {
            EXPECT_EQ(side128, 0);
        }
        beyond128Bits += side128 == 0;
    }
    // The search must have found what it looks for, some so close that
    // 128 bits cannot tell and the decision takes more.
    EXPECT_GE(cases.size(), 100u);
    EXPECT_GT(beyond128Bits, 0);
    std::cout << cases.size() << " hard cases, " << beyond128Bits
              << " beyond 128 bits; this C library's atan rounds " << wrongInTheCLibrary
              << " of them the other way\n";
}

ORACLE_TEST(PinnedCasesAreTheNearest) {
    for (const PinnedCase& c : kHardCases) {
        EXPECT_EQ(NearestArctangent(c.x), c.nearest) << std::hexfloat << c.x;
        EXPECT_LT(std::fabs(PastMidpoint(c.x)), 3e-9) << std::hexfloat << c.x;
    }
    for (const PinnedCase& c : kEdges) {
        EXPECT_EQ(NearestArctangent(c.x), c.nearest) << std::hexfloat << c.x;
    }
}

#endif

} // namespace
