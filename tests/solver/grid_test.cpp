#include "solver/grid.h"
#include "solver/saturate.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ios>
#include <vector>

using namespace wakefin;

namespace {

struct PolarCase {
    const char* name;
    int bearing;
    int range;
    int x;
    int y;
};

// Rows with range 1001 sit within a hair of one half: the stored
// degree-to-radian factor decides which way they fall.
const PolarCase kPolarCases[] = {
    {"north", 0, 1000, 0, 1000},
    {"north_east", 45, 1000, 707, 707},
    {"east", 90, 1000, 1000, 0},
    {"south_east", 135, 1000, 707, -707},
    {"south", 180, 1000, 0, -1000},
    {"west", 270, 1000, -1000, 0},
    {"almost_north", 359, 1000, -17, 1000},
    {"full_turn", 360, 1000, 0, 1000},
    {"minus_one", -1, 1000, -17, 1000},
    {"minus_quarter", -90, 1000, -1000, 0},
    {"two_turns_and_five", 725, 1000, 87, 996},
    {"half_at_30", 30, 1001, 501, 867},
    {"half_at_150", 150, 1001, 500, -867},
    {"half_at_210", 210, 1001, -501, -867},
    {"negative_range_east", 90, -100, -100, 0},
    {"negative_range_north", 0, -100, 0, -100},
    {"negative_range_south", 180, -100, 0, 100},
};

TEST(PolarToGrid, MatchesTheTable) {
    for (const PolarCase& c : kPolarCases) {
        SCOPED_TRACE(c.name);
        const GridPoint p = PolarToGrid(c.bearing, c.range);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

TEST(PolarToGrid, FoldsEveryBearingWithFlooredModulo) {
    // Each bearing must give exactly the point of its folded value.
    const struct {
        int bearing;
        int folded;
    } cases[] = {{-360, 0},      {-361, 359},        {-1, 359},   {725, 5},  {INT_MIN, 232},
                 {INT_MAX, 127}, {INT_MIN + 1, 233}, {-180, 180}, {-90, 270}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bearing);
        const GridPoint raw = PolarToGrid(c.bearing, 5000);
        const GridPoint folded = PolarToGrid(c.folded, 5000);
        EXPECT_EQ(raw.x, folded.x);
        EXPECT_EQ(raw.y, folded.y);
    }
}

TEST(PolarToGrid, ExtremeRangesSaturateInsteadOfOverflowing) {
    // -(-2147483648) has no 32-bit value: the axis cases clamp it.
    EXPECT_EQ(PolarToGrid(180, INT_MIN).y, INT_MAX);
    EXPECT_EQ(PolarToGrid(270, INT_MIN).x, INT_MAX);
    EXPECT_EQ(PolarToGrid(0, INT_MIN).y, INT_MIN);
    EXPECT_EQ(PolarToGrid(90, INT_MAX).x, INT_MAX);
    EXPECT_EQ(PolarToGrid(90, INT_MIN).x, INT_MIN);
    const GridPoint diagonal = PolarToGrid(225, INT_MIN);
    EXPECT_GT(diagonal.x, 1500000000);
    EXPECT_GT(diagonal.y, 1500000000);
}

struct BearingCase {
    const char* name;
    double x;
    double y;
    double printed; // the ten decimals a reader checks by hand
    double bits;    // what the geometry gives, to the bit, with this libm
};

// Every quadrant's assembly is pinned to the bit: (90 - A) + 90 and 180 - A,
// or (90 - A) + 270 and 360 - A, round differently for some vectors (1, -4),
// (1, -11) and (-1, 6) among them.
const BearingCase kBearingCases[] = {
    {"null", 0, 0, 0, 0},
    {"north", 0, 5, 0, 0},
    {"east", 5, 0, 90, 90},
    {"south", 0, -5, 180, 180},
    {"west", -5, 0, 270, 270},
    {"north_east", 1, 1, 44.9999999976, 0x1.67ffffffacd1ep+5},
    {"north_west", -1, 1, 315.0000000024, 0x1.3b0000000a65cp+8},
    {"three_four_five", 3, 4, 36.8698976439, 0x1.26f58ce559fcfp+5},
    {"hair_west_of_north", -1, 1000, 359.9427042396, 0x1.67f15510a6d56p+8},
    {"south_east", 1, -1, 135.0000000024, 0x1.0e00000014cb8p+7},
    {"south_west", -1, -1, 224.9999999976, 0x1.c1ffffffeb348p+7},
    {"south_east_rounds_up", 1, -4, 165.9637565328, 0x1.4bed717f0b9c4p+7},
    {"south_east_rounds_down", 1, -11, 174.8055710925, 0x1.5d9c73d0722a2p+7},
    {"north_west_rounds_up", -1, 6, 350.5376777925, 0x1.5e89a54076808p+8},
    // North-west with the northing below one: the quadrant is told by its
    // sign, not by a northing of at least one.
    {"north_west_short_northing", -1, 0.5, 296.5650511805, 0x1.2890a731b4c5fp+8},
    {"north_west_diagonal_short", -0.5, 0.5, 315.0000000024, 0x1.3b0000000a65cp+8},
    {"nan_reads_north", NAN, 1, 0, 0},
    // The axes are told by exact comparisons with zero, not by a unit away.
    {"east_at_one", 1, 0, 90, 90},
    {"west_at_one", -1, 0, 270, 270},
    {"west_at_a_half", -0.5, 0, 270, 270},
    {"south_at_one", 0, -1, 180, 180},
    {"south_at_a_half", 0, -0.5, 180, 180},
    // A hair west of north: 90 less the hair is 90, and 360 folds to 0.
    {"hair_west_of_north_folds_to_0", -1e-300, 1e12, 0, 0},
    // Legs so short that the hypotenuse underflows: the formula gives 0 / 0
    // and the angle comes from the legs' arctangent alone.
    {"subnormal_diagonal", 1e-320, 1e-320, 44.9999999976, 0x1.67ffffffacd2p+5},
    // A hair south of east the hypotenuse rounds to the long leg; the angle
    // comes from the short leg over the long one, as 90 degrees less it.
    {"hair_south_of_east", 0x1.7e68cb70e04dap+3, -0x1.2243aaa89bff9p-49, 90.0000000048,
     0x1.68000000532e1p+6},
};

// Due south and due west are placed without the sines: their direction
// carries none (the table's would be a hair off 0 on one axis).
TEST(DirectionOf, SouthAndWestCarryNoSines) {
    for (int degrees : {180, 270, -90, 540}) {
        SCOPED_TRACE(degrees);
        const CompassDirection d = DirectionOf(degrees);
        EXPECT_EQ(d.east, 0.0);
        EXPECT_EQ(d.north, 0.0);
    }
    EXPECT_EQ(DirectionOf(90).east, 1.0);
    EXPECT_EQ(DirectionOf(0).north, 1.0);
}

TEST(CompassBearing, MatchesTheTableToTheBit) {
    for (const BearingCase& c : kBearingCases) {
        SCOPED_TRACE(c.name);
        const double bearing = CompassBearing(c.x, c.y);
        EXPECT_NEAR(bearing, c.printed, 5e-11);
        EXPECT_EQ(bearing, c.bits) << std::hexfloat << bearing << " expected " << c.bits;
    }
}

TEST(CompassBearing, UsesTheStoredFactorNotTheExactOne) {
    // With 180/pi the diagonal would come out at 45 or above.
    EXPECT_LT(CompassBearing(1, 1), 45.0);
    EXPECT_GT(CompassBearing(-1, 1), 315.0);
}

TEST(CompassBearing, AHairOffAnAxisIsStillThatAxis) {
    // The short leg vanishes in the rounding of the hypotenuse: the half-angle
    // formula alone gives 0 / 0 there.
    EXPECT_NEAR(CompassBearing(13427, 1.78e-15), 90.0, 1e-6);
    for (double scale : {1.0, 1e3, 1e7}) {
        for (double hair : {1e-30, 1e-17, 1e-13}) {
            SCOPED_TRACE(scale * 1000 + hair);
            const double along = scale * 1.2345;
            const double off = along * hair;
            const struct {
                double x, y, axis;
            } vectors[] = {{along, off, 90},    {along, -off, 90},  {off, along, 0},
                           {-off, -along, 180}, {-along, off, 270}, {-along, -off, 270},
                           {off, -along, 180}};
            for (const auto& v : vectors) {
                const double bearing = CompassBearing(v.x, v.y);
                ASSERT_FALSE(std::isnan(bearing));
                const double fromAxis = std::fabs(std::remainder(bearing - v.axis, 360.0));
                EXPECT_LT(fromAxis, 1e-6) << v.x << ", " << v.y << " gives " << bearing;
            }
        }
    }
}

TEST(CompassBearing, NeverReaches360) {
    for (double x : {-1e-300, -1e-9, -1.0}) {
        const double b = CompassBearing(x, 1e12);
        EXPECT_GE(b, 0.0);
        EXPECT_LT(b, 360.0);
    }
}

// The whole degrees against the rounded bearing they come from, over grid
// points of every size, vectors off whole meters, vectors a hair off the
// axes and vectors pointing a hair from a half degree, where the bounds on
// the arctangent straddle and the rounded arctangent decides.
TEST(WholeDegreeBearing, IsTheRoundedBearingRoundedToWholeDegrees) {
    std::uint64_t state = 20270103;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 11;
    };
    auto unit = [&] { return static_cast<double>(next()) * 0x1p-53 * 2.0 - 1.0; };
    std::vector<std::array<double, 2>> vectors;
    for (int i = 0; i < 300000; ++i) {
        const double scale = std::ldexp(1.0, static_cast<int>(next() % 48) - 8);
        const double x = unit() * scale;
        const double y = unit() * scale;
        vectors.push_back({std::round(x), std::round(y)});
        vectors.push_back({x, y});
    }
    for (const double hair : {1e-30, 1e-15, 1e-9}) {
        for (const double along : {1.0, 1234.5, 1e7}) {
            for (const auto& v :
                 {std::array{along, along * hair}, std::array{along * hair, along}}) {
                for (const double sx : {1.0, -1.0}) {
                    for (const double sy : {1.0, -1.0}) {
                        vectors.push_back({v[0] * sx, v[1] * sy});
                    }
                }
            }
        }
    }
    // The bearing takes the stored factor for degrees a radian: angles that
    // it gives as a half degree, mirrored into each quadrant.
    for (int degrees = 0; degrees < 90; ++degrees) {
        const long double angle = (degrees + 0.5L) / static_cast<long double>(kRadiansToDegrees);
        for (const double range : {1.0, 977.0, 123456.0, 17999999.0}) {
            const auto x = static_cast<double>(range * std::sin(angle));
            const auto y = static_cast<double>(range * std::cos(angle));
            vectors.insert(vectors.end(), {{x, y}, {x, -y}, {-x, -y}, {-x, y}});
        }
    }
    vectors.push_back({0.0, 0.0});
    vectors.push_back({0.0, -5.0});
    vectors.push_back({-5.0, 0.0});
    vectors.push_back({-1e-300, 1e12}); // 360 from the wrap, shown as 0
    int nearAHalf = 0;
    for (const auto& [x, y] : vectors) {
        const double length = VectorLength(x, y);
        const double bearing = CompassBearing(x, y, length);
        std::int32_t expected = TruncateToInt32(bearing + 0.5);
        expected = expected == 360 ? 0 : expected;
        SCOPED_TRACE(testing::Message() << std::hexfloat << x << ", " << y << " at " << bearing);
        ASSERT_EQ(WholeDegreeBearing(x, y, length), expected);
        // Off the axes and away from a half degree the bounds decide alone,
        // but where the north-south leg is a hair (then the half-angle
        // formula gives 0 / 0).
        const double fromAHalf = bearing + 0.5 - std::round(bearing + 0.5);
        if (x != 0.0 && std::fabs(y) > std::fabs(x) * 1e-7 && std::fabs(fromAHalf) > 1e-8) {
            ASSERT_EQ(grid_detail::WholeDegreesFromBounds(x, y, length), expected);
        }
        nearAHalf += std::fabs(fromAHalf) < 1e-9;
    }
    // The comparison reached where the rounded arctangent decides.
    EXPECT_GT(nearAHalf, 1000);
}

TEST(UnitConversions, YardsRoundByAddingOneHalf) {
    const int cases[][2] = {{1000, 914}, {100, 91}, {1, 1}, {-1, 0}, {-100, -90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(YardsToMetres(c[0]), c[1]);
    }
    EXPECT_EQ(YardsToMetres(INT_MAX), 1963659047);
    EXPECT_EQ(YardsToMetres(INT_MIN), -1963659047);
}

TEST(UnitConversions, KnotsKeepBothProductsInOrder) {
    EXPECT_EQ(KnotsToMetresPerMinute(15), 463.00000000000006);
    EXPECT_EQ(KnotsToMetresPerMinute(30), 926.0000000000001);
    EXPECT_EQ(KnotsToMetresPerMinute(315), 9723.0);
    EXPECT_EQ(KnotsToMetresPerMinute(0), 0.0);
}

TEST(UnitConversions, QuarterTurnSineIsExactlyOne) {
    EXPECT_EQ(std::sin(kQuarterTurn), 1.0);
}

TEST(VectorLength, IsTheEuclideanLength) {
    EXPECT_EQ(VectorLength(3, 4), 5.0);
    EXPECT_EQ(VectorLength(-3, -4), 5.0);
    EXPECT_EQ(VectorLength(0, 0), 0.0);
}

// The conversions that saturate, at their exact edges: NaN reads 0, a
// value at or beyond a bound reads that bound.
TEST(Saturate, ConvertsAtTheExactEdges) {
    // Read through a volatile, so the compiler cannot fold a conversion out of
    // range into a saturated constant of its own.
    volatile double twoToThe63 = 0x1p63;
    EXPECT_EQ(TruncateToInt64(twoToThe63), INT64_MAX);
    EXPECT_EQ(TruncateToInt64(-twoToThe63), INT64_MIN);
    EXPECT_EQ(TruncateToInt32(NAN), 0);
    EXPECT_EQ(TruncateToInt64(NAN), 0);
    EXPECT_EQ(TruncateToInt32(2147483647.0), INT_MAX);
    EXPECT_EQ(TruncateToInt32(2147483647.5), INT_MAX);
    EXPECT_EQ(TruncateToInt32(-2147483648.0), INT_MIN);
    EXPECT_EQ(TruncateToInt32(-2147483648.9), INT_MIN);
    EXPECT_EQ(TruncateToInt64(0x1p63), INT64_MAX);
    EXPECT_EQ(TruncateToInt64(-0x1p63), INT64_MIN);
    EXPECT_EQ(TruncateToInt64(0x1.fffffffffffffp62), std::int64_t{0x7FFFFFFFFFFFFC00});
    EXPECT_EQ(ClampToInt32(std::int64_t{INT_MAX} + 1), INT_MAX);
    EXPECT_EQ(ClampToInt32(std::int64_t{INT_MIN} - 1), INT_MIN);
    EXPECT_EQ(ClampToInt32(INT_MIN), INT_MIN);
    EXPECT_EQ(ClampToInt32(INT_MAX), INT_MAX);
}

} // namespace
