#pragma once

// The handful of window-system types, ids and style words that the dialog
// code is written against, with their classic values so templates and
// message tables read as they always have. On Windows they are the system's
// own.

#include "platform/cstring.h"

#include <cstdint>
#include <memory>

struct CSize {
    int cx = 0;
    int cy = 0;
};

// Right and bottom lie just outside, so a rectangle from 10 to 21 is 11 wide. Nothing orders the
// edges: swapped ones give a negative width or height.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class CWnd;

// The help command's id.
inline constexpr unsigned ID_HELP = 57670;

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#else

using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
using UINT = unsigned int;
using SHORT = std::int16_t;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// 0x00BBGGRR: red in the low byte.
using COLORREF = std::uint32_t;
// Each channel keeps its low 8 bits, so 256 becomes 0 instead of spilling into the next one.
// RGB(216, 232, 255) gives 0x00FFE8D8; the top byte stays 0, so no result equals CLR_INVALID.
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// A queued input message, as the pre-translation hook sees it.
struct MSG {
    CWnd* hwnd = nullptr; // the window the event is bound for, or null
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// DefWindowProc reads this message's wParam as a CDC pointer.
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;

inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_MENU = 0x12;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_APPS = 0x5D;
inline constexpr UINT VK_F1 = 0x70;
inline constexpr UINT VK_F4 = 0x73;
inline constexpr UINT VK_F10 = 0x79;

inline constexpr UINT IDOK = 1;
inline constexpr UINT IDCANCEL = 2;

inline constexpr UINT SC_SIZE = 0xF000;
inline constexpr UINT SC_MOVE = 0xF010;
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_MAXIMIZE = 0xF030;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_RESTORE = 0xF120;

// Zero, so it cannot be tested with &: an item is enabled when neither MF_GRAYED nor MF_DISABLED
// is set.
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

inline constexpr UINT CTLCOLOR_EDIT = 1;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_STATIC = 6;

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

inline constexpr DWORD SRCCOPY = 0x00CC0020;
// ANDs source with destination: white source pixels leave the destination as it is, black ones
// turn it black.
inline constexpr DWORD SRCAND = 0x008800C6;
// What GetPixel answers for a point outside the surface.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

inline constexpr UINT BDR_SUNKENOUTER = 0x0002;
inline constexpr UINT BDR_RAISEDINNER = 0x0004;
inline constexpr UINT BDR_SUNKENINNER = 0x0008;
// An outer and an inner edge combined: 0x0002 | 0x0004 = 0x0006.
inline constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr UINT BF_RECT = 0x000F;

// Indexes to pass to GetSystemMetrics, not sizes.
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;

// Window and control styles, as dialog templates spell them.
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_BORDER = 0x00800000;
// Contains the WS_BORDER bit, so a test for a caption must compare both bits; a nonzero & also
// matches a plain border.
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
// The same bit as WS_GROUP: it means a minimize box on a top-level window and the start of a group
// on a control.
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
// The low 16 bits belong to the window's class: 0x0080 is DS_MODALFRAME on a dialog but
// ES_AUTOHSCROLL on an edit control.
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_SETFONT = 0x0040;

inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_BLACKFRAME = 0x0007;
inline constexpr DWORD SS_TYPEMASK = 0x001F;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_NUMBER = 0x2000;
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_GROUPBOX = 0x0007;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
inline constexpr DWORD BS_TYPEMASK = 0x000F;

// An icon: the pictures of icon n in the sizes it comes in, held by the
// backend.
struct HICON {
    struct Native;
    std::shared_ptr<const Native> icon;
    bool IsNull() const { return icon == nullptr; }
};

// Whether Shift, Ctrl or Alt (VK_MENU) was held for the message being
// pre-translated: the high bit is set when it was.
SHORT GetKeyState(int virtualKey);
// The size of the icon that a minimised window shows (SM_CXICON, SM_CYICON).
int GetSystemMetrics(int index);

#endif // _WIN32
