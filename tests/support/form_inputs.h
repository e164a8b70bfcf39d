#pragma once

// A form's values in one line, in the order the window shows them: a table
// row then reads as the form a user filled in.

#include "solver/form_ranges.h"
#include "solver/intercept.h"

namespace form_inputs {

using wakefin::RangeUnit;
using wakefin::SolverInputs;

inline constexpr RangeUnit M = RangeUnit::Meters;
inline constexpr RangeUnit Y = RangeUnit::Yards;

constexpr SolverInputs Form(int bearing, int distance, int heading, int targetSpeed,
                            int weaponSpeed, int leadDistance, int enablePercent, RangeUnit unit) {
    const int values[] = {bearing,     distance,     heading,      targetSpeed,
                          weaponSpeed, leadDistance, enablePercent};
    static_assert(std::size(values) == wakefin::kFormFieldCount, "one value for each field");
    SolverInputs inputs;
    for (std::size_t i = 0; i < wakefin::kFormFieldCount; ++i) {
        inputs.*wakefin::kFormFields[i].input = values[i];
    }
    inputs.unit = unit;
    return inputs;
}

} // namespace form_inputs
