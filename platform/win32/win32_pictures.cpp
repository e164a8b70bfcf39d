#include "platform/resource_loader.h"

#include "platform/win32/native.h"

#include <map>
#include <string>

std::span<const unsigned char> StoredPictureBytes(int id, bool doubled) {
    // Picture n is built into the program as the raw resource "BITMAP_n",
    // its twice-as-fine version as "BITMAP_n_2X".
    const std::wstring name = L"BITMAP_" + std::to_wstring(id) + (doubled ? L"_2X" : L"");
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
