#include "solver/grid.h"
#include "solver/sine.h"

#include <gtest/gtest.h>

#include <quadmath.h>

#include <cmath>
#include <cstdint>
#include <ios>

using namespace wakefin;

namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;

// The oracle: the sine in 113-bit arithmetic (GCC's software quad library,
// the same on every platform), rounded once to a double.
double QuadSine(double x) {
    return static_cast<double>(sinq(static_cast<__float128>(x)));
}

TEST(RoundedSine, EqualsTheQuadSineRoundedForEveryWholeDegree) {
    // The arguments the direction table takes: d and 90 - d degrees.
    for (int degrees = -270; degrees < 360; ++degrees) {
        const double x = degrees * kDegreesToRadians;
        EXPECT_EQ(RoundedSine(x), QuadSine(x)) << degrees << " degrees: " << std::hexfloat << x;
    }
    EXPECT_EQ(RoundedSine(kQuarterTurn), 1.0);
}

// The double nearest pi / 6 lies so close to it that its sine rounds to
// 0.5 itself: the series' low word decides which way, and a sum taken with
// the wrong sign of it lands a bit off.
TEST(RoundedSine, OfTheDoubleNearestASixthOfPiIsOneHalf) {
    const double sixthOfPi = 0x1.0c152382d7366p-1;
    EXPECT_EQ(QuadSine(sixthOfPi), 0.5);
    EXPECT_EQ(RoundedSine(sixthOfPi), 0.5);
}

TEST(RoundedSine, EqualsTheQuadSineRoundedAcrossTwoTurns) {
    // Near the multiples of pi / 2 the reduction cancels most of x, and near
    // pi the result is small: both are where a short reduction goes wrong.
    std::uint64_t state = 42;
    auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) * 0x1p-53;
    };
    for (int i = 0; i < 20000; ++i) {
        const double x = (next() * 2.0 - 1.0) * 4.0 * kPi;
        ASSERT_EQ(RoundedSine(x), QuadSine(x)) << std::hexfloat << x;
    }
    // Near 180 pi the reduction's low parts decide the last bit.
    EXPECT_EQ(RoundedSine(0x1.1abdbccb9fb78p+9), QuadSine(0x1.1abdbccb9fb78p+9));
    for (int quarter = -8; quarter <= 8; ++quarter) {
        const double x = quarter * (kPi / 2);
        for (double nearby : {std::nextafter(x, -10.0), x, std::nextafter(x, 10.0)}) {
            EXPECT_EQ(RoundedSine(nearby), QuadSine(nearby)) << std::hexfloat << nearby;
        }
    }
}

TEST(RoundedSine, NotANumberOutsideItsRange) {
    EXPECT_EQ(RoundedSine(1024.0), QuadSine(1024.0));
    EXPECT_EQ(RoundedSine(-1024.0), QuadSine(-1024.0));
    EXPECT_TRUE(std::isnan(RoundedSine(1025.0)));
    EXPECT_TRUE(std::isnan(RoundedSine(-1e300)));
    EXPECT_TRUE(std::isnan(RoundedSine(INFINITY)));
    EXPECT_TRUE(std::isnan(RoundedSine(-INFINITY)));
    EXPECT_TRUE(std::isnan(RoundedSine(NAN)));
}

} // namespace

// The product's rounding error, which the solver takes off a rounded w^2:
// hi is the rounded product and hi + lo the exact one, checked in quad
// precision. Factors with all 53 bits set need the split's 2^27 + 1 exactly.
TEST(TwoProduct, GivesTheRoundedProductAndItsExactError) {
    const double cases[][2] = {
        {1.0 + 0x1p-30, 1.0 + 0x1p-30},
        {0x1.fffffffffffffp0, 0x1.fffffffffffffp0},
        {463.00000000000006, 463.00000000000006},
        {0x1.3ccdf92fbf6b2p+10, -0x1.5555555555555p-3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << c[0] << " * " << c[1]);
        const auto product = wakefin::sine_detail::TwoProduct(c[0], c[1]);
        const __float128 exact = static_cast<__float128>(c[0]) * c[1];
        EXPECT_EQ(product.hi, c[0] * c[1]);
        EXPECT_EQ(product.lo, static_cast<double>(exact - product.hi));
        EXPECT_NE(product.lo, 0.0);
    }
}

// The sum of two pairs, which the solver's discriminant takes too: exact
// where the high words cancel and the low words' own sum is rounded, as
// quad precision shows (a sum that takes that rounding off instead of
// adding it back is 2e-25 off here).
TEST(DoubleDoubleAdd, KeepsTheLowWordsRoundingError) {
    using wakefin::sine_detail::DoubleDouble;
    const DoubleDouble a{0x1.292ba381aa622p+24, -0x1.70111f7010c8cp-30};
    const DoubleDouble b{-0x1.292ba382c7121p+24, -0x1.cd2a21ef4a7f2p-32};
    const DoubleDouble sum = wakefin::sine_detail::Add(a, b);
    const __float128 exact =
        (static_cast<__float128>(a.hi) + a.lo) + (static_cast<__float128>(b.hi) + b.lo);
    EXPECT_EQ(static_cast<__float128>(sum.hi) + sum.lo, exact);
    EXPECT_EQ(sum.hi, static_cast<double>(exact));
}
