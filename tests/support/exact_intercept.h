#pragma once

// The intercept worked out again from the physical statement alone, apart
// from the solver: the aim point moves as P + V t from P; the weapon leaves
// the origin at time 0 and runs w a minute. They meet at the earliest t >= 0
// with |P + V t| = w t. Long double throughout, the roots in the form that
// does not cancel, then polished with Newton's method on the distance.

#include "tests/support/exact_integer.h"

#include <cmath>
#include <cstdint>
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

// The earliest meeting decided in whole numbers, for an aim point and a
// velocity in whole meters and a weapon speed that is any double, taken at
// its exact value. With w = m 2^e the squared meeting |P + V t|^2 = (w t)^2,
// scaled by a power of two, has whole coefficients:
//   A t^2 + B t + C = 0,  A = V.V - w^2,  B = 2 P.V,  C = P.P.
// Which of its roots is the meeting is found exactly; where that root lies
// against any fraction is then a question of signs. The long double
// estimate of the same root only says where to start looking, and gives the
// meeting point's direction.
class ExactMeetingTime {
public:
    // None when they never meet at any t >= 0.
    static std::optional<ExactMeetingTime> Earliest(std::int64_t px, std::int64_t py,
                                                    std::int64_t vx, std::int64_t vy, double w) {
        ExactMeetingTime root;
        const ExactDyadic speed = DyadicOf(w);
        const int scale = speed.exponent < 0 ? -2 * speed.exponent : 0;
        const ExactInteger vv = ExactInteger(vx) * vx + ExactInteger(vy) * vy;
        const ExactInteger ww = ExactInteger(speed.mantissa) * speed.mantissa;
        root.m_a =
            vv.TimesPowerOfTwo(scale) - ww.TimesPowerOfTwo(scale == 0 ? 2 * speed.exponent : 0);
        root.m_b = (ExactInteger(px) * vx + ExactInteger(py) * vy).TimesPowerOfTwo(1 + scale);
        root.m_c = (ExactInteger(px) * px + ExactInteger(py) * py).TimesPowerOfTwo(scale);
        root.m_estimate = {px, py, vx, vy, w};
        const ExactFraction zero;
        if (w < 0) {
            // A weapon running backwards meets only what is already there.
            if (root.m_c.Sign() != 0) {
                return std::nullopt;
            }
            root.m_a = 0;
            root.m_b = 1;
            return root.Estimated();
        }
        if (root.m_a.Sign() == 0) {
            if (root.m_b.Sign() == 0) {
                if (root.m_c.Sign() != 0) {
                    return std::nullopt;
                }
                root.m_b = 1; // met from the start, and ever after
            }
            return root.Against(zero) >= 0 ? root.Estimated() : std::nullopt;
        }
        root.m_discriminant = root.m_b * root.m_b - root.m_a * root.m_c * 4;
        if (root.m_discriminant.Sign() < 0) {
            return std::nullopt;
        }
        for (const bool larger : {false, true}) {
            root.m_larger = larger;
            if (root.Against(zero) >= 0) {
                return root.Estimated();
            }
        }
        return std::nullopt;
    }

    // The sign of t - r: whether the meeting comes after r minutes.
    int Against(const ExactFraction& r) const {
        const ExactInteger& n = r.numerator;
        const ExactInteger& d = r.denominator;
        if (m_a.Sign() == 0) { // t = -C / B
            return (-(m_c * d) - m_b * n).Sign() * m_b.Sign();
        }
        const int value = (m_a * n * n + m_b * n * d + m_c * d * d).Sign() * m_a.Sign();
        // The side of the parabola's vertex -B / 2A that r lies on.
        const int side = (m_a * n * 2 + m_b * d).Sign() * m_a.Sign();
        if (value > 0) { // outside the roots
            return side < 0 ? 1 : -1;
        }
        if (value < 0) { // between them
            return m_larger ? 1 : -1;
        }
        if (m_discriminant.Sign() == 0) { // r is the double root
            return 0;
        }
        const bool rIsLarger = side > 0;
        return rIsLarger == m_larger ? 0 : (m_larger ? 1 : -1);
    }

    // The greatest whole k with `atLeast(k)`, for a test that holds for every
    // k up to some point and for none beyond; the search starts at `guess`
    // and doubles its steps, so a poor guess costs only a few more tests.
    template <class AtLeast> static std::int64_t Greatest(long double guess, AtLeast atLeast) {
        const long double bound = 4e18L;
        std::int64_t low = std::isfinite(guess) && std::fabs(guess) < bound
                               ? static_cast<std::int64_t>(std::floor(guess))
                               : 0;
        std::int64_t high = low + 1;
        for (std::int64_t step = 1; !atLeast(low); step *= 2) {
            high = low;
            low -= step;
        }
        for (std::int64_t step = 1; atLeast(high); step *= 2) {
            low = high;
            high += step;
        }
        while (high - low > 1) { // atLeast(low), not atLeast(high)
            const std::int64_t middle = low + (high - low) / 2;
            (atLeast(middle) ? low : high) = middle;
        }
        return low;
    }

    // Whether the meeting point's coordinate p + v t lies within +-limit.
    bool CoordinateWithin(std::int64_t p, std::int64_t v, std::int64_t limit) const {
        if (v == 0) {
            return p >= -limit && p <= limit;
        }
        const int low = Against(FractionOf(-limit - p, v));
        const int high = Against(FractionOf(limit - p, v));
        return v > 0 ? low >= 0 && high <= 0 : high >= 0 && low <= 0;
    }

    // Whether p + v t is exactly 0.
    bool CoordinateIsZero(std::int64_t p, std::int64_t v) const {
        return v == 0 ? p == 0 : Against(FractionOf(-p, v)) == 0;
    }

    // The same root in long double: minutes, and where they meet.
    long double Minutes() const { return m_minutes; }
    long double X() const { return m_estimate.px + m_estimate.vx * m_minutes; }
    long double Y() const { return m_estimate.py + m_estimate.vy * m_minutes; }

private:
    // The root in long double from the form that does not cancel, polished
    // with Newton's method on |P + V t| - w t where that converges.
    std::optional<ExactMeetingTime> Estimated() {
        const auto& e = m_estimate;
        const long double ww = static_cast<long double>(e.w) * e.w;
        const long double wwLow = std::fmal(e.w, e.w, -ww);
        const long double a =
            ((static_cast<long double>(e.vx) * e.vx + static_cast<long double>(e.vy) * e.vy) - ww) -
            wwLow;
        const long double b =
            2 * (static_cast<long double>(e.px) * e.vx + static_cast<long double>(e.py) * e.vy);
        const long double c =
            static_cast<long double>(e.px) * e.px + static_cast<long double>(e.py) * e.py;
        long double t = 0;
        if (m_a.Sign() == 0) {
            t = b != 0 ? -c / b : 0;
        } else {
            const long double s = std::sqrt(std::fmax(b * b - 4 * a * c, 0.0L));
            const long double q = -(b + std::copysign(s, b)) / 2;
            long double first = q / a;
            long double second = q != 0 ? c / q : first;
            if (first > second) {
                std::swap(first, second);
            }
            t = m_larger ? second : first;
        }
        for (int step = 0; step < 8 && t > 0 && std::isfinite(t); ++step) {
            const long double x = e.px + e.vx * t;
            const long double y = e.py + e.vy * t;
            const long double distance = std::hypot(x, y);
            const long double slope = distance > 0 ? (x * e.vx + y * e.vy) / distance - e.w : 0;
            const long double next = slope != 0 ? t - (distance - e.w * t) / slope : t;
            if (!(next >= 0) || std::fabs(next - t) > 1e-9L * t) {
                break; // not converging here: keep the root as it came
            }
            t = next;
        }
        m_minutes = t;
        return *this;
    }

    ExactInteger m_a, m_b, m_c, m_discriminant;
    bool m_larger = false;
    struct {
        std::int64_t px, py, vx, vy;
        double w;
    } m_estimate{};
    long double m_minutes = 0;
};
