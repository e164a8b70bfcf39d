#pragma once

// Title bars of our own where the desktop leaves them to the program. A
// Wayland compositor such as GNOME's or Weston draws none: the toolkit would
// draw one itself, with a maximise button even on a window of fixed size and
// after loading a GL driver only to ask whether it may. There the toolkit is
// told to draw none, and each of our windows that has a caption is put in a
// frame whose title bar shows its icon and title, a minimise button where it
// has one and a close button; a drag on the bar moves the window and a
// right-click opens its window menu. Elsewhere (X11, Windows) the window
// manager draws the frame and nothing here takes part.

class QWidget;

// Asks the toolkit, before it starts, to leave title bars to us; a choice the
// user made in the environment stands.
void LeaveTitleBarsToUs();
// Takes the request back out of the environment, so that a program we start
// (the help viewer) gets the user's own; the toolkit has read it by then,
// when it showed its first window.
void ForgetTitleBarRequest();
// Whether our windows carry a title bar of ours: on Wayland, unless the
// toolkit was told to draw its own.
bool DrawsOwnTitleBars();
// Puts a top-level window in a frame with a title bar of ours when
// DrawsOwnTitleBars(); the window becomes the frame's content. Its title,
// icon, size, showing, hiding, modality and closing then act on the frame,
// and the frame goes with it.
void PutInTitledFrame(QWidget* window, bool minimiseButton);
