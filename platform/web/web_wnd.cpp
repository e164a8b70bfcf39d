// The browser backend's windows: each CWnd is an element of the page
// (page.js), a top-level one a box with a canvas under its controls.
// Implements the window members of wnd.h and the paint pass: the whole
// client area drawn by the layer into 32-bit words at the screen's own
// scale (the background, the controls' backgrounds, the frames, the plot)
// and copied to the canvas as they are.
// What it still does differently from the desktop backends, and why:
//   - every pass paints the whole client area: a page repaints a canvas
//     whole, and one pass costs well under a millisecond;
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
EM_JS(void, js_place, (int element, int x, int y, int w, int h),
      { Module.wf.place(element, x, y, w, h); });
EM_JS(void, js_show, (int element, int shown), { Module.wf.show(element, shown); });
EM_JS(void, js_remove, (int element), { Module.wf.remove(element); });
EM_JS(void, js_paint, (int canvas, const void* words, int dw, int dh),
      { Module.wf.paint(canvas, words, dw, dh); });
EM_JS(void, js_set_text, (int element, const char* text),
      { Module.wf.setText(element, UTF8ToString(text)); });
EM_JS(char*, js_get_text, (int element),
      { return Module.wf.newString(Module.wf.getText(element)); });
EM_JS(void, js_focus, (int element), { Module.wf.focus(element); });
EM_JS(void, js_select, (int element, int start, int end),
      { Module.wf.select(element, start, end); });
EM_JS(int, js_get_check, (int element), { return Module.wf.getCheck(element); });
EM_JS(void, js_set_check, (int element, int check), { Module.wf.setCheck(element, check); });
EM_JS(void, js_set_name, (int element, const char* name),
      { Module.wf.setName(element, UTF8ToString(name)); });
EM_JS(void, js_set_description, (int element, const char* text),
      { Module.wf.setDescription(element, UTF8ToString(text)); });
EM_JS(void, js_labelled_by, (int element, const int* labels, int count), {
    Module.wf.labelledBy(element, Array.from(HEAP32.subarray(labels >> 2, (labels >> 2) + count)));
});
EM_JS(void, js_announce, (const char* text), { Module.wf.announce(UTF8ToString(text)); });
EM_JS(void, js_schedule_paint, (),
      { requestAnimationFrame(function() { Module._wf_paint_pending(); }); });
EM_JS(void, js_open_menu, (int owner, int x, int y, const char* items, int byKeyboard),
      { Module.wf.openMenu(owner, x, y, JSON.parse(UTF8ToString(items)), byKeyboard); });
EM_JS(double, js_page_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(void, js_centre, (int element), { Module.wf.centre(element); });
EM_JS(void, js_centre_over, (int element, int over), { Module.wf.centreOver(element, over); });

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

// Tiles `pattern` over `area` (window pixels), from `origin`, into `target`.
void FillWithPattern(WordPicture& target, const WordPicture& pattern, const CRect& area,
                     const CRect& origin) {
    if (pattern.words.empty()) {
        return;
    }
    const double r = target.scale;
    const int left = std::max(0, ToDevicePixels(area.left, r));
    const int top = std::max(0, ToDevicePixels(area.top, r));
    const int right = std::min(target.width, ToDevicePixels(area.right, r));
    const int bottom = std::min(target.height, ToDevicePixels(area.bottom, r));
    const int ox = ToDevicePixels(origin.left, r);
    const int oy = ToDevicePixels(origin.top, r);
    for (int y = top; y < bottom; ++y) {
        const int py = ((y - oy) % pattern.height + pattern.height) % pattern.height;
        for (int x = left; x < right; ++x) {
            const int px = ((x - ox) % pattern.width + pattern.width) % pattern.width;
            target.words[static_cast<std::size_t>(y) * target.width + x] =
                pattern.words[static_cast<std::size_t>(py) * pattern.width + px];
        }
    }
}

} // namespace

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
    js_focus(window.GetNative().element);
}

BOOL CWnd::DestroyWindow() {
    if (m_native->element == 0 || m_native->destroying) {
        return FALSE;
    }
    m_native->destroying = true;
    Windows().erase(m_native->element);
    Windows().erase(m_native->canvas);
    js_remove(m_native->element);
    m_native->element = 0;
    if (g_activeWindow == this) {
        g_activeWindow = AfxGetMainWnd();
    }
    PostNcDestroy(); // may delete this
    return TRUE;
}

void CWnd::Native::SchedulePaint() {
    CWnd* top = TopLevel();
    if (!top->m_native->paintPending) {
        top->m_native->paintPending = true;
        js_schedule_paint();
    }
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

void CWnd::Native::Paint() {
    paintPending = false;
    if (element == 0 || parent != nullptr) {
        return;
    }
    const double ratio = ScreenScale();
    const int w = place.Width();
    const int h = place.Height();
    const int dw = ToDevicePixels(w, ratio);
    const int dh = ToDevicePixels(h, ratio);
    if (back.width != dw || back.height != dh || back.scale != ratio) {
        back.Create(dw, dh, ratio);
        js_place_window(element, canvas, w, h, dw, dh);
        if (centreOver != 0) {
            js_centre_over(element, centreOver);
        }
    }
    paintRect = {0, 0, w, h};
    {
        CDC dc;
        dc.GetNative().Attach(&back, paintRect);
        self->DispatchEraseBackground(dc);
        // The controls' backgrounds, in the brush the window gives each;
        // their text and indicators are the page's own, over them.
        for (const auto& child : self->m_children) {
            Native& control = child->GetNative();
            if (!control.controlColors) {
                continue;
            }
            CDC colors;
            const UINT type = control.edit ? CTLCOLOR_STATIC : CTLCOLOR_BTN;
            CBrush* brush =
                ControlColors(colors, child.get(), control.radio ? CTLCOLOR_STATIC : type);
            if (brush != nullptr && !brush->IsNull()) {
                FillWithPattern(back, brush->GetNative().pattern, control.place, control.place);
            }
        }
    }
    PaintPass();
    // The frames' black outlines, the controls' own, over the window's pass.
    {
        CDC dc;
        dc.GetNative().Attach(&back, paintRect);
        for (const auto& child : self->m_children) {
            const Native& control = child->GetNative();
            if (control.blackFrame) {
                const CRect& r = control.place;
                dc.FillSolidRect({r.left, r.top, r.right, r.top + 1}, RGB(0, 0, 0));
                dc.FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, RGB(0, 0, 0));
                dc.FillSolidRect({r.left, r.top, r.left + 1, r.bottom}, RGB(0, 0, 0));
                dc.FillSolidRect({r.right - 1, r.top, r.right, r.bottom}, RGB(0, 0, 0));
            }
        }
    }
    js_paint(canvas, back.words.data(), back.width, back.height);
    if (QuitAfterFirstFrame() && self == AfxGetMainWnd()) {
        self->DispatchClose();
    }
}

void CWnd::UpdateWindow() {
    CWnd* top = m_native->TopLevel();
    if (top->m_native->paintPending) {
        top->m_native->Paint();
    }
}

void CWnd::InvalidateRect(const CRect*, BOOL) {
    m_native->SchedulePaint();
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

void CWnd::SetIcon(const HICON& icon, BOOL big) {
    (big ? m_bigIcon : m_smallIcon) = icon; // the page's icons are the site's
}

void CWnd::SetAccessibleName(const CString& name) {
    if (m_native->element != 0) {
        js_set_name(m_native->element, name.c_str());
    }
}

void CWnd::SetAccessibleDescription(const CString& description) {
    if (m_native->element != 0) {
        js_set_description(m_native->element, description.c_str());
    }
}

void CWnd::SetAccessibleLabels(const std::vector<CWnd*>& labels) {
    std::vector<int> elements;
    for (const CWnd* label : labels) {
        elements.push_back(label->m_native->element);
    }
    js_labelled_by(m_native->element, elements.data(), static_cast<int>(elements.size()));
}

void CWnd::Announce(const CString& text) {
    js_announce(text.c_str());
}

CString CWnd::GetWindowText() const {
    if (m_native->element == 0) {
        return {};
    }
    char* text = js_get_text(m_native->element);
    CString result(text);
    std::free(text);
    return result;
}

CWnd* window_backend::WindowOf(const MSG& msg) {
    return msg.hwnd;
}

// The page's controls are never disabled or hidden.
bool window_backend::IsShown(const CWnd& control) {
    return control.GetNative().element != 0;
}

bool window_backend::TakesInput(const CWnd& control) {
    return IsShown(control);
}

EdgeColors window_backend::EdgeColorsOf(const CWnd&) {
    return {};
}

// A group box's title is its page element's own text, which the style sheet
// sets where the dialog's drawing leaves room for it: nothing to draw.
void window_backend::DrawControlText(CDC&, const CWnd&, const CString&, const CRect&) {}

// Every text goes to the page as it is: the page's script keeps a field's
// selection itself when its value is written back (page.js, setText).
bool window_backend::IsEditField(const CWnd&) {
    return false;
}

window_backend::FieldSelection window_backend::SelectionOf(const CWnd&) {
    return {0, 0, 0};
}

bool window_backend::HoldsWindowFocus(const CWnd&) {
    return false;
}

void window_backend::SetFieldText(CWnd& field, const CString& text, bool) {
    SetText(field, text);
}

void window_backend::SetText(CWnd& window, const CString& text) {
    if (window.GetNative().element != 0) {
        js_set_text(window.GetNative().element, text.c_str());
    }
}

void CWnd::EmptyUndoBuffer() {
    // The browser keeps a field's history itself, within its own bounds.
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

CMenu* CWnd::GetSystemMenu(BOOL revert) {
    if (!m_systemMenu || revert) {
        m_systemMenu = MakeSystemMenu();
    }
    return m_systemMenu.get();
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

COLORREF window_backend::WindowColor(const CWnd&) {
    return RGB(240, 240, 240);
}

// A page cannot be restored, moved, sized, minimised or maximised.
void window_backend::DefaultSysCommand(CWnd&, UINT, LPARAM) {}

void CWnd::SetFocus() {
    if (m_native->element != 0) {
        js_focus(m_native->element);
    }
}

void CWnd::SetSel(int start, int end) {
    if (m_native->edit) {
        js_select(m_native->element, start, end);
    }
}

int CWnd::GetCheck() const {
    return m_native->radio ? js_get_check(m_native->element) : 0;
}

void CWnd::SetCheck(int check) {
    if (m_native->radio) {
        js_set_check(m_native->element, check);
    }
}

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
