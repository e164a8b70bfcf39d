#pragma once

// Input given as a user gives it, through the window system to whatever has
// the focus, and what the user then sees of a control. The platform layer's
// own tests and the calculator's behaviour tests use only these and the
// layer's interface, so that every backend runs the same tests; each backend
// implements this file.

#include "platform/wnd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform_driver {

// Shows a top-level window and waits until it is the active one.
bool ShowActive(CWnd& window);
// A key press and release, sent to the window that has the focus; `shift`,
// `alt` and `ctrl` held. Letters and digits are their upper-case characters
// ('A', '7').
void PressKey(UINT virtualKey, bool shift = false, bool alt = false, bool ctrl = false);
// One key of a sequence typed ahead.
struct Stroke {
    UINT key;
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};
// Every key queued before the program handles any, as when a user types
// faster than the window reacts; then handled.
void TypeAhead(const std::vector<Stroke>& strokes);
enum class MouseButton { Left, Right, Middle };
// A click at a point of `window` (its client coordinates), sent through the
// screen: whatever lies on top there gets it.
void ClickAt(const CWnd& window, int x, int y, MouseButton button = MouseButton::Left);
// Two clicks of the left button there, as quick as a double click.
void DoubleClickAt(const CWnd& window, int x, int y);
// Each character typed as a key.
void Type(const std::string& text);
// Lets work the keys set off later run (a button's mnemonic clicks a moment
// after the key).
void Settle();
// Puts text on the clipboard, as another program's copy does.
void SetClipboardText(const std::string& text);
// The clipboard's text, as another program's paste reads it.
std::string ClipboardText();

// The id of the control that has the keyboard focus, or -1.
int FocusedControlId(const CWnd& dialog);
// The selected text of an edit control.
std::string SelectedText(const CWnd& control);
// Where the caret of an edit control stands, in characters from the start.
int CaretPosition(const CWnd& control);
// Whether a radio button is checked.
bool IsChecked(const CWnd& control);
// The description a screen reader gets of a control, through the system's
// accessibility interface.
std::string AccessibleDescription(const CWnd& control);
// What the window containing `control` last announced, as a screen reader
// finds it: the name of the window's notification (alert) object.
std::string LastAnnouncement(const CWnd& control);

// What the screen shows of part of a window, in the screen's own pixels,
// row by row, each 0x00RRGGBB.
struct ShownPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> words;
    std::uint32_t At(int x, int y) const { return words[std::size_t(y) * width + x]; }
};
// `area` is in the window's client coordinates; everything painted so far
// is shown first.
ShownPixels PixelsShown(CWnd& window, const CRect& area);

} // namespace platform_driver
