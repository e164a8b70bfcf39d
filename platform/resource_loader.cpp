// Resources by number: templates, strings, the translation catalogues and the pictures decoded
// once per scale.

#include "platform/resource_loader.h"

#include "platform/app.h"
#include "platform/backend.h"
#include "platform/picture_file.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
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

CString TranslateCount(long long count, const char* singular, const char* plural) {
    const long long size = count < 0 ? -count : count;
    const bool french = g_catalogue != nullptr && std::strcmp(g_catalogue->language, "fr") == 0;
    const bool one = french ? size < 2 : size == 1;
    return TranslateText(one ? singular : plural).Arg(count);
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

std::string PictureFileName(int id, int percent) {
    std::string name = "bitmap_" + std::to_string(id);
    if (percent != 100) {
        // 200 is "2x", 150 "1.5x", 125 "1.25x".
        name += '@';
        name += std::to_string(percent / 100);
        if (const int hundredths = percent % 100; hundredths != 0) {
            name += '.';
            name += static_cast<char>('0' + hundredths / 10);
            if (hundredths % 10 != 0) {
                name += static_cast<char>('0' + hundredths % 10);
            }
        }
        name += 'x';
    }
    name += ".bmp";
    return name;
}

namespace {

// A picture as the cache keeps it: decoded straight into words of its own
// from the version stored for the scale, so that no word is written twice,
// or else made from another scale's.
struct CachedPicture {
    std::unique_ptr<std::uint32_t[]> decoded;
    std::vector<std::uint32_t> resampled;
    int width = 0;
    int height = 0;
    double scale = 1.0;
    const std::uint32_t* Words() const { return decoded ? decoded.get() : resampled.data(); }
};

std::optional<CachedPicture> DecodeStored(std::span<const unsigned char> file) {
    const std::optional<wakefin::PictureSize> size = wakefin::PaletteBitmapSize(file);
    if (!size) {
        return std::nullopt;
    }
    CachedPicture picture;
    picture.width = size->width;
    picture.height = size->height;
    // Left unset, as make_unique_for_overwrite would (which the browser's
    // C++ library lacks): the decoder writes every word.
    picture.decoded =
        std::unique_ptr<std::uint32_t[]>(new std::uint32_t[static_cast<std::size_t>(size->width) *
                                                           static_cast<std::size_t>(size->height)]);
    wakefin::DecodePaletteBitmapInto(file, picture.decoded.get(), size->width);
    return picture;
}

// The finest version there is, resampled to the scale `percent`, keeping its
// size in the window's pixels.
std::optional<CachedPicture> Resampled(int id, int percent) {
    for (const int stored : {kFinestPicturePercent, 100}) {
        std::optional<wakefin::DecodedPicture> picture =
            wakefin::DecodePaletteBitmap(StoredPictureBytes(id, stored));
        if (!picture) {
            continue;
        }
        const double windowWidth = picture->width * 100.0 / stored;
        const double windowHeight = picture->height * 100.0 / stored;
        wakefin::DecodedPicture resized = wakefin::ResamplePicture(
            *picture, static_cast<int>(std::lround(windowWidth * percent / 100.0)),
            static_cast<int>(std::lround(windowHeight * percent / 100.0)));
        CachedPicture cached;
        cached.width = resized.width;
        cached.height = resized.height;
        cached.resampled = std::move(resized.words);
        return cached;
    }
    return std::nullopt;
}

} // namespace

PictureResource LoadPictureResource(int id) {
    // Keyed by the scale too: a window moved to another screen asks again.
    static std::map<std::pair<int, int>, CachedPicture> cache;
    const int percent = static_cast<int>(std::lround(ScreenScale() * 100));
    auto found = cache.find({id, percent});
    if (found == cache.end()) {
        // The picture drawn for this scale; or else the finest there is, at
        // this scale. Drawn pictures are the sharper: the markers come at
        // each of the system's steps.
        std::optional<CachedPicture> picture = DecodeStored(StoredPictureBytes(id, percent));
        if (!picture) {
            picture = Resampled(id, percent);
        }
        if (!picture) {
            return {};
        }
        picture->scale = percent / 100.0;
        found = cache.emplace(std::pair{id, percent}, std::move(*picture)).first;
    }
    const CachedPicture& cached = found->second;
    return {cached.Words(), cached.width, cached.height, cached.scale};
}
