// What only the Windows build has to show of the calculator's window: its
// size in the screen's pixels, its icons in the system's sizes, its text
// measured with the system's fonts. Its behaviour is the shared suite's
// (calculator_test).
#include "platform/win32/native.h"
#include "res/resource_ids.h"
#include "res/resource_tables.h"
#include "tests/support/message_recorder.h"
#include "tests/support/platform_driver.h"
#include "ui/about_wnd.h"
#include "ui/solver_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

using namespace platform_driver;

class CalculatorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.Create());
        AfxGetApp()->m_pMainWnd = &dlg;
        ASSERT_TRUE(ShowActive(dlg));
    }
    void TearDown() override {
        if (g_pAboutWnd != nullptr) {
            g_pAboutWnd->Close();
        }
        AfxGetApp()->m_pMainWnd = nullptr;
    }

    CSolverDlg dlg;
    MessageRecorder messages;
};

// The layout in the screen's own pixels: the template at the system's scale.
TEST_F(CalculatorWindow, ClientAreaIsTheTemplateAtTheScreensScale) {
    // The run at 200 % says so; the screen's pixels are then twice as many.
    const char* dpi = std::getenv("WAKEFIN_WINE_DPI");
    const int scale = dpi != nullptr ? std::atoi(dpi) / 96 : 1;
    ASSERT_EQ(ScreenScale(), scale);
    RECT device{};
    ::GetClientRect(dlg.GetNative().hwnd, &device);
    EXPECT_EQ(device.right, 419 * scale);
    EXPECT_EQ(device.bottom, 335 * scale);
}

// The icon resource holds PNG pictures; Windows picks the size it shows.
TEST_F(CalculatorWindow, TheWindowIconComesInTheBigAndTheSmallSize) {
    auto width = [](HICON icon) {
        ICONINFO info{};
        if (icon == nullptr || !GetIconInfo(icon, &info)) {
            return 0;
        }
        BITMAP picture{};
        GetObjectW(info.hbmColor, sizeof(picture), &picture);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        return static_cast<int>(picture.bmWidth);
    };
    HWND window = dlg.GetNative().hwnd;
    const auto big = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
    const auto smallIcon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
    EXPECT_EQ(big, dlg.m_hIcon);
    EXPECT_EQ(width(big), GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(width(smallIcon), GetSystemMetrics(SM_CXSMICON));
}

TEST_F(CalculatorWindow, NoTextIsCutByItsControl) {
    HWND dialog = dlg.GetNative().hwnd;
    int checked = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        const DWORD kind = style & BS_TYPEMASK;
        const bool label = lstrcmpiW(className, L"Static") == 0 && (style & SS_TYPEMASK) == SS_LEFT;
        const bool radio = lstrcmpiW(className, L"Button") == 0 && kind == BS_AUTORADIOBUTTON;
        const bool push = lstrcmpiW(className, L"Button") == 0 && kind <= BS_DEFPUSHBUTTON;
        if (!label && !radio && !push) {
            continue;
        }
        std::wstring text(256, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), 256)));
        std::erase(text, L'&');
        HDC dc = GetDC(child);
        HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, previous);
        ReleaseDC(child, dc);
        RECT box{};
        GetClientRect(child, &box);
        const int room = box.right - (radio ? GetSystemMetrics(SM_CXMENUCHECK) : 0);
        EXPECT_LE(extent.cx, room) << FromWide(text.c_str()).Utf8();
        EXPECT_LE(extent.cy, box.bottom + 2) << FromWide(text.c_str()).Utf8();
        ++checked;
    }
    // Every label, radio button and push button of the template.
    int texts = 0;
    for (const ControlTemplate& c : FindDialogTemplate(IDD_SOLVER_DIALOG)->controls) {
        texts += (c.controlClass == ControlClass::Static && !IsBlackFrame(c)) || IsRadioButton(c) ||
                 IsPushButton(c);
    }
    EXPECT_EQ(checked, texts);
}

// The default of a key of the classes' registry, or nothing.
std::optional<std::wstring> ClassDefault(const std::wstring& key) {
    wchar_t value[512] = {};
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, (L"Software\\Classes\\" + key).c_str(), nullptr,
                     RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value);
}

void SetClassDefault(const std::wstring& key, const std::wstring& value) {
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, (L"Software\\Classes\\" + key).c_str(), nullptr, REG_SZ,
                    value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// F1 opens the manual with the viewer the user has for .html files: here a
// viewer of the test's own, set for a moment as the system's, which writes
// down what it was asked to open.
TEST_F(CalculatorWindow, HelpOpensTheManualWithTheUsersViewer) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"wakefin-help-test";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring manual = folder + L"\\manual.html";
    const std::wstring opened = folder + L"\\opened.txt";
    DeleteFileW(opened.c_str());
    std::ofstream(FromWide(manual.c_str()).Utf8()) << "<html><title>Wakefin manual</title></html>";

    const std::optional<std::wstring> previous = ClassDefault(L".html");
    SetClassDefault(L".html", L"WakefinTestViewer");
    SetClassDefault(L"WakefinTestViewer\\shell\\open\\command",
                    L"C:\\windows\\system32\\cmd.exe /c echo %1> \"" + opened + L"\"");
    AfxGetApp()->m_helpFilePath = FromWide(manual.c_str());
    PressKey(VK_F1);
    std::string said;
    for (int i = 0; i < 100 && said.empty(); ++i) {
        Settle();
        std::ifstream in(FromWide(opened.c_str()).Utf8());
        said.assign(std::istreambuf_iterator<char>(in), {});
    }
    AfxGetApp()->m_helpFilePath = CString();
    if (previous) {
        SetClassDefault(L".html", *previous);
    } else {
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\.html");
    }
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\WakefinTestViewer");

    EXPECT_TRUE(messages.requests.empty());
    EXPECT_NE(said.find("manual.html"), std::string::npos) << said;
}

} // namespace
