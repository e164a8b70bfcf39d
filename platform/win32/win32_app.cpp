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

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
    const bool modified =
        ((GetKeyState(VK_SHIFT) | GetKeyState(VK_CONTROL) | GetKeyState(VK_MENU)) & 0x8000) != 0;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && !modified) {
        return OnCommand(ID_HELP);
    }
    // The Menu key and Shift+F10 open the window menu wherever the focus is,
    // not a field's own menu; the key's release, which would ask the focused
    // control for its menu, goes too. Alt+Space is Windows' own.
    static WPARAM menuKeyHeld = 0;
    HWND main = m_pMainWnd != nullptr ? m_pMainWnd->GetNative().hwnd : nullptr;
    const bool forMain =
        main != nullptr && msg->hwnd != nullptr && (msg->hwnd == main || IsChild(main, msg->hwnd));
    if (forMain && IsWindowMenuKey(*msg)) {
        menuKeyHeld = msg->wParam;
        ShowWindowMenu(main, nullptr);
        return TRUE;
    }
    if ((msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) && menuKeyHeld != 0 &&
        msg->wParam == menuKeyHeld) {
        menuKeyHeld = 0;
        return TRUE;
    }
    // The dialog's own keys.
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    if (keyDown && m_pMainWnd != nullptr) {
        return m_pMainWnd->PreTranslateMessage(msg);
    }
    return FALSE;
}

void CWinApp::OnHelp() {
    // Without a help file of its own, the program's path with the extension
    // .HLP. A file that is not there, or that nothing opens, fails.
    std::wstring help = ToWide(m_helpFilePath);
    if (help.empty()) {
        help = ProgramPath();
        const std::size_t dot = help.find_last_of(L".\\/");
        if (dot != std::wstring::npos && help[dot] == L'.') {
            help.resize(dot);
        }
        help += L".HLP";
    }
    HWND owner = m_pMainWnd != nullptr ? m_pMainWnd->GetNative().hwnd : nullptr;
    if (GetFileAttributesW(help.c_str()) != INVALID_FILE_ATTRIBUTES &&
        reinterpret_cast<INT_PTR>(
            ShellExecuteW(owner, L"open", help.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32) {
        return;
    }
    AfxMessageBox(TranslateText(QT_TRANSLATE_NOOP("wakefin", "Failed to launch help.")));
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
