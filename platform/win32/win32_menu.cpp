// Win32 backend: the system menu, read and changed through the system, opened on the background
// and from the keyboard, and its commands' default processing.

#include "platform/menu.h"
#include "platform/wnd.h"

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

void ShowWindowMenu(HWND window, const POINT* at) {
    HMENU menu = ::GetSystemMenu(window, FALSE);
    if (menu == nullptr) {
        return;
    }
    POINT where{0, 0};
    if (at != nullptr) {
        where = *at;
    } else {
        ClientToScreen(window, &where);
    }
    // Restore is for a minimised window, which shows no background to click.
    ::EnableMenuItem(menu, SC_RESTORE,
                     MF_BYCOMMAND | (::IsIconic(window) ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
    const UINT id = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                       where.x, where.y, 0, window, nullptr));
    if (id != 0) {
        ::SendMessageW(window, WM_SYSCOMMAND, id, 0);
    }
}

void window_backend::DefaultSysCommand(CWnd& window, UINT id, LPARAM lParam) {
    if (window.GetNative().hwnd != nullptr) {
        window.GetNative().Default(WM_SYSCOMMAND, id, lParam);
    }
}

CMenu* window_backend::SystemMenuOf(CWnd& window, bool revert, std::unique_ptr<CMenu>& kept) {
    HWND handle = window.GetNative().hwnd;
    if (handle == nullptr) {
        return nullptr;
    }
    HMENU menu = ::GetSystemMenu(handle, revert);
    if (revert || menu == nullptr) {
        kept.reset();
        return nullptr;
    }
    if (!kept || kept->GetNative().menu != menu) {
        kept = std::make_unique<CMenu>(std::make_unique<CMenu::Native>(CMenu::Native{menu}));
    }
    return kept.get();
}
