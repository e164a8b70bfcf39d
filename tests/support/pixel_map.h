#pragma once

// Pictures of what the screen showed, kept as plain pixel maps (P6: width,
// height, then three bytes a pixel, red first): the frozen frames in
// tests/data are read so, and a frame that differs is written so for a look.

#include "tests/support/platform_driver.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// Whether this run rewrites the frozen pictures instead of checking them:
// WAKEFIN_WRITE_PICTURES=1, as scripts/pictures sets it, and never otherwise.
inline bool RewritingPictures() {
    const char* value = std::getenv("WAKEFIN_WRITE_PICTURES");
    return value != nullptr && std::string(value) == "1";
}

inline std::optional<platform_driver::ShownPixels> ReadPixelMap(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    platform_driver::ShownPixels picture;
    in >> magic >> picture.width >> picture.height >> maximum;
    in.get();
    const bool header = static_cast<bool>(in);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (!header || magic != "P6" || maximum != 255 ||
        bytes.size() < std::size_t(picture.width) * picture.height * 3) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < std::size_t(picture.width) * picture.height; ++i) {
        picture.words.push_back(std::uint32_t(bytes[3 * i]) << 16 | bytes[3 * i + 1] << 8 |
                                bytes[3 * i + 2]);
    }
    return picture;
}

inline void WritePixelMap(const platform_driver::ShownPixels& pixels, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << pixels.width << ' ' << pixels.height << "\n255\n";
    for (const std::uint32_t word : pixels.words) {
        out.put(static_cast<char>(word >> 16)).put(static_cast<char>(word >> 8));
        out.put(static_cast<char>(word));
    }
}
