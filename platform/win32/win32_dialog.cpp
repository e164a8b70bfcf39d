// Win32 backend: the dialog's window and controls; Tab and mnemonics are the system dialog
// manager's.

#include "platform/backend.h"
#include "platform/dialog.h"

#include "platform/app.h"
#include "platform/win32/native.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <string>

namespace {

const wchar_t* ClassOf(const ControlTemplate& c) {
    switch (c.controlClass) {
    case ControlClass::Edit:
        return L"Edit";
    case ControlClass::Button:
        return L"Button";
    case ControlClass::Static:
        break;
    }
    return L"Static";
}

// A place in the window's pixels as the screen's.
RECT ToDeviceRect(const CRect& place) {
    return {ToDevice(place.left), ToDevice(place.top), ToDevice(place.right),
            ToDevice(place.bottom)};
}

// A system measure at the scale the window is laid out at, where the system
// gives it for any scale (Windows 10 and later); else the system's own.
int MetricAtScale(int index) {
    using ForDpi = int(WINAPI*)(int, UINT);
    static const auto forDpi = reinterpret_cast<ForDpi>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    return forDpi != nullptr ? forDpi(index, static_cast<UINT>(ScreenDpi()))
                             : GetSystemMetrics(index);
}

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

// How wide a control's text is in the dialog font, without its mnemonic mark.
int TextWidth(std::wstring text) {
    std::erase(text, L'&');
    return TextSize(DialogFontHandle(), text).cx;
}

// The height of a line of text in the dialog font.
int DialogTextHeight() {
    return TextSize(DialogFontHandle(), L"").cy;
}

constexpr wchar_t kOwnProcedure[] = L"WakefinControlProc";

// A field tells its dialog when the left button goes up on it, after its own
// handling of the press (a click, a double click, a drag).
LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                           DWORD_PTR) {
    const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
    if (message == WM_LBUTTONUP) {
        CWnd* control = CWnd::Native::FromHandle(field);
        CWnd* dialog = CWnd::Native::FromHandle(GetParent(field));
        if (control != nullptr && dialog != nullptr) {
            dialog->DispatchFieldClick(*control);
        }
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(field, FieldProc, id);
    }
    return result;
}

bool IsGroupBoxWindow(HWND control) {
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    return lstrcmpiW(className, L"Button") == 0 &&
           (static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE)) & BS_TYPEMASK) == BS_GROUPBOX;
}

// A frame's or a group box's window is cut to its outline: a frame's a
// window pixel thick, each side as thick as that pixel is at its place in
// the dialog, as the dialog's own drawing inside rounds it; a group box's
// two lines of its etched edge (drawn alike on every side) under its title
// band.
void ShapeOutline(HWND control) {
    RECT box{};
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
    RECT inside{};
    if (IsGroupBoxWindow(control)) {
        const int edge = 2 * ToDevice(1);
        inside = {edge, DialogTextHeight(), box.right - box.left - edge,
                  box.bottom - box.top - edge};
    } else {
        inside = {ToDevice(FromDevice(box.left) + 1) - box.left,
                  ToDevice(FromDevice(box.top) + 1) - box.top,
                  ToDevice(FromDevice(box.right) - 1) - box.left,
                  ToDevice(FromDevice(box.bottom) - 1) - box.top};
    }
    HRGN outline = CreateRectRgn(0, 0, box.right - box.left, box.bottom - box.top);
    HRGN hole = CreateRectRgnIndirect(&inside);
    CombineRgn(outline, outline, hole, RGN_DIFF);
    ::DeleteObject(hole);
    SetWindowRgn(control, outline, FALSE); // Windows owns the region now
}

// Paints a black frame or a group box in place of the control's own
// painting: a frame is a black line; a group box is the dialog's background
// under an etched two-line edge broken by its title, in dark text.
LRESULT CALLBACK OutlineProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto own = reinterpret_cast<WNDPROC>(GetPropW(control, kOwnProcedure));
    if (message == WM_ERASEBKGND) {
        return 1;
    }
    if (message != WM_PAINT) {
        if (message == WM_NCDESTROY) {
            RemovePropW(control, kOwnProcedure);
        }
        return CallWindowProcW(own, control, message, wParam, lParam);
    }
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(control, &paint);
    // Only the outline: Wine does not clip a child's painting to its region.
    HRGN outline = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(control, outline) != ERROR) {
        SelectClipRgn(dc, outline);
    }
    DeleteObject(outline);
    RECT box{};
    GetClientRect(control, &box);
    if (!IsGroupBoxWindow(control)) {
        FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(control, &paint);
        return 0;
    }
    // What the dialog painted under the box.
    HWND dialog = GetParent(control);
    ::UpdateWindow(dialog);
    if (CWnd* owner = CWnd::Native::FromHandle(dialog);
        owner != nullptr && owner->GetNative().back.bitmap != nullptr) {
        POINT origin{0, 0};
        MapWindowPoints(control, dialog, &origin, 1);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ before = SelectObject(memory, owner->GetNative().back.bitmap);
        BitBlt(dc, 0, 0, box.right, box.bottom, memory, origin.x, origin.y, SRCCOPY);
        SelectObject(memory, before);
        DeleteDC(memory);
    }
    const int textHeight = DialogTextHeight();
    std::wstring title(256, L'\0');
    title.resize(static_cast<std::size_t>(GetWindowTextW(control, title.data(), 256)));
    const RECT text{ToDevice(8), 0, ToDevice(8) + TextWidth(title) + ToDevice(4), textHeight};
    const int line = textHeight / 2;
    const int step = ToDevice(1); // one line of the edge, a window pixel thick
    auto fill = [dc, &text](RECT r, COLORREF color) {
        // The edge stops short of the title.
        HBRUSH brush = CreateSolidBrush(color);
        RECT left = r;
        RECT right = r;
        if (r.top < text.bottom && r.bottom > text.top) {
            left.right = std::min(r.right, text.left);
            right.left = std::max(r.left, text.right);
            FillRect(dc, &left, brush);
            FillRect(dc, &right, brush);
        } else {
            FillRect(dc, &r, brush);
        }
        DeleteObject(brush);
    };
    const COLORREF shadow = RGB(160, 160, 160);
    const COLORREF light = RGB(255, 255, 255);
    const LONG right = box.right - step;
    const LONG bottom = box.bottom - step;
    for (const auto& [offset, color] : {std::pair{0, shadow}, std::pair{step, light}}) {
        fill({offset, line + offset, right + offset - step, line + offset + step}, color);
        fill({offset, line + offset, offset + step, bottom + offset}, color);
        fill({offset, bottom + offset - step, right + offset, bottom + offset}, color);
        fill({right + offset - step, line + offset, right + offset, bottom + offset}, color);
    }
    HGDIOBJ font = SelectObject(dc, DialogFontHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT place = text;
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &place,
              DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, font);
    EndPaint(control, &paint);
    return 0;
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

std::unique_ptr<CWnd> dialog_backend::MakeControl(CDialog& dialog, const ControlTemplate& c,
                                                  const CRect& logical) {
    HWND parent = dialog.GetNative().hwnd;
    const std::wstring text = ToWide(TranslateText(c.text));
    DWORD style = c.style | WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    if (c.controlClass == ControlClass::Edit && (style & WS_BORDER)) {
        // The sunken three-dimensional border the dialog manager gives a
        // bordered field.
        style &= ~WS_BORDER;
        exStyle |= WS_EX_CLIENTEDGE;
    }
    const RECT place = ToDeviceRect(logical);
    HWND control =
        CreateWindowExW(exStyle, ClassOf(c), text.c_str(), style, place.left, place.top,
                        place.right - place.left, place.bottom - place.top, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id == -1 ? 0xFFFF : c.id)),
                        GetModuleHandleW(nullptr), nullptr);
    auto wnd = std::make_unique<CWnd>();
    if (control == nullptr) {
        return wnd;
    }
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFontHandle()), FALSE);
    if (IsBlackFrame(c)) {
        SetAccessibleRole(control, ROLE_SYSTEM_GRAPHIC); // it shows a picture
    }
    if (c.controlClass == ControlClass::Edit) {
        SetWindowSubclass(control, FieldProc, 1, 0);
    }
    if (IsBlackFrame(c) || IsGroupBox(c)) {
        // A frame or a group box is only its outline (and a group box's
        // title band): what lies inside is the dialog's to paint, and the
        // dialog leaves its children out of its own painting. We draw the
        // outline ourselves, the same at every scale.
        ShapeOutline(control);
        const auto previous =
            SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OutlineProc));
        SetPropW(control, kOwnProcedure, reinterpret_cast<HANDLE>(previous));
    }
    if (c.controlClass == ControlClass::Button && (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        // Enter presses it: the dialog manager learns it as the template
        // would have told it.
        ::SendMessageW(parent, DM_SETDEFID, static_cast<WPARAM>(c.id), 0);
    }
    wnd->GetNative().Attach(control, false, c.id);
    return wnd;
}

dialog_backend::FontMeasures dialog_backend::DialogFontMeasures() {
    // The window is laid out in its font at 100 % and scaled whole to the
    // screen's scale, where its text, in the font made for that scale, takes
    // no more room than at 100 %.
    const SIZE alphabet =
        TextSize(DialogFontAt(96), L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {static_cast<int>(alphabet.cx), static_cast<int>(alphabet.cy)};
}

int dialog_backend::WidthForText(const CWnd& control) {
    HWND window = control.GetNative().hwnd;
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    const bool radio = lstrcmpiW(className, L"Button") == 0;
    const int indicator = radio && (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON
                              ? MetricAtScale(SM_CXMENUCHECK) + ToDevice(4)
                              : 0;
    // One device pixel more: a width in window pixels spans one device
    // pixel less at some places than at others.
    return WindowPixelsFor(TextWidth(ToWide(control.GetWindowText())) + indicator + 1,
                           ScreenScale());
}

void dialog_backend::SetWidth(CWnd& control, int width) {
    HWND window = control.GetNative().hwnd;
    RECT box{};
    GetWindowRect(window, &box);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&box), 2);
    // The right edge where a control of that place would have it.
    SetWindowPos(window, nullptr, 0, 0, ToDevice(FromDevice(box.left) + width) - box.left,
                 box.bottom - box.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void dialog_backend::SetPlace(CWnd& control, const CRect& place) {
    HWND window = control.GetNative().hwnd;
    const RECT device = ToDeviceRect(place);
    ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFontHandle()), FALSE);
    SetWindowPos(window, nullptr, device.left, device.top, device.right - device.left,
                 device.bottom - device.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (GetPropW(window, kOwnProcedure) != nullptr) {
        ShapeOutline(window);
    }
}

void dialog_backend::ControlsMade(CDialog&) {}

void dialog_backend::Initialised(CDialog&) {}

void RouteMessage(MSG& msg) {
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->PreTranslateMessage(&msg)) {
        return;
    }
    HWND top = msg.hwnd != nullptr ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    CWnd* window = CWnd::Native::FromHandle(top);
    if (window != nullptr && window->GetNative().dialog && IsDialogMessageW(top, &msg)) {
        return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

int CDialog::DoModal() {
    if (!Create()) {
        return -1;
    }
    HWND window = GetNative().hwnd;
    CenterInWorkArea();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    // Our own loop: every message is offered to the application first, so
    // that the about window's filter sees every key and click.
    MSG msg{};
    while (!m_ended) {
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
    DestroyWindow();
    return m_result;
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    if (HWND window = GetNative().hwnd) {
        ShowWindow(window, SW_HIDE);
        ::PostMessageW(window, WM_NULL, 0, 0); // wakes the loop
    }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    // The dialog manager gives mnemonics, Tab and Enter. An undo with nothing
    // to undo leaves a field as it is, as on Windows itself (Wine's edit
    // control would drop the selection and the caret).
    const bool undoKey =
        msg->message == WM_KEYDOWN && msg->wParam == 'Z' && (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    CWnd* control = CWnd::Native::FromHandle(msg->hwnd);
    return undoKey && control != nullptr && IsChild(control) &&
                   ::SendMessageW(msg->hwnd, EM_CANUNDO, 0, 0) == 0
               ? TRUE
               : FALSE;
}

CWnd* CDialog::NextTabStop(const CWnd* from, bool forward) const {
    HWND dialog = GetNative().hwnd;
    if (dialog == nullptr) {
        return nullptr;
    }
    HWND start = from != nullptr ? from->GetNative().hwnd : nullptr;
    return Native::FromHandle(GetNextDlgTabItem(dialog, start, forward ? FALSE : TRUE));
}
