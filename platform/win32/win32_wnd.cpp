// Win32 backend: windows: the screen's scale, text as UTF-16, the window classes and messages
// turned into the layer's handlers, making and showing a top-level window, its place, size and
// icon, and what centring it needs.

#include "platform/wnd.h"

#include "platform/app.h"
#include "platform/win32/native.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr wchar_t kWindowClass[] = L"WakefinWindow";
constexpr wchar_t kDialogClass[] = L"WakefinDialog";
// Where a window handle keeps its window object.
constexpr wchar_t kWindowProperty[] = L"WakefinWnd";

LRESULT CALLBACK DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CWnd::Native::WindowProc(window, message, wParam, lParam);
}

// The process learns every screen's own scale and draws for it itself:
// Windows neither enlarges its windows nor hides a move to another screen.
// Set before anything measures the screen, as the manifest does on Windows.
void BecomeDpiAware() {
    static const bool done = [] {
        using SetContext = BOOL(WINAPI*)(HANDLE);
        const auto setContext = reinterpret_cast<SetContext>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
        const auto perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
        if (setContext == nullptr || !setContext(perMonitorV2)) {
            SetProcessDPIAware(); // older systems, or already set by the manifest
        }
        return true;
    }();
    (void)done;
}

int g_screenDpi = 0; // 0: the system's

} // namespace

int SystemDpi() {
    static const int dpi = [] {
        BecomeDpiAware();
        HDC screen = GetDC(nullptr);
        const int measured = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen != nullptr) {
            ReleaseDC(nullptr, screen);
        }
        return measured > 0 ? measured : 96;
    }();
    return dpi;
}

int ScreenDpi() {
    return g_screenDpi != 0 ? g_screenDpi : SystemDpi();
}

void SetScreenDpi(int dpi) {
    g_screenDpi = dpi > 0 ? dpi : 96;
}

int ToDevice(int value) {
    return ToDevicePixels(value, ScreenScale());
}

int FromDevice(int value) {
    return static_cast<int>(std::lround(value / ScreenScale()));
}

// A place in the window's pixels as the screen's.
RECT ToDeviceRect(const CRect& place) {
    return {ToDevice(place.left), ToDevice(place.top), ToDevice(place.right),
            ToDevice(place.bottom)};
}

int WindowDpi(HWND window) {
    using GetDpi = UINT(WINAPI*)(HWND);
    const auto getDpi = reinterpret_cast<GetDpi>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const UINT dpi = getDpi != nullptr && window != nullptr ? getDpi(window) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : ScreenDpi();
}

std::wstring ToWide(const CString& text) {
    const std::string& utf8 = text.Utf8();
    if (utf8.empty()) {
        return {};
    }
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
    return wide;
}

CString FromWide(const wchar_t* text, int length) {
    if (text == nullptr || length == 0) {
        return {};
    }
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(bytes, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), bytes, nullptr, nullptr);
    if (length < 0 && !utf8.empty()) {
        utf8.pop_back(); // the terminating zero
    }
    return CString(std::move(utf8));
}

double ScreenScale() {
    // Any step the system offers: 125 % makes five device pixels of four of
    // the window's.
    return ScreenDpi() / 96.0;
}

bool CWnd::Native::RegisterClasses() {
    static const bool registered = [] {
        BecomeDpiAware();
        WNDCLASSEXW plain{};
        plain.cbSize = sizeof(plain);
        plain.style = CS_DBLCLKS;
        plain.lpfnWndProc = WindowProc;
        plain.hInstance = GetModuleHandleW(nullptr);
        plain.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        plain.lpszClassName = kWindowClass;
        WNDCLASSEXW dialog = plain;
        dialog.lpfnWndProc = DialogWindowProc;
        dialog.cbWndExtra = DLGWINDOWEXTRA; // the dialog manager keeps its state there
        dialog.lpszClassName = kDialogClass;
        return RegisterClassExW(&plain) != 0 && RegisterClassExW(&dialog) != 0;
    }();
    return registered;
}

const wchar_t* DialogClassName() {
    return kDialogClass;
}

CWnd* CWnd::Native::FromHandle(HWND window) {
    return window != nullptr ? static_cast<CWnd*>(GetPropW(window, kWindowProperty)) : nullptr;
}

void CWnd::Native::Attach(HWND window, bool ownsWindow, int controlId) {
    hwnd = window;
    owns = ownsWindow;
    self->m_controlId = controlId;
    SetPropW(window, kWindowProperty, self);
}

LRESULT CALLBACK CWnd::Native::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = FromHandle(window);
    if (wnd == nullptr && message == WM_NCCREATE) {
        // The window object rides in with the creation parameters.
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        wnd = static_cast<CWnd*>(create->lpCreateParams);
        if (wnd != nullptr) {
            wnd->m_native->Attach(window, true, -1);
            wnd->m_native->dialog = create->lpszClass != nullptr &&
                                    !IS_INTRESOURCE(create->lpszClass) &&
                                    std::wstring_view(create->lpszClass) == kDialogClass;
        }
    }
    if (wnd == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return wnd->m_native->OnMessage(message, wParam, lParam);
}

LRESULT CWnd::Native::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return dialog ? ::DefDlgProcW(hwnd, message, wParam, lParam)
                  : ::DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CWnd::Native::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Left to the paint pass, which draws the background into the same
        // buffer as the rest: nothing flickers.
        return 0;
    case WM_COMMAND:
        // Menu items, accelerators and clicked buttons; the notes edit
        // controls send about their text are not commands.
        if (lParam == 0 || HIWORD(wParam) == BN_CLICKED) {
            if (self->OnCommand(LOWORD(wParam))) {
                return 0;
            }
        }
        break;
    case WM_SYSCOMMAND:
        // Windows' own commands keep four bits of their own; the program's
        // (About) are taken whole.
        self->OnSysCommand(static_cast<UINT>(wParam >= 0xF000 ? wParam & 0xFFF0 : wParam), lParam);
        return 0;
    case WM_CLOSE:
        self->OnClose();
        return 0;
    case WM_CONTEXTMENU:
        // A right-click on the window's background, or on a label or a
        // button, which pass it on: the window menu, as on the title bar.
        // (A field shows its own menu.)
        if ((GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_SYSMENU) != 0 && GetParent(hwnd) == nullptr) {
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ShowWindowMenu(hwnd, lParam == -1 ? nullptr : &at);
            return 0;
        }
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        const UINT type = message == WM_CTLCOLOREDIT     ? CTLCOLOR_EDIT
                          : message == WM_CTLCOLORSTATIC ? CTLCOLOR_STATIC
                                                         : CTLCOLOR_BTN;
        CDC dc;
        dc.GetNative().AttachHandle(reinterpret_cast<HDC>(wParam));
        CBrush* brush = self->OnCtlColor(&dc, FromHandle(reinterpret_cast<HWND>(lParam)), type);
        dc.GetNative().Detach();
        if (brush != nullptr && !brush->IsNull()) {
            return reinterpret_cast<LRESULT>(brush->GetNative().brush);
        }
        break;
    }
    case WM_KILLFOCUS:
        self->OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        break;
    case WM_ACTIVATE:
        // A popup that is left for another window has lost the focus too,
        // even when it never held it itself.
        if (LOWORD(wParam) == WA_INACTIVE && !dialog && GetFocus() != hwnd) {
            self->OnKillFocus(FromHandle(reinterpret_cast<HWND>(lParam)));
        }
        break;
    case WM_DPICHANGED: {
        // Moved to a screen of another scale, or the scale changed: fonts,
        // places and pictures are made again at the new one, the window
        // where the system suggests, at its own size there.
        SetScreenDpi(HIWORD(wParam));
        self->OnScaleChanged();
        if (const auto* suggested = reinterpret_cast<const RECT*>(lParam)) {
            SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        RedrawWindow(hwnd, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return 0;
    }
    case WM_NCDESTROY: {
        const LRESULT result = Default(message, wParam, lParam);
        RemovePropW(hwnd, kWindowProperty);
        hwnd = nullptr;
        self->PostNcDestroy(); // may delete the window object
        return result;
    }
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

CWnd::CWnd() : m_native(std::make_unique<Native>(this)) {}

CWnd::~CWnd() {
    m_children.clear();
    if (HWND window = m_native->hwnd) {
        RemovePropW(window, kWindowProperty);
        m_native->hwnd = nullptr;
        if (m_native->owns) {
            ::DestroyWindow(window);
        }
    }
}

CWnd* CWnd::GetActiveWindow() {
    return Native::FromHandle(::GetActiveWindow());
}

bool window_backend::MakePopup(CWnd& window, DWORD exStyle, const CString& title, DWORD style,
                               const CRect& place, CWnd* owner) {
    if (!CWnd::Native::RegisterClasses()) {
        return false;
    }
    const std::wstring caption = ToWide(title);
    return CreateWindowExW(exStyle, kWindowClass, caption.c_str(), style & ~WS_VISIBLE,
                           ToDevice(place.left), ToDevice(place.top), ToDevice(place.Width()),
                           ToDevice(place.Height()),
                           owner != nullptr ? owner->GetNative().hwnd : nullptr, nullptr,
                           GetModuleHandleW(nullptr), &window) != nullptr;
}

void window_backend::ShowActive(CWnd& window) {
    HWND handle = window.GetNative().hwnd;
    ShowWindow(handle, SW_SHOW);
    SetForegroundWindow(handle);
    ::SetFocus(handle);
}

bool window_backend::IsActive(const CWnd& window) {
    return ::GetActiveWindow() == window.GetNative().hwnd;
}

// Windows gives the activation back to the owner; the last message,
// WM_NCDESTROY, may delete the window object.
window_backend::Ending window_backend::Destroy(CWnd& window) {
    return ::DestroyWindow(window.GetNative().hwnd) ? Ending::SystemsOwn : Ending::Failed;
}

void CWnd::GetClientRect(CRect* rect) const {
    RECT client{};
    if (m_native->hwnd != nullptr) {
        ::GetClientRect(m_native->hwnd, &client);
    }
    *rect = {0, 0, FromDevice(client.right), FromDevice(client.bottom)};
}

void CWnd::GetWindowRect(CRect* rect) const {
    RECT window{};
    POINT origin{0, 0}; // the top-level window's client area, on the screen
    if (m_native->hwnd != nullptr) {
        ::GetWindowRect(m_native->hwnd, &window);
        ClientToScreen(GetAncestor(m_native->hwnd, GA_ROOT), &origin);
    }
    // Measured from that client area, so that a control's place, brought
    // back to it with ScreenToClient, is exactly the one it was given at
    // any scale.
    const int left = FromDevice(origin.x);
    const int top = FromDevice(origin.y);
    *rect = {left + FromDevice(window.left - origin.x), top + FromDevice(window.top - origin.y),
             left + FromDevice(window.right - origin.x),
             top + FromDevice(window.bottom - origin.y)};
}

void CWnd::ScreenToClient(CRect* rect) const {
    POINT origin{0, 0};
    if (m_native->hwnd == nullptr || !ClientToScreen(m_native->hwnd, &origin)) {
        return;
    }
    const int left = FromDevice(origin.x);
    const int top = FromDevice(origin.y);
    rect->left -= left;
    rect->right -= left;
    rect->top -= top;
    rect->bottom -= top;
}

BOOL CWnd::IsIconic() const {
    return m_native->hwnd != nullptr && ::IsIconic(m_native->hwnd);
}

void window_backend::ShowIcons(CWnd& window, const HICON& bigIcon, const HICON& smallIcon,
                               bool bigSet) {
    ::SendMessageW(window.GetNative().hwnd, WM_SETICON, bigSet ? ICON_BIG : ICON_SMALL,
                   reinterpret_cast<LPARAM>(SizedIcon(bigSet ? bigIcon : smallIcon, !bigSet)));
}

CWnd* window_backend::WindowOf(const MSG& msg) {
    return CWnd::Native::FromHandle(msg.hwnd);
}

namespace {

RECT WorkAreaOf(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY);
    if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) {
        RECT area{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        return area;
    }
    return info.rcWork;
}

CRect ToCRect(const RECT& rect) {
    return {static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right),
            static_cast<int>(rect.bottom)};
}

} // namespace

bool window_backend::CentresItself(CWnd&, CWnd*) {
    return false;
}

bool window_backend::HasWindow(const CWnd& window) {
    return window.GetNative().hwnd != nullptr;
}

CRect window_backend::FrameRect(const CWnd& window) {
    RECT frame{};
    ::GetWindowRect(window.GetNative().hwnd, &frame);
    return ToCRect(frame);
}

CRect window_backend::WorkArea(const CWnd& window) {
    return ToCRect(WorkAreaOf(window.GetNative().hwnd));
}

bool window_backend::IsShownWhole(const CWnd& window) {
    HWND handle = window.GetNative().hwnd;
    return IsWindowVisible(handle) && !::IsIconic(handle);
}

void window_backend::MoveFrameTo(CWnd& window, int x, int y) {
    SetWindowPos(window.GetNative().hwnd, nullptr, x, y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Windows places a window where the program asks.
std::optional<CRect> window_backend::SystemPlacesOver(CWnd&, const CWnd&) {
    return std::nullopt;
}

void CWnd::SetActiveWindow() {
    if (m_native->hwnd != nullptr) {
        HWND top = GetAncestor(m_native->hwnd, GA_ROOT);
        SetForegroundWindow(top);
        ::SetActiveWindow(top);
    }
}
