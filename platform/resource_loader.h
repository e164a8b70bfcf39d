#pragma once

#include "platform/win_types.h"

#include <QIcon>
#include <QImage>

#include <span>

// Resources are addressed by number. The application hands its tables to the
// layer once at start; pictures come from the Qt resource system under :/res.

enum class ControlClass { Static, Edit, Button };

struct ControlTemplate {
    int id; // -1: no id
    ControlClass controlClass;
    const char* text;
    int x, y, cx, cy; // dialog units
    DWORD style;
};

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

void AfxSetResourceTable(const ResourceTable* table);
const DialogTemplate* FindDialogTemplate(int id);

// An empty string for an unknown id.
CString LoadStringResource(int id);

// Bitmap n is :/res/bitmap_n.bmp, or :/res/bitmap_n@2x.bmp at twice the
// resolution on a screen that scales (its device-pixel ratio is then 2); a
// null image when there is none.
QImage LoadBitmapResource(int id);

// Icon n: :/res/icon_n_32.png and :/res/icon_n_16.png, and the 64-pixel
// image for screens that scale.
struct HICON {
    QIcon icon;
    bool IsNull() const { return icon.isNull(); }
};
HICON LoadIconResource(int id);
