/*
 * Compares the results of CString's blank filling, searching, cutting, joining and streaming with
 * literal texts.
 */
#include "platform/cstring.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Blanks are filled lowest number first, as translated texts that reorder
// them need.
TEST(CString, ArgFillsTheLowestNumberedBlank) {
    struct Case {
        const char* name;
        CString text;
        CString filled;
    };
    // In "reordered" the first Arg fills %1 although it stands last, giving "%2 before one", and
    // the second then fills %2. One Arg fills every copy of its blank, so "repeated" needs a
    // single call.
    const Case cases[] = {
        {"in order", CString("between %1 and %2").Arg(0).Arg(359), "between 0 and 359"},
        {"reordered", CString("%2 before %1").Arg("one").Arg("two"), "two before one"},
        {"repeated", CString("%1 and %1").Arg(7), "7 and 7"},
        {"no blank left", CString("plain").Arg(5), "plain"},
        {"negative", CString("at %1").Arg(-12), "at -12"},
        {"percent alone", CString("100% of %1").Arg("it"), "100% of it"},
        {"UTF-8 around", CString("Mètres: %1").Arg(3), "Mètres: 3"},
        {"nine is a blank", CString("up to %9").Arg("x"), "up to x"},
        {"no blank: a mark before no digit", CString("x%x and %0").Arg(1), "x%x and %0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.filled);
    }
}

TEST(CString, FindLeftAndMidCutAtTheFirstMark) {
    const CString time("12:05");
    // The cuts below rest on this index: Left(2) ends before the mark, Mid(3) starts just past it.
    ASSERT_EQ(time.Find(':'), 2);
    EXPECT_EQ(time.Left(2), "12");
    EXPECT_EQ(time.Mid(3), "05");
    EXPECT_EQ(time.Find('x'), -1);
    // A start beyond the five characters gives an empty text; a negative start or count acts as 0.
    EXPECT_EQ(time.Mid(9), "");
    EXPECT_EQ(time.Mid(0), "12:05");
    EXPECT_EQ(time.Mid(-2), "12:05");
    EXPECT_EQ(time.Left(-1), "");
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_EQ(CString("a") + "b", "ab");
    std::ostringstream out;
    out << time;
    EXPECT_EQ(out.str(), "12:05");
}

} // namespace
