// Decoding the program's palette bitmaps into 32-bit words, and resampling them for a screen's
// scale.

#include "platform/picture_file.h"

#include <algorithm>
#include <iterator>

namespace wakefin {

namespace {

std::uint32_t Little(std::span<const unsigned char> file, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | file[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// Where a bitmap file keeps what the decoder reads: its file header, then its
// 40-byte information header, then the palette.
namespace bmp {
constexpr std::size_t kPixelsOffset = 10;   // where the rows start
constexpr std::size_t kInfoHeaderSize = 14; // 40 for the header read here
constexpr std::size_t kWidth = 18;
constexpr std::size_t kHeight = 22; // positive: bottom up
constexpr std::size_t kBitsPerPixel = 28;
constexpr std::size_t kCompression = 30; // 0: none
constexpr std::size_t kColorsUsed = 46;  // 0: all 256
constexpr std::size_t kPalette = 54;     // four bytes a color: blue, green, red, unused
} // namespace bmp

} // namespace

namespace {

// Where a readable file keeps its rows and palette.
struct Layout {
    std::int32_t width;
    std::int32_t height;
    std::uint64_t colors; // in the palette
    std::uint64_t pixels; // where the rows start
    std::uint64_t stride; // bytes a row, padded to four
};

std::optional<Layout> ReadLayout(std::span<const unsigned char> file) {
    const std::size_t size = file.size();
    if (size <= bmp::kPalette || file[0] != 'B' || file[1] != 'M' ||
        Little(file, bmp::kInfoHeaderSize, 4) != 40 || Little(file, bmp::kBitsPerPixel, 2) != 8 ||
        Little(file, bmp::kCompression, 4) != 0) {
        return std::nullopt;
    }
    const auto width = static_cast<std::int32_t>(Little(file, bmp::kWidth, 4));
    const auto height = static_cast<std::int32_t>(Little(file, bmp::kHeight, 4));
    const std::uint32_t used = Little(file, bmp::kColorsUsed, 4);
    const std::uint64_t colors = used != 0 ? used : 256;
    const std::uint64_t pixels = Little(file, bmp::kPixelsOffset, 4);
    if (width <= 0 || height <= 0 || width > 1 << 15 || height > 1 << 15 || colors > 256 ||
        bmp::kPalette + 4 * colors > pixels) {
        return std::nullopt;
    }
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) + 3) / 4 * 4;
    if (pixels + stride * static_cast<std::uint64_t>(height) > size) {
        return std::nullopt;
    }
    return Layout{width, height, colors, pixels, stride};
}

// One row through the palette, four pixels a step: a table lookup per pixel
// is all the work there is. A call of its own, with the palette behind a
// pointer the row might overlap: where the compiler sees the palette is a
// table apart, it builds vectors of the looked-up words one lane at a time,
// slower than the plain loads.
[[gnu::noinline]] void DecodeRow(const unsigned char* in, std::int32_t width,
                                 const std::uint32_t* palette, std::uint32_t* out) {
    std::int32_t x = 0;
    for (; x + 4 <= width; x += 4) {
        out[x] = palette[in[x]];
        out[x + 1] = palette[in[x + 1]];
        out[x + 2] = palette[in[x + 2]];
        out[x + 3] = palette[in[x + 3]];
    }
    for (; x < width; ++x) {
        out[x] = palette[in[x]];
    }
}

} // namespace

std::optional<PictureSize> PaletteBitmapSize(std::span<const unsigned char> file) {
    const std::optional<Layout> layout = ReadLayout(file);
    if (!layout) {
        return std::nullopt;
    }
    return PictureSize{layout->width, layout->height};
}

bool DecodePaletteBitmapInto(std::span<const unsigned char> file, std::uint32_t* rows,
                             std::ptrdiff_t wordsPerRow) {
    const std::optional<Layout> layout = ReadLayout(file);
    if (!layout) {
        return false;
    }
    // A pixel naming a color past the palette's end shows black.
    std::uint32_t palette[256];
    std::fill(std::begin(palette), std::end(palette), 0xFF000000u);
    for (std::size_t i = 0; i < layout->colors; ++i) {
        const std::size_t entry = bmp::kPalette + 4 * i;
        palette[i] = 0xFF000000u | std::uint32_t{file[entry + 2]} << 16 |
                     std::uint32_t{file[entry + 1]} << 8 | file[entry];
    }
    for (std::int32_t y = 0; y < layout->height; ++y) {
        const std::size_t row =
            layout->pixels + layout->stride * static_cast<std::size_t>(layout->height - 1 - y);
        std::uint32_t* out = rows + static_cast<std::ptrdiff_t>(y) * wordsPerRow;
        DecodeRow(file.data() + row, layout->width, palette, out);
    }
    return true;
}

std::optional<DecodedPicture> DecodePaletteBitmap(std::span<const unsigned char> file) {
    const std::optional<PictureSize> size = PaletteBitmapSize(file);
    if (!size) {
        return std::nullopt;
    }
    DecodedPicture picture{size->width, size->height, {}};
    picture.words.resize(static_cast<std::size_t>(size->width) *
                         static_cast<std::size_t>(size->height));
    DecodePaletteBitmapInto(file, picture.words.data(), size->width);
    return picture;
}

DecodedPicture ResamplePicture(const DecodedPicture& picture, int width, int height) {
    if (width <= 0 || height <= 0 || picture.width <= 0 || picture.height <= 0) {
        return {};
    }
    DecodedPicture resized{width, height, {}};
    resized.words.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The source pixel under the middle of pixel i of n, out of m.
    auto under = [](std::int64_t i, std::int64_t n, std::int64_t m) {
        return static_cast<std::size_t>((2 * i + 1) * m / (2 * n));
    };
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* in =
            picture.words.data() + under(y, height, picture.height) * picture.width;
        std::uint32_t* out = resized.words.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            out[x] = in[under(x, width, picture.width)];
        }
    }
    return resized;
}

} // namespace wakefin
