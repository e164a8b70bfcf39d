// The browser backend's part of a dialog (platform/backend.h): the window is
// a box on the page, scaled to a phone's width where it must be; its font's
// measures; the group boxes' titles; and the modal run.
// What it still does differently from the desktop backends, and why:
//   - DoModal cannot wait: a page's script runs to its end before the
//     browser shows anything or delivers an event. The dialog is made and
//     shown, and the program's start is left through the runtime's unwind
//     (emscripten_exit_with_live_runtime): the frames below stay in memory,
//     so the dialog that InitInstance holds lives for as long as the page;
//     the events then come in through web_app.cpp. DoModal never returns;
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

double DialogTextWidth(const char* text) {
    return js_measure(text);
}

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
