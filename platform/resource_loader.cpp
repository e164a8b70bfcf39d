#include "platform/resource_loader.h"

#include "platform/app.h"
#include "platform/picture_file.h"

#include <cctype>
#include <cstring>
#include <map>
#include <optional>

namespace {

const ResourceTable* g_resources = nullptr;
std::vector<std::string> g_languages; // the languages asked for, most wanted first
const Catalogue* g_catalogue = nullptr;

// "de" of "de", "de-DE", "de_DE.UTF-8" or "de@euro", lower case.
std::string PrimaryLanguage(std::string_view language) {
    std::string primary(language.substr(0, language.find_first_of("-_.@")));
    for (char& c : primary) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return primary;
}

// The catalogue of the first language asked for that the program has.
void ChooseCatalogue() {
    g_catalogue = nullptr;
    if (g_resources == nullptr) {
        return;
    }
    for (const std::string& language : g_languages) {
        for (const Catalogue& catalogue : g_resources->catalogues) {
            if (PrimaryLanguage(language) == catalogue.language) {
                g_catalogue = &catalogue;
                return;
            }
        }
    }
}

} // namespace

void SetResourceTable(const ResourceTable* table) {
    g_resources = table;
    ChooseCatalogue();
}

bool InstallTranslation(std::string_view language) {
    g_languages = {std::string(language)};
    ChooseCatalogue();
    return g_catalogue != nullptr;
}

void InstallUserTranslation() {
    g_languages = UserInterfaceLanguages();
    ChooseCatalogue();
}

CString TranslateText(const char* text) {
    if (g_catalogue != nullptr) {
        for (const Translation& translation : g_catalogue->texts) {
            if (std::strcmp(translation.source, text) == 0) {
                return CString(translation.text);
            }
        }
    }
    return CString(text);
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
