// The picture decoder reads nothing outside the file, and what it accepts
// is the file's own rows looked up in its palette, read here the slow way.
#include "fuzz/fuzz_input.h"
#include "platform/picture_file.h"

using namespace wakefin;

namespace {

std::uint32_t Read(const std::uint8_t* data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= std::uint32_t{data[at + static_cast<std::size_t>(i)]} << (8 * i);
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<DecodedPicture> picture = DecodePaletteBitmap({data, size});
    if (!picture) {
        return 0;
    }
    FUZZ_CHECK(picture->width > 0 && picture->height > 0);
    FUZZ_CHECK(picture->words.size() == std::size_t(picture->width) * std::size_t(picture->height));
    const std::size_t rowsAt = Read(data, 10, 4);
    const std::size_t used = Read(data, 46, 4);
    const std::size_t colors = used != 0 ? used : 256;
    const std::size_t rowBytes = (std::size_t(picture->width) + 3) & ~std::size_t{3};
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
            // Rows are stored bottom up; a palette entry is blue, green, red.
            const std::size_t index =
                data[rowsAt + rowBytes * std::size_t(picture->height - 1 - y) + std::size_t(x)];
            const std::size_t entry = 54 + 4 * index;
            // A pixel naming a color past the palette's end shows black.
            const std::uint32_t expected = index < colors ? 0xFF000000u | data[entry + 2] << 16 |
                                                                data[entry + 1] << 8 | data[entry]
                                                          : 0xFF000000u;
            FUZZ_CHECK(
                picture->words[std::size_t(y) * std::size_t(picture->width) + std::size_t(x)] ==
                expected);
        }
    }
    return 0;
}
