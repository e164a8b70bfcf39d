// The test driver on the Win32 backend: keys go in through SendInput, as the
// keyboard sends them, and come out of the queue through the same routing as
// the program's own loop.
#include "platform/win32/native.h"
#include "tests/support/platform_driver.h"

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
    const WORD held[] = {static_cast<WORD>(ctrl ? VK_CONTROL : 0),
                         static_cast<WORD>(shift ? VK_SHIFT : 0),
                         static_cast<WORD>(alt ? VK_MENU : 0)};
    for (WORD modifier : held) {
        if (modifier != 0) {
            inputs.push_back(Key(modifier, false));
        }
    }
    inputs.push_back(Key(static_cast<WORD>(virtualKey), false));
    inputs.push_back(Key(static_cast<WORD>(virtualKey), true));
    for (auto it = std::rbegin(held); it != std::rend(held); ++it) {
        if (*it != 0) {
            inputs.push_back(Key(*it, true));
        }
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Pump();
}

void ClickAt(const CWnd& window, int x, int y) {
    const int scale = static_cast<int>(ScreenScale());
    POINT at{x * scale, y * scale};
    ClientToScreen(window.GetNative().hwnd, &at);
    // Absolute mouse positions run from 0 to 65535 across the screen.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = static_cast<LONG>((at.x * 65536 + width / 2) / width);
        input.mi.dy = static_cast<LONG>((at.y * 65536 + height / 2) / height);
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    }
    inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(3, inputs, sizeof(INPUT));
    Pump();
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

bool IsChecked(const CWnd& control) {
    return control.GetCheck() != 0;
}

} // namespace platform_driver
