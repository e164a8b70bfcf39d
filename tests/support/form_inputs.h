#pragma once

// A form's values in one line, in the order the window shows them: a table
// row then reads as the form a user filled in.

#include "solver/intercept.h"

namespace form_inputs {

using wakefin::RangeUnit;
using wakefin::SolverInputs;

inline constexpr RangeUnit M = RangeUnit::Meters;
inline constexpr RangeUnit Y = RangeUnit::Yards;

constexpr SolverInputs Form(int bearing, int distance, int heading, int targetSpeed,
                            int weaponSpeed, int leadDistance, int enablePercent, RangeUnit unit) {
    return {bearing,     distance,     heading,       targetSpeed,
            weaponSpeed, leadDistance, enablePercent, unit};
}

} // namespace form_inputs
