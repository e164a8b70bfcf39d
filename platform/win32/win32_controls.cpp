// Win32 backend: the dialog's controls, made from the template as the system's own, placed at
// the screen's scale, a frame cut to its outline and a field's line in its middle; and a
// control's text, selection, check and focus as the shared layer reads and sets them.

#include "platform/backend.h"
#include "platform/dialog.h"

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

// A system measure at the scale the window is laid out at, where the system
// gives it for any scale (Windows 10 and later); else the system's own.
int MetricAtScale(int index) {
    using ForDpi = int(WINAPI*)(int, UINT);
    static const auto forDpi = reinterpret_cast<ForDpi>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    return forDpi != nullptr ? forDpi(index, static_cast<UINT>(ScreenDpi()))
                             : GetSystemMetrics(index);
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

CString CWnd::GetWindowText() const {
    HWND window = m_native->hwnd;
    if (window == nullptr) {
        return {};
    }
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int read = ::GetWindowTextW(window, text.data(), length + 1);
    return FromWide(text.data(), read);
}

bool window_backend::IsShown(const CWnd& control) {
    // Its own style: IsWindowVisible would count a dialog not shown yet.
    HWND handle = control.GetNative().hwnd;
    return handle != nullptr && (GetWindowLongPtrW(handle, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool window_backend::TakesInput(const CWnd& control) {
    return IsShown(control) && IsWindowEnabled(control.GetNative().hwnd);
}

bool window_backend::IsEditField(const CWnd& window) {
    HWND handle = window.GetNative().hwnd;
    wchar_t className[16] = {};
    return handle != nullptr && GetClassNameW(handle, className, 16) > 0 &&
           lstrcmpiW(className, L"Edit") == 0;
}

window_backend::FieldSelection window_backend::SelectionOf(const CWnd& field) {
    HWND handle = field.GetNative().hwnd;
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end), ::GetWindowTextLengthW(handle)};
}

bool window_backend::HoldsWindowFocus(const CWnd& field) {
    return GetFocus() == field.GetNative().hwnd;
}

void window_backend::SetFieldText(CWnd& field, const CString& text, bool wholeSelected) {
    HWND handle = field.GetNative().hwnd;
    const std::wstring wide = ToWide(text);
    ::SetWindowTextW(handle, wide.c_str());
    ::SendMessageW(handle, EM_SETSEL, 0, wholeSelected ? -1 : 0);
}

void window_backend::SetText(CWnd& window, const CString& text) {
    if (HWND handle = window.GetNative().hwnd) {
        const std::wstring wide = ToWide(text);
        ::SetWindowTextW(handle, wide.c_str());
    }
}

void CWnd::EmptyUndoBuffer() {
    if (m_native->hwnd != nullptr) {
        ::SendMessageW(m_native->hwnd, EM_EMPTYUNDOBUFFER, 0, 0);
    }
}

void CWnd::SetFocus() {
    HWND window = m_native->hwnd;
    if (window == nullptr) {
        return;
    }
    // In a dialog through its manager, which keeps the default button right.
    HWND parent = GetParent(window);
    if (parent != nullptr && Native::FromHandle(parent) != nullptr &&
        Native::FromHandle(parent)->m_native->dialog) {
        ::SendMessageW(parent, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window), TRUE);
    } else {
        ::SetFocus(window);
    }
}

void CWnd::SetSel(int start, int end) {
    if (m_native->hwnd != nullptr) {
        ::SendMessageW(m_native->hwnd, EM_SETSEL, static_cast<WPARAM>(start), end);
    }
}

int CWnd::GetCheck() const {
    return m_native->hwnd != nullptr &&
                   ::SendMessageW(m_native->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED
               ? 1
               : 0;
}

void CWnd::SetCheck(int check) {
    if (m_native->hwnd != nullptr) {
        ::SendMessageW(m_native->hwnd, BM_SETCHECK, check != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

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
