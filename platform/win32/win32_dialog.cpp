// Win32 backend: the dialog's window at the template's size, its font's measures and its modal
// loop, with the system dialog manager's Tab, Enter and arrows in a radio group.

#include "platform/backend.h"
#include "platform/dialog.h"

#include "platform/app.h"
#include "platform/win32/native.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <string>

namespace {

// The whole window, frame included, around a client area of `client`.
SIZE FrameAround(const RECT& client, DWORD style, DWORD exStyle) {
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = reinterpret_cast<AdjustForDpi>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT frame = client;
    if (adjustForDpi == nullptr ||
        !adjustForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(ScreenDpi()))) {
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    }
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The template's client area at the screen's scale.
RECT ClientOf(const DialogTemplate& dialogTemplate) {
    return ToDeviceRect(
        {0, 0, DialogUnitsToPixelsX(dialogTemplate.cx), DialogUnitsToPixelsY(dialogTemplate.cy)});
}

} // namespace

bool dialog_backend::HasWindow(const CDialog& dialog) {
    return dialog.GetNative().hwnd != nullptr;
}

bool dialog_backend::MakeWindow(CDialog& dialog, const DialogTemplate& dialogTemplate) {
    if (!CWnd::Native::RegisterClasses()) {
        ReportStartupFailure("the window classes cannot be registered");
        return false;
    }
    // The template gives the client size; the children are left out of the
    // dialog's own painting.
    const DWORD style =
        (dialogTemplate.style & ~(WS_VISIBLE | DS_SETFONT | DS_MODALFRAME)) | WS_CLIPCHILDREN;
    const DWORD exStyle = dialogTemplate.exStyle | WS_EX_CONTROLPARENT |
                          ((dialogTemplate.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    const SIZE frame = FrameAround(ClientOf(dialogTemplate), style, exStyle);
    const std::wstring caption = ToWide(dialogTemplate.caption);
    HWND window = CreateWindowExW(exStyle, DialogClassName(), caption.c_str(), style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, frame.cx, frame.cy, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), static_cast<CWnd*>(&dialog));
    if (window == nullptr) {
        ReportStartupFailure("the dialog window cannot be made");
        return false;
    }
    // Made on a screen of another scale than the system's: laid out at that
    // one from the start.
    if (const int dpi = WindowDpi(window); dpi != SystemDpi() && dpi != ScreenDpi()) {
        SetScreenDpi(dpi);
        PlaceWindow(dialog, dialogTemplate);
    }
    return true;
}

void dialog_backend::PlaceWindow(CDialog& dialog, const DialogTemplate& dialogTemplate) {
    HWND window = dialog.GetNative().hwnd;
    const RECT wanted = ClientOf(dialogTemplate);
    const SIZE frame = FrameAround(wanted, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                                   static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(window, nullptr, 0, 0, frame.cx, frame.cy, flags);
    // A system that draws the frame at a scale of its own (Wine's one) has
    // it thinner or thicker than asked for: the client area is what counts.
    RECT client{};
    GetClientRect(window, &client);
    if (client.right != wanted.right || client.bottom != wanted.bottom) {
        SetWindowPos(window, nullptr, 0, 0, frame.cx + wanted.right - client.right,
                     frame.cy + wanted.bottom - client.bottom, flags);
    }
}

dialog_backend::FontMeasures dialog_backend::DialogFontMeasures() {
    // The window is laid out in its font at 100 % and scaled whole to the
    // screen's scale, where its text, in the font made for that scale, takes
    // no more room than at 100 %.
    const SIZE alphabet =
        TextSize(DialogFontAt(96), L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {static_cast<int>(alphabet.cx), static_cast<int>(alphabet.cy)};
}

bool dialog_backend::GroupBoxesDrawThemselves() {
    return false;
}

void dialog_backend::Initialised(CDialog&) {}

void RouteMessage(MSG& msg) {
    // A press the application dropped takes its release with it: a
    // right button's release would otherwise still ask for a context menu.
    static UINT droppedRelease = 0;
    if (droppedRelease != 0 && msg.message == droppedRelease) {
        droppedRelease = 0;
        return;
    }
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->PreTranslateMessage(&msg)) {
        if (IsMouseButtonPress(msg.message)) {
            droppedRelease = msg.message + 1; // each button's release follows its press
        }
        return;
    }
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
        msg.message == WM_MBUTTONDOWN) {
        droppedRelease = 0; // a press that went on: its release is the control's
    }
    HWND top = msg.hwnd != nullptr ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    CWnd* window = CWnd::Native::FromHandle(top);
    if (window != nullptr && window->GetNative().dialog && IsDialogMessageW(top, &msg)) {
        return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

// Nothing to make first: the window's frame is the system's from the start.
void dialog_backend::PrepareFrame(CDialog&) {}

void dialog_backend::RunModal(CDialog& dialog) {
    HWND window = dialog.GetNative().hwnd;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    // Our own loop: every message is offered to the application first, so
    // that the about window's filter sees every key and click.
    MSG msg{};
    while (!dialog.IsEnded()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam)); // for the loop outside
            break;
        }
        if (got == -1) {
            break;
        }
        RouteMessage(msg);
    }
}

void dialog_backend::EndModal(CDialog& dialog) {
    if (HWND window = dialog.GetNative().hwnd) {
        ShowWindow(window, SW_HIDE);
        ::PostMessageW(window, WM_NULL, 0, 0); // wakes the loop
    }
}

bool dialog_backend::DropsKey(CDialog& dialog, const MSG& msg) {
    // An undo with nothing to undo leaves a field as it is, as on Windows
    // itself (Wine's edit control would drop the selection and the caret).
    const bool undoKey =
        msg.message == WM_KEYDOWN && msg.wParam == 'Z' && (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    CWnd* control = CWnd::Native::FromHandle(msg.hwnd);
    return undoKey && control != nullptr && dialog.IsChild(control) &&
           ::SendMessageW(msg.hwnd, EM_CANUNDO, 0, 0) == 0;
}
