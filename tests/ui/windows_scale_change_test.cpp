// A window moved to a screen of another scale: Windows tells it with
// WM_DPICHANGED, and from then on it is the window made on that screen,
// pixel for pixel. Run in the prefixes above 100 % (LogPixels 120 to 192),
// where a window made at 100 % stands for one made on a second screen at
// 100 %: the controls Wine draws itself follow its one system scale, which is
// then the same for both windows.
#include "platform/win32/native.h"
#include "tests/support/calculator_window.h"
#include "tests/support/pixel_map.h"

#include <string>
#include <vector>

namespace {

using namespace platform_driver;

// What a user sees of the window, and where its parts stand, in the
// screen's own pixels.
struct Seen {
    SIZE client{};
    struct Part {
        RECT place{}; // in the client area
        LONG fontHeight = 0;
    };
    std::vector<Part> parts;
    ShownPixels pixels;
};

Seen SeenOf(CalculatorWindow& window) {
    HWND dialog = window.dlg.GetNative().hwnd;
    Seen seen;
    RECT client{};
    GetClientRect(dialog, &client);
    seen.client = {client.right, client.bottom};
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        Seen::Part part;
        GetWindowRect(child, &part.place);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&part.place), 2);
        LOGFONTW font{};
        const auto handle = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
        if (handle != nullptr && GetObjectW(handle, sizeof(font), &font) != 0) {
            part.fontHeight = font.lfHeight;
        }
        seen.parts.push_back(part);
    }
    CRect whole;
    window.dlg.GetClientRect(&whole);
    seen.pixels = PixelsShown(window.dlg, whole);
    return seen;
}

// The worked example computed, the focus left on Calculate (no caret blinks).
void Calculate(CalculatorWindow& window) {
    window.ChooseUnits(true);
    window.TypeInputs({"0", "5000", "90", "20", "40", "300", "25"});
    window.Click(IDC_CALCULATE);
    Settle();
}

TEST(ScaleChange, AWindowMovedFrom100PercentIsTheOneMadeThere) {
    const int dpi = SystemDpi();
    if (dpi == 96) {
        GTEST_SKIP() << "run above 100 %";
    }
    Seen made;
    {
        CalculatorWindow window;
        Calculate(window);
        made = SeenOf(window);
    }

    SetScreenDpi(96);
    Seen moved;
    RECT suggested{};
    RECT after{};
    {
        CalculatorWindow window;
        HWND dialog = window.dlg.GetNative().hwnd;
        RECT client{};
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, 419); // made at 100 %
        Calculate(window);
        // Where Windows would put it on the new screen: further right and
        // down, grown by the scale.
        RECT frame{};
        GetWindowRect(dialog, &frame);
        suggested = {frame.left + 40, frame.top + 30,
                     frame.left + 40 + MulDiv(frame.right - frame.left, dpi, 96),
                     frame.top + 30 + MulDiv(frame.bottom - frame.top, dpi, 96)};
        SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        moved = SeenOf(window);
        GetWindowRect(dialog, &after);
        EXPECT_TRUE(window.dlg.m_bSolutionValid); // the plot stays
    }
    SetScreenDpi(SystemDpi());

    EXPECT_EQ(after.left, suggested.left);
    EXPECT_EQ(after.top, suggested.top);
    EXPECT_EQ(moved.client.cx, made.client.cx);
    EXPECT_EQ(moved.client.cy, made.client.cy);
    ASSERT_EQ(moved.parts.size(), made.parts.size());
    for (std::size_t i = 0; i < made.parts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(EqualRect(&moved.parts[i].place, &made.parts[i].place));
        EXPECT_EQ(moved.parts[i].fontHeight, made.parts[i].fontHeight);
    }
    ASSERT_EQ(moved.pixels.words.size(), made.pixels.words.size());
    int different = 0;
    for (std::size_t i = 0; i < made.pixels.words.size(); ++i) {
        different += moved.pixels.words[i] != made.pixels.words[i];
    }
    EXPECT_EQ(different, 0);
    if (different != 0) {
        WritePixelMap(made.pixels, "/tmp/scale_change_made.ppm");
        WritePixelMap(moved.pixels, "/tmp/scale_change_moved.ppm");
    }
}

} // namespace
