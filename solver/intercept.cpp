// The intercept solver: course to steer, time to intercept and the run before the weapon enables.

#include "solver/intercept.h"

#include "solver/saturate.h"
#include "solver/sine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace wakefin {

namespace {

std::int32_t RangeInMeters(std::int32_t range, RangeUnit unit) {
    return unit == RangeUnit::Yards ? YardsToMetres(range) : range;
}

// The target either closes on the own position or is slower than the weapon.
// The difference is taken as typed, in 64 bits so huge angles cannot overflow.
bool InterceptCanExist(const SolverInputs& in) {
    const std::int64_t difference =
        std::llabs(static_cast<std::int64_t>(in.bearing) - static_cast<std::int64_t>(in.heading));
    const bool closing = difference >= 91 && difference <= 269;
    return closing || in.targetSpeed < in.weaponSpeed;
}

// Seconds are cut, not rounded; minutes are not folded into hours. Written
// straight into `text`. `minutes` is a shown meeting's time: at least 0, and
// below 2^33. (The meeting point lies within the limit and the aim point
// starts within 2^33 meters; a moving aim point moves at least a meter a
// minute, whole meters on each axis; one that stands still is met where the
// weapon's run reaches it, at 30 meters a minute or more, and a weapon that
// does not move meets only an aim point at the own position, at once.) Its
// whole minutes are then its truncation, exact in 64 bits.
void FormatTime(double minutes, std::string& text) {
    const auto whole = static_cast<std::int64_t>(minutes);
    std::int32_t shownMinutes = ClampToInt32(whole);
    auto shownSeconds = static_cast<std::int32_t>((minutes - static_cast<double>(whole)) * 60.0);
    if (shownSeconds > 59) {
        shownSeconds = 0;
        shownMinutes = ClampToInt32(static_cast<std::int64_t>(shownMinutes) + 1);
    }
    // "%i:%02i" by hand: printf's format parsing costs as much as the solve.
    // At most 14 characters: within the short-string buffer, no allocation.
    char digits[15] = {};
    char* end = std::to_chars(digits, digits + 11, shownMinutes).ptr;
    *end++ = ':';
    // The seconds' two digits at once, from the sixty pairs.
    static constexpr char kSeconds[] =
        "000102030405060708091011121314151617181920212223242526272829"
        "303132333435363738394041424344454647484950515253545556575859";
    *end++ = kSeconds[2 * shownSeconds];
    *end++ = kSeconds[2 * shownSeconds + 1];
    // The whole buffer, then cut to the text: a copy of a fixed size is a
    // few moves, where one of the text's own length calls memcpy. (A string
    // whose own buffer is shorter, as in 32-bit WebAssembly, takes the text
    // alone, rather than a block of the heap.)
    const auto length = static_cast<std::size_t>(end - digits);
    if (text.capacity() >= sizeof digits) {
        text.assign(digits, sizeof digits);
        text.erase(length);
    } else {
        text.assign(digits, length);
    }
}

// `run` is the weapon's straight run to the intercept point.
std::int32_t RunToEnable(double run, std::int32_t enablePercent, RangeUnit unit) {
    const double meters = (run * enablePercent) * 0.01;
    if (unit == RangeUnit::Yards) {
        return TruncateToInt32(meters * kMetersToYards + 0.5);
    }
    return TruncateToInt32(meters);
}

// The earliest root that is not negative; equal roots give the second, and
// two negative (or NaN) roots give -1 (no intercept).
double EarliestRoot(double t1, double t2) {
    if (t1 >= 0.0) {
        return (t2 < 0.0 || t1 < t2) ? t1 : t2;
    }
    return t2 >= 0.0 ? t2 : -1.0;
}

// The meeting at time t: where the aim point then is, and how far that is.
// A root of -0 (0 / -2a) is a meeting at 0, and reads so.
TimeToGo MeetingAt(GridVector p, GridVector v, double t) {
    const double minutes = t + 0.0;
    const GridVector point{p.x + v.x * minutes, p.y + v.y * minutes};
    return {minutes, point, VectorLength(point.x, point.y)};
}

bool WithinLimit(double coordinate) {
    return std::fabs(coordinate) <= kInterceptLimitMeters; // false for NaN too
}

} // namespace

// A root is only an intercept if the weapon, running w per minute, covers the
// distance to the point where the aim point then is: to a micrometre, and a
// billionth of the run beyond that for the rounding of long runs. A distance
// too long for a double reaches nothing: the difference would be infinite on
// both sides of the test.
bool WeaponReaches(const TimeToGo& meeting, double w) {
    return std::isfinite(meeting.distance) &&
           std::fabs(w * meeting.minutes - meeting.distance) <=
               kReachTolerance * meeting.distance + kReachToleranceMeters;
}

EarliestMeeting SolveTimeToGo(GridVector p, GridVector v, double w) {
    using sine_detail::Add;
    using sine_detail::DoubleDouble;
    using sine_detail::Multiply;
    using sine_detail::TwoProduct;
    const double square = w * w;
    const double leading = (v.y * v.y + v.x * v.x) - square;
    double a = leading;
    if (a == 0.0) {
        // Keeps the quadratic formula usable; its smaller root then lies close
        // to the root of the linear equation.
        a = 1.0;
    }
    const double b = (p.y * v.y + p.x * v.x) * 2.0;
    const double c = p.y * p.y + p.x * p.x;
    // A negative discriminant has no square root: s and both roots are NaN,
    // which EarliestRoot takes for none. Where `a` vanished the form
    // without the cancellation below still finds the linear root, whatever
    // the stand-in made of the discriminant.
    const double discriminant = b * b - (c * a) * 4.0;
    const double s = std::sqrt(discriminant);

    // A root counts only where the weapon reaches the aim point.
    auto meetingAt = [&](double t) {
        const TimeToGo meeting = MeetingAt(p, v, t);
        return t >= 0.0 && WeaponReaches(meeting, w) ? meeting : TimeToGo{};
    };
    EarliestMeeting meeting;
    const double first = (-b + s) / (a + a);
    const double second = (-b - s) / (a + a);
    const double t = EarliestRoot(first, second);
    meeting.textbook = meetingAt(t);

    // Two differences lose digits when their terms nearly cancel: -b +- s
    // where -b and +-s have opposite signs, and V.V - w^2 at nearly equal
    // speeds. Where either loses more than a few bits, the root is worked
    // out again without them.
    const double numerator = t == first ? -b + s : -b - s;
    const bool rootCancels = std::fabs(numerator) * 16.0 < std::fabs(b);
    const bool leadingCancels = std::fabs(leading) * 16.0 < square;
    if (!rootCancels && !leadingCancels && meeting.textbook.minutes >= 0.0) {
        meeting.digitsKept = meeting.textbook;
        return meeting;
    }
    // V.V - w^2 exactly rounded: at nearly equal speeds the subtraction is
    // exact, and only what rounding w^2 dropped is left to take off (w^2 is
    // finite here: an infinite one cancels nothing).
    const double keptLeading = leadingCancels ? leading - TwoProduct(w, w).lo : leading;
    // b^2 - 4ac with every product and the t^2 term to twice a double's
    // digits: where the roots nearly coincide (a fast target closing on a
    // slow weapon) b^2 and 4ac cancel, and the roots would keep only the
    // digits left by rounding w^2 and the product. From whole meters the
    // terms are exact, and so is the difference to a double's digits.
    // Negative, it gives NaN roots again: no meeting.
    const DoubleDouble leadingExactly =
        Add(Add(TwoProduct(v.y, v.y), TwoProduct(v.x, v.x)), Negated(TwoProduct(w, w)));
    const DoubleDouble aimExactly = Add(TwoProduct(p.y, p.y), TwoProduct(p.x, p.x));
    const DoubleDouble fourAC = Multiply(Multiply(aimExactly, leadingExactly), {4.0, 0.0});
    const double keptDiscriminant = Add(TwoProduct(b, b), Negated(fourAC)).hi;
    // The roots as q / a and c / q, with q = -(b + sign(b) s) / 2: no
    // difference of nearly equal terms. With equal speeds exactly (no t^2
    // term) the one root left is that of the linear equation, -c / b. q is 0
    // only where b and the discriminant are: the roots are then a hair from 0
    // or 0 itself (the aim point at the own position), and the reach check
    // says whether the aim point is met at once.
    const double keptS = keptLeading == 0.0 ? std::fabs(b) : std::sqrt(keptDiscriminant);
    const double q = -(b + std::copysign(keptS, b)) / 2.0;
    // Without a t^2 term q / a is infinite or NaN, which is never taken
    // before c / q.
    const double linearRoot = q != 0.0 ? c / q : 0.0;
    meeting.digitsKept = meetingAt(EarliestRoot(q / keptLeading, linearRoot));
    return meeting;
}

namespace {

// Writes what `meeting` shows into `result`, which holds what is known
// before solving; a meeting that is no intercept leaves it as it is. Written
// in place: the solution and its time text are made once a solve.
void Shown(const TimeToGo& meeting, const SolverInputs& in, GridVector lead, Solution& result) {
    const GridVector intercept = meeting.point;
    if (!(meeting.minutes >= 0.0) || !WithinLimit(intercept.x) || !WithinLimit(intercept.y)) {
        return;
    }
    result.valid = true;
    result.interceptAngle = WholeDegreeBearing(intercept.x, intercept.y, meeting.distance);
    FormatTime(meeting.minutes, result.timeText);
    result.runToEnable = RunToEnable(meeting.distance, in.enablePercent, in.unit);
    result.timeToGo = meeting.minutes;
    result.interceptPoint = intercept;
    result.targetAtIntercept = {intercept.x - lead.x, intercept.y - lead.y};
}

// The run is compared in both units, not only the form's: a form in yards
// and one in meters whose values meet the same grid points then keep the
// same root, and the same bits.
bool ShowTheSame(const Solution& one, const Solution& other, std::int32_t enablePercent) {
    const auto run = [&](const Solution& s, RangeUnit unit) {
        return RunToEnable(VectorLength(s.interceptPoint.x, s.interceptPoint.y), enablePercent,
                           unit);
    };
    return one.valid == other.valid && one.interceptAngle == other.interceptAngle &&
           one.timeText == other.timeText &&
           (!one.valid || (run(one, RangeUnit::Meters) == run(other, RangeUnit::Meters) &&
                           run(one, RangeUnit::Yards) == run(other, RangeUnit::Yards)));
}

} // namespace

Solution SolveIntercept(const SolverInputs& in) {
    Solution result;

    const GridPoint target = PolarToGrid(in.bearing, RangeInMeters(in.distance, in.unit));
    result.targetNow = target;

    // The heading places both the lead point and the velocity: its sines once.
    const CompassDirection heading = DirectionOf(in.heading);
    result.noLead = in.leadDistance == 0;
    const GridVector lead =
        result.noLead ? GridVector{}
                      : GridVector{PolarToGrid(heading, RangeInMeters(in.leadDistance, in.unit))};
    // Sums of two 32-bit values are exact in doubles, and cannot overflow there.
    const GridVector aimPoint{target.x + lead.x, target.y + lead.y};

    if (!InterceptCanExist(in)) {
        return result;
    }

    const std::int32_t targetSpeed = TruncateToInt32(KnotsToMetresPerMinute(in.targetSpeed));
    const GridVector velocity = PolarToGrid(heading, targetSpeed);
    const double weaponSpeed = KnotsToMetresPerMinute(in.weaponSpeed);

    // The textbook root keeps its bits wherever it shows what the root with
    // all its digits shows; where it cancels so far that the two show
    // differently, the one with its digits is shown.
    const EarliestMeeting meeting = SolveTimeToGo(aimPoint, velocity, weaponSpeed);
    if (meeting.digitsKept.minutes == meeting.textbook.minutes) {
        Shown(meeting.textbook, in, lead, result);
        return result;
    }
    // Only where the two roots differ: what each shows, compared on their own.
    Solution textbook;
    Solution digitsKept;
    Shown(meeting.textbook, in, lead, textbook);
    Shown(meeting.digitsKept, in, lead, digitsKept);
    Shown(ShowTheSame(textbook, digitsKept, in.enablePercent) ? meeting.textbook
                                                              : meeting.digitsKept,
          in, lead, result);
    return result;
}

} // namespace wakefin
