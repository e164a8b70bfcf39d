// The browser backend's window menu: the layer's own, opened on the background's context menu
// (right-click, long-press), the Menu key and Shift+F10, as on Linux; a page cannot be restored,
// moved, sized, minimised or maximised.

#include "platform/wnd.h"

#include "platform/web/native.h"

#include <emscripten.h>

#include <string>

namespace {

EM_JS(void, js_open_menu, (int owner, int x, int y, const char* items, int byKeyboard),
      { Module.wf.openMenu(owner, x, y, JSON.parse(UTF8ToString(items)), byKeyboard); });

// Text as a JSON string, for the menu's items.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            quoted += c;
        }
    }
    return quoted + "\"";
}

} // namespace

CMenu* window_backend::SystemMenuOf(CWnd&, bool revert, std::unique_ptr<CMenu>& kept) {
    return KeptWindowMenu(kept, revert);
}

void window_backend::OpenWindowMenuFromKey(CWnd& window, const MSG&) {
    window.GetNative().OpenSystemMenu(-1, -1);
}

void CWnd::Native::OpenSystemMenu(int x, int y) {
    CMenu* menu = self->GetSystemMenu(FALSE);
    std::string items = "[";
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        const CMenu::Item item = menu->GetItem(i);
        // A page cannot be restored, moved, sized, minimised or maximised.
        const bool applies = item.separator || item.id == SC_CLOSE || item.id < 0xF000;
        if (!applies) {
            continue;
        }
        if (items.size() > 1) {
            items += ",";
        }
        items += "{\"id\":" + std::to_string(item.id) +
                 ",\"separator\":" + (item.separator ? "true" : "false") +
                 ",\"enabled\":" + (item.enabled ? "true" : "false") +
                 ",\"text\":" + Quoted(item.text.Utf8()) + "}";
    }
    items += "]";
    js_open_menu(element, x, y, items.c_str(), 0);
}

// A page cannot be restored, moved, sized, minimised or maximised.
void window_backend::DefaultSysCommand(CWnd&, UINT, LPARAM) {}
