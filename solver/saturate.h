#pragma once

// Conversions to 32-bit integers that stay defined for any input.

#include <cmath>
#include <cstdint>
#include <limits>

namespace wakefin {

// Conversions of computed values to 32-bit integers that stay defined for any
// input. Typed values outside the form's ranges still reach the geometry after
// a refused validation, so a double beyond the int range, NaN, or a 64-bit sum
// must land somewhere harmless instead of being undefined behaviour.

// Truncates toward zero; values beyond the type's range clamp to its ends,
// NaN gives 0. (Every double at or past the converted limit is out of range,
// even where the limit itself rounds up on conversion.)
template <class Int> Int TruncateTo(double value) {
    using Limits = std::numeric_limits<Int>;
    // The usual case in one test: a magnitude below 2^31 (2^63) truncates
    // into the range (NaN's does not compare). The values it leaves out
    // whose truncation still fits, from -2^31 (-2^63) down to the next
    // integer, clamp to the minimum, which is their truncation.
    if (std::fabs(value) < -static_cast<double>(Limits::min())) {
        return static_cast<Int>(value);
    }
    if (std::isnan(value)) {
        return 0;
    }
    // Every other value is at or past one of the ends.
    return std::signbit(value) ? Limits::min() : Limits::max();
}

inline std::int32_t TruncateToInt32(double value) {
    return TruncateTo<std::int32_t>(value);
}

inline std::int64_t TruncateToInt64(double value) {
    return TruncateTo<std::int64_t>(value);
}

inline std::int32_t ClampToInt32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

} // namespace wakefin
