#include "platform/menu.h"

#include <algorithm>

UINT CMenu::EnableMenuItem(UINT item, UINT flags) {
    if (!(flags & MF_BYPOSITION) || item >= m_items.size()) {
        return static_cast<UINT>(-1);
    }
    Item& entry = m_items[item];
    const UINT previous = entry.enabled ? MF_ENABLED : MF_GRAYED;
    entry.enabled = (flags & (MF_GRAYED | MF_DISABLED)) == 0;
    return previous;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT id, const CString& text) {
    if (!(flags & MF_BYPOSITION)) {
        return FALSE;
    }
    Item item{id, text, (flags & (MF_GRAYED | MF_DISABLED)) == 0, (flags & MF_SEPARATOR) != 0};
    const std::size_t at = std::min<std::size_t>(position, m_items.size());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), item);
    return TRUE;
}

std::unique_ptr<CMenu> CMenu::MakeSystemMenu() {
    auto menu = std::make_unique<CMenu>();
    menu->m_items = {
        {SC_RESTORE, QStringLiteral("&Restore")},    {SC_MOVE, QStringLiteral("&Move")},
        {SC_SIZE, QStringLiteral("&Size")},          {SC_MINIMIZE, QStringLiteral("Mi&nimize")},
        {SC_MAXIMIZE, QStringLiteral("Ma&ximize")},  {0, QString(), true, true},
        {SC_CLOSE, QStringLiteral("&Close\tAlt+F4")}};
    return menu;
}
