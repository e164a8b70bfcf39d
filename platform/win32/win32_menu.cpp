// Win32 backend: the system menu, read and changed through the system.

#include "platform/menu.h"

#include "platform/win32/native.h"

CMenu::CMenu(std::unique_ptr<Native> native) : m_native(std::move(native)) {}
CMenu::~CMenu() = default;

int CMenu::GetMenuItemCount() const {
    return ::GetMenuItemCount(m_native->menu);
}

CMenu::Item CMenu::GetItem(int position) const {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = static_cast<UINT>(std::size(text) - 1);
    if (!GetMenuItemInfoW(m_native->menu, static_cast<UINT>(position), TRUE, &info)) {
        return {};
    }
    Item item;
    item.id = info.wID;
    item.separator = (info.fType & MFT_SEPARATOR) != 0;
    item.enabled = (info.fState & (MFS_GRAYED | MFS_DISABLED)) == 0;
    item.text = item.separator ? CString() : FromWide(text);
    return item;
}

UINT CMenu::EnableMenuItem(UINT item, UINT flags) {
    return ::EnableMenuItem(m_native->menu, item, flags);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT id, const CString& text) {
    const std::wstring wide = ToWide(text);
    return ::InsertMenuW(m_native->menu, position, flags, id, wide.c_str());
}
