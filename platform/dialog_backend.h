#pragma once

// What a backend fills in when a dialog is made: the sequence itself, the
// template's controls and the labels grown to their text are the layer's own
// (platform/dialog.cpp). Only the backends include this.

#include "platform/dialog.h"

#include <memory>

namespace dialog_backend {

bool HasWindow(const CDialog& dialog);
// The dialog's own window, of the template's client size, caption and style;
// false, said through ReportStartupFailure, when it cannot be made.
bool MakeWindow(CDialog& dialog, const DialogTemplate& dialogTemplate);
// One control of the template at `place`, in the window's pixels, as a child
// of the dialog; a control the system would not make still takes its place
// in template order.
std::unique_ptr<CWnd> MakeControl(CDialog& dialog, const ControlTemplate& control,
                                  const CRect& place);
// How wide a label or a radio button must be to show its whole text, a radio
// button's indicator included, in the font it has.
int WidthForText(const CWnd& control);
void SetWidth(CWnd& control, int width);
// After the screen's scale changed: the window's client area the template's
// size again, and a control at `place`, in the window's pixels.
void PlaceWindow(CDialog& dialog, const DialogTemplate& dialogTemplate);
void SetPlace(CWnd& control, const CRect& place);
// After every control is made, and after OnInitDialog: what the toolkit
// needs besides.
void ControlsMade(CDialog& dialog);
void Initialised(CDialog& dialog);

// The dialog font's measures at 100 %, in the window's pixels, from which
// the dialog units are worked out: the width of "A" to "Z" and "a" to "z" in one line,
// and the height of a line.
struct FontMeasures {
    int alphabetWidth;
    int lineHeight;
};
FontMeasures DialogFontMeasures();

} // namespace dialog_backend
