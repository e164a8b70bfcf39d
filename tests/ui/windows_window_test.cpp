// The calculator on the Win32 backend, driven as a user drives it: keys
// through SendInput to whatever has the focus, clicks at screen points, and
// what the window then shows.
#include "platform/win32/native.h"
#include "res/resource_ids.h"
#include "res/resource_tables.h"
#include "tests/support/message_recorder.h"
#include "tests/support/platform_driver.h"
#include "ui/about_wnd.h"
#include "ui/solver_dlg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace platform_driver;

// A picture kept in tests/data as a plain pixel map (P6): width, height,
// then three bytes a pixel, red first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

Picture ReadPixelMap(const std::string& name) {
    std::ifstream in(WAKEFIN_TEST_DATA "/" + name + ".ppm", std::ios::binary);
    std::string magic;
    int maximum = 0;
    Picture picture;
    in >> magic >> picture.width >> picture.height >> maximum;
    in.get();
    if (!in || magic != "P6" || maximum != 255) {
        return {};
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < std::size_t(picture.width) * picture.height * 3) {
        return {};
    }
    for (std::size_t i = 0; i < std::size_t(picture.width) * picture.height; ++i) {
        picture.pixels.push_back(RGB(bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]));
    }
    return picture;
}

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

    CWnd& Control(int id) const { return *dlg.GetDlgItem(id); }
    std::string Text(int id) const { return Control(id).GetWindowText().Utf8(); }
    int Focus() const { return FocusedControlId(dlg); }
    CRect Place(int id) const {
        CRect rect;
        Control(id).GetWindowRect(&rect);
        dlg.ScreenToClient(&rect);
        return rect;
    }
    void Click(int id) {
        const CRect place = Place(id);
        ClickAt(dlg, place.left + 8, (place.top + place.bottom) / 2);
    }
    // Types the seven inputs in form order, Tab between them: each field's
    // text is selected when Tab reaches it, so typing replaces it.
    void TypeInputs(const std::vector<std::string>& values) {
        PressKey('B', false, true);
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) {
                PressKey(VK_TAB);
            }
            Type(values[i]);
        }
    }
    // The plot frame as the dialog painted it, in the screen's own pixels.
    Picture PlotFrame() {
        dlg.UpdateWindow();
        const CWnd::Native& window = dlg.GetNative();
        const int scale = static_cast<int>(ScreenScale());
        CRect frame = Place(IDC_PLOT_FRAME);
        frame = {frame.left * scale, frame.top * scale, frame.right * scale, frame.bottom * scale};
        Picture picture{frame.Width(), frame.Height(), {}};
        for (int y = frame.top; y < frame.bottom; ++y) {
            for (int x = frame.left; x < frame.right; ++x) {
                const std::uint32_t word = window.back.bits[std::size_t(y) * window.back.width + x];
                picture.pixels.push_back(RGB(word >> 16 & 0xFF, word >> 8 & 0xFF, word & 0xFF));
            }
        }
        return picture;
    }

    CSolverDlg dlg;
    MessageRecorder messages;
};

TEST_F(CalculatorWindow, ClientAreaAndControlsStandWhereTheTemplatePutsThem) {
    // The run at 200 % says so; the screen's pixels are then twice as many.
    const char* dpi = std::getenv("WAKEFIN_WINE_DPI");
    const int scale = dpi != nullptr ? std::atoi(dpi) / 96 : 1;
    ASSERT_EQ(ScreenScale(), scale);
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 419);
    EXPECT_EQ(client.Height(), 335);
    RECT device{};
    ::GetClientRect(dlg.GetNative().hwnd, &device);
    EXPECT_EQ(device.right, 419 * scale);
    EXPECT_EQ(device.bottom, 335 * scale);
    const DialogTemplate* dialog = FindDialogTemplate(IDD_SOLVER_DIALOG);
    ASSERT_NE(dialog, nullptr);
    for (const ControlTemplate& c : dialog->controls) {
        if (c.id == -1) {
            continue;
        }
        SCOPED_TRACE(c.id);
        const CRect place = Place(c.id);
        EXPECT_EQ(place.left, DialogUnitsToPixelsX(c.x));
        EXPECT_EQ(place.top, DialogUnitsToPixelsY(c.y));
        EXPECT_EQ(place.bottom, DialogUnitsToPixelsY(c.y + c.cy));
        // A label or a radio button may grow to its text, never shrink.
        EXPECT_GE(place.right, DialogUnitsToPixelsX(c.x + c.cx));
    }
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

TEST_F(CalculatorWindow, TabWalksTheFormAndMnemonicsReachEachField) {
    EXPECT_EQ(Focus(), IDC_BEARING);
    const int order[] = {IDC_DISTANCE,     IDC_HEADING,       IDC_TARGET_SPEED,
                         IDC_WEAPON_SPEED, IDC_LEAD_DISTANCE, IDC_ENABLE_RANGE,
                         IDC_YARDS, // the group's checked button
                         IDC_CALCULATE,    IDC_EXIT,          IDC_BEARING};
    for (int id : order) {
        PressKey(VK_TAB);
        EXPECT_EQ(Focus(), id);
    }
    const struct {
        char letter;
        int field;
    } mnemonics[] = {{'D', IDC_DISTANCE},     {'H', IDC_HEADING},       {'S', IDC_TARGET_SPEED},
                     {'W', IDC_WEAPON_SPEED}, {'L', IDC_LEAD_DISTANCE}, {'E', IDC_ENABLE_RANGE},
                     {'B', IDC_BEARING}};
    for (const auto& m : mnemonics) {
        SCOPED_TRACE(m.letter);
        PressKey(static_cast<UINT>(m.letter), false, true);
        EXPECT_EQ(Focus(), m.field);
        EXPECT_EQ(SelectedText(Control(m.field)), Text(m.field)); // all of it, to be typed over
    }
}

// The same behaviour as the Linux build's: pasted text ends at its first
// line break.
TEST_F(CalculatorWindow, PasteTakesTheFirstLine) {
    const wchar_t text[] = L"12\r\n34";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof(text));
    ASSERT_NE(memory, nullptr);
    std::memcpy(GlobalLock(memory), text, sizeof(text));
    GlobalUnlock(memory);
    ASSERT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
    CloseClipboard();
    PressKey('D', false, true); // the distance, all of it selected
    PressKey('V', false, false, true);
    EXPECT_EQ(Text(IDC_DISTANCE), "12");
}

TEST_F(CalculatorWindow, EachRefusedValueSaysWhyAndSelectsItsField) {
    // A number out of range stays as typed; text that is no number gives way
    // to the value the form last read. Either is selected, to be typed over.
    const struct {
        int field;
        std::string typed;
        const char* message;
        std::string shown;
    } cases[] = {
        {IDC_BEARING, "360", "Please enter an integer between 0 and 359.", "360"},
        {IDC_DISTANCE, "12x", "Please enter an integer.", "1000"}, // Windows' reader takes 12
        {IDC_HEADING, "-1", "Please enter an integer between 0 and 359.", "-1"},
        {IDC_ENABLE_RANGE, "101", "Please enter an integer between 0 and 100.", "101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.requests.clear();
        const CString before = Control(c.field).GetWindowText();
        Control(c.field).SetFocus();
        Control(c.field).SetWindowText(c.typed.c_str()); // as pasted: a number field
        PressKey(VK_RETURN);                             // refuses '-' and 'x' typed
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(messages.requests[0].text, c.message);
        EXPECT_EQ(messages.requests[0].caption, "windows_window_test");
        EXPECT_EQ(Focus(), c.field);
        EXPECT_EQ(Text(c.field), c.shown);
        EXPECT_EQ(SelectedText(Control(c.field)), c.shown);
        Control(c.field).SetWindowText(before);
    }
}

TEST_F(CalculatorWindow, UnitsChangeByKeyAndByClick) {
    ASSERT_EQ(Text(IDC_DISTANCE_UNIT), "yards");
    PressKey('M', false, true);
    EXPECT_TRUE(Control(IDC_METERS).GetCheck());
    for (int unit : {IDC_DISTANCE_UNIT, IDC_LEAD_UNIT, IDC_RUN_UNIT}) {
        EXPECT_EQ(Text(unit), "meters");
    }
    Click(IDC_YARDS);
    EXPECT_TRUE(Control(IDC_YARDS).GetCheck());
    for (int unit : {IDC_DISTANCE_UNIT, IDC_LEAD_UNIT, IDC_RUN_UNIT}) {
        EXPECT_EQ(Text(unit), "yards");
    }
}

TEST_F(CalculatorWindow, EnterComputesAndThePlotIsTheLinuxBuildsPixelForPixel) {
    struct Case {
        const char* frozen;
        std::vector<std::string> inputs;
    };
    const Case cases[] = {
        {"plot_with_lead", {"0", "5000", "90", "20", "40", "300", "25"}},
        {"plot_without_lead", {"45", "3000", "250", "10", "30", "0", "50"}},
    };
    Click(IDC_METERS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frozen);
        TypeInputs(c.inputs);
        PressKey(VK_RETURN);
        ASSERT_TRUE(dlg.m_bSolutionValid);
        // At 200 % the frame is the Linux build's at scale 2.
        const bool doubled = ScreenScale() == 2.0;
        if (doubled && std::string(c.frozen) != "plot_with_lead") {
            continue; // the one frozen at scale 2
        }
        const Picture frozen = ReadPixelMap(c.frozen + std::string(doubled ? "@2x" : ""));
        const Picture frame = PlotFrame();
        ASSERT_FALSE(frozen.pixels.empty());
        ASSERT_EQ(frame.width, frozen.width);
        ASSERT_EQ(frame.height, frozen.height);
        // Inside the black outline, which the frame control draws itself.
        const int outline = doubled ? 2 : 1;
        int different = 0;
        for (int y = outline; y + outline < frame.height; ++y) {
            for (int x = outline; x + outline < frame.width; ++x) {
                different += frame.At(x, y) != frozen.At(x, y);
            }
        }
        EXPECT_EQ(different, 0);
    }
}

TEST_F(CalculatorWindow, TheWorkedExampleTypedAheadGivesItsResults) {
    // Every key of the example queued before any is handled.
    const std::vector<std::string> example = {"45", "10000", "270", "20", "40", "1000", "50"};
    std::vector<INPUT> keys;
    auto press = [&keys](WORD key, bool shift = false) {
        for (bool up : {false, true}) {
            if (shift && !up) {
                keys.push_back({INPUT_KEYBOARD, {.ki = {VK_SHIFT, 0, 0, 0, 0}}});
            }
            INPUT input{INPUT_KEYBOARD, {.ki = {key, 0, up ? DWORD{KEYEVENTF_KEYUP} : 0, 0, 0}}};
            keys.push_back(input);
            if (shift && up) {
                keys.push_back({INPUT_KEYBOARD, {.ki = {VK_SHIFT, 0, KEYEVENTF_KEYUP, 0, 0}}});
            }
        }
    };
    for (std::size_t i = 0; i < example.size(); ++i) {
        if (i > 0) {
            press(VK_TAB);
        }
        for (char digit : example[i]) {
            press(static_cast<WORD>(digit));
        }
    }
    press(VK_RETURN);
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    Settle();
    EXPECT_TRUE(messages.requests.empty());
    EXPECT_EQ(Text(IDC_INTERCEPT_ANGLE), "18");
    EXPECT_EQ(Text(IDC_TIME), "5:31");
    EXPECT_EQ(Text(IDC_RUN_TO_ENABLE), "3725");
    EXPECT_EQ(Text(IDC_RUN_UNIT), "yards");
    EXPECT_EQ(Focus(), IDC_ENABLE_RANGE);
}

TEST_F(CalculatorWindow, AboutComesFromTheSystemMenuAndTheNextKeyClosesIt) {
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    bool found = false;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        if (menu->GetItem(i).id == IDM_ABOUTBOX) {
            found = true;
            EXPECT_EQ(menu->GetItem(i).text, "&About...");
            EXPECT_EQ(menu->GetItem(i + 1).id, SC_CLOSE & 0xFFF0); // just before Close,
            EXPECT_TRUE(menu->GetItem(i - 1).separator);           // after a separator
        }
    }
    ASSERT_TRUE(found);
    EXPECT_TRUE(GetMenuState(menu->m_hMenu, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(menu->m_hMenu, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED);

    ::SendMessageW(dlg.GetNative().hwnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    Settle();
    ASSERT_NE(g_pAboutWnd, nullptr);
    const std::string before = Text(IDC_BEARING);
    PressKey('7'); // closes the about window and is dropped
    Settle();
    EXPECT_EQ(g_pAboutWnd, nullptr);
    EXPECT_EQ(Text(IDC_BEARING), before);
    PressKey('7'); // now it is typed
    EXPECT_NE(Text(IDC_BEARING), before);

    // A click anywhere closes it too, and is dropped: Calculate stays unpressed.
    ::SendMessageW(dlg.GetNative().hwnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    Settle();
    ASSERT_NE(g_pAboutWnd, nullptr);
    Click(IDC_CALCULATE);
    Settle();
    EXPECT_EQ(g_pAboutWnd, nullptr);
    EXPECT_TRUE(dlg.m_bShowPrompt);
    EXPECT_TRUE(messages.requests.empty());
}

// F1 asks for the help file beside the program, which is not there.
TEST_F(CalculatorWindow, HelpSaysWhenItCannotBeShown) {
    PressKey(VK_F1);
    EXPECT_EQ(messages.Texts(), std::vector<CString>{"Failed to launch help."});
    EXPECT_EQ(Focus(), IDC_BEARING);
}

} // namespace
