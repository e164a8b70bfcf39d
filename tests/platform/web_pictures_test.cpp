// The pictures built into the browser's program: each one the program asks
// for by picture and scale is its file in res/, byte for byte, and a scale
// no file is drawn for is not there.
#include "platform/backend.h"
#include "platform/resource_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<unsigned char> FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(BuiltInPictures, EachIsItsFileByteForByte) {
    int found = 0;
    for (int id = 129; id <= 135; ++id) {
        for (int percent : {100, 125, 150, 175, 200, 250, 300}) {
            const std::filesystem::path file =
                std::filesystem::path(WAKEFIN_PICTURES) / PictureFileName(id, percent);
            const std::span<const unsigned char> built = StoredPictureBytes(id, percent);
            if (!std::filesystem::exists(file)) {
                EXPECT_TRUE(built.empty()) << file;
                continue;
            }
            ++found;
            const std::vector<unsigned char> expected = FileBytes(file);
            ASSERT_FALSE(expected.empty()) << file;
            EXPECT_TRUE(std::equal(built.begin(), built.end(), expected.begin(), expected.end()))
                << file << ": " << built.size() << " bytes built in, " << expected.size()
                << " in the file";
        }
    }
    // Every file of res/ is one the program can ask for.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(WAKEFIN_PICTURES)) {
        files += entry.path().filename().string().starts_with("bitmap_") ? 1 : 0;
    }
    EXPECT_EQ(found, files);
}

} // namespace
