// The window menu where the window system keeps none for a program (X11,
// Wayland, the browser): the standard items, which the program may change.
#include "platform/menu.h"

#include "platform/app.h"
#include "platform/backend.h"

#include <algorithm>
#include <vector>

// The items themselves.
struct CMenu::Native {
    std::vector<CMenu::Item> items;
};

CMenu::CMenu(std::unique_ptr<Native> native) : m_native(std::move(native)) {}
CMenu::~CMenu() = default;

int CMenu::GetMenuItemCount() const {
    return static_cast<int>(m_native->items.size());
}

CMenu::Item CMenu::GetItem(int position) const {
    return m_native->items.at(static_cast<std::size_t>(position));
}

UINT CMenu::EnableMenuItem(UINT item, UINT flags) {
    if (!(flags & MF_BYPOSITION) || item >= m_native->items.size()) {
        return static_cast<UINT>(-1);
    }
    Item& entry = m_native->items[item];
    const UINT previous = entry.enabled ? MF_ENABLED : MF_GRAYED;
    entry.enabled = (flags & (MF_GRAYED | MF_DISABLED)) == 0;
    return previous;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT id, const CString& text) {
    if (!(flags & MF_BYPOSITION)) {
        return FALSE;
    }
    Item item{id, text, (flags & (MF_GRAYED | MF_DISABLED)) == 0, (flags & MF_SEPARATOR) != 0};
    const std::size_t at = std::min<std::size_t>(position, m_native->items.size());
    m_native->items.insert(m_native->items.begin() + static_cast<std::ptrdiff_t>(at), item);
    return TRUE;
}

std::unique_ptr<CMenu> MakeSystemMenu() {
    using Item = CMenu::Item;
    const auto item = [](UINT id, const char* text) { return Item{id, TranslateText(text)}; };
    auto native = std::make_unique<CMenu::Native>();
    native->items = {item(SC_RESTORE, QT_TRANSLATE_NOOP("wakefin", "&Restore")),
                     item(SC_MOVE, QT_TRANSLATE_NOOP("wakefin", "&Move")),
                     item(SC_SIZE, QT_TRANSLATE_NOOP("wakefin", "&Size")),
                     item(SC_MINIMIZE, QT_TRANSLATE_NOOP("wakefin", "Mi&nimize")),
                     item(SC_MAXIMIZE, QT_TRANSLATE_NOOP("wakefin", "Ma&ximize")),
                     {0, CString(), true, true},
                     item(SC_CLOSE, QT_TRANSLATE_NOOP("wakefin", "&Close\tAlt+F4"))};
    return std::make_unique<CMenu>(std::move(native));
}

CMenu* KeptWindowMenu(std::unique_ptr<CMenu>& kept, bool revert) {
    if (revert || !kept) {
        kept = MakeSystemMenu();
    }
    return revert ? nullptr : kept.get();
}
