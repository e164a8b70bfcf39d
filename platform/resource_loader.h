#pragma once

// Resources by number: dialog templates, strings, translation catalogues, pictures and icons.

#include "platform/win_types.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Resources are addressed by number. The application hands its tables to the
// layer once at start; pictures and icons are built into the program, each
// backend in its own way.

enum class ControlClass { Static, Edit, Button };

struct ControlTemplate {
    int id; // -1: no id
    ControlClass controlClass;
    const char* text;
    int x, y, cx, cy; // dialog units
    DWORD style;
};

inline bool IsGroupBox(const ControlTemplate& c) {
    return c.controlClass == ControlClass::Button && (c.style & BS_TYPEMASK) == BS_GROUPBOX;
}
inline bool IsRadioButton(const ControlTemplate& c) {
    return c.controlClass == ControlClass::Button && (c.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}
inline bool IsPushButton(const ControlTemplate& c) {
    const DWORD type = c.style & BS_TYPEMASK;
    return c.controlClass == ControlClass::Button &&
           (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}
inline bool IsBlackFrame(const ControlTemplate& c) {
    return c.controlClass == ControlClass::Static && (c.style & SS_TYPEMASK) == SS_BLACKFRAME;
}
inline bool IsLabel(const ControlTemplate& c) {
    return c.controlClass == ControlClass::Static && !IsBlackFrame(c);
}

struct DialogTemplate {
    int id;
    const char* caption;
    int x, y, cx, cy; // dialog units
    DWORD style;
    DWORD exStyle;
    std::span<const ControlTemplate> controls;
};

struct StringResource {
    int id;
    const char* text;
};

// A catalogue: the program's English texts in one language, the language
// named by its ISO 639 code ("de").
struct Translation {
    const char* source;
    const char* text;
};
struct Catalogue {
    const char* language;
    std::span<const Translation> texts;
};

struct ResourceTable {
    std::span<const DialogTemplate> dialogs;
    std::span<const StringResource> strings;
    std::span<const Catalogue> catalogues;
};

void SetResourceTable(const ResourceTable* table);
const DialogTemplate* FindDialogTemplate(int id);

// An empty string for an unknown id.
CString LoadStringResource(int id);

// Chooses the catalogue of `language` ("de", "de-DE", "de_DE.UTF-8"); false,
// and every text as written, when the program has none for it.
bool InstallTranslation(std::string_view language);
// Chooses the first of the user's languages the program has a catalogue
// for, or none.
void InstallUserTranslation();

// Picture n as 32-bit words at the screen's scale, decoded once per scale
// (painting loads the same pictures again and again): the version drawn for
// that scale where there is one, or else the finest one resampled; either
// keeps the same size in the window's pixels. No words for a picture that is
// not built in; a later call tries again.
struct PictureResource {
    const std::uint32_t* words = nullptr; // width x height, rows top down
    int width = 0;                        // in the picture's own pixels
    int height = 0;
    double scale = 1.0; // its pixels to a window pixel
};
PictureResource LoadPictureResource(int id);

// The finest version a picture is stored in, in percent of its size.
constexpr int kFinestPicturePercent = 200;
// "bitmap_129.bmp", "bitmap_129@2x.bmp", "bitmap_129@1.25x.bmp": picture n's
// file for a screen at `percent` %.
std::string PictureFileName(int id, int percent);

HICON LoadIconResource(int id);
