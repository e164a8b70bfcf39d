#pragma once

// The plain Win32 backend (Windows): what it keeps for each window, picture,
// brush, context and menu, and the services the rest of the backend and the
// Windows tests use. Nothing outside platform/win32/, the start-up and the
// tests includes this.
//
// It implements what platform/backend.h lists, and only what the system
// must:
//   win32_app.cpp       the application: the message loop with
//                       PreTranslateMessage, message boxes, help, start-up
//   win32_wnd.cpp       windows: the screen's scale, UTF-16 text, messages
//                       turned into the layer's handlers, making and showing
//                       a top-level window, its place, size and icon
//   win32_paint.cpp     paint passes through the window's back buffer
//   win32_dialog.cpp    the dialog's window, its font's measures, the modal
//                       loop
//   win32_controls.cpp  the template's controls as the system's own; a
//                       control's text, selection, check and focus
//   win32_menu.cpp      the system menu, read and changed through the
//                       system, and its commands
//   win32_dc.cpp        surfaces (DIB sections), their clip, text and icons
//                       (the shared layer writes fills and copies)
//   win32_pictures.cpp  resource bytes, icons and fonts
//   win32_accessible.cpp  what the layer tells a screen reader, through the
//                       system's accessible objects, UI Automation's
//                       notification and alert WinEvents
// What it still does differently from the Qt backend, and why:
//   - the Tab key, Enter and the arrows in a radio group are the system
//     dialog manager's, which users know from every other dialog (the
//     shared layer's walk gives the first focus and the mnemonics);
//   - the modal loop is its own (GetMessage, PreTranslateMessage,
//     IsDialogMessage, dispatch): the system's dialog loop gives the program
//     no pre-translation hook;
//   - the dialog units come from the dialog font as the system measures it,
//     so that a wider font grows the window instead of cutting its texts;
//   - the window menu is the system's own, read and changed through it.

#include "platform/app.h"
#include "platform/backend.h"
#include "platform/dc.h"
#include "platform/menu.h"
#include "platform/wnd.h"

#include <cstdint>
#include <string>
#include <vector>

// Text crosses into Windows as UTF-16.
std::wstring ToWide(const CString& text);
CString FromWide(const wchar_t* text, int length = -1);

// The screen's scale the windows are laid out at, as its DPI (96 is 100 %):
// the system's at start-up, a window's own once Windows says it moved to a
// screen of another scale. ScreenScale() is this over 96.
int SystemDpi();
int ScreenDpi();
void SetScreenDpi(int dpi);
// The DPI of the screen `window` is on, where the system can tell.
int WindowDpi(HWND window);
// Window pixels to the screen's own at that scale, and back to the nearest.
int ToDevice(int value);
// A place in the window's pixels as the screen's.
RECT ToDeviceRect(const CRect& place);
int FromDevice(int value);
// The fewest whole window pixels that hold `device` device pixels, `scale`
// of them to a window pixel: the first window pixel that starts at or past
// device pixel `device`.
int WindowPixelsFor(int device, double scale);

// The window class of our dialogs, which end in the dialog manager.
const wchar_t* DialogClassName();

// A screen reader learns of the window as a `role` (ROLE_SYSTEM_...)
// rather than as what the system takes it for (win32_accessible.cpp).
void SetAccessibleRole(HWND window, long role);

// Icon n at the size Windows shows a big or a small icon in; the big one is
// what LoadIconResource gives.
HICON SizedIcon(HICON icon, bool smallSize);

struct CBitmap::Native {
    ~Native();
    // A 32-bit top-down DIB section of `width` x `height` device pixels,
    // `scale` of them to a window pixel.
    bool Create(int width, int height, double scale);

    HBITMAP bitmap = nullptr;
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    double scale = 1.0;
};

struct CWnd::Native {
    explicit Native(CWnd* owner) : self(owner) {}

    static CWnd* FromHandle(HWND window);
    // Our window procedure for every window of ours; dialogs end in the
    // dialog manager's default, the rest in the plain default.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Registers the window classes once; false when Windows refuses.
    static bool RegisterClasses();

    void Attach(HWND window, bool owns, int controlId);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    // The buffer the window is drawn in, grown to the client area.
    bool EnsureBackBuffer();

    CWnd* self;
    HWND hwnd = nullptr;
    bool owns = false;
    bool dialog = false; // ends in the dialog manager's default

    // The window's pixels as last painted, in the screen's own.
    CBitmap::Native back;
    RECT paintRect{}; // the area of the pass in progress, in device pixels
    bool painting = false;
};

// The window menu is the system's own.
struct CMenu::Native {
    HMENU menu;
};

struct CBrush::Native {
    ~Native();
    HBRUSH brush = nullptr;
};

struct CDC::Native {
    explicit Native(CDC* owner) : self(owner) {}
    ~Native();

    // Draws into a DIB section: `clip` in device pixels; `scale` device
    // pixels to a window pixel.
    void AttachBits(std::uint32_t* bits, int width, int height, double scale, const RECT& clip,
                    HBITMAP bitmap);
    // Draws on a device context Windows handed us (a control's colors).
    void AttachHandle(HDC handle);
    void Detach();
    // A memory context holding the surface, made on first use for GDI calls.
    HDC Handle();
    // Text in the controls' font, black, centered on one line in `place`
    // (window pixels), over what the surface shows there.
    void DrawDialogText(const std::wstring& text, const CRect& place);
    // Windows leaves the top byte of what it drew clear; our words are
    // opaque: the words of `cell` (device pixels) within the clip are made so.
    void MakeOpaque(const RECT& cell);

    CDC* self;
    std::uint32_t* bits = nullptr;
    int width = 0; // device pixels
    int height = 0;
    double scale = 1.0;
    RECT clip{}; // device pixels
    HDC dc = nullptr;
    bool ownsDc = false;
    HBITMAP surfaceBitmap = nullptr; // the DIB section behind `bits`, when known
    HGDIOBJ previousBitmap = nullptr;
    HGDIOBJ previousFont = nullptr;
};

// Opens the window's system menu at `at` (screen pixels), or, for a key,
// under the top-left corner of its client area; the item chosen comes back
// to the window as WM_SYSCOMMAND.
void ShowWindowMenu(HWND window, const POINT* at);

// Hands one queued message on as the program's loop does: first to the
// application's pre-translation, then to the dialog manager of the dialog it
// is bound for, then to its window.
void RouteMessage(MSG& msg);

// The controls' font and a context's own text font, made once for each
// scale the screen has had.
HFONT DialogFontHandle();
HFONT ContextFontHandle();
// The dialog font as it is made for a screen at `dpi`.
HFONT DialogFontAt(int dpi);
// How wide `text` is in `font` on the screen, in device pixels, and how high
// a line of it.
SIZE TextSize(HFONT font, const std::wstring& text);
