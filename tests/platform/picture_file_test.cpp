#include "platform/picture_file.h"

#include <gtest/gtest.h>

#include <vector>

using namespace wakefin;

namespace {

// Writes the low `bytes` bytes of the value, lowest first: 66 in four bytes becomes 66, 0, 0, 0.
// The vector is not grown, so at + bytes must lie within it.
void PutLittle(std::vector<unsigned char>& file, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        file[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// A picture with a three-color palette, written field by field: rows given
// top down, stored bottom up, each padded to four bytes.
std::vector<unsigned char> PaletteBitmap(std::size_t width,
                                         const std::vector<std::vector<unsigned char>>& rows) {
    // Rounds the width up to a multiple of four: 3 gives 4, 8 stays 8, 9 gives 12.
    const std::size_t stride = (width + 3) / 4 * 4;
    // The 14-byte file header and 40-byte info header make 54; three four-byte palette entries
    // follow, so the rows start at 66.
    const std::size_t pixels = 54 + 3 * 4;
    std::vector<unsigned char> file(pixels + rows.size() * stride, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLittle(file, 2, static_cast<std::uint32_t>(file.size()), 4);
    PutLittle(file, 10, static_cast<std::uint32_t>(pixels), 4);
    PutLittle(file, 14, 40, 4);
    PutLittle(file, 18, static_cast<std::uint32_t>(width), 4);
    PutLittle(file, 22, static_cast<std::uint32_t>(rows.size()), 4);
    PutLittle(file, 26, 1, 2);
    PutLittle(file, 28, 8, 2);
    PutLittle(file, 46, 3, 4);
    // Entries are stored blue, green, red, spare, so these are red, green and blue. The spare zero
    // is not an opacity: the decoded words are expected to carry 0xFF on top.
    const unsigned char palette[3][4] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        std::copy(palette[i], palette[i] + 4, file.begin() + 54 + 4 * i);
    }
    // The top row goes last: with two rows of stride 4, row 0 lands at 70 and row 1 at 66. Padding
    // keeps the zeros the vector was filled with. A row longer than the stride would spill into
    // its neighbor or past the end.
    for (std::size_t y = 0; y < rows.size(); ++y) {
        std::copy(rows[y].begin(), rows[y].end(),
                  file.begin() +
                      static_cast<std::ptrdiff_t>(pixels + (rows.size() - 1 - y) * stride));
    }
    return file;
}

// 3 x 2; 7 names a color past the palette.
std::vector<unsigned char> SmallBitmap() {
    return PaletteBitmap(3, {{0, 1, 2}, {2, 2, 7}});
}

TEST(DecodePaletteBitmap, ReadsRowsBottomUpThroughThePalette) {
    const std::optional<DecodedPicture> picture = DecodePaletteBitmap(SmallBitmap());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->words, (std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                                          0xFF0000FF, 0xFF0000FF, 0xFF000000}));
}

// Into rows a caller holds, wider than the picture: each row lands at its
// own start and the words between rows stay as they were.
TEST(DecodePaletteBitmap, WritesIntoTheCallersRowsAndNothingBeside) {
    const std::vector<unsigned char> file = SmallBitmap();
    const std::optional<PictureSize> size = PaletteBitmapSize(file);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 3);
    EXPECT_EQ(size->height, 2);
    constexpr std::uint32_t kUntouched = 0x12345678;
    std::vector<std::uint32_t> rows(2 * 5, kUntouched);
    ASSERT_TRUE(DecodePaletteBitmapInto(file, rows.data(), 5));
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, kUntouched,
                                                kUntouched, 0xFF0000FF, 0xFF0000FF, 0xFF000000,
                                                kUntouched, kUntouched}));

    std::vector<unsigned char> refused = file;
    // The low byte of the two-byte depth; the high byte is already zero, so the field reads 24.
    refused[28] = 24; // 24-bit
    EXPECT_FALSE(PaletteBitmapSize(refused).has_value());
    EXPECT_FALSE(DecodePaletteBitmapInto(refused, rows.data(), 5));
}

// Rows long enough to be read several pixels at a time, with some left over.
TEST(DecodePaletteBitmap, ReadsEveryPixelOfALongRow) {
    const std::uint32_t color[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (const std::vector<unsigned char>& row : std::vector<std::vector<unsigned char>>{
             {0, 1, 2, 7, 2, 1, 0}, {2, 1, 0, 7, 0, 1, 2, 2}, {1, 0, 2, 1, 7, 7, 0, 2, 1}}) {
        const std::optional<DecodedPicture> picture =
            DecodePaletteBitmap(PaletteBitmap(row.size(), {row, row}));
        ASSERT_TRUE(picture.has_value()) << row.size();
        std::vector<std::uint32_t> expected;
        for (int copy = 0; copy < 2; ++copy) {
            for (unsigned char index : row) {
                // An index with no palette entry is expected as opaque black, not as a refusal of
                // the picture.
                expected.push_back(index < 3 ? color[index] : 0xFF000000);
            }
        }
        EXPECT_EQ(picture->words, expected) << row.size() << " pixels a row";
    }
}

// A picture of `colors` palette entries (0: all 256), its rows all zero.
std::vector<unsigned char> BlankBitmap(std::uint32_t width, std::uint32_t height,
                                       std::uint32_t colors) {
    const std::size_t stride = (width + 3) / 4 * 4;
    const std::size_t pixels = 54 + 4 * (colors == 0 ? 256 : colors);
    // The file has room for all the palette and rows it declares, so a refusal at 32769 pixels or
    // 257 colors comes from the limit and not from missing bytes.
    std::vector<unsigned char> file(pixels + stride * height, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLittle(file, 10, static_cast<std::uint32_t>(pixels), 4);
    PutLittle(file, 14, 40, 4);
    PutLittle(file, 18, width, 4);
    PutLittle(file, 22, height, 4);
    PutLittle(file, 28, 8, 2);
    PutLittle(file, 46, colors, 4);
    return file;
}

// The largest picture and palette it reads, and one past each.
TEST(DecodePaletteBitmap, ReadsUpTo32768PixelsASideAndAPaletteOf256) {
    const struct {
        const char* name;
        std::uint32_t width, height, colors;
        bool read;
    } cases[] = {
        {"widest", 32768, 1, 1, true},   {"too wide", 32769, 1, 1, false},
        {"tallest", 1, 32768, 1, true},  {"too tall", 1, 32769, 1, false},
        {"one color", 1, 1, 1, true},    {"all 256 by default", 1, 1, 0, true},
        {"256 colors", 1, 1, 256, true}, {"257 colors", 1, 1, 257, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DecodedPicture> picture =
            DecodePaletteBitmap(BlankBitmap(c.width, c.height, c.colors));
        EXPECT_EQ(picture.has_value(), c.read);
        if (picture && c.read) {
            EXPECT_EQ(picture->width, static_cast<int>(c.width));
            EXPECT_EQ(picture->height, static_cast<int>(c.height));
        }
    }
}

TEST(DecodePaletteBitmap, RefusesWhatItCannotReadWhole) {
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        int bytes;
    };
    // Each case spoils one field of a 74-byte file whose rows start at 66. Four colors would end
    // the palette at 70, inside the rows; three rows of four bytes would need 78 bytes; 0xFFFFFFFE
    // is -2 as a signed height, which marks rows stored top down.
    const Case cases[] = {
        {"not a bitmap", 0, 'X', 1},
        {"another header", 14, 108, 4},
        {"24-bit", 28, 24, 2},
        {"compressed", 30, 1, 4},
        {"no width", 18, 0, 4},
        {"no height", 22, 0, 4},
        {"top down", 22, 0xFFFFFFFE, 4},
        {"palette over the rows", 46, 4, 4},
        {"rows past the end", 22, 3, 4},
        {"rows start past the end", 10, 200, 4},
        // The offset's and the compression's last bytes count too.
        {"rows start 16 MB on", 13, 1, 1},
        {"compressed, in the last byte", 33, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> file = SmallBitmap();
        PutLittle(file, c.at, c.value, c.bytes);
        EXPECT_FALSE(DecodePaletteBitmap(file).has_value());
    }
    // The byte dropped is only padding after the top row's three pixels, yet the file must still
    // be refused.
    std::vector<unsigned char> cut = SmallBitmap();
    cut.pop_back();
    EXPECT_FALSE(DecodePaletteBitmap(cut).has_value());
}

// A picture resampled takes, for each of its pixels, the source pixel under
// that pixel's middle: from a 4 x 2 picture whose pixels are numbered, the
// source pixel of every pixel, written out by hand.
TEST(ResamplePicture, EachPixelIsTheSourcePixelUnderItsMiddle) {
    DecodedPicture numbered{4, 2, {}};
    for (std::uint32_t i = 0; i < 8; ++i) {
        numbered.words.push_back(i);
    }
    const struct {
        const char* name;
        int width, height;
        std::vector<std::uint32_t> words;
    } cases[] = {
        {"kept", 4, 2, {0, 1, 2, 3, 4, 5, 6, 7}},
        // One row of two: its middle is on the second.
        {"columns doubled, one row", 8, 1, {4, 4, 5, 5, 6, 6, 7, 7}},
        // 4 to 3: middles at 2/3, 2 and 10/3 of the source.
        {"shrunk", 3, 2, {0, 2, 3, 4, 6, 7}},
        // 2 to 3 rows: middles at 1/3, 1 and 5/3.
        {"5 of 4 columns, rows grown", 5, 3, {0, 1, 2, 2, 3, 4, 5, 6, 6, 7, 4, 5, 6, 6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture resized = ResamplePicture(numbered, c.width, c.height);
        EXPECT_EQ(resized.width, c.width);
        EXPECT_EQ(resized.height, c.height);
        EXPECT_EQ(resized.words, c.words);
    }
}

// A single row or column is a picture like any other; an empty size or an
// empty picture gives an empty picture, and nothing is read.
TEST(ResamplePicture, ThinPicturesResampleAndEmptyOnesGiveNothing) {
    const DecodedPicture column{1, 2, {7, 9}};
    const DecodedPicture row{3, 1, {1, 2, 3}};
    const struct {
        const char* name;
        const DecodedPicture& from;
        int width, height;
        DecodedPicture expected;
    } cases[] = {
        {"a column widened", column, 2, 2, {2, 2, {7, 7, 9, 9}}},
        {"a row to one pixel", row, 1, 1, {1, 1, {2}}},
        {"no width asked", row, 0, 2, {}},
        {"no height asked", row, 2, 0, {}},
        {"no columns", {0, 2, {}}, 3, 3, {}},
        {"no rows", {2, 0, {}}, 3, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture resized = ResamplePicture(c.from, c.width, c.height);
        EXPECT_EQ(resized.width, c.expected.width);
        EXPECT_EQ(resized.height, c.expected.height);
        EXPECT_EQ(resized.words, c.expected.words);
    }
}

} // namespace
