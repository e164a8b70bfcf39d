#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Conversions of computed values to 32-bit integers that stay defined for any
// input. Typed values outside the form's ranges still reach the geometry after
// a refused validation, so a double beyond the int range, NaN, or a 64-bit sum
// must land somewhere harmless instead of being undefined behaviour.

// Truncates toward zero; values beyond the range clamp to its ends, NaN gives 0.
inline std::int32_t TruncateToInt32(double value) {
    if (!(value == value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// Truncates toward zero into 64 bits, clamping like TruncateToInt32.
inline std::int64_t TruncateToInt64(double value) {
    if (!(value == value)) {
        return 0;
    }
    if (value >= 9223372036854775807.0) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -9223372036854775808.0) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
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
