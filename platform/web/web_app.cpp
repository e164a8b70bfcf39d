// The browser backend's application: the start, message boxes, help, the
// user's languages, the dialog font, and the page's input turned into the
// messages the layer pre-translates (page.js calls the entry points below,
// and the one that puts a window's pixels in the canvas's byte order).
// What it still does differently from the desktop backends, and why:
//   - a message box does not wait: the page's script cannot. The box shows
//     the text with OK over the page, and the focus the program gives
//     meanwhile (the refused field, selected) is given when it closes. Every
//     box the program shows has only OK, whose answer is known at once;
//   - F1 opens the manual shipped with the site in a new tab;
//   - the program's file is the page: its title is "wakefin".
#include "platform/app.h"

#include "platform/dialog.h"
#include "platform/resource_loader.h"
#include "platform/web/native.h"
#include "platform/wnd.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

EM_JS(void, js_message_box, (const char* caption, const char* text),
      { Module.wf.messageBox(UTF8ToString(caption), UTF8ToString(text)); });
EM_JS(int, js_open_manual, (), { return Module.wf.openManual() ? 1 : 0; });
EM_JS(char*, js_languages, (), { return Module.wf.newString(Module.wf.languages()); });
EM_JS(void, js_install_events, (), { Module.wf.installEvents(); });
EM_JS(int, js_is_button, (int element), {
    var e = Module.wf.element(element);
    return e && e.tagName == 'BUTTON' ? 1 : 0;
});

// Shift 1, Ctrl 2, Alt 4: of the key being pre-translated.
int g_modifiers = 0;

CWnd* WindowOf(int element) {
    CWnd* window = CWnd::Native::FromElement(element);
    return window != nullptr ? window : AfxGetMainWnd();
}

} // namespace

SHORT GetKeyState(int virtualKey) {
    const int bit = virtualKey == VK_SHIFT     ? 1
                    : virtualKey == VK_CONTROL ? 2
                    : virtualKey == VK_MENU    ? 4
                                               : 0;
    return (g_modifiers & bit) != 0 ? static_cast<SHORT>(0x8000) : 0;
}

bool app_backend::TakesKey(const MSG&) {
    return false;
}

bool app_backend::SystemTakesAltSpace() {
    return false;
}

// The manual is the site's own page, whatever the file's name.
std::optional<CString> app_backend::OpenHelp(const CString&) {
    if (js_open_manual() == 0) {
        return CString();
    }
    return std::nullopt;
}

CString ProgramFile() {
    return "/wakefin";
}

int ShowStandardMessageBox(const MessageBoxRequest& request) {
    js_message_box(request.caption.c_str(), request.text.c_str());
    return IDOK;
}

std::vector<std::string> UserInterfaceLanguages() {
    char* names = js_languages();
    std::vector<std::string> languages;
    std::istringstream list(names);
    for (std::string name; std::getline(list, name, ',');) {
        if (!name.empty()) {
            languages.push_back(name);
        }
    }
    std::free(names);
    return languages;
}

bool InstallDialogFont(CString*) {
    return true; // the page's font, as the style sheet names it
}

BOOL Enable3dControlsStatic() {
    return TRUE;
}

int AfxWinMain(int, char**) {
    InstallUserTranslation();
    js_install_events();
    if (CWinApp* app = AfxGetApp()) {
        app->InitInstance();
    }
    const CString failure = StartupFailure();
    if (failure.IsEmpty()) {
        return 0;
    }
    std::fprintf(stderr, "%s: cannot start: %s\n", ApplicationTitle().c_str(), failure.c_str());
    return 1;
}

extern "C" {

// A key pressed in the page: offered to the program first; Enter then
// calculates (the default button) unless a button has the focus, and
// Escape cancels. 1: the page does nothing more with it.
EMSCRIPTEN_KEEPALIVE int wf_key(int virtualKey, int modifiers, int element) {
    g_modifiers = modifiers;
    MSG msg;
    msg.hwnd = WindowOf(element);
    msg.message = (modifiers & 4) != 0 ? WM_SYSKEYDOWN : WM_KEYDOWN;
    msg.wParam = static_cast<WPARAM>(virtualKey);
    CWinApp* app = AfxGetApp();
    int dropped = app != nullptr && app->PreTranslateMessage(&msg) ? 1 : 0;
    auto* dialog = dynamic_cast<CDialog*>(AfxGetMainWnd());
    if (!dropped && dialog != nullptr && (modifiers & 6) == 0) {
        if (virtualKey == VK_RETURN && js_is_button(element) == 0) {
            dialog->DispatchCommand(static_cast<UINT>(dialog->GetNative().defaultCommand));
            dropped = 1;
        } else if (virtualKey == VK_ESCAPE) {
            dialog->DispatchCommand(IDCANCEL);
            dropped = 1;
        }
    }
    g_modifiers = 0;
    PaintPendingWindows(); // what the key changed shows before the next one
    return dropped;
}

// A mouse button or a touch pressed on an element: 1 drops it.
EMSCRIPTEN_KEEPALIVE int wf_press(int button, int element) {
    MSG msg;
    msg.hwnd = WindowOf(element);
    msg.message = button == 2 ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    CWinApp* app = AfxGetApp();
    const int dropped = app != nullptr && app->PreTranslateMessage(&msg) ? 1 : 0;
    PaintPendingWindows();
    return dropped;
}

// A button or radio button clicked: its command, to its dialog.
EMSCRIPTEN_KEEPALIVE void wf_clicked(int element) {
    CWnd* control = CWnd::Native::FromElement(element);
    if (control != nullptr && control->GetNative().parent != nullptr) {
        control->GetNative().parent->DispatchCommand(static_cast<UINT>(control->GetDlgCtrlID()));
        PaintPendingWindows();
    }
}

// A field clicked or tapped, after the browser's own handling of the press:
// its dialog's rule for the selection (a result selects all of it).
EMSCRIPTEN_KEEPALIVE void wf_field_click(int element) {
    CWnd* field = CWnd::Native::FromElement(element);
    if (field != nullptr && field->GetNative().parent != nullptr) {
        field->GetNative().parent->DispatchFieldClick(*field);
    }
}

// The context menu asked for on an element: the window menu, on the
// window's background (a field keeps the browser's own).
EMSCRIPTEN_KEEPALIVE void wf_context_menu(int element, int x, int y) {
    CWnd* window = CWnd::Native::FromElement(element);
    if (window == nullptr) {
        return;
    }
    CWnd::Native& native = window->GetNative();
    if (native.parent == nullptr || (!native.edit && !native.radio)) {
        native.TopLevel()->GetNative().OpenSystemMenu(x, y);
    }
}

EMSCRIPTEN_KEEPALIVE void wf_focus_lost(int element) {
    CWnd* window = CWnd::Native::FromElement(element);
    if (window != nullptr && window->GetNative().parent == nullptr && window != AfxGetMainWnd()) {
        window->DispatchKillFocus();
    }
}

// A window's pixels, 32-bit words 0xAARRGGBB (in memory B, G, R, A), in
// the order the page's canvas takes (R, G, B, A), for the page to hand the
// canvas as they lie. Reordered here in compiled code: a loop over every
// pixel in the page's script runs in its interpreter on the first frames,
// some 15 ns a pixel (2 ms for the dialog at 100 %, 20 ms at 3x).
EMSCRIPTEN_KEEPALIVE const std::uint32_t* wf_canvas_bytes(const std::uint32_t* words, int count) {
    static std::vector<std::uint32_t> reordered;
    reordered.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < reordered.size(); ++i) {
        const std::uint32_t w = words[i];
        reordered[i] = (w & 0xFF00FF00u) | ((w >> 16) & 0xFFu) | ((w & 0xFFu) << 16);
    }
    return reordered.data();
}

} // extern "C"
