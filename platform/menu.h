#pragma once

#include "platform/win_types.h"

#include <memory>
#include <vector>

// The window menu. X11 and Wayland give an application no way into the window
// manager's own menu, so the layer keeps one of its own with the standard
// items and shows it on a right-click on the window's background or Alt+Space.
class CMenu {
public:
    struct Item {
        UINT id = 0;
        CString text;
        bool enabled = true;
        bool separator = false;
    };

    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    const Item& GetItem(int position) const {
        return m_items.at(static_cast<std::size_t>(position));
    }
    UINT EnableMenuItem(UINT item, UINT flags);
    BOOL InsertMenu(UINT position, UINT flags, UINT id, const CString& text);
    static std::unique_ptr<CMenu> MakeSystemMenu();

private:
    std::vector<Item> m_items;
};
