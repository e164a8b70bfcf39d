#pragma once

// The ranges the form takes each typed value in. The dialog refuses a value
// outside them; within them every answer is held to the exact meeting by the
// tests and the fuzzers, which draw their forms from here too.

#include "solver/intercept.h"

#include <cstdint>

namespace wakefin {

struct ValueRange {
    std::int32_t low;
    std::int32_t high;
    constexpr bool Holds(std::int32_t value) const { return low <= value && value <= high; }
};

struct FormRanges {
    ValueRange bearing;       // degrees
    ValueRange distance;      // in the form's unit
    ValueRange heading;       // degrees
    ValueRange targetSpeed;   // knots
    ValueRange weaponSpeed;   // knots
    ValueRange leadDistance;  // in the form's unit
    ValueRange enablePercent; // of the run
};

inline constexpr FormRanges kFormRanges{
    .bearing = {0, 359},
    .distance = {100, 99999},
    .heading = {0, 359},
    .targetSpeed = {0, 999},
    .weaponSpeed = {0, 999},
    .leadDistance = {-99999, 99999},
    .enablePercent = {0, 100},
};

// Whether the form would take every one of these values.
constexpr bool WithinForm(const SolverInputs& in) {
    const FormRanges& r = kFormRanges;
    return r.bearing.Holds(in.bearing) && r.distance.Holds(in.distance) &&
           r.heading.Holds(in.heading) && r.targetSpeed.Holds(in.targetSpeed) &&
           r.weaponSpeed.Holds(in.weaponSpeed) && r.leadDistance.Holds(in.leadDistance) &&
           r.enablePercent.Holds(in.enablePercent);
}

} // namespace wakefin
