// The browser backend's controls: each control of the template a real page control (input,
// radio button, button, label) placed at its pixels, so that the browser's keyboard, selection,
// clipboard, screen readers and a phone's keyboard work as on every page; and a control's text,
// selection, check and focus as the shared layer reads and sets them.

#include "platform/backend.h"
#include "platform/dialog.h"

#include "platform/web/native.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

EM_JS(void, js_focus, (int element), { Module.wf.focus(element); });
EM_JS(int, js_make_control,
      (int parent, const char* kind, const char* text, int number, int lead, int group, int id), {
          return Module.wf.makeControl(parent, UTF8ToString(kind), UTF8ToString(text), number, lead,
                                       group, id);
      });
EM_JS(void, js_place_control, (int element, int x, int y, int w, int h),
      { Module.wf.place(element, x, y, w, h); });
EM_JS(void, js_set_text, (int element, const char* text),
      { Module.wf.setText(element, UTF8ToString(text)); });
EM_JS(void, js_set_field_text, (int element, const char* text, int wholeSelected),
      { Module.wf.setFieldText(element, UTF8ToString(text), wholeSelected); });
EM_JS(void, js_field_selection, (int element, int* selection),
      { HEAP32.set(Module.wf.fieldSelection(element), selection >> 2); });
EM_JS(int, js_holds_window_focus, (int element), { return Module.wf.holdsWindowFocus(element); });
EM_JS(char*, js_get_text, (int element),
      { return Module.wf.newString(Module.wf.getText(element)); });
EM_JS(void, js_select, (int element, int start, int end),
      { Module.wf.select(element, start, end); });
EM_JS(int, js_get_check, (int element), { return Module.wf.getCheck(element); });
EM_JS(void, js_set_check, (int element, int check), { Module.wf.setCheck(element, check); });

} // namespace

std::unique_ptr<CWnd> dialog_backend::MakeControl(CDialog& dialog, const ControlTemplate& c,
                                                  const CRect& place) {
    static int radioGroup = 0;
    auto control = std::make_unique<CWnd>();
    CWnd::Native& native = control->GetNative();
    native.parent = &dialog;
    native.place = place;
    native.style = c.style;
    const char* kind = "label";
    if (c.controlClass == ControlClass::Edit) {
        const bool readOnly = (c.style & ES_READONLY) != 0;
        kind = readOnly ? "result" : "edit";
        native.edit = true;
        native.controlColors = readOnly;
    } else if (IsRadioButton(c)) {
        kind = "radio";
        native.radio = true;
        native.controlColors = true;
        if (c.style & WS_GROUP) {
            ++radioGroup;
        }
    } else if (IsPushButton(c)) {
        const bool isDefault = (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        kind = isDefault ? "default" : "button";
        if (isDefault) {
            dialog.GetNative().defaultCommand = c.id;
        }
    } else if (IsGroupBox(c)) {
        kind = "group";
    } else if (IsBlackFrame(c)) {
        kind = "frame";
        native.blackFrame = true;
    } else {
        native.controlColors = true;
    }
    const bool number = (c.style & ES_NUMBER) != 0;
    native.element =
        js_make_control(dialog.GetNative().element, kind, TranslateText(c.text).c_str(),
                        number ? 1 : 0, number ? 0 : 1, radioGroup, c.id);
    SetPlace(*control, place);
    native.SetControlId(c.id);
    native.Register();
    return control;
}

void dialog_backend::SetPlace(CWnd& control, const CRect& place) {
    CWnd::Native& native = control.GetNative();
    native.place = place;
    js_place_control(native.element, place.left, place.top, place.Width(), place.Height());
}

int dialog_backend::WidthForText(const CWnd& control) {
    const CWnd::Native& native = control.GetNative();
    const std::string text = control.GetWindowText().Utf8();
    const int width = static_cast<int>(std::ceil(DialogTextWidth(text.c_str())));
    // A radio button's indicator and the gap after it.
    return native.radio ? width + 18 : width;
}

void dialog_backend::SetWidth(CWnd& control, int width) {
    CRect place = control.GetNative().place;
    place.right = place.left + width;
    SetPlace(control, place);
}

// Each control is labelled by its label element already (page.js), and its
// background is filled at every pass with the brush the window gives then.
void dialog_backend::LinkLabel(CWnd&, CWnd&) {}

void dialog_backend::UseControlBrush(CWnd&, const ControlTemplate&, CBrush*) {}

CString CWnd::GetWindowText() const {
    if (m_native->element == 0) {
        return {};
    }
    char* text = js_get_text(m_native->element);
    CString result(text);
    std::free(text);
    return result;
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

bool window_backend::IsEditField(const CWnd& window) {
    return window.GetNative().edit && window.GetNative().element != 0;
}

window_backend::FieldSelection window_backend::SelectionOf(const CWnd& field) {
    int selection[3] = {};
    js_field_selection(field.GetNative().element, selection);
    return {selection[0], selection[1], selection[2]};
}

bool window_backend::HoldsWindowFocus(const CWnd& field) {
    return js_holds_window_focus(field.GetNative().element) != 0;
}

void window_backend::SetFieldText(CWnd& field, const CString& text, bool wholeSelected) {
    js_set_field_text(field.GetNative().element, text.c_str(), wholeSelected ? 1 : 0);
}

void window_backend::SetText(CWnd& window, const CString& text) {
    if (window.GetNative().element != 0) {
        js_set_text(window.GetNative().element, text.c_str());
    }
}

void CWnd::EmptyUndoBuffer() {
    // The browser keeps a field's history itself, within its own bounds.
}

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
