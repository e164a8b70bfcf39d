#pragma once

// Decoding the program's palette bitmaps, with no window system.

#include <cstddef>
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

// The picture at `width` x `height`, each pixel the source pixel under its
// middle: rows and columns repeated or dropped whole, never blended. Empty
// for an empty size or picture.
DecodedPicture ResamplePicture(const DecodedPicture& picture, int width, int height);

// The same in two steps, for a caller that holds the rows itself and so
// needs no second copy: the picture's size, or nothing for a file the
// decoder refuses; then its pixels written into `height` rows of `width`
// words, `wordsPerRow` words apart (false, and nothing written, for a file
// it refuses).
struct PictureSize {
    int width = 0;
    int height = 0;
};
std::optional<PictureSize> PaletteBitmapSize(std::span<const unsigned char> file);
bool DecodePaletteBitmapInto(std::span<const unsigned char> file, std::uint32_t* rows,
                             std::ptrdiff_t wordsPerRow);

} // namespace wakefin
