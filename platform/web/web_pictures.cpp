// The browser backend's resources: the pictures are files of the site,
// loaded with the program into its file system (/res), read once each; the
// screen's scale is the page's device-pixel ratio times the dialog's zoom.
#include "platform/resource_loader.h"

#include "platform/web/native.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

std::span<const unsigned char> StoredPictureBytes(int id, int percent) {
    static std::map<std::string, std::vector<unsigned char>> files;
    const std::string name = PictureFileName(id, percent);
    auto found = files.find(name);
    if (found == files.end()) {
        std::ifstream file("/res/" + name, std::ios::binary);
        std::vector<unsigned char> bytes;
        if (file) {
            bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        found = files.emplace(name, std::move(bytes)).first;
    }
    return found->second;
}

double ScreenScale() {
    return PagePixelRatio() * PageZoom();
}

HICON LoadIconResource(int id) {
    auto icon = std::make_shared<HICON::Native>();
    icon->id = id;
    return HICON{icon};
}
