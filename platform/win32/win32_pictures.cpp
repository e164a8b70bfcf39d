// Win32 backend: the pictures' stored bytes, icons and fonts.

#include "platform/resource_loader.h"

#include "platform/win32/native.h"

#include <algorithm>
#include <map>
#include <string>

std::span<const unsigned char> StoredPictureBytes(int id, int percent) {
    // Picture n is built into the program as a raw resource named by its
    // file: "bitmap_n@2x.bmp" is BITMAP_N_2X_BMP (names take any case).
    std::wstring name = ToWide(CString(PictureFileName(id, percent)));
    std::replace_if(
        name.begin(), name.end(), [](wchar_t c) { return c == L'@' || c == L'.'; }, L'_');
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10)); // RT_RCDATA
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        return {};
    }
    return {static_cast<const unsigned char*>(data), SizeofResource(module, found)};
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

// `pixels` high at 100 %, made at the screen's scale: drawn by the system at
// the screen's own pixels, the text stays crisp at any scale. Rounded down,
// it never outgrows the window laid out at that scale (at 125 %, 150 % and
// 175 % the dialog font is then the system's own rule's, 8 points).
HFONT MakeFont(const wchar_t* face, int pixels, int weight, int dpi) {
    LOGFONTW font{};
    font.lfHeight = -(pixels * dpi / 96);
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

// One font for each scale asked for, kept: a control may still hold the
// one of a scale the window has left.
HFONT FontAtScale(std::map<int, HFONT>& fonts, int pixels, int weight, int dpi) {
    HFONT& font = fonts[dpi];
    if (font == nullptr) {
        font = MakeFont(L"MS Shell Dlg 2", pixels, weight, dpi);
    }
    return font;
}

} // namespace

HFONT DialogFontAt(int dpi) {
    // The classic dialog font, 8 points at 96 DPI.
    static std::map<int, HFONT> fonts;
    return FontAtScale(fonts, 11, FW_NORMAL, dpi);
}

HFONT DialogFontHandle() {
    return DialogFontAt(ScreenDpi());
}

HFONT ContextFontHandle() {
    // The system font of a device context: bold, larger than the dialog's.
    static std::map<int, HFONT> fonts;
    return FontAtScale(fonts, 12, FW_BOLD, ScreenDpi());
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
