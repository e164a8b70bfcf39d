// What only the Windows build has to show of the calculator's window: its
// size in the screen's pixels, its icons in the system's sizes, its text
// measured with the system's fonts. Its behaviour is the shared suite's
// (calculator_test).
#include "platform/resource_loader.h"
#include "platform/win32/native.h"
#include "res/resource_ids.h"
#include "res/resource_tables.h"
#include "tests/support/message_recorder.h"
#include "tests/support/platform_driver.h"
#include "ui/about_wnd.h"
#include "ui/solver_dlg.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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

// The layout in the screen's own pixels: the template, 419 x 335 window
// pixels, at the system's scale, as Windows scales a dialog.
TEST_F(CalculatorWindow, ClientAreaIsTheTemplateAtTheScreensScale) {
    // The suite runs at each scale Windows offers (WAKEFIN_WINE_DPI).
    const char* dpi = std::getenv("WAKEFIN_WINE_DPI");
    const struct {
        int dpi;
        SIZE client;
    } scales[] = {{96, {419, 335}},
                  {120, {524, 419}},
                  {144, {629, 503}},
                  {168, {733, 586}},
                  {192, {838, 670}}};
    const int asked = dpi != nullptr ? std::atoi(dpi) : 96;
    ASSERT_EQ(ScreenDpi(), asked);
    RECT device{};
    ::GetClientRect(dlg.GetNative().hwnd, &device);
    bool known = false;
    for (const auto& scale : scales) {
        if (scale.dpi == asked) {
            known = true;
            EXPECT_EQ(device.right, scale.client.cx);
            EXPECT_EQ(device.bottom, scale.client.cy);
        }
    }
    EXPECT_TRUE(known) << asked;
    // In window pixels, the template's size at every scale.
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 419);
    EXPECT_EQ(client.Height(), 335);
}

// Each field's text stands in the middle of the field, as the Linux build
// centers it, however much taller than a line of text the field is at the
// screen's scale: the rows its glyphs take leave as many rows free above
// them as below, to a pixel or two (digits reach from the baseline to about
// the height of capitals; the font's space above them and below the
// baseline is nearly the same).
TEST_F(CalculatorWindow, FieldTextStandsInTheMiddleOfTheField) {
    PressKey(VK_TAB, true); // the focus, its caret and its selection, out of the fields
    dlg.GetDlgItem(IDC_CALCULATE)->SetFocus();
    CRect client;
    dlg.GetClientRect(&client);
    const ShownPixels shown = PixelsShown(dlg, client);
    HWND dialog = dlg.GetNative().hwnd;
    for (const int id :
         {IDC_BEARING, IDC_DISTANCE, IDC_HEADING, IDC_TARGET_SPEED, IDC_WEAPON_SPEED,
          IDC_LEAD_DISTANCE, IDC_ENABLE_RANGE, IDC_INTERCEPT_ANGLE, IDC_TIME, IDC_RUN_TO_ENABLE}) {
        SCOPED_TRACE(id);
        HWND field = dlg.GetDlgItem(id)->GetNative().hwnd;
        // Inside the field's sunken edge: its window less the edge's width.
        RECT inside{};
        GetWindowRect(field, &inside);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&inside), 2);
        const int edge = GetSystemMetrics(SM_CXEDGE);
        InflateRect(&inside, -edge, -edge);
        int first = -1;
        int last = -1;
        for (int y = inside.top; y < inside.bottom; ++y) {
            for (int x = inside.left; x < inside.right; ++x) {
                const std::uint32_t c = shown.At(x, y);
                // Darker than the white of a field or the pale picture
                // behind a result: a glyph's pixel, its softened edges too.
                if (((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) / 3 < 160) {
                    first = first < 0 ? y : first;
                    last = y;
                }
            }
        }
        ASSERT_GE(first, 0) << "no text in the field";
        const int above = first - inside.top;
        const int below = inside.bottom - 1 - last;
        EXPECT_LE(std::abs(above - below), 2)
            << above << " rows free above the text, " << below << " below";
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

// Every text of the window whole, in each language, in the font the system
// gives: a label's or a radio button's inside its control and clear of the
// control to its right, a button's inside the button, the group's title
// inside the group's edge. Run too with Wine's own fonts (a wider dialog
// font), where the window grows with the font.
class EveryText : public CalculatorWindow, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        InstallTranslation(GetParam());
        CalculatorWindow::SetUp();
    }
    void TearDown() override {
        CalculatorWindow::TearDown();
        InstallTranslation("en");
    }
};

TEST_P(EveryText, IsShownWhole) {
    HWND dialog = dlg.GetNative().hwnd;
    struct Control {
        HWND window;
        RECT place; // in the dialog's client area
        bool groupBox;
    };
    std::vector<Control> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        controls.push_back(
            {child, place,
             lstrcmpiW(className, L"Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX});
    }
    int checked = 0;
    for (const Control& control : controls) {
        HWND child = control.window;
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        const DWORD kind = style & BS_TYPEMASK;
        const bool button = lstrcmpiW(className, L"Button") == 0;
        const bool label = lstrcmpiW(className, L"Static") == 0 && (style & SS_TYPEMASK) == SS_LEFT;
        const bool radio = button && kind == BS_AUTORADIOBUTTON;
        const bool push = button && kind <= BS_DEFPUSHBUTTON;
        if (!label && !radio && !push && !control.groupBox) {
            continue;
        }
        std::wstring text(256, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), 256)));
        std::erase(text, L'&');
        const std::string shown = FromWide(text.c_str()).Utf8();
        HDC dc = GetDC(child);
        HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, previous);
        ReleaseDC(child, dc);
        const RECT& at = control.place;
        const int width = at.right - at.left;
        if (control.groupBox) {
            // The title starts 8 pixels in, with 2 of space each side, and
            // stops short of the edge on the right.
            EXPECT_LE(extent.cx + ToDevice(14), width) << '"' << shown << "\" leaves its group";
        } else {
            const int indicator = radio ? GetSystemMetrics(SM_CXMENUCHECK) : 0;
            EXPECT_LE(extent.cx + indicator + (push ? ToDevice(8) : 0), width)
                << '"' << shown << "\" is cut by its control";
            EXPECT_LE(extent.cy, at.bottom - at.top + 2) << shown;
        }
        if (label || radio) {
            // The text takes the pixels from its left up to textRight, not
            // that one.
            const int textRight = at.left + (radio ? GetSystemMetrics(SM_CXMENUCHECK) : 0) +
                                  static_cast<int>(extent.cx);
            for (const Control& other : controls) {
                const RECT& there = other.place;
                const bool onTheRow = there.top < at.bottom && there.bottom > at.top;
                if (other.window != child && !other.groupBox && onTheRow && there.left > at.left) {
                    EXPECT_LE(textRight, there.left) << '"' << shown << "\" runs into the control "
                                                     << "to its right";
                }
            }
        }
        ++checked;
    }
    // Every label, radio button, push button and group box of the template.
    int texts = 0;
    for (const ControlTemplate& c : FindDialogTemplate(IDD_SOLVER_DIALOG)->controls) {
        texts += (c.controlClass == ControlClass::Static && !IsBlackFrame(c)) ||
                 c.controlClass == ControlClass::Button;
    }
    EXPECT_EQ(checked, texts);
}

// The group box's etched edge as the screen shows it: its top line stops
// short of the title and takes up again after it, so that no line runs
// through the title, in each language, at each scale and in each font.
TEST_P(EveryText, GroupBoxEdgeBreaksForItsTitle) {
    HWND dialog = dlg.GetNative().hwnd;
    HWND box = nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        if (lstrcmpiW(className, L"Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX) {
            box = child;
        }
    }
    ASSERT_NE(box, nullptr);
    RECT place{};
    GetWindowRect(box, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    std::wstring title(256, L'\0');
    title.resize(static_cast<std::size_t>(GetWindowTextW(box, title.data(), 256)));
    std::erase(title, L'&');
    HDC dc = GetDC(box);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(box, dc);

    CRect client;
    dlg.GetClientRect(&client);
    const ShownPixels shown = PixelsShown(dlg, client);
    constexpr std::uint32_t kShadow = 0xA0A0A0;
    // The top line, found where nothing but the edge can be: left of the
    // title, from the box's top down.
    const int probe = place.left + ToDevice(4);
    int edgeRow = -1;
    for (int y = place.top; y < (place.top + place.bottom) / 2 && edgeRow < 0; ++y) {
        edgeRow = shown.At(probe, y) == kShadow ? y : -1;
    }
    ASSERT_GE(edgeRow, 0) << "no top edge left of the title";
    // Along it, the gap the title leaves: at least the title's width, and
    // the line taken up again after it.
    int gap = 0;
    int longestGap = 0;
    int longestGapEnd = 0;
    for (int x = probe; x < place.right; ++x) {
        gap = shown.At(x, edgeRow) == kShadow ? 0 : gap + 1;
        if (gap > longestGap) {
            longestGap = gap;
            longestGapEnd = x + 1;
        }
    }
    const std::string shownTitle = FromWide(title.c_str()).Utf8();
    EXPECT_GE(longestGap, extent.cx) << "the edge runs through \"" << shownTitle << '"';
    EXPECT_LT(longestGapEnd, place.right - ToDevice(1)) << "no edge after \"" << shownTitle << '"';
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, EveryText, ::testing::Values("en", "de", "fr"),
                         [](const auto& language) { return std::string(language.param); });

// A popup menu that opened while an action ran: its items as shown, without
// their mnemonic marks. It is closed again as soon as it is seen.
std::vector<std::string>& OpenedMenu() {
    static std::vector<std::string> items;
    return items;
}

int& MenuProbes() {
    static int probes = 0;
    return probes;
}

// Runs while a menu's own loop runs, too. A menu loop with no menu shown
// (F10 puts a window in menu mode) is ended after a while.
void CALLBACK CloseOpenMenu(HWND, UINT, UINT_PTR, DWORD) {
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (popup == nullptr || !IsWindowVisible(popup)) {
        if (++MenuProbes() > 25) {
            EndMenu();
        }
        return;
    }
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        std::wstring item(text);
        std::erase(item, L'&');
        if (!item.empty()) {
            OpenedMenu().push_back(FromWide(item.c_str()).Utf8());
        }
    }
    EndMenu();
}

// The window menu opens each way the manual names: a right-click on the
// window's background (beside the fields, on a label), the Menu key and
// Shift+F10 in a field and on the Calculate button. It is the window's own
// menu, with About..., not a field's Undo, Cut, Copy and Paste.
TEST_F(CalculatorWindow, WindowMenuOpensEachWayTheManualNames) {
    const struct {
        const char* way;
        int focused;
        std::function<void()> act;
    } ways[] = {
        {"right-click on the background", IDC_BEARING,
         [this] { ClickAt(dlg, 4, 330, MouseButton::Right); }},
        {"right-click on a label", IDC_BEARING,
         [this] { ClickAt(dlg, 20, 18, MouseButton::Right); }},
        {"Menu key in a field", IDC_BEARING, [] { PressKey(VK_APPS); }},
        {"Shift+F10 in a field", IDC_DISTANCE, [] { PressKey(VK_F10, true); }},
        {"Menu key on Calculate", IDC_CALCULATE, [] { PressKey(VK_APPS); }},
        {"Shift+F10 on Calculate", IDC_CALCULATE, [] { PressKey(VK_F10, true); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        dlg.GetDlgItem(w.focused)->SetFocus();
        Settle();
        OpenedMenu().clear();
        MenuProbes() = 0;
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseOpenMenu);
        w.act();
        Settle();
        KillTimer(nullptr, timer);
        const std::vector<std::string> items = OpenedMenu();
        auto holds = [&items](const char* item) {
            return std::find(items.begin(), items.end(), item) != items.end();
        };
        EXPECT_TRUE(holds("About...") && !holds("Paste"))
            << "the menu that opened: " << testing::PrintToString(items);
        // The menu is gone, the window keeps the focus where it was, and no
        // key of it reached the field.
        EXPECT_EQ(FindWindowW(L"#32768", nullptr) == nullptr ||
                      !IsWindowVisible(FindWindowW(L"#32768", nullptr)),
                  true);
        EXPECT_EQ(FocusedControlId(dlg), w.focused);
        EXPECT_TRUE(messages.requests.empty());
    }
    // Its About... opens the about window: its letter, typed while the menu
    // is open, chooses it.
    dlg.GetDlgItem(IDC_BEARING)->SetFocus();
    MenuProbes() = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR timerId, DWORD) {
        HWND popup = FindWindowW(L"#32768", nullptr);
        if (popup == nullptr || !IsWindowVisible(popup)) {
            if (++MenuProbes() > 25) {
                EndMenu();
            }
        } else {
            KillTimer(nullptr, timerId);
            INPUT keys[2] = {};
            for (INPUT& key : keys) {
                key.type = INPUT_KEYBOARD;
                key.ki.wVk = 'A';
            }
            keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
            SendInput(2, keys, sizeof(INPUT));
        }
    });
    PressKey(VK_APPS);
    Settle();
    KillTimer(nullptr, timer);
    EXPECT_NE(g_pAboutWnd, nullptr);
}

// What a Windows screen reader learns, asked through the system's own
// accessibility interfaces as a reader asks: each field's name with its
// unit, the plot as a graphic described by what it shows, the about
// window's text alternative, and after Enter the outcome as one alert, the
// focus staying in its field.
struct Heard {
    DWORD event;
    std::string name;
    HWND window;
};
std::vector<Heard>& HeardEvents() {
    static std::vector<Heard> heard;
    return heard;
}

std::string Said(BSTR text) {
    std::string said = text != nullptr ? FromWide(text).Utf8() : std::string();
    SysFreeString(text);
    return said;
}

void CALLBACK Listen(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                     DWORD) {
    IAccessible* accessible = nullptr;
    VARIANT which{};
    std::string name;
    if (SUCCEEDED(AccessibleObjectFromEvent(window, object, child, &accessible, &which))) {
        BSTR text = nullptr;
        accessible->get_accName(which, &text);
        name = Said(text);
        accessible->Release();
    }
    HeardEvents().push_back({event, name, window});
}

struct Object {
    explicit Object(HWND window) {
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&accessible));
    }
    ~Object() {
        if (accessible != nullptr) {
            accessible->Release();
        }
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    std::string Name() const { return Ask(&IAccessible::get_accName); }
    std::string Description() const { return Ask(&IAccessible::get_accDescription); }
    long Role() const {
        VARIANT self{};
        self.vt = VT_I4;
        VARIANT role{};
        return accessible != nullptr && SUCCEEDED(accessible->get_accRole(self, &role)) &&
                       role.vt == VT_I4
                   ? role.lVal
                   : -1;
    }
    std::string Ask(HRESULT (STDMETHODCALLTYPE IAccessible::*question)(VARIANT, BSTR*)) const {
        VARIANT self{};
        self.vt = VT_I4;
        BSTR text = nullptr;
        if (accessible == nullptr || FAILED((accessible->*question)(self, &text))) {
            return "(no answer)";
        }
        return Said(text);
    }
    IAccessible* accessible = nullptr;
};

TEST_F(CalculatorWindow, ScreenReadersHearWhatTheWindowSays) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const Object distance(dlg.GetDlgItem(IDC_DISTANCE)->GetNative().hwnd);
    EXPECT_EQ(distance.Name(), "Target distance, yards");
    EXPECT_EQ(distance.Role(), ROLE_SYSTEM_TEXT);
    const Object plot(dlg.GetDlgItem(IDC_PLOT_FRAME)->GetNative().hwnd);
    EXPECT_EQ(plot.Role(), ROLE_SYSTEM_GRAPHIC);
    EXPECT_EQ(plot.Name(), "Tactical plot");
    EXPECT_EQ(plot.Description(),
              "Type in parameters, then press <ENTER> key or <Calculate> button");

    HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_OBJECT_FOCUS, nullptr, Listen,
                                         GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    dlg.GetDlgItem(IDC_BEARING)->SetFocus();
    dlg.GetDlgItem(IDC_BEARING)->SetSel(0, -1);
    const char* values[] = {"45", "10000", "270", "20", "40", "1000", "50"};
    for (const char* value : values) {
        if (value != values[0]) {
            PressKey(VK_TAB);
        }
        Type(value);
    }
    Settle();
    HeardEvents().clear();
    PressKey(VK_RETURN);
    Settle();
    UnhookWinEvent(hook);
    std::vector<std::string> alerts;
    bool focusMoved = false;
    for (const Heard& heard : HeardEvents()) {
        if (heard.event == EVENT_SYSTEM_ALERT) {
            alerts.push_back(heard.name);
        }
        focusMoved |= heard.event == EVENT_OBJECT_FOCUS;
    }
    EXPECT_EQ(alerts, std::vector<std::string>{"Intercept angle 18 degrees, Time to intercept 5 "
                                               "minutes 31 seconds, Run to enable 3725 yards"});
    EXPECT_FALSE(focusMoved);
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(IDC_ENABLE_RANGE)->GetNative().hwnd);
    // The plot is described by what it shows, not by the outcome said aloud.
    EXPECT_EQ(plot.Description(),
              "The weapon's track runs on 18 degrees from your own position to its aim point, 1000 "
              "yards ahead of the target; the target's track runs on 270 degrees to where the "
              "target is when the weapon arrives");

    dlg.OnSysCommand(IDM_ABOUTBOX, 0);
    Settle();
    ASSERT_NE(g_pAboutWnd, nullptr);
    const std::string about = Object(g_pAboutWnd->GetNative().hwnd).Description();
    EXPECT_NE(about.find("Version 1.1"), std::string::npos) << about;
    EXPECT_NE(about.find("Brisemont"), std::string::npos) << about;
}

// After a refused value the standard message box shows; once it is closed
// (Enter on its OK, as a user closes it), the refused field has the focus
// before the outcome is said: a reader that hears the focus move would
// otherwise cut the alert off, or lose the field.
TEST_F(CalculatorWindow, AfterARefusedValueTheOutcomeIsSaidOnceTheFieldHasTheFocus) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    dlg.GetDlgItem(IDC_BEARING)->SetFocus();
    dlg.GetDlgItem(IDC_BEARING)->SetSel(0, -1);
    const char* values[] = {"400", "10000", "270", "20", "40", "1000", "50"};
    for (const char* value : values) {
        if (value != values[0]) {
            PressKey(VK_TAB);
        }
        Type(value);
    }
    Settle();
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_OBJECT_FOCUS, nullptr, Listen,
                                         GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    HeardEvents().clear();
    const MessageService recorder = SetMessageService({}); // the system's own box
    static bool boxSeen = false;
    boxSeen = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR timerId, DWORD) {
        wchar_t className[16] = {};
        HWND active = GetActiveWindow();
        GetClassNameW(active, className, 16);
        if (active != nullptr && lstrcmpW(className, L"#32770") == 0) {
            KillTimer(nullptr, timerId);
            boxSeen = true;
            // Into the box's own loop, as a key comes.
            INPUT keys[2] = {};
            for (INPUT& key : keys) {
                key.type = INPUT_KEYBOARD;
                key.ki.wVk = VK_RETURN;
            }
            keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
            SendInput(2, keys, sizeof(INPUT));
        }
    });
    PressKey(VK_RETURN);
    for (int i = 0; i < 5; ++i) {
        Settle();
    }
    KillTimer(nullptr, timer);
    SetMessageService(recorder);
    UnhookWinEvent(hook);
    ASSERT_TRUE(boxSeen) << "no message box";
    HWND bearing = dlg.GetDlgItem(IDC_BEARING)->GetNative().hwnd;
    EXPECT_EQ(GetFocus(), bearing);
    std::vector<std::string> heard;
    for (const Heard& event : HeardEvents()) {
        if (event.event == EVENT_SYSTEM_ALERT) {
            heard.push_back("alert: " + event.name);
        } else if (event.event == EVENT_OBJECT_FOCUS &&
                   GetAncestor(event.window, GA_ROOT) == dlg.GetNative().hwnd) {
            heard.push_back(event.window == bearing ? "focus: bearing" : "focus: elsewhere");
        }
    }
    // The last the reader hears: the field, then the outcome.
    ASSERT_GE(heard.size(), 2u) << testing::PrintToString(heard);
    EXPECT_EQ(heard[heard.size() - 2], "focus: bearing") << testing::PrintToString(heard);
    EXPECT_EQ(heard.back().rfind("alert: ", 0), 0u) << testing::PrintToString(heard);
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
