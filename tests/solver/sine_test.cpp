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
