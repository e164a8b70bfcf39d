#pragma once

// A solution checked against the exact meeting: a valid answer shows what
// the earliest meeting within the limits shows (the angle to the degree, the
// time to the second, the run to the meter or yard), with no slack; a "not
// possible" behind an open gate has no meeting within the limits.
// Shared by the solver's property test and its fuzz target.

#include "solver/intercept.h"
#include "tests/support/exact_intercept.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace intercept_oracle {

// The gate, written again from its statement: the target closes on the own
// position, or is slower than the weapon.
inline bool GateOpen(const wakefin::SolverInputs& in) {
    const std::int64_t d = std::llabs(std::int64_t{in.bearing} - in.heading);
    return (d >= 91 && d <= 269) || in.targetSpeed < in.weaponSpeed;
}

// A value the display cuts to a whole number: that number, and whether the
// value lies so close to it, or to the next, that the doubles' own rounding
// (a few units in their last place, 2^-48 of the value) decides the side.
struct CutValue {
    std::int64_t whole = 0;
    bool nearBelow = false;
    bool nearAbove = false;

    bool Allows(std::int64_t shown) const {
        return shown == whole || (nearBelow && shown == whole - 1) ||
               (nearAbove && shown == whole + 1);
    }
};

// Cuts the value that `atLeast` compares with any fraction, starting the
// search at `guess`.
template <class AtLeast> CutValue Cut(long double guess, AtLeast atLeast) {
    CutValue cut;
    cut.whole = ExactMeetingTime::Greatest(guess, [&](std::int64_t k) {
        return atLeast(ExactFraction{k, 1});
    });
    const ExactInteger scale = ExactInteger(1).TimesPowerOfTwo(48);
    const ExactInteger k = cut.whole;
    cut.nearBelow = !atLeast(ExactFraction{k * (scale + 1), scale});
    cut.nearAbove = atLeast(ExactFraction{(k + 1) * (scale - 1), scale});
    return cut;
}

// The shown values of the exact earliest meeting. The time and the run are
// decided exactly: their cut falls where exact arithmetic puts it. The angle
// is worked out in long double from the bearing's own definition (the
// quarter turns, the legs' arctangent times the stored degree factor): no
// meeting point of whole inputs lies near enough a half degree for that to
// be in doubt.
struct ExactAnswer {
    bool withinLimit = false;
    CutValue seconds;           // whole seconds, cut
    bool atOwnPosition = false; // no course to steer
    std::int64_t angle = 0;     // whole degrees, 0..359
    CutValue run;               // in the form's unit
};

inline std::optional<ExactAnswer> ExactlyShown(const wakefin::SolverInputs& in) {
    using namespace wakefin;
    const bool yards = in.unit == RangeUnit::Yards;
    const std::int32_t distance = yards ? YardsToMetres(in.distance) : in.distance;
    const GridPoint target = PolarToGrid(in.bearing, distance);
    const std::int32_t lead = yards ? YardsToMetres(in.leadDistance) : in.leadDistance;
    const GridPoint offset = in.leadDistance == 0 ? GridPoint{} : PolarToGrid(in.heading, lead);
    const double targetSpeed = std::trunc(KnotsToMetresPerMinute(in.targetSpeed));
    const GridPoint velocity = PolarToGrid(in.heading, static_cast<std::int32_t>(targetSpeed));
    const double w = KnotsToMetresPerMinute(in.weaponSpeed);
    const std::int64_t px = std::int64_t{target.x} + offset.x;
    const std::int64_t py = std::int64_t{target.y} + offset.y;
    const auto meeting = ExactMeetingTime::Earliest(px, py, velocity.x, velocity.y, w);
    if (!meeting) {
        return std::nullopt;
    }
    ExactAnswer answer;
    const std::int64_t limit = 18000000;
    answer.withinLimit = meeting->CoordinateWithin(px, velocity.x, limit) &&
                         meeting->CoordinateWithin(py, velocity.y, limit);
    if (!answer.withinLimit) {
        return answer; // nothing is shown
    }

    // Seconds are cut: 60 t >= x where t >= x / 60.
    answer.seconds = Cut(meeting->Minutes() * 60, [&](const ExactFraction& x) {
        return meeting->Against({x.numerator, x.denominator * 60}) >= 0;
    });

    // The weapon's run is w t, so the shown run, (w t * percent / 100) * f + h
    // cut, is at least x where t * (w * percent * f) >= 100 (x - h); in yards
    // f is the stored 1.0936 and h one half, in meters 1 and 0.
    const ExactDyadic factor = DyadicOf(yards ? 1.0936 : 1.0);
    const ExactDyadic speed = DyadicOf(w);
    const ExactInteger gain = ExactInteger(speed.mantissa) * factor.mantissa * in.enablePercent;
    const int gainExponent = speed.exponent + factor.exponent;
    const std::int64_t twiceHalf = yards ? 1 : 0;
    const long double run = w * meeting->Minutes() * in.enablePercent / 100;
    answer.run = Cut(yards ? run * 1.0936L + 0.5L : run, [&](const ExactFraction& x) {
        // 100 (x - h) = (100 x.n - 50 (2h) x.d) / x.d
        const ExactInteger bound = x.numerator * 100 - x.denominator * (50 * twiceHalf);
        if (gain.Sign() == 0) {
            return bound.Sign() <= 0;
        }
        const ExactFraction r =
            FractionOf(bound.TimesPowerOfTwo(gainExponent < 0 ? -gainExponent : 0),
                       x.denominator * gain.TimesPowerOfTwo(gainExponent > 0 ? gainExponent : 0));
        const int order = meeting->Against(r);
        return gain.Sign() > 0 ? order >= 0 : order <= 0;
    });

    // With w >= 0 the weapon's run w t is 0 exactly when they meet where it
    // stands.
    answer.atOwnPosition = w == 0 || meeting->Against(ExactFraction{}) == 0;
    const bool onNorthAxis = meeting->CoordinateIsZero(px, velocity.x);
    const bool onEastAxis = meeting->CoordinateIsZero(py, velocity.y);
    const long double x = onNorthAxis ? 0 : meeting->X();
    const long double y = onEastAxis ? 0 : meeting->Y();
    long double bearing = 0;
    if (x == 0 || y == 0) {
        bearing = x == 0 ? (y >= 0 ? 0 : 180) : (x > 0 ? 90 : 270);
    } else {
        const long double legs = std::atan2(std::fabs(x), std::fabs(y)) * 57.29577951;
        bearing = x > 0 ? (y > 0 ? legs : 180 - legs) : (y < 0 ? 180 + legs : 360 - legs);
    }
    answer.angle = static_cast<std::int64_t>(std::floor(bearing + 0.5L)) % 360;
    return answer;
}

// Empty when the solution shows what the exact meeting shows; otherwise what
// is wrong. Where the specified double arithmetic itself decides a display,
// it stands, in these cases only:
// - a time or a run within the doubles' own rounding of the whole second or
//   unit the display cuts at may read on either side of it (a meeting on a
//   whole second exactly reads one second short where the doubles land a
//   hair below);
// - a meeting at the own position has no course: the residue of the
//   doubles, some 1e-12 m, sets the angle.
inline std::string Disagreement(const wakefin::SolverInputs& in, const wakefin::Solution& s) {
    if (!GateOpen(in)) {
        return s.valid ? "valid behind a closed gate" : "";
    }
    const auto exact = ExactlyShown(in);
    const bool meets = exact && exact->withinLimit;
    if (!s.valid) {
        return meets ? "not possible, but they meet" : "";
    }
    if (!meets) {
        return exact ? "valid, but they meet beyond the limit" : "valid, but they never meet";
    }
    const std::size_t colon = s.timeText.find(':');
    if (colon == std::string::npos) {
        return "time text " + s.timeText;
    }
    const std::int64_t shownSeconds =
        std::atoll(s.timeText.c_str()) * 60 + std::atoll(s.timeText.c_str() + colon + 1);
    if (!exact->seconds.Allows(shownSeconds)) {
        return "time " + s.timeText + ", exact " + std::to_string(exact->seconds.whole) + " s";
    }
    if (!exact->atOwnPosition && s.interceptAngle != exact->angle) {
        return "angle " + std::to_string(s.interceptAngle) + ", exact " +
               std::to_string(exact->angle);
    }
    if (!exact->run.Allows(s.runToEnable)) {
        return "run " + std::to_string(s.runToEnable) + ", exact " +
               std::to_string(exact->run.whole);
    }
    return "";
}

} // namespace intercept_oracle
