#pragma once

// What a backend provides, on one page: a new window system is this list
// filled in. The shared layer (platform/*.cpp) keeps the rules and the state
// and calls what is listed here; a backend translates each item to its
// toolkit. Only the backends and the shared layer's sources include this.
//
// A backend defines:
//   1. the free functions declared below;
//   2. what it keeps for each object: CWnd::Native, CDC::Native,
//      CBitmap::Native, CBrush::Native and, where the system has no icon
//      handle of its own, HICON::Native (in its native.h); CMenu::Native
//      where the system keeps the window menu (else platform/menu.cpp);
//   3. these members of the shared classes, each with the contract its
//      header gives:
//      CWnd     construction and destruction, GetActiveWindow,
//               UpdateWindow, InvalidateRect, GetClientRect,
//               GetWindowRect, ScreenToClient, IsIconic, GetWindowText,
//               EmptyUndoBuffer, SetFocus, SetSel, GetCheck,
//               SetCheck, SetActiveWindow, SetAccessibleName,
//               SetAccessibleDescription, SetAccessibleLabels, Announce
//      CMenu    where the system keeps the window menu: construction and
//               destruction, GetMenuItemCount, GetItem, EnableMenuItem,
//               InsertMenu
//      CBitmap  construction and destruction, LoadBitmap, CreateBitmap,
//               IsNull, Width, Height
//      CBrush   construction and destruction, CreatePatternBrush,
//               DeleteObject, IsNull
//      CDC      construction and destruction, RectVisible, GetTextExtent,
//               TextOut, DrawIcon, and the surface primitives marked
//               "Backend:" in dc.h
//      CPaintDC construction and destruction
//   4. from app.h: AfxWinMain, ProgramFile, ShowStandardMessageBox,
//      Enable3dControlsStatic, InstallDialogFont; from resource_loader.h:
//      LoadIconResource; from win_types.h, where windows.h does not give
//      them: GetKeyState, GetSystemMetrics.

#include "platform/dialog.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Making a dialog: the sequence itself, the template's controls and the
// labels grown to their text are the shared layer's (platform/dialog.cpp).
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
// A label whose mnemonic reaches `target` (the shared layer acts on the
// letter): linked where the toolkit names or underlines by it.
void LinkLabel(CWnd& label, CWnd& target);
// The brush a control's background is filled with, as the dialog chose it
// once its controls were made; null: the control's own colors.
void UseControlBrush(CWnd& control, const ControlTemplate& c, CBrush* brush);
// Whether a group box's own control draws its edge and title; else the
// dialog draws them on its background (CDialog::PaintOnBackground).
bool GroupBoxesDrawThemselves();
// After OnInitDialog: what the toolkit needs besides.
void Initialised(CDialog& dialog);
// A key the toolkit's own controls must not see, before the dialog's
// mnemonics: true drops it.
bool DropsKey(CDialog& dialog, const MSG& msg);

// The modal run (the sequence is CDialog::DoModal's): what the window needs
// before the layer centres it; then shown, active, with its focus, and the
// window system's loop run until dialog.IsEnded(); and, at EndDialog, hidden
// with the loop told to end.
void PrepareFrame(CDialog& dialog);
void RunModal(CDialog& dialog);
void EndModal(CDialog& dialog);

// The dialog font's measures at 100 %, in the window's pixels, from which
// the dialog units are worked out: the width of "A" to "Z" and "a" to "z" in
// one line, and the height of a line.
struct FontMeasures {
    int alphabetWidth;
    int lineHeight;
};
FontMeasures DialogFontMeasures();

} // namespace dialog_backend

// Placing a top-level window: the centring itself is the shared layer's
// (CWnd::CenterWindow, CWnd::CenterInWorkArea).
namespace window_backend {

// A top-level window of our own (the sequence is CWnd::CreateEx's): made
// hidden, with that caption and styles, at `place` in screen coordinates,
// owned by `owner` where it is not null; false where the system would not.
bool MakePopup(CWnd& window, DWORD exStyle, const CString& title, DWORD style, const CRect& place,
               CWnd* owner);
// Shown, brought to the front and given the keyboard.
void ShowActive(CWnd& window);
// Whether the window is the active one.
bool IsActive(const CWnd& window);
// The window system's side of the window goes (the sequence is
// CWnd::DestroyWindow's). Where the system itself passes the activation on
// and ends with the window's last message (which calls PostNcDestroy), the
// layer leaves both to it.
enum class Ending { Failed, LeftToLayer, SystemsOwn };
Ending Destroy(CWnd& window);
// The window's icons as the window system shows them, the big one (32 x 32)
// or the small one (16 x 16) just set; either may be null.
void ShowIcons(CWnd& window, const HICON& bigIcon, const HICON& smallIcon, bool bigSet);
// The color a window's background is erased to by default.
COLORREF WindowColor(const CWnd& window);
// What the system does with a window menu command the window leaves to it
// (all but Close, which the layer turns into OnClose).
void DefaultSysCommand(CWnd& window, UINT id, LPARAM lParam);

// Where the window system centres its windows itself (the page, which
// knows their sizes once it has laid them out): has it centre `window` over
// `over`, or in the work area where that is null, and returns true. Else
// false, and the layer centres it with what follows.
bool CentresItself(CWnd& window, CWnd* over);
// Whether the window system's side of the window exists.
bool HasWindow(const CWnd& window);
// The whole window, frame and title bar included, in screen coordinates.
CRect FrameRect(const CWnd& window);
// The work area of the screen the window is on; empty where none is known.
CRect WorkArea(const CWnd& window);
// Whether the window is shown, and not minimised.
bool IsShownWhole(const CWnd& window);
// Puts the whole window's top-left corner at `x`, `y`, in screen
// coordinates: no resize, no activation.
void MoveFrameTo(CWnd& window, int x, int y);
// Where the system itself places `window` relative to `reference` and keeps
// it on the screen (a popup on Wayland): the rectangle of `reference` to
// centre on, with no work area to keep inside; nothing elsewhere.
std::optional<CRect> SystemPlacesOver(CWnd& window, const CWnd& reference);

// The window a key or button message is bound for; null for none of ours.
CWnd* WindowOf(const MSG& msg);
// Whether a control is shown itself (a dialog not shown yet counts its
// controls shown).
bool IsShown(const CWnd& control);
// The size of `text` in a control's font, in the window's pixels.
CSize TextSize(const CWnd& control, const CString& text);
// The two colors of a control's etched edge, where the toolkit has its own.
EdgeColors EdgeColorsOf(const CWnd& control);
// A control's text drawn by its window in `dc`, centred in `rect`, in the
// control's font and text color, its mnemonic letter shown as the system
// shows it.
void DrawControlText(CDC& dc, const CWnd& control, const CString& text, const CRect& rect);
// Whether a control takes the keyboard: enabled, and not hidden itself (a
// dialog not shown yet counts its controls shown).
bool TakesInput(const CWnd& control);

// A window's text: an edit control's with the selection rule of
// CWnd::SetWindowText, which is the shared layer's.
bool IsEditField(const CWnd& window);
// The field's selection, from `start` to `end` (both the caret where
// nothing is selected), and the length of its text, in the toolkit's units.
struct FieldSelection {
    int start;
    int end;
    int length;
};
FieldSelection SelectionOf(const CWnd& field);
// Whether the field is its window's focused control.
bool HoldsWindowFocus(const CWnd& field);
// The field's text replaced; then all of it selected, or the caret at its
// start with nothing selected.
void SetFieldText(CWnd& field, const CString& text, bool wholeSelected);
// The window menu opened from the keyboard by `key`, at the window's
// top-left corner, on its first item.
void OpenWindowMenuFromKey(CWnd& window, const MSG& key);

// Any other window's text: a control's label, a window's caption.
void SetText(CWnd& window, const CString& text);

// The window's menu (the rule is CWnd::GetSystemMenu's): the one the system
// keeps for it, wrapped in `kept`, or, where the system keeps none for a
// program, the layer's own in `kept` (KeptWindowMenu); null where `revert`,
// which brings back its standard items.
CMenu* SystemMenuOf(CWnd& window, bool revert, std::unique_ptr<CMenu>& kept);

} // namespace window_backend

// The application's keys (the rules are CWinApp::PreTranslateMessage's).
namespace app_backend {

// A key the window system's own behaviour needs taken before the program
// sees it (true drops it): where the system has nothing of the kind, none.
bool TakesKey(const MSG& msg);
// Whether Alt+Space is the system's own, never the program's.
bool SystemTakesAltSpace();
// Opens `file` with the system's viewer for it: nothing when it is shown;
// else what there is to say beyond "Failed to launch help." (often nothing).
std::optional<CString> OpenHelp(const CString& file);

} // namespace app_backend

// Where the window system keeps no window menu for a program (X11,
// Wayland, the browser), the layer's own, with the standard items
// (platform/menu.cpp): Restore, Move, Size, Minimize, Maximize, Close.
std::unique_ptr<CMenu> MakeSystemMenu();
// The layer's own window menu kept in `kept`, made at the first call and
// made anew where `revert` (which returns null).
CMenu* KeptWindowMenu(std::unique_ptr<CMenu>& kept, bool revert);

// The user's interface languages, the most wanted first.
std::vector<std::string> UserInterfaceLanguages();
// The bytes picture n is stored as in the program, in its version for a
// screen at `percent` % (100 being the picture itself); empty when that one
// is not built in. Its name there is PictureFileName's.
std::span<const unsigned char> StoredPictureBytes(int id, int percent);
// How many device pixels the screen has to one of the window's.
double ScreenScale();
