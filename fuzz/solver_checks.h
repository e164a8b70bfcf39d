#pragma once

// What every solution must satisfy, whatever the inputs.

#include "fuzz/fuzz_input.h"
#include "solver/intercept.h"

#include <cmath>

namespace solver_checks {

using namespace wakefin;

// The weapon, at w per minute, covers the distance to the intercept point.
inline bool WeaponReaches(const TimeToGo& meeting, double w) {
    const double d = VectorLength(meeting.point.x, meeting.point.y);
    return std::fabs(w * meeting.minutes - d) <= 1e-6 * d + 0.01;
}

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

inline SolverInputs TakeInputs(FuzzInput& in) {
    SolverInputs inputs;
    inputs.bearing = in.Int32();
    inputs.distance = in.Int32();
    inputs.heading = in.Int32();
    inputs.targetSpeed = in.Int32();
    inputs.weaponSpeed = in.Int32();
    inputs.leadDistance = in.Int32();
    inputs.enablePercent = in.Int32();
    inputs.unit = (in.Byte() & 1) ? RangeUnit::Yards : RangeUnit::Meters;
    return inputs;
}

inline void CheckSolution(const SolverInputs& inputs, const Solution& s) {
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
    FUZZ_CHECK(
        WeaponReaches({s.timeToGo, s.interceptPoint}, KnotsToMetersPerMinute(inputs.weaponSpeed)));
}

} // namespace solver_checks
