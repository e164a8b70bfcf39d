// Grid geometry: polar positions on the grid, compass bearings, lengths, and the units'
// conversions.

#include "solver/grid.h"

#include "solver/arctangent.h"
#include "solver/saturate.h"
#include "solver/sine.h"

#include <cmath>

namespace wakefin {

namespace {

// pi / 2 to the nearest double: what atan gives for an infinite ratio.
constexpr double kRightAngle = 0x1.921fb54442d18p+0;

// Floored modulo 360 that covers every 32-bit value: the quotient of a
// negative bearing is taken unsigned, so -2147483648 needs no special case.
std::int32_t NormaliseBearing(std::int32_t bearing) {
    if (bearing > 359) {
        return bearing % 360;
    }
    if (bearing < 0) {
        const std::uint32_t turns = (359u - static_cast<std::uint32_t>(bearing)) / 360u;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bearing) + 360u * turns);
    }
    return bearing;
}

// Bearings are whole degrees, so every direction's sines are among 360 pairs:
// worked out when the program is compiled, with the same expressions they
// would have at run time, they keep their bits and no solution waits on a
// sine.
struct DirectionSines {
    double east[360];
    double north[360];
};

constexpr DirectionSines kWholeDegreeSines = [] {
    DirectionSines sines{};
    const double q = RoundedSine(kQuarterTurn);
    for (std::int32_t degrees = 0; degrees < 360; ++degrees) {
        sines.east[degrees] = RoundedSine(degrees * kDegreesToRadians) / q;
        sines.north[degrees] = RoundedSine((90 - degrees) * kDegreesToRadians) / q;
    }
    return sines;
}();

} // namespace

CompassDirection DirectionOf(std::int32_t bearing) {
    CompassDirection direction;
    direction.degrees = NormaliseBearing(bearing);
    // Due south and due west are placed exactly, without the sines.
    if (direction.degrees != 180 && direction.degrees != 270) {
        direction.east = kWholeDegreeSines.east[direction.degrees];
        direction.north = kWholeDegreeSines.north[direction.degrees];
    }
    return direction;
}

GridPoint PolarToGrid(std::int32_t bearing, std::int32_t range) {
    return PolarToGrid(DirectionOf(bearing), range);
}

double VectorLength(double x, double y) {
    return std::sqrt(x * x + y * y);
}

double CompassBearing(double x, double y) {
    return CompassBearing(x, y, VectorLength(x, y));
}

namespace {

// The tangent of half the angle between the north-south leg b and the
// hypotenuse h, from the half-angle formula on the triangle's inscribed
// circle.
double HalfAngleTangent(double a, double b, double h) {
    const double s = ((h + b) + a) * 0.5;
    const double r = std::sqrt((((s - h) * (s - b)) * (s - a)) / s);
    return r / (s - a);
}

// The bearing of a vector off the axes from that angle, in degrees.
double BearingInQuadrant(double angle, double x, double y) {
    if (x > 0.0 && y > 0.0) {
        return angle;
    }
    if (x > 0.0 && y < 0.0) {
        return (90.0 - angle) + 90.0;
    }
    if (x < 0.0 && y < 0.0) {
        return angle + 180.0;
    }
    if (x < 0.0 && y > 0.0) {
        const double bearing = (90.0 - angle) + 270.0;
        return bearing >= 360.0 ? bearing - 360.0 : bearing;
    }
    return 0.0; // only NaN gets here
}

std::int32_t WholeDegrees(double bearing) {
    const std::int32_t degrees = TruncateToInt32(bearing + 0.5);
    return degrees == 360 ? 0 : degrees;
}

} // namespace

double CompassBearing(double x, double y, double length) {
    if (x == 0.0 && y == 0.0) {
        return 0.0;
    }
    if (x == 0.0 && y > 0.0) {
        return 0.0;
    }
    if (x > 0.0 && y == 0.0) {
        return 90.0;
    }
    if (x == 0.0 && y < 0.0) {
        return 180.0;
    }
    if (x < 0.0 && y == 0.0) {
        return 270.0;
    }

    const double a = std::fabs(x);
    const double b = std::fabs(y);
    double angle = 2.0 * RoundedArctangent(HalfAngleTangent(a, b, length)) * kRadiansToDegrees;
    if (std::isnan(angle)) {
        // A hair off an axis the short leg vanishes in the rounding of h and
        // the formula gives 0 / 0.
        // The angle of the legs from atan alone, the short one over the long.
        angle = (a <= b ? RoundedArctangent(a / b) : kRightAngle - RoundedArctangent(b / a)) *
                kRadiansToDegrees;
    }
    return BearingInQuadrant(angle, x, y);
}

// Each step from the arctangent to the cut whole degrees, a rounded product,
// sum or difference with a constant, and the cut, keeps or reverses the
// order of its argument; so every arctangent between the bounds is cut to
// the whole degrees between those of the ends, and where both ends are cut
// alike, so is the rounded arctangent. (Only where the bearing past
// north-west wraps to 0 from exactly 360 is the order broken, and there the
// ends are cut to 0 and 360: unlike, left to the rounded arctangent.) The
// ends' angles lie below 2 * 0.81 radians, 93 degrees: their bearings, from
// 0 to 360, need no saturation to be cut.
std::int32_t grid_detail::WholeDegreesFromBounds(double x, double y, double length) {
    const double a = std::fabs(x);
    const double b = std::fabs(y);
    if (a > 0.0 && b > 0.0) { // off the axes
        const double tangent = HalfAngleTangent(a, b, length);
        if (tangent >= 0.0 && tangent < kBoundedBelow) {
            const ArctangentBounds bounds = BoundRoundedArctangent(tangent);
            const auto low = static_cast<std::int32_t>(
                BearingInQuadrant(2.0 * bounds.lo * kRadiansToDegrees, x, y) + 0.5);
            const auto high = static_cast<std::int32_t>(
                BearingInQuadrant(2.0 * bounds.hi * kRadiansToDegrees, x, y) + 0.5);
            if (low == high) {
                return low == 360 ? 0 : low;
            }
        }
    }
    return -1;
}

std::int32_t WholeDegreeBearing(double x, double y, double length) {
    const std::int32_t decided = grid_detail::WholeDegreesFromBounds(x, y, length);
    return decided >= 0 ? decided : WholeDegrees(CompassBearing(x, y, length));
}

std::int32_t YardsToMetres(std::int32_t yards) {
    return TruncateToInt32(yards * kYardsToMeters + 0.5);
}

double KnotsToMetresPerMinute(std::int32_t knots) {
    return (knots * kKilometersPerNauticalMile) * kMetersPerMinutePerKmh;
}

} // namespace wakefin
