#pragma once

// Reading a form field's text as an integer.

#include <cstdint>
#include <optional>
#include <string_view>

namespace wakefin {

// Reads a form field as a 32-bit integer the way the classic dialog does:
// the first 31 characters, blanks and tabs around an optionally signed
// decimal number, values beyond 32 bits clamped to the nearest limit. Empty
// text, a lone sign, "-0", "+0" and anything after the number are refused.
std::optional<std::int32_t> ParseIntegerField(std::string_view text);

} // namespace wakefin
