#pragma once

// The intercept worked out again from the physical statement alone, apart
// from the solver: the aim point moves as P + V t from P; the weapon leaves
// the origin at time 0 and runs w a minute. They meet at the earliest t >= 0
// with |P + V t| = w t. Long double throughout, the roots in the form that
// does not cancel, then polished with Newton's method on the distance.

#include <cmath>
#include <optional>

struct ExactMeeting {
    long double minutes;
    long double x; // where they meet
    long double y;
    // How fast the distance to the meeting point gains on the weapon's run
    // there, meters a minute: near 0 the meeting is barely one (the target
    // runs almost straight away as fast), and the time hardly pinned down.
    long double slope;
};

// How far the time of a meeting may drift for a miss of `meters` in the
// weapon's run, minutes; none where the distance does not gain at all (a
// meeting at the own position with a weapon that does not move).
inline long double DriftFor(const ExactMeeting& meeting, long double meters) {
    return meeting.slope != 0 ? meters / std::fabs(meeting.slope) : 0;
}

// The earliest meeting, or none.
inline std::optional<ExactMeeting> SolveExactly(long double px, long double py, long double vx,
                                                long double vy, long double w) {
    // |P + V t|^2 = (w t)^2:  (V.V - w^2) t^2 + 2 (P.V) t + P.P = 0.
    const long double ww = w * w;
    const long double wwLow = std::fmal(w, w, -ww); // w^2 exactly is ww + wwLow
    const long double a = ((vx * vx + vy * vy) - ww) - wwLow;
    const long double b = 2 * (px * vx + py * vy);
    const long double c = px * px + py * py;

    long double roots[2];
    int count = 0;
    if (a == 0) {
        if (b != 0) {
            roots[count++] = -c / b;
        } else if (c == 0) {
            roots[count++] = 0; // both at the origin from the start
        }
    } else {
        const long double discriminant = b * b - 4 * a * c;
        if (discriminant < 0) {
            return std::nullopt;
        }
        const long double s = std::sqrt(discriminant);
        const long double q = -(b + std::copysign(s, b)) / 2;
        roots[count++] = q / a;
        if (q != 0) {
            roots[count++] = c / q;
        }
    }

    auto miss = [&](long double t) { return std::hypot(px + vx * t, py + vy * t) - w * t; };
    std::optional<ExactMeeting> earliest;
    for (int i = 0; i < count; ++i) {
        long double t = roots[i];
        // A negative root of the squared equation is where |P + V t| = -w t:
        // no meeting, and not a place to start polishing from.
        if (!std::isfinite(t) || t < 0) {
            continue;
        }
        // Newton's method on |P + V t| - w t mends what the roots lost.
        for (int step = 0; step < 60; ++step) {
            const long double x = px + vx * t;
            const long double y = py + vy * t;
            const long double distance = std::hypot(x, y);
            const long double slope = distance > 0 ? (x * vx + y * vy) / distance - w : -w;
            if (slope == 0) {
                break;
            }
            const long double change = (distance - w * t) / slope;
            if (!std::isfinite(change) || t - change < 0) {
                break;
            }
            t -= change;
            if (std::fabs(change) <= 1e-16L * (1 + t)) {
                break;
            }
        }
        if (std::fabs(miss(t)) > 1e-7L + 1e-12L * w * t) {
            continue;
        }
        if (!earliest || t < earliest->minutes) {
            const long double x = px + vx * t;
            const long double y = py + vy * t;
            const long double distance = std::hypot(x, y);
            const long double slope = distance > 0 ? (x * vx + y * vy) / distance - w : -w;
            earliest = ExactMeeting{t, x, y, slope};
        }
    }
    return earliest;
}

// The compass bearing of a point, degrees clockwise from north in [0, 360).
inline long double ExactBearing(long double x, long double y) {
    const long double degrees = std::atan2(x, y) * (180 / 3.141592653589793238462643383279503L);
    return degrees < 0 ? degrees + 360 : degrees;
}
