#include "platform/resource_loader.h"

#include "platform/picture_file.h"
#include "platform/win32/native.h"

#include <map>
#include <optional>
#include <string>

namespace {

// Picture n is built into the program as the raw resource "BITMAP_n", its
// twice-as-fine version as "BITMAP_n_2X".
std::optional<wakefin::DecodedPicture> DecodeResource(const std::wstring& name) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10)); // RT_RCDATA
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        return std::nullopt;
    }
    return wakefin::DecodePaletteBitmap(
        {static_cast<const unsigned char*>(data), SizeofResource(module, found)});
}

} // namespace

PictureResource LoadPictureResource(int id) {
    // Decoded once: painting loads the same pictures again and again.
    struct Loaded {
        std::optional<wakefin::DecodedPicture> picture;
        int scale = 1;
    };
    static std::map<int, Loaded> decoded;
    const bool fine = ScreenScale() >= 2.0;
    auto found = decoded.find(id);
    if (found == decoded.end()) {
        const std::wstring name = L"BITMAP_" + std::to_wstring(id);
        Loaded loaded;
        if (fine) {
            loaded.picture = DecodeResource(name + L"_2X");
            loaded.scale = 2;
        }
        if (!loaded.picture) {
            loaded.picture = DecodeResource(name);
            loaded.scale = 1;
        }
        found = decoded.emplace(id, std::move(loaded)).first;
    }
    const Loaded& loaded = found->second;
    if (!loaded.picture) {
        return {};
    }
    return {&loaded.picture->words, loaded.picture->width, loaded.picture->height, loaded.scale};
}

namespace {

// Which icon resource each loaded icon came from, for its small size.
std::map<HICON, int>& IconIds() {
    static std::map<HICON, int> ids;
    return ids;
}

HICON LoadSized(int id, int size) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                         IMAGE_ICON, size, size, LR_SHARED));
}

} // namespace

HICON LoadIconResource(int id) {
    HICON icon = LoadSized(id, GetSystemMetrics(SM_CXICON));
    if (icon != nullptr) {
        IconIds()[icon] = id;
    }
    return icon;
}

HICON SizedIcon(HICON icon, bool smallSize) {
    const auto found = IconIds().find(icon);
    if (!smallSize || found == IconIds().end()) {
        return icon;
    }
    HICON sized = LoadSized(found->second, GetSystemMetrics(SM_CXSMICON));
    return sized != nullptr ? sized : icon;
}

namespace {

HFONT MakeFont(const wchar_t* face, int pixels, int weight) {
    LOGFONTW font{};
    font.lfHeight = -pixels * static_cast<int>(ScreenScale());
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

} // namespace

HFONT DialogFontHandle() {
    // The classic dialog font, 8 points at 96 DPI.
    static const HFONT font = MakeFont(L"MS Shell Dlg 2", 11, FW_NORMAL);
    return font;
}

HFONT ContextFontHandle() {
    // The system font of a device context: bold, larger than the dialog's.
    static const HFONT font = MakeFont(L"MS Shell Dlg 2", 12, FW_BOLD);
    return font;
}

SIZE TextSize(HFONT font, const std::wstring& text) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    SIZE size{};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    size.cy = metrics.tmHeight;
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return size;
}
