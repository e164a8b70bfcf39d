// Any arguments into a small surface that checks its bounds: no pixel
// outside the clip, none written twice, and the work bounded by the surface.
#include "fuzz/fuzz_input.h"
#include "plot/tapered_line.h"

#include <array>

using namespace wakefin;

namespace {

constexpr int kSize = 48;

struct CheckedSurface {
    PixelRect clip;
    std::array<std::uint8_t, kSize * kSize> written{};
    int writes = 0;

    PixelRect Clip() const { return clip; }
    void SetPixelV(int x, int y, ColorWord color) {
        FUZZ_CHECK(x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom);
        FUZZ_CHECK((color & 0xFF000000u) == 0);
        FUZZ_CHECK(written[static_cast<std::size_t>(y * kSize + x)]++ == 0);
        ++writes;
    }
};

// The same surface taking device words, red high and blue low under an opaque
// top byte: it must see the same pixels.
struct CheckedWordSurface : CheckedSurface {
    static std::uint32_t Word(ColorWord c) {
        return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
    }
    void SetWord(int x, int y, std::uint32_t word) {
        FUZZ_CHECK(word >> 24 == 0xFFu);
        SetPixelV(x, y, (word >> 16 & 0xFFu) | (word & 0xFF00u) | (word & 0xFFu) << 16);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    CheckedSurface surface;
    const int left = in.Byte() % kSize;
    const int top = in.Byte() % kSize;
    surface.clip = {left, top, left + in.Byte() % (kSize - left + 1),
                    top + in.Byte() % (kSize - top + 1)};
    // Coordinates near the surface most of the time, anywhere now and then.
    auto coordinate = [&in] {
        const std::int32_t raw = in.Int32();
        return (raw & 0x100) ? raw : raw % 200 - 100;
    };
    const int x0 = coordinate();
    const int y0 = coordinate();
    const int x1 = coordinate();
    const int y1 = coordinate();
    const double startWidth = in.Take<double>(); // any double, NaN and infinities too
    const double endWidth = in.Take<double>();
    const ColorWord colors[] = {in.Take<ColorWord>(), in.Take<ColorWord>(), in.Take<ColorWord>()};
    const int startGap = in.Int32();
    const int endGap = in.Int32();
    RenderTaperedLine(surface, x0, y0, x1, y1, startWidth, endWidth, colors[0], colors[1],
                      colors[2], startGap, endGap);
    FUZZ_CHECK(surface.writes <= kSize * kSize);
    CheckedWordSurface words;
    words.clip = surface.clip;
    RenderTaperedLine(words, x0, y0, x1, y1, startWidth, endWidth, colors[0], colors[1], colors[2],
                      startGap, endGap);
    FUZZ_CHECK(words.written == surface.written);
    return 0;
}
