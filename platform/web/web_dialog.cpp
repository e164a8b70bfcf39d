// The browser backend's part of a dialog (dialog_backend.h): the window is
// a box on the page, each control of the template a real page control
// (input, radio button, button, label) placed at its pixels, so that the
// browser's keyboard, selection, clipboard, screen readers and a phone's
// keyboard work as they do on every page. Also the modal run.
// What it still does differently from the desktop backends, and why:
//   - DoModal cannot wait: a page's script runs to its end before the
//     browser shows anything or delivers an event. The dialog is made and
//     shown, and the program's start is left through the runtime's unwind
//     (emscripten_exit_with_live_runtime): the frames below stay in memory,
//     so the dialog that InitInstance holds lives for as long as the page;
//     the events then come in through web_events.cpp. DoModal never returns;
//     EndDialog closes the page where the browser lets it (an installed
//     app), and otherwise starts it afresh.
//   - Tab and the arrow keys in a radio group are the browser's own, in the
//     template's order (the elements are made in that order); mnemonics are
//     the shared layer's.
#include "platform/dialog.h"

#include "platform/backend.h"
#include "platform/web/native.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

EM_JS(void, js_make_dialog_window, (const char* title, int* numbers), {
    var made = Module.wf.makeWindow(UTF8ToString(title), 0);
    HEAP32[numbers >> 2] = made[0];
    HEAP32[(numbers >> 2) + 1] = made[1];
    Module.wf.show(made[0], 1);
});
EM_JS(int, js_make_control,
      (int parent, const char* kind, const char* text, int number, int lead, int group, int id), {
          return Module.wf.makeControl(parent, UTF8ToString(kind), UTF8ToString(text), number, lead,
                                       group, id);
      });
EM_JS(void, js_place_control, (int element, int x, int y, int w, int h),
      { Module.wf.place(element, x, y, w, h); });
EM_JS(double, js_measure, (const char* text),
      { return Module.wf.textWidth(Module.wf.dialogFont, UTF8ToString(text)); });
EM_JS(double, js_dialog_line_height, (), { return Module.wf.lineHeight(Module.wf.dialogFont); });
EM_JS(int, js_page_width, (), { return document.documentElement.clientWidth; });
EM_JS(void, js_set_zoom, (double zoom), { Module.wf.zoom = zoom; });
EM_JS(void, js_close_page, (), {
    Module.wf.closePage();
    setTimeout(
        function() { location.reload(); }, 100);
});

double g_zoom = 1.0;
CDialog* g_mainDialog = nullptr;

// A window pixel in CSS pixels: 1, or less where the dialog must shrink to
// the page's width (a phone), with a margin on either side.
void ChooseZoom(int dialogWidth) {
    constexpr int kMargin = 4;
    const int available = js_page_width() - 2 * kMargin;
    g_zoom = dialogWidth > 0 && available < dialogWidth
                 ? std::max(0.25, static_cast<double>(available) / dialogWidth)
                 : 1.0;
    js_set_zoom(g_zoom);
}

} // namespace

double PageZoom() {
    return g_zoom;
}

bool dialog_backend::HasWindow(const CDialog& dialog) {
    return dialog.GetNative().element != 0;
}

bool dialog_backend::MakeWindow(CDialog& dialog, const DialogTemplate& dialogTemplate) {
    CWnd::Native& native = dialog.GetNative();
    int numbers[2] = {};
    js_make_dialog_window(TranslateText(dialogTemplate.caption).c_str(), numbers);
    native.element = numbers[0];
    native.canvas = numbers[1];
    native.style = dialogTemplate.style;
    native.Register();
    PlaceWindow(dialog, dialogTemplate);
    if (g_mainDialog == nullptr) {
        g_mainDialog = &dialog;
    }
    return true;
}

void dialog_backend::PlaceWindow(CDialog& dialog, const DialogTemplate& dialogTemplate) {
    CWnd::Native& native = dialog.GetNative();
    const int width = DialogUnitsToPixelsX(dialogTemplate.cx);
    const int height = DialogUnitsToPixelsY(dialogTemplate.cy);
    ChooseZoom(width);
    native.place = {0, 0, width, height};
    native.back = {}; // made again at the new size and scale
    native.SchedulePaint();
}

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
    const int width = static_cast<int>(std::ceil(js_measure(text.c_str())));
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

// The dialog draws the edge into its canvas; the title is the element's.
bool dialog_backend::GroupBoxesDrawThemselves() {
    return false;
}

CSize window_backend::TextSize(const CWnd&, const CString& text) {
    return {static_cast<int>(std::ceil(js_measure(text.c_str()))),
            static_cast<int>(std::lround(js_dialog_line_height()))};
}

void dialog_backend::Initialised(CDialog& dialog) {
    dialog.GetNative().SchedulePaint();
}

bool dialog_backend::DropsKey(CDialog&, const MSG&) {
    return false;
}

dialog_backend::FontMeasures dialog_backend::DialogFontMeasures() {
    const double alphabet = js_measure("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {static_cast<int>(std::lround(alphabet)),
            static_cast<int>(std::lround(js_dialog_line_height()))};
}

// The page is made already.
void dialog_backend::PrepareFrame(CDialog&) {}

void dialog_backend::RunModal(CDialog& dialog) {
    dialog.SetActiveWindow();
    dialog.GetNative().Paint(); // the first frame, before the browser shows the page
    // The browser's event loop runs the dialog from here on: this does not
    // return.
    emscripten_exit_with_live_runtime();
}

void dialog_backend::EndModal(CDialog& dialog) {
    if (&dialog == g_mainDialog) {
        js_close_page();
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void wf_rescale() {
    if (g_mainDialog != nullptr && g_mainDialog->GetNative().element != 0) {
        g_mainDialog->GetNative().ScaleChanged();
        g_mainDialog->GetNative().SchedulePaint();
    }
}
