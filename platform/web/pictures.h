// The browser program's pictures. Those drawn for a screen at 100 % are
// built into the program (the table is made at build time by
// platform/web/CMakeLists.txt from the files in res/); those drawn for the
// other scales come in the site's package wakefin.data (cmake/web/site.cmake),
// which the page fetches beside the program (pictures.js).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

struct BuiltInPicture {
    const char* name; // the file's, as PictureFileName gives it
    const unsigned char* begin;
    const unsigned char* end;
};

extern const BuiltInPicture kBuiltInPictures[];
extern const std::size_t kBuiltInPictureCount;

struct PackagedPicture {
    std::string_view name;
    std::span<const unsigned char> bytes;
};

// The pictures in a package: a line "NAME SIZE" for each, an empty line,
// then their bytes in the same order. Empty if the package is cut short or
// malformed.
std::vector<PackagedPicture> ReadPicturePackage(std::span<const unsigned char> package);
