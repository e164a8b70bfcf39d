#pragma once

// The window menu and its items, as the program reads and changes them.

#include "platform/win_types.h"

#include <memory>

// The window menu. On Windows it is the system's own. X11 and Wayland give an
// application no way into the window manager's menu, so there the layer keeps
// one of its own with the standard items and shows it on a right-click on the
// window's background or Alt+Space.
class CMenu {
public:
    struct Item {
        UINT id = 0;
        CString text;
        bool enabled = true;
        bool separator = false;
    };

    int GetMenuItemCount() const;
    Item GetItem(int position) const;
    UINT EnableMenuItem(UINT item, UINT flags);
    BOOL InsertMenu(UINT position, UINT flags, UINT id, const CString& text);

    // The backend's menu: the system's own, or the layer's list of items.
    struct Native;
    explicit CMenu(std::unique_ptr<Native> native);
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    Native& GetNative() const { return *m_native; }

private:
    std::unique_ptr<Native> m_native;
};
