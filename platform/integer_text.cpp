// Reading a form field's text as an integer, as strictly as the classic dialog does.

#include "platform/integer_text.h"

#include <algorithm>
#include <limits>

namespace wakefin {

namespace {

constexpr std::size_t kSignificantCharacters = 31;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<std::int32_t> ParseIntegerField(std::string_view text) {
    text = text.substr(0, kSignificantCharacters);
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    const std::size_t first = i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // 31 characters hold at most 31 digits; accumulate in 64 bits and stop
    // growing once past the 32-bit range.
    constexpr std::int64_t kBeyond = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 2;
    std::int64_t magnitude = 0;
    while (i < text.size() && IsDigit(text[i])) {
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kBeyond);
        ++i;
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    const std::int32_t value = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(signedValue, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));

    // A zero that does not start with the digit 0 was no number ("", "-",
    // "abc") or was a signed zero.
    if (value == 0 && (first >= text.size() || text[first] != '0')) {
        return std::nullopt;
    }
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace wakefin
