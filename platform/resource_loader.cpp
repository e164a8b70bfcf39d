#include "platform/resource_loader.h"

#include "platform/app.h"
#include "platform/picture_file.h"

#include <map>
#include <optional>

namespace {

const ResourceTable* g_resources = nullptr;

} // namespace

void SetResourceTable(const ResourceTable* table) {
    g_resources = table;
}

const DialogTemplate* FindDialogTemplate(int id) {
    if (g_resources == nullptr) {
        return nullptr;
    }
    for (const DialogTemplate& dialog : g_resources->dialogs) {
        if (dialog.id == id) {
            return &dialog;
        }
    }
    return nullptr;
}

CString LoadStringResource(int id) {
    if (g_resources != nullptr) {
        for (const StringResource& s : g_resources->strings) {
            if (s.id == id) {
                return TranslateText(s.text);
            }
        }
    }
    return {};
}

PictureResource LoadPictureResource(int id) {
    struct Decoded {
        wakefin::DecodedPicture picture;
        int scale = 1;
    };
    static std::map<int, Decoded> decoded;
    const bool fine = ScreenScale() > 1.0;
    auto found = decoded.find(id);
    if (found == decoded.end()) {
        std::optional<wakefin::DecodedPicture> picture;
        int scale = 1;
        if (fine) {
            picture = wakefin::DecodePaletteBitmap(StoredPictureBytes(id, true));
            scale = 2;
        }
        if (!picture) {
            picture = wakefin::DecodePaletteBitmap(StoredPictureBytes(id, false));
            scale = 1;
        }
        if (!picture) {
            return {};
        }
        found = decoded.emplace(id, Decoded{std::move(*picture), scale}).first;
    }
    const Decoded& d = found->second;
    return {&d.picture.words, d.picture.width, d.picture.height, d.scale};
}
