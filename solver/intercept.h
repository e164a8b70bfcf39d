#pragma once

// The intercept solver's inputs and solution.

#include "solver/grid.h"

#include <cstdint>
#include <string>

namespace wakefin {

enum class RangeUnit : std::int32_t { Meters = 0, Yards = 1 };

// The seven typed values as the form holds them. The solver also takes values
// outside the form's ranges and runs them through the same formulas.
struct SolverInputs {
    std::int32_t bearing = 0;      // degrees
    std::int32_t distance = 0;     // in `unit`
    std::int32_t heading = 0;      // degrees
    std::int32_t targetSpeed = 0;  // knots
    std::int32_t weaponSpeed = 0;  // knots
    std::int32_t leadDistance = 0; // in `unit`, negative puts the aim point behind
    std::int32_t enablePercent = 0;
    RangeUnit unit = RangeUnit::Meters;
};

struct Solution {
    bool valid = false;
    std::int32_t interceptAngle = 0; // whole degrees 0..359
    std::string timeText = "N/A";    // "m:ss"
    std::int32_t runToEnable = 0;    // in the input's unit; only when valid
    bool noLead = true;
    double timeToGo = 0.0; // minutes; only when valid
    GridVector targetNow;
    GridVector interceptPoint;    // only when valid
    GridVector targetAtIntercept; // only when valid
};

// Beyond this many meters on either axis an intercept is refused: in the
// plot's hundredths of a meter a coordinate still fits 32 bits.
inline constexpr double kInterceptLimitMeters = 18000000.0;

// How closely the weapon's run must match the distance to the meeting point
// for a root to count: a billionth of the distance plus a micrometre.
inline constexpr double kReachTolerance = 1e-9;
inline constexpr double kReachToleranceMeters = 1e-6;

struct TimeToGo {
    double minutes = -1.0; // -1: no intercept, and the rest means nothing
    GridVector point;
    double distance = 0.0; // VectorLength of `point`: the weapon's straight run
};

// Whether a root is a meeting: the weapon, running w a minute, covers the
// distance to the point where the aim point then is, to within the reach
// tolerance.
bool WeaponReaches(const TimeToGo& meeting, double weaponSpeed);

// The earliest meeting, worked out two ways. `textbook` is the quadratic
// formula as written, whose bits every ordinary solution keeps. Where its
// -b +- s cancels (nearly equal speeds), `digitsKept` is the same meeting from
// the form without the cancellation; elsewhere the two are one.
struct EarliestMeeting {
    TimeToGo textbook;
    TimeToGo digitsKept;
};

// Earliest t >= 0 at which the weapon, leaving the origin at speed w, meets
// the aim point that starts at P and moves with velocity V. P is the own
// position or at least 2^-500 m from it (whole meters are): nearer, P.P
// falls below the doubles' range, and what the two forms make of the
// meeting, at once to within a micrometre, is not specified.
EarliestMeeting SolveTimeToGo(GridVector aimPoint, GridVector targetVelocity, double weaponSpeed);

Solution SolveIntercept(const SolverInputs& inputs);

} // namespace wakefin
