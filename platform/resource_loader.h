#pragma once

#include "platform/win_types.h"

#include <memory>
#include <span>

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

struct ResourceTable {
    std::span<const DialogTemplate> dialogs;
    std::span<const StringResource> strings;
};

void SetResourceTable(const ResourceTable* table);
const DialogTemplate* FindDialogTemplate(int id);

// An empty string for an unknown id.
CString LoadStringResource(int id);

#ifndef _WIN32
// An icon: the pictures of icon n in the sizes it comes in, held by the
// backend. On Windows it is the system's own icon handle.
struct HICON {
    struct Native;
    std::shared_ptr<const Native> icon;
    bool IsNull() const { return icon == nullptr; }
};
#endif
HICON LoadIconResource(int id);
