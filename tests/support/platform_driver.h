#pragma once

// Input given as a user gives it, through the window system to whatever has
// the focus, and what the user then sees of a control. The platform layer's
// own tests use only these and the layer's interface, so that every backend
// of the layer runs the same tests; each backend implements this file.

#include "platform/wnd.h"

#include <string>

namespace platform_driver {

// Shows a top-level window and waits until it is the active one.
bool ShowActive(CWnd& window);
// A key press and release, sent to the window that has the focus; `shift`,
// `alt` and `ctrl` held. Letters and digits are their upper-case characters
// ('A', '7').
void PressKey(UINT virtualKey, bool shift = false, bool alt = false, bool ctrl = false);
// A left click at a point of `window` (its client coordinates), sent through
// the screen: whatever lies on top there gets it.
void ClickAt(const CWnd& window, int x, int y);
// Each character typed as a key.
void Type(const std::string& text);
// Lets work the keys set off later run (a button's mnemonic clicks a moment
// after the key).
void Settle();

// The id of the control that has the keyboard focus, or -1.
int FocusedControlId(const CWnd& dialog);
// The selected text of an edit control.
std::string SelectedText(const CWnd& control);
// Whether a radio button is checked.
bool IsChecked(const CWnd& control);

} // namespace platform_driver
