// Win32 backend: the application, the message loop with PreTranslateMessage, message boxes, help
// and start-up.

#include "platform/app.h"

#include "platform/resource_loader.h"
#include "platform/win32/native.h"
#include "platform/wnd.h"

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

namespace {

// The Menu key or Shift+F10 that opened the window menu, until its release.
WPARAM g_menuKeyHeld = 0;

} // namespace

bool app_backend::TakesKey(const MSG& msg) {
    // The release of the key that opened the window menu would ask the
    // focused control for its own menu.
    if ((msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) && g_menuKeyHeld != 0 &&
        msg.wParam == g_menuKeyHeld) {
        g_menuKeyHeld = 0;
        return true;
    }
    return false;
}

// Alt+Space opens Windows' own window menu.
bool app_backend::SystemTakesAltSpace() {
    return true;
}

void window_backend::OpenWindowMenuFromKey(CWnd& window, const MSG& key) {
    g_menuKeyHeld = key.wParam;
    ShowWindowMenu(window.GetNative().hwnd, nullptr);
}

std::optional<CString> app_backend::OpenHelp(const CString& file) {
    const std::wstring help = ToWide(file);
    HWND owner = AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->GetNative().hwnd : nullptr;
    if (GetFileAttributesW(help.c_str()) != INVALID_FILE_ATTRIBUTES &&
        reinterpret_cast<INT_PTR>(
            ShellExecuteW(owner, L"open", help.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32) {
        return std::nullopt;
    }
    return CString();
}

CString ProgramFile() {
    return FromWide(ProgramPath().c_str());
}

int ShowStandardMessageBox(const MessageBoxRequest& request) {
    HWND owner = request.owner != nullptr ? request.owner->GetNative().hwnd : nullptr;
    HWND focus = GetFocus();
    const std::wstring text = ToWide(request.text);
    const std::wstring caption = ToWide(request.caption);
    const int answer = MessageBoxW(owner, text.c_str(), caption.c_str(), request.type);
    if (focus != nullptr && IsWindow(focus)) {
        ::SetFocus(focus);
    }
    return answer;
}

std::vector<std::string> UserInterfaceLanguages() {
    // A list of names ("de-DE"), each ended by a null, the list by another.
    ULONG count = 0;
    ULONG size = 0;
    std::vector<std::string> languages;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) {
        return languages;
    }
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
        return languages;
    }
    for (const wchar_t* name = names.c_str(); *name != L'\0'; name += std::wcslen(name) + 1) {
        languages.emplace_back(FromWide(name).Utf8());
    }
    return languages;
}

bool InstallDialogFont(CString* whyNot) {
    if (DialogFontHandle() != nullptr && ContextFontHandle() != nullptr) {
        return true;
    }
    if (whyNot != nullptr) {
        *whyNot = "the dialog font cannot be made";
    }
    return false;
}

BOOL Enable3dControlsStatic() {
    // The common controls in the version the manifest asks for: the
    // system's own three-dimensional look.
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_STANDARD_CLASSES;
    return InitCommonControlsEx(&controls);
}

int AfxWinMain(int, char**) {
    // The window thread is a COM apartment: a screen reader in another
    // process gets the windows' accessible objects through it.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    InstallUserTranslation();
    CString fontFailure;
    if (!CWnd::Native::RegisterClasses()) {
        ReportStartupFailure("the window classes cannot be registered");
    } else if (!InstallDialogFont(&fontFailure)) {
        ReportStartupFailure(fontFailure);
    } else if (CWinApp* app = AfxGetApp()) {
        app->InitInstance();
    }
    const CString failure = StartupFailure();
    if (failure.IsEmpty()) {
        return 0;
    }
    const CString message = ApplicationTitle() + ": cannot start: " + failure;
    std::fprintf(stderr, "%s\n", message.c_str());
    // A program started from the desktop has nowhere to print: it says so.
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE ||
        GetFileType(error) == FILE_TYPE_UNKNOWN) {
        const std::wstring text = ToWide(message);
        MessageBoxW(nullptr, text.c_str(), ToWide(ApplicationTitle()).c_str(),
                    MB_OK | MB_ICONERROR);
    }
    return 1;
}
