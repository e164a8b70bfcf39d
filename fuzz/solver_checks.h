#pragma once

// What every solution must satisfy, whatever the inputs.

#include "fuzz/fuzz_input.h"
#include "solver/form_ranges.h"
#include "solver/intercept.h"
#include "tests/support/intercept_oracle.h"

#include <cmath>

namespace solver_checks {

using namespace wakefin;

// "m:ss": digits, a colon, two digits of seconds below 60.
inline bool IsMinutesAndSeconds(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || text.size() != colon + 3) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != colon && (text[i] < '0' || text[i] > '9')) {
            return false;
        }
    }
    return text[colon + 1] <= '5';
}

// Any seven values half the time; the other half folded into the ranges the
// form keeps, where every answer is held to the exact meeting.
inline SolverInputs TakeInputs(FuzzInput& in) {
    const bool formValid = in.Byte() & 1;
    auto value = [&](ValueRange range) {
        const std::int32_t raw = in.Int32();
        if (!formValid) {
            return raw;
        }
        const std::int64_t span = std::int64_t{range.high} - range.low + 1;
        return static_cast<std::int32_t>(range.low + ((raw % span) + span) % span);
    };
    SolverInputs inputs;
    for (const FormField& field : kFormFields) {
        inputs.*field.input = value(field.range);
    }
    inputs.unit = (in.Byte() & 1) ? RangeUnit::Yards : RangeUnit::Meters;
    return inputs;
}

// Whether the form would take every one of these values.
inline bool WithinForm(const SolverInputs& inputs) {
    for (const FormField& field : kFormFields) {
        if (!field.range.Holds(inputs.*field.input)) {
            return false;
        }
    }
    return true;
}

inline void CheckSolution(const Solution& s) {
    if (!s.valid) {
        FUZZ_CHECK(s.timeText == "N/A");
        FUZZ_CHECK(s.interceptAngle == 0);
        return;
    }
    FUZZ_CHECK(s.interceptAngle >= 0 && s.interceptAngle <= 359);
    FUZZ_CHECK(IsMinutesAndSeconds(s.timeText));
    FUZZ_CHECK(std::isfinite(s.interceptPoint.x) && std::isfinite(s.interceptPoint.y));
    FUZZ_CHECK(std::isfinite(s.targetAtIntercept.x) && std::isfinite(s.targetAtIntercept.y));
    FUZZ_CHECK(std::fabs(s.interceptPoint.x) <= kInterceptLimitMeters);
    FUZZ_CHECK(std::fabs(s.interceptPoint.y) <= kInterceptLimitMeters);
}

// Everything CheckSolution asks, and for the form's values the exact meeting.
inline void CheckAgainstTheExactMeeting(const SolverInputs& inputs, const Solution& s) {
    CheckSolution(s);
    if (WithinForm(inputs)) {
        FUZZ_CHECK(intercept_oracle::Disagreement(inputs, s).empty());
    }
}

} // namespace solver_checks
