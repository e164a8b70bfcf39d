#include "platform/integer_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace wakefin;

namespace {

struct Case {
    const char* text;
    std::optional<int> value; // nullopt: refused
};

TEST(ParseIntegerField, ReadsLikeTheClassicDialog) {
    const Case cases[] = {
        {"0", 0},
        {"12", 12},
        {" 12 ", 12},
        {"\t12\t", 12},
        {"+7", 7},
        {"007", 7},
        {"-99999", -99999},
        {"00", 0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"-0", std::nullopt},
        {"+0", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"1 2", std::nullopt},
        {"- 5", std::nullopt},
        {"0x10", std::nullopt},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        // Only the first 31 characters count: what follows is never seen.
        {"0000000000000000000000000000012xyz", 12},
        // The 31st character is the last one read: "...0" then "1".
        {"00000000000000000000000000000012", 1},
        // Beyond 64 bits the value still saturates, not wraps to 1.
        {"18446744073709551617", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(ParseIntegerField(c.text), c.value);
    }
    // A number that starts after 31 blanks is not there at all.
    EXPECT_EQ(ParseIntegerField(std::string(30, ' ') + "5"), 5);
    EXPECT_EQ(ParseIntegerField(std::string(31, ' ') + "5"), std::nullopt);
    EXPECT_EQ(ParseIntegerField(std::string(31, ' ') + "0"), std::nullopt);
}

TEST(ParseIntegerField, ReadsNothingPastTheText) {
    // Texts that end an allocation, so that AddressSanitizer sees a read one
    // past their end; the sign and the blanks after the digits are looked
    // for up to the end and no further.
    for (const char* text : {"   ", "7  ", "-", "  +"}) {
        SCOPED_TRACE(text);
        const std::string_view view(text);
        const std::vector<char> exact(view.begin(), view.end());
        EXPECT_EQ(ParseIntegerField(std::string_view(exact.data(), exact.size())),
                  ParseIntegerField(view));
    }
}

} // namespace
