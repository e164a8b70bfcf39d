// The browser backend's resources: the pictures, built into the program or
// in the site's package (pictures.h), read where they lie; the screen's
// scale is the page's device-pixel ratio times the dialog's zoom.
#include "platform/resource_loader.h"

#include "platform/web/native.h"
#include "platform/web/pictures.h"

#include <emscripten.h>

#include <charconv>
#include <string>

namespace {

// The package, in the program's memory from then on (null if the page
// could not get it). The page has it by now where it started at another
// scale than 100 %; else it has it once the first frame is shown, or reads
// it at once (pictures.js).
EM_JS(unsigned char*, js_take_picture_package, (int* size), { return takePicturePackage(size); });

const std::vector<PackagedPicture>& Package() {
    static const std::vector<PackagedPicture> pictures = [] {
        int size = 0;
        const unsigned char* bytes = js_take_picture_package(&size);
        return bytes != nullptr ? ReadPicturePackage({bytes, static_cast<std::size_t>(size)})
                                : std::vector<PackagedPicture>{};
    }();
    return pictures;
}

} // namespace

std::vector<PackagedPicture> ReadPicturePackage(std::span<const unsigned char> package) {
    const std::string_view text(reinterpret_cast<const char*>(package.data()), package.size());
    const std::size_t headerEnd = text.find("\n\n");
    if (headerEnd == std::string_view::npos) {
        return {};
    }
    std::vector<PackagedPicture> pictures;
    std::size_t at = headerEnd + 2; // where the next picture's bytes begin
    for (std::string_view header = text.substr(0, headerEnd + 1); !header.empty();) {
        const std::size_t lineEnd = header.find('\n');
        const std::string_view line = header.substr(0, lineEnd);
        header.remove_prefix(lineEnd + 1);
        const std::size_t space = line.find(' ');
        std::size_t size = 0;
        if (space == std::string_view::npos || space == 0) {
            return {};
        }
        const char* sizeEnd = line.data() + line.size();
        const auto [end, error] = std::from_chars(line.data() + space + 1, sizeEnd, size);
        if (error != std::errc{} || end != sizeEnd || size > package.size() - at) {
            return {};
        }
        pictures.push_back({line.substr(0, space), package.subspan(at, size)});
        at += size;
    }
    if (at != package.size()) {
        return {};
    }
    return pictures;
}

std::span<const unsigned char> StoredPictureBytes(int id, int percent) {
    const std::string name = PictureFileName(id, percent);
    for (std::size_t i = 0; i < kBuiltInPictureCount; ++i) {
        const BuiltInPicture& picture = kBuiltInPictures[i];
        if (name == picture.name) {
            return {picture.begin, picture.end};
        }
    }
    // Pictures at 100 % are all built in: the package is asked for only by
    // a window drawn at another scale.
    if (percent != 100) {
        for (const PackagedPicture& picture : Package()) {
            if (picture.name == name) {
                return picture.bytes;
            }
        }
    }
    return {};
}

double ScreenScale() {
    return PagePixelRatio() * PageZoom();
}

HICON LoadIconResource(int id) {
    auto icon = std::make_shared<HICON::Native>();
    icon->id = id;
    return HICON{icon};
}
