// The pictures built into the browser's program (the table is made at build
// time by platform/web/CMakeLists.txt from the files in res/).
#pragma once

#include <cstddef>

struct BuiltInPicture {
    const char* name; // the file's, as PictureFileName gives it
    const unsigned char* begin;
    const unsigned char* end;
};

extern const BuiltInPicture kBuiltInPictures[];
extern const std::size_t kBuiltInPictureCount;
