// The browser backend's resources: the pictures are built into the program
// (built_in_pictures.h), read where they lie; the screen's scale is the
// page's device-pixel ratio times the dialog's zoom.
#include "platform/resource_loader.h"

#include "platform/web/built_in_pictures.h"
#include "platform/web/native.h"

#include <string>

std::span<const unsigned char> StoredPictureBytes(int id, int percent) {
    const std::string name = PictureFileName(id, percent);
    for (std::size_t i = 0; i < kBuiltInPictureCount; ++i) {
        const BuiltInPicture& picture = kBuiltInPictures[i];
        if (name == picture.name) {
            return {picture.begin, picture.end};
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
