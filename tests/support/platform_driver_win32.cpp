// The test driver on the Win32 backend: keys go in through SendInput, as the
// keyboard sends them, and come out of the queue through the same routing as
// the program's own loop.
#include "platform/win32/native.h"
#include "tests/support/platform_driver.h"

#include <oleacc.h>

#include <cstring>
#include <vector>

namespace platform_driver {

namespace {

// Runs what is queued, as the dialog's loop would.
void Pump() {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        RouteMessage(msg);
    }
}

INPUT Key(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// A key's press and release, with the held keys around them.
void AddStroke(std::vector<INPUT>& inputs, const Stroke& stroke) {
    const WORD held[] = {static_cast<WORD>(stroke.ctrl ? VK_CONTROL : 0),
                         static_cast<WORD>(stroke.shift ? VK_SHIFT : 0),
                         static_cast<WORD>(stroke.alt ? VK_MENU : 0)};
    for (WORD modifier : held) {
        if (modifier != 0) {
            inputs.push_back(Key(modifier, false));
        }
    }
    inputs.push_back(Key(static_cast<WORD>(stroke.key), false));
    inputs.push_back(Key(static_cast<WORD>(stroke.key), true));
    for (auto it = std::rbegin(held); it != std::rend(held); ++it) {
        if (*it != 0) {
            inputs.push_back(Key(*it, true));
        }
    }
}

} // namespace

bool ShowActive(CWnd& window) {
    HWND handle = window.GetNative().hwnd;
    ShowWindow(handle, SW_SHOW);
    SetForegroundWindow(handle);
    SetActiveWindow(handle);
    Pump();
    return GetActiveWindow() == handle;
}

void PressKey(UINT virtualKey, bool shift, bool alt, bool ctrl) {
    std::vector<INPUT> inputs;
    AddStroke(inputs, {virtualKey, shift, alt, ctrl});
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Pump();
}

void TypeAhead(const std::vector<Stroke>& strokes) {
    std::vector<INPUT> inputs;
    for (const Stroke& stroke : strokes) {
        AddStroke(inputs, stroke);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Settle();
}

namespace {

// Presses and releases of the left or another button at a point of the
// window, sent together: the system counts two quick ones as a double click.
void SendClicks(const CWnd& window, int x, int y, MouseButton button, int clicks) {
    POINT at{ToDevice(x), ToDevice(y)};
    ClientToScreen(window.GetNative().hwnd, &at);
    // Absolute mouse positions run from 0 to 65535 across the screen.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    std::vector<INPUT> inputs(1 + 2 * static_cast<std::size_t>(clicks));
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = static_cast<LONG>((at.x * 65536 + width / 2) / width);
        input.mi.dy = static_cast<LONG>((at.y * 65536 + height / 2) / height);
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    }
    const DWORD down = button == MouseButton::Left    ? MOUSEEVENTF_LEFTDOWN
                       : button == MouseButton::Right ? MOUSEEVENTF_RIGHTDOWN
                                                      : MOUSEEVENTF_MIDDLEDOWN;
    for (std::size_t i = 1; i < inputs.size(); i += 2) {
        inputs[i].mi.dwFlags |= down;
        inputs[i + 1].mi.dwFlags |= down << 1; // each button's release is the flag after its press
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Pump();
}

} // namespace

void ClickAt(const CWnd& window, int x, int y, MouseButton button) {
    SendClicks(window, x, y, button, 1);
}

void DoubleClickAt(const CWnd& window, int x, int y) {
    SendClicks(window, x, y, MouseButton::Left, 2);
}

void Type(const std::string& text) {
    for (char c : text) {
        const SHORT scan = VkKeyScanW(static_cast<wchar_t>(c));
        PressKey(static_cast<UINT>(scan & 0xFF), (scan & 0x100) != 0);
    }
}

void Settle() {
    for (int i = 0; i < 10; ++i) {
        Pump();
        Sleep(10);
    }
    Pump();
}

void SetClipboardText(const std::string& text) {
    const std::wstring wide = ToWide(CString(text.c_str()));
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr || !OpenClipboard(nullptr)) {
        return;
    }
    std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
    GlobalUnlock(memory);
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, memory); // the clipboard owns it now
    CloseClipboard();
}

std::string ClipboardText() {
    if (!OpenClipboard(nullptr)) {
        return {};
    }
    std::string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        const auto* wide = static_cast<const wchar_t*>(GlobalLock(data));
        text = FromWide(wide, lstrlenW(wide)).Utf8();
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

int FocusedControlId(const CWnd& dialog) {
    CWnd* focused = CWnd::Native::FromHandle(GetFocus());
    return focused != nullptr && dialog.IsChild(focused) ? focused->GetDlgCtrlID() : -1;
}

std::string SelectedText(const CWnd& control) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(control.GetNative().hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    const std::wstring text = ToWide(control.GetWindowText());
    if (start >= end || end > text.size()) {
        return {};
    }
    const std::wstring selected = text.substr(start, end - start);
    return FromWide(selected.c_str(), static_cast<int>(selected.size())).Utf8();
}

int CaretPosition(const CWnd& control) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(control.GetNative().hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end);
}

bool IsChecked(const CWnd& control) {
    return control.GetCheck() != 0;
}

ShownPixels PixelsShown(CWnd& window, const CRect& area) {
    window.UpdateWindow();
    Settle();
    // Read back from the window's own surface, which its controls draw on
    // too, into a 32-bit picture.
    const RECT device{ToDevice(area.left), ToDevice(area.top), ToDevice(area.right),
                      ToDevice(area.bottom)};
    ShownPixels pixels{device.right - device.left, device.bottom - device.top, {}};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(window.GetNative().hwnd);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, device.left, device.top, SRCCOPY);
    GdiFlush();
    const auto* words = static_cast<const std::uint32_t*>(bits);
    pixels.words.assign(words, words + std::size_t(pixels.width) * pixels.height);
    for (std::uint32_t& word : pixels.words) {
        word &= 0xFFFFFF;
    }
    SelectObject(memory, previous);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(window.GetNative().hwnd, screen);
    return pixels;
}

std::string AccessibleDescription(const CWnd& control) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control.GetNative().hwnd,
                                          static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible)))) {
        return {};
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    std::string description;
    if (SUCCEEDED(accessible->get_accDescription(self, &text)) && text != nullptr) {
        description = FromWide(text, static_cast<int>(SysStringLen(text))).Utf8();
        SysFreeString(text);
    }
    accessible->Release();
    return description;
}

std::string LastAnnouncement(const CWnd& control) {
    // The dialog's children, as a reader walks them, until the alert.
    struct Search {
        std::string name;
    } search;
    EnumChildWindows(
        GetParent(control.GetNative().hwnd),
        [](HWND child, LPARAM found) -> BOOL {
            IAccessible* accessible = nullptr;
            if (FAILED(AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT),
                                                  __uuidof(IAccessible),
                                                  reinterpret_cast<void**>(&accessible)))) {
                return TRUE;
            }
            VARIANT self{};
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            VARIANT role{};
            BOOL goOn = TRUE;
            if (SUCCEEDED(accessible->get_accRole(self, &role)) && role.vt == VT_I4 &&
                role.lVal == ROLE_SYSTEM_ALERT) {
                BSTR text = nullptr;
                if (SUCCEEDED(accessible->get_accName(self, &text)) && text != nullptr) {
                    reinterpret_cast<Search*>(found)->name =
                        FromWide(text, static_cast<int>(SysStringLen(text))).Utf8();
                    SysFreeString(text);
                }
                goOn = FALSE;
            }
            accessible->Release();
            return goOn;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.name;
}

} // namespace platform_driver
