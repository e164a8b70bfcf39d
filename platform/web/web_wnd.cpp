// The browser backend's windows: each CWnd is an element of the page
// (page.js), a top-level one a box with a canvas under its controls; making
// and showing one, its place and size, and its centring, which the page
// does itself once it has laid the window out.
// What it still does differently from the desktop backends, and why:
//   - every pass paints the whole client area (web_paint.cpp);
//   - the window menu is the layer's own, on the background's context menu
//     (right-click, long-press) and Shift+F10, as on Linux;
//   - a window cannot be minimised or moved: it is the page.
#include "platform/wnd.h"

#include "platform/dialog.h"
#include "platform/web/native.h"

#include <emscripten.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

std::map<int, CWnd*>& Windows() {
    static std::map<int, CWnd*> windows;
    return windows;
}

CWnd* g_activeWindow = nullptr;

EM_JS(void, js_make_window, (const char* title, int popup, int* numbers), {
    var made = Module.wf.makeWindow(UTF8ToString(title), popup);
    HEAP32[numbers >> 2] = made[0];
    HEAP32[(numbers >> 2) + 1] = made[1];
});
EM_JS(void, js_place_window, (int element, int canvas, int w, int h, int dw, int dh),
      { Module.wf.placeWindow(element, canvas, w, h, dw, dh); });
EM_JS(void, js_show, (int element, int shown), { Module.wf.show(element, shown); });
EM_JS(void, js_remove, (int element), { Module.wf.remove(element); });
EM_JS(double, js_page_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(void, js_centre, (int element), { Module.wf.centre(element); });
EM_JS(void, js_centre_over, (int element, int over), { Module.wf.centreOver(element, over); });

} // namespace

void CWnd::Native::PlaceOnPage(int w, int h, int dw, int dh) {
    js_place_window(element, canvas, w, h, dw, dh);
    if (centreOver != 0) {
        js_centre_over(element, centreOver);
    }
}

double PagePixelRatio() {
    return js_page_ratio();
}

CWnd* CWnd::Native::FromElement(int element) {
    const auto found = Windows().find(element);
    return found != Windows().end() ? found->second : nullptr;
}

void CWnd::Native::Register() {
    Windows()[element] = self;
    if (canvas != 0) {
        Windows()[canvas] = self;
    }
}

CWnd::CWnd() : m_native(std::make_unique<Native>(this)) {}

CWnd::~CWnd() {
    if (g_activeWindow == this) {
        g_activeWindow = nullptr;
    }
    m_children.clear();
    if (m_native->element != 0) {
        Windows().erase(m_native->element);
        Windows().erase(m_native->canvas);
        js_remove(m_native->element);
    }
}

CWnd* CWnd::GetActiveWindow() {
    return g_activeWindow;
}

bool window_backend::MakePopup(CWnd& window, DWORD, const CString& title, DWORD style,
                               const CRect& place, CWnd*) {
    CWnd::Native& native = window.GetNative();
    int numbers[2] = {};
    js_make_window(title.c_str(), 1, numbers);
    native.element = numbers[0];
    native.canvas = numbers[1];
    native.style = style;
    native.place = place;
    native.Register();
    native.SchedulePaint();
    return true;
}

void window_backend::ShowActive(CWnd& window) {
    js_show(window.GetNative().element, 1);
    g_activeWindow = &window;
    window.SetFocus();
}

bool window_backend::IsActive(const CWnd& window) {
    return g_activeWindow == &window;
}

window_backend::Ending window_backend::Destroy(CWnd& window) {
    CWnd::Native& native = window.GetNative();
    if (native.destroying) {
        return Ending::Failed;
    }
    native.destroying = true;
    Windows().erase(native.element);
    Windows().erase(native.canvas);
    js_remove(native.element);
    native.element = 0;
    if (g_activeWindow == &window) {
        g_activeWindow = nullptr;
    }
    return Ending::LeftToLayer;
}

void PaintPendingWindows() {
    std::vector<CWnd*> pending;
    for (const auto& [element, window] : Windows()) {
        if (window->GetNative().paintPending && window->GetNative().element == element) {
            pending.push_back(window);
        }
    }
    for (CWnd* window : pending) {
        window->GetNative().Paint();
    }
}

void CWnd::GetClientRect(CRect* rect) const {
    *rect = {0, 0, m_native->place.Width(), m_native->place.Height()};
}

void CWnd::GetWindowRect(CRect* rect) const {
    CRect r = m_native->place;
    if (m_native->parent != nullptr) {
        const CRect& origin = m_native->parent->m_native->place;
        r = {r.left + origin.left, r.top + origin.top, r.right + origin.left,
             r.bottom + origin.top};
    }
    *rect = r;
}

void CWnd::ScreenToClient(CRect* rect) const {
    const CRect& origin = m_native->TopLevel()->m_native->place;
    *rect = {rect->left - origin.left, rect->top - origin.top, rect->right - origin.left,
             rect->bottom - origin.top};
}

BOOL CWnd::IsIconic() const {
    return FALSE;
}

CWnd* window_backend::WindowOf(const MSG& msg) {
    return msg.hwnd;
}

// The page centres its windows itself, over another window or in the
// viewport: it knows their sizes once it has laid them out.
bool window_backend::CentresItself(CWnd& window, CWnd* over) {
    CWnd::Native& native = window.GetNative();
    if (over == nullptr || over == &window || over->GetNative().element == 0) {
        if (native.element != 0 && native.parent == nullptr) {
            js_centre(native.element);
        }
        return true;
    }
    native.centreOver = over->GetNative().element;
    return true;
}

// Never asked: the page centres every window itself.
bool window_backend::HasWindow(const CWnd& window) {
    return window.GetNative().element != 0;
}
CRect window_backend::FrameRect(const CWnd&) {
    return {};
}
CRect window_backend::WorkArea(const CWnd&) {
    return {};
}
bool window_backend::IsShownWhole(const CWnd&) {
    return false;
}
void window_backend::MoveFrameTo(CWnd&, int, int) {}
std::optional<CRect> window_backend::SystemPlacesOver(CWnd&, const CWnd&) {
    return std::nullopt;
}

// The page's icons are the site's.
void window_backend::ShowIcons(CWnd&, const HICON&, const HICON&, bool) {}

void CWnd::SetActiveWindow() {
    g_activeWindow = m_native->TopLevel();
}

int GetSystemMetrics(int index) {
    return (index == SM_CXICON || index == SM_CYICON) ? 32 : 0;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void wf_paint_pending() {
    PaintPendingWindows();
}

EMSCRIPTEN_KEEPALIVE void wf_menu_command(int element, int id) {
    if (CWnd* window = CWnd::Native::FromElement(element)) {
        window->GetNative().TopLevel()->GetNative().SystemCommand(static_cast<UINT>(id));
    }
}

} // extern "C"
