// The integer reader accepts exactly what a slow, plain reading accepts.
#include "fuzz/fuzz_input.h"
#include "platform/integer_text.h"

#include <optional>
#include <string>

using namespace wakefin;

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The rules, one after the other, on a string: 31 characters, blanks, a sign,
// digits compared as text against the 32-bit limits, blanks, nothing else.
std::optional<std::int32_t> SlowRead(std::string text) {
    text = text.substr(0, 31);
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    const std::size_t start = i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string digits;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        digits += text[i++];
    }
    while (digits.size() > 1 && digits[0] == '0') {
        digits.erase(0, 1);
    }
    const std::string limit = negative ? "2147483648" : "2147483647";
    const bool beyond =
        digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit);
    std::int64_t value = 0;
    if (beyond) {
        value = negative ? -2147483648LL : 2147483647LL;
    } else {
        for (char c : digits) {
            value = value * 10 + (c - '0');
        }
        value = negative ? -value : value;
    }
    if (value == 0 && (start >= text.size() || text[start] != '0')) {
        return std::nullopt;
    }
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(ParseIntegerField(text) == SlowRead(text));
    return 0;
}
