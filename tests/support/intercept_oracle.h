#pragma once

// A solution checked against the exact meeting: a valid answer is the
// earliest meeting within the limits, to within what the form shows (the
// angle to the degree, the time to the second, the run to the meter or yard);
// a "not possible" behind an open gate has no meeting within the limits.
// Shared by the solver's property test and its fuzz target.

#include "solver/intercept.h"
#include "tests/support/exact_intercept.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace intercept_oracle {

// The gate, written again from its statement: the target closes on the own
// position, or is slower than the weapon.
inline bool GateOpen(const wakefin::SolverInputs& in) {
    const std::int64_t d = std::llabs(std::int64_t{in.bearing} - in.heading);
    return (d >= 91 && d <= 269) || in.targetSpeed < in.weaponSpeed;
}

// Whether `shown` is what rounding `exact` gives, or what rounding any value
// within `slack` of it gives.
inline bool ShownAs(long double exact, std::int64_t shown, long double slack,
                    long double (*round)(long double)) {
    return static_cast<std::int64_t>(round(exact - slack)) <= shown &&
           shown <= static_cast<std::int64_t>(round(exact + slack));
}

inline long double Floor(long double v) {
    return std::floor(v);
}
inline long double HalfUp(long double v) {
    return std::floor(v + 0.5L);
}

// Empty when the solution agrees with the exact meeting; otherwise what is
// wrong.
inline std::string Disagreement(const wakefin::SolverInputs& in, const wakefin::Solution& s) {
    using namespace wakefin;
    if (!GateOpen(in)) {
        return s.valid ? "valid behind a closed gate" : "";
    }
    const bool yards = in.unit == RangeUnit::Yards;
    const std::int32_t distance = yards ? YardsToMetres(in.distance) : in.distance;
    const GridPoint target = PolarToGrid(in.bearing, distance);
    const std::int32_t lead = yards ? YardsToMetres(in.leadDistance) : in.leadDistance;
    const GridPoint offset = in.leadDistance == 0 ? GridPoint{} : PolarToGrid(in.heading, lead);
    const double targetSpeed = std::trunc(KnotsToMetersPerMinute(in.targetSpeed));
    const GridPoint velocity = PolarToGrid(in.heading, static_cast<std::int32_t>(targetSpeed));
    const long double w = KnotsToMetersPerMinute(in.weaponSpeed);
    const long double px = static_cast<long double>(target.x) + offset.x;
    const long double py = static_cast<long double>(target.y) + offset.y;
    const auto exact = SolveExactly(px, py, velocity.x, velocity.y, w);
    const long double limit = kInterceptLimitMeters;
    const bool withinLimit = exact && std::fabs(exact->x) <= limit && std::fabs(exact->y) <= limit;
    // A meeting within a millionth of a meter of the limit may fall either side.
    const bool atTheLimit = exact && (std::fabs(std::fabs(exact->x) - limit) < 1e-6L ||
                                      std::fabs(std::fabs(exact->y) - limit) < 1e-6L);
    if (!s.valid) {
        return withinLimit && !atTheLimit ? "not possible, but they meet" : "";
    }
    if (!withinLimit && !atTheLimit) {
        return exact ? "valid, but they meet beyond the limit" : "valid, but they never meet";
    }
    // Where the distance changes hardly faster than the weapon's run (equal
    // speeds, the target running nearly straight away), the reach check lets
    // the time drift by what its tolerance spans there; the display is held
    // to that as well as to its own rounding.
    const long double run = std::hypot(exact->x, exact->y);
    const long double drift = DriftFor(*exact, kReachTolerance * run + kReachToleranceMeters);
    const bool withinDrift = std::fabs(s.timeToGo - exact->minutes) <= 1.5L * drift;
    // The time to the second: minutes and cut seconds, as shown.
    const long double seconds = exact->minutes * 60;
    const std::size_t colon = s.timeText.find(':');
    if (colon == std::string::npos) {
        return "time text " + s.timeText;
    }
    const std::int64_t shownSeconds =
        std::atoll(s.timeText.c_str()) * 60 + std::atoll(s.timeText.c_str() + colon + 1);
    const long double timeSlack = 1e-3L + 1e-12L * seconds; // a millisecond
    if (!ShownAs(seconds, shownSeconds, timeSlack + (withinDrift ? 90 * drift : 0), Floor)) {
        return "time " + s.timeText + ", exact " + std::to_string(static_cast<double>(seconds)) +
               " s";
    }
    // The angle points at the meeting point, to the degree; a meeting at the
    // own position has no course to check.
    const long double bearing = ExactBearing(exact->x, exact->y);
    const std::int64_t angle = s.interceptAngle == 0 && bearing >= 180 ? 360 : s.interceptAngle;
    if (run > 1e-6L && !ShownAs(bearing, angle, 1e-6L, HalfUp)) {
        return "angle " + std::to_string(s.interceptAngle) + ", exact " +
               std::to_string(static_cast<double>(bearing));
    }
    // The run before the weapon enables.
    const long double share = run * in.enablePercent / 100;
    const long double shownRun = yards ? share * 1.0936L : share;
    const long double runSlack =
        1e-6L * (1 + shownRun) + (withinDrift ? 1.5L * drift * w * (yards ? 1.0936L : 1) : 0);
    if (!ShownAs(shownRun, s.runToEnable, runSlack, yards ? HalfUp : Floor)) {
        return "run " + std::to_string(s.runToEnable) + ", exact " +
               std::to_string(static_cast<double>(shownRun));
    }
    return "";
}

} // namespace intercept_oracle
