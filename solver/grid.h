#pragma once

// Grid geometry and units.

#include "solver/saturate.h"

#include <cstdint>

namespace wakefin {

// The local grid: x grows to the east, y to the north, the own position is the
// origin. Positions are meters, velocities meters per minute; compass
// directions are degrees clockwise from north.

struct GridPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct GridVector {
    double x = 0.0;
    double y = 0.0;

    GridVector() = default;
    constexpr GridVector(double east, double north) : x(east), y(north) {}
    // A whole-unit point widens exactly.
    constexpr GridVector(GridPoint p) : x(p.x), y(p.y) {}
};

// The factors are the stored values, not the exact ones: they decide on which
// side values near one half fall, so they must be used as they are.
inline constexpr double kDegreesToRadians = 0.017453292520882225;
inline constexpr double kQuarterTurn = 1.5707963268794;
inline constexpr double kRadiansToDegrees = 57.29577951;
inline constexpr double kYardsToMeters = 0.9144;
inline constexpr double kMetersToYards = 1.0936;
inline constexpr double kKilometersPerNauticalMile = 1.852;
inline constexpr double kMetersPerMinutePerKmh = 16.666666666666668;

// The point at `range` from the origin in the compass direction `bearing`,
// each component rounded half away from zero. Any 32-bit bearing is folded
// into 0..359; a negative range points the opposite way.
GridPoint PolarToGrid(std::int32_t bearing, std::int32_t range);

// A compass direction's two sines, worked out once for callers that place
// several points in it; the points come out to the same bits.
struct CompassDirection {
    std::int32_t degrees = 0; // folded into 0..359
    double east = 0.0;
    double north = 0.0;
};
CompassDirection DirectionOf(std::int32_t bearing);

namespace grid_detail {

inline std::int32_t RoundHalfAwayFromZero(double value) {
    return TruncateToInt32(value < 0.0 ? value - 0.5 : value + 0.5);
}

// -range in 64 bits, so that -(-2147483648) saturates instead of overflowing.
inline std::int32_t Negate(std::int32_t value) {
    return ClampToInt32(-static_cast<std::int64_t>(value));
}

} // namespace grid_detail

// Inline: a solve places two points, and the call would cost as much as
// the placing.
inline GridPoint PolarToGrid(const CompassDirection& direction, std::int32_t range) {
    using grid_detail::Negate;
    using grid_detail::RoundHalfAwayFromZero;
    if (direction.degrees == 180) {
        return {0, Negate(range)};
    }
    if (direction.degrees == 270) {
        return {Negate(range), 0};
    }
    return {RoundHalfAwayFromZero(range * direction.east),
            RoundHalfAwayFromZero(range * direction.north)};
}

double VectorLength(double x, double y);

// Compass bearing of the vector (x, y), at least 0 and below 360; 0 for the
// null vector.
double CompassBearing(double x, double y);
// The same, for a caller that already has VectorLength(x, y).
double CompassBearing(double x, double y, double length);

// The same rounded half up to whole degrees, 0..359 (360 is 0), as the
// solution shows it: mostly without the rounded arctangent, whose last bits
// rarely reach a whole degree.
std::int32_t WholeDegreeBearing(double x, double y, double length);

namespace grid_detail {
// Those whole degrees where bounds on the rounded arctangent decide them:
// off the axes, unless the bearing lies within about 10^-10 degrees of a
// half degree (or where the north-south leg is a hair, and the half-angle
// formula gives 0 / 0). -1 elsewhere.
std::int32_t WholeDegreesFromBounds(double x, double y, double length);
} // namespace grid_detail

// Adds one half and truncates, so negative ranges round toward +infinity.
std::int32_t YardsToMetres(std::int32_t yards);

// Unrounded: the callers decide whether to truncate.
double KnotsToMetresPerMinute(std::int32_t knots);

} // namespace wakefin
