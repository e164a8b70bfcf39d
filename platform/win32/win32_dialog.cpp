// Win32 backend: the dialog's window and controls; the Tab key and the arrows in a radio group
// are the system dialog manager's.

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

// A frame's window is cut to its outline, a window pixel thick, each side
// as thick as that pixel is at its place in the dialog, as the dialog's own
// drawing inside rounds it. A group box's window covers nothing: the dialog
// draws the box on its own background (CDialog::PaintOnBackground), in the same pass
// and at the same device pixels as everything else it draws.
void ShapeOutline(HWND control) {
    if (IsGroupBoxWindow(control)) {
        SetWindowRgn(control, CreateRectRgn(0, 0, 0, 0), FALSE); // Windows owns the region now
        return;
    }
    RECT box{};
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
    const RECT inside{ToDevice(FromDevice(box.left) + 1) - box.left,
                      ToDevice(FromDevice(box.top) + 1) - box.top,
                      ToDevice(FromDevice(box.right) - 1) - box.left,
                      ToDevice(FromDevice(box.bottom) - 1) - box.top};
    HRGN outline = CreateRectRgn(0, 0, box.right - box.left, box.bottom - box.top);
    HRGN hole = CreateRectRgnIndirect(&inside);
    CombineRgn(outline, outline, hole, RGN_DIFF);
    ::DeleteObject(hole);
    SetWindowRgn(control, outline, FALSE); // Windows owns the region now
}

// The part of the dialog a group box stands on, to be drawn again.
void RedrawUnder(HWND control) {
    RECT box{};
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
    InvalidateRect(GetParent(control), &box, TRUE);
}

// In place of the control's own painting: a frame is a black line; a group
// box paints nothing itself, and what its button painting would draw
// outside its paint pass (Wine does not clip that to the window's region)
// is left undone: its text is kept, and the dialog draws the box again.
LRESULT CALLBACK OutlineProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto own = reinterpret_cast<WNDPROC>(GetPropW(control, kOwnProcedure));
    const bool groupBox = IsGroupBoxWindow(control);
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(control, &paint);
        if (!groupBox) {
            // Only the outline: Wine does not clip a child's painting to its region.
            HRGN outline = CreateRectRgn(0, 0, 0, 0);
            if (GetWindowRgn(control, outline) != ERROR) {
                SelectClipRgn(dc, outline);
            }
            DeleteObject(outline);
            RECT box{};
            GetClientRect(control, &box);
            FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        EndPaint(control, &paint);
        return 0;
    }
    case WM_SETTEXT:
        if (groupBox) {
            const LRESULT kept = DefWindowProcW(control, message, wParam, lParam);
            RedrawUnder(control);
            return kept;
        }
        break;
    case WM_ENABLE:
        if (groupBox) {
            RedrawUnder(control);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemovePropW(control, kOwnProcedure);
        break;
    default:
        break;
    }
    return CallWindowProcW(own, control, message, wParam, lParam);
}

// The height of a line of a control's text, in its font.
int LineHeight(HWND control) {
    HDC dc = GetDC(control);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return metrics.tmHeight;
}

// A field's line of text in the middle of the field, as a toolkit centers
// it: the edit control writes its one line at the top of its client area,
// so that area is cut to the line's height, in the middle of the field, and
// the rows above and below it, inside the sunken edge, are filled as the
// field's background (a click there is still the field's).
LRESULT CALLBACK CenteredFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR) {
    switch (message) {
    case WM_NCCALCSIZE: {
        const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
        RECT& client = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                              : *reinterpret_cast<RECT*>(lParam);
        const int spare = static_cast<int>(client.bottom - client.top) - LineHeight(field);
        if (spare > 0) {
            client.top += spare / 2;
            client.bottom -= spare - spare / 2;
        }
        return result;
    }
    case WM_NCPAINT: {
        const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
        RECT window{};
        GetWindowRect(field, &window);
        RECT client{};
        GetClientRect(field, &client);
        MapWindowPoints(field, nullptr, reinterpret_cast<POINT*>(&client), 2);
        OffsetRect(&client, -window.left, -window.top);
        const LONG edge = client.left; // as wide above and below as at the sides
        HDC dc = GetWindowDC(field);
        const bool editable =
            (GetWindowLongPtrW(field, GWL_STYLE) & ES_READONLY) == 0 && IsWindowEnabled(field);
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(GetParent(field), editable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                         reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(field)));
        if (brush == nullptr) {
            brush = GetSysColorBrush(editable ? COLOR_WINDOW : COLOR_3DFACE);
        }
        // A pattern goes on from where the client area's starts.
        SetBrushOrgEx(dc, client.left, client.top, nullptr);
        const RECT above{client.left, edge, client.right, client.top};
        const RECT below{client.left, client.bottom, client.right,
                         window.bottom - window.top - edge};
        FillRect(dc, &above, brush);
        FillRect(dc, &below, brush);
        ReleaseDC(field, dc);
        return result;
    }
    case WM_NCHITTEST: {
        const LRESULT hit = DefSubclassProc(field, message, wParam, lParam);
        return hit == HTNOWHERE || hit == HTBORDER ? HTCLIENT : hit;
    }
    case WM_SETFONT: {
        // Another font, another line height.
        const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
        SetWindowPos(field, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(field, CenteredFieldProc, id);
        break;
    default:
        break;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

} // namespace

// The classic dialog's edge, the same under every theme Wine draws.
EdgeColors window_backend::EdgeColorsOf(const CWnd&) {
    return {};
}

CSize window_backend::TextSize(const CWnd&, const CString& text) {
    const SIZE size = TextSize(DialogFontHandle(), ToWide(text));
    return {WindowPixelsFor(size.cx, ScreenScale()), WindowPixelsFor(size.cy, ScreenScale())};
}

void window_backend::DrawControlText(CDC& dc, const CWnd&, const CString& text, const CRect& rect) {
    dc.GetNative().DrawDialogText(ToWide(text), rect);
}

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
    if (c.controlClass == ControlClass::Edit) {
        SetWindowSubclass(control, CenteredFieldProc, 1, 0);
    }
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFontHandle()), FALSE);
    if (IsBlackFrame(c)) {
        SetAccessibleRole(control, ROLE_SYSTEM_GRAPHIC); // it shows a picture
    }
    if (c.controlClass == ControlClass::Edit) {
        SetWindowSubclass(control, FieldProc, 1, 0);
    }
    if (IsBlackFrame(c) || IsGroupBox(c)) {
        // A frame is only its outline, which we draw ourselves, the same at
        // every scale; a group box covers nothing and the dialog draws it.
        // What lies inside either is the dialog's to paint, and the dialog
        // leaves its children out of its own painting.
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

// The system's controls underline their mnemonic letters themselves and ask
// for their colors at every paint (WM_CTLCOLOR*).
void dialog_backend::LinkLabel(CWnd&, CWnd&) {}
void dialog_backend::UseControlBrush(CWnd&, const ControlTemplate&, CBrush*) {}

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
