#pragma once

// Pixels as the plot places and draws them, free of any toolkit.

#include <cstdint>

namespace wakefin {

// A color word 0x00BBGGRR, red in the low byte: the drawing layer's COLORREF
// holds the same value.
using ColorWord = std::uint32_t;

// A rectangle of pixels: left and top inside it, right and bottom just
// outside.
struct PixelRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

} // namespace wakefin
