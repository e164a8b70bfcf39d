// The browser program's pictures: each one drawn for 100 % is built in as
// its file in res/, byte for byte; each drawn for another scale is in the
// site's package, byte for byte; and the package's reader refuses a package
// that is cut short or malformed.
#include "platform/backend.h"
#include "platform/resource_loader.h"
#include "platform/web/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool SameBytes(std::span<const unsigned char> a, const std::vector<unsigned char>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

std::span<const unsigned char> Bytes(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

TEST(SitePictures, EachFileIsBuiltInOrPackagedByteForByte) {
    const std::vector<unsigned char> package =
        FileBytes(std::filesystem::path(WAKEFIN_SITE) / "wakefin.data");
    const std::vector<PackagedPicture> packaged = ReadPicturePackage(package);
    ASSERT_FALSE(packaged.empty());
    std::size_t scaled = 0;
    for (const auto& entry : std::filesystem::directory_iterator(WAKEFIN_PICTURES)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("bitmap_")) {
            continue;
        }
        const std::vector<unsigned char> expected = FileBytes(entry.path());
        ASSERT_FALSE(expected.empty()) << name;
        if (name.find('@') == std::string::npos) {
            // As the program asks for it: by its number, at 100 %.
            const int id = std::stoi(name.substr(7));
            EXPECT_TRUE(SameBytes(StoredPictureBytes(id, 100), expected)) << name;
            continue;
        }
        ++scaled;
        const auto found = std::find_if(packaged.begin(), packaged.end(),
                                        [&](const PackagedPicture& p) { return p.name == name; });
        ASSERT_NE(found, packaged.end()) << name;
        EXPECT_TRUE(SameBytes(found->bytes, expected)) << name;
    }
    EXPECT_EQ(packaged.size(), scaled);
}

TEST(SitePictures, APackageCutShortOrMalformedGivesNothing) {
    const std::string good = "a.bmp 3\nb.bmp 2\n\nxyzuv";
    ASSERT_EQ(ReadPicturePackage(Bytes(good)).size(), 2u);
    EXPECT_EQ(ReadPicturePackage(Bytes(good))[1].name, "b.bmp");
    EXPECT_EQ(ReadPicturePackage(Bytes(good))[1].bytes.size(), 2u);
    for (const std::string bad : {
             "a.bmp 3\nb.bmp 2\n\nxyzu",   // cut short
             "a.bmp 3\nb.bmp 2\n\nxyzuvw", // bytes left over
             "a.bmp 3\nb.bmp 2\nxyzuv",    // no end to the header
             "a.bmp\n\nxyz",               // no size
             "a.bmp 3x\n\nxyz",            // not a size
             " 3\n\nxyz",                  // no name
             "a.bmp 99999999999999999999\n\nxyz",
         }) {
        EXPECT_TRUE(ReadPicturePackage(Bytes(bad)).empty()) << bad;
    }
}

} // namespace
