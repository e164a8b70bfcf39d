#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace wakefin {

// A picture as contexts hold one: rows top down, each pixel a 32-bit word
// 0xFFRRGGBB.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> words;
};

// Reads a picture file as the art generator writes them: an uncompressed
// 8-bit bitmap with a palette of up to 256 colors, rows bottom up. Nothing
// for anything else, or for a file cut short.
std::optional<DecodedPicture> DecodePaletteBitmap(std::span<const unsigned char> file);

} // namespace wakefin
