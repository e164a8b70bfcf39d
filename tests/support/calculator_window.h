#pragma once

// The calculator's window as a test meets it, on whichever backend the build
// has: made fresh, shown and active as the main window, its message boxes
// recorded, and what a user does to it and sees of it through the input
// driver.

#include "res/resource_ids.h"
#include "tests/support/message_recorder.h"
#include "tests/support/platform_driver.h"
#include "ui/about_wnd.h"
#include "ui/solver_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CalculatorWindow {
public:
    CalculatorWindow() {
        EXPECT_TRUE(dlg.Create());
        AfxGetApp()->m_pMainWnd = &dlg;
        EXPECT_TRUE(platform_driver::ShowActive(dlg));
    }
    ~CalculatorWindow() {
        if (g_pAboutWnd != nullptr) {
            g_pAboutWnd->Close();
        }
        AfxGetApp()->m_pMainWnd = nullptr;
    }
    CalculatorWindow(const CalculatorWindow&) = delete;
    CalculatorWindow& operator=(const CalculatorWindow&) = delete;

    CWnd& Control(int id) const { return *dlg.GetDlgItem(id); }
    std::string Text(int id) const { return Control(id).GetWindowText().Utf8(); }
    // Text put into a field as a paste puts it, past the field's key filter.
    void SetText(int id, const std::string& text) { Control(id).SetWindowText(text.c_str()); }
    int Focus() const { return platform_driver::FocusedControlId(dlg); }
    bool Checked(int id) const { return platform_driver::IsChecked(Control(id)); }
    std::string Selected(int id) const { return platform_driver::SelectedText(Control(id)); }
    CRect Place(int id) const {
        CRect rect;
        Control(id).GetWindowRect(&rect);
        dlg.ScreenToClient(&rect);
        return rect;
    }
    void Click(int id, platform_driver::MouseButton button = platform_driver::MouseButton::Left) {
        const CRect place = Place(id);
        platform_driver::ClickAt(dlg, (place.left + place.right) / 2,
                                 (place.top + place.bottom) / 2, button);
    }
    // Types the inputs in form order as a user does: the bearing with its
    // text selected, as its mnemonic leaves it (the letter differs between
    // languages), then Tab from field to field; each field's text is
    // selected when the focus arrives, so typing replaces it.
    void TypeInputs(const std::vector<std::string>& values) {
        CWnd& first = Control(CSolverDlg::kFormMembers[0].controlId);
        first.SetFocus();
        first.SetSel(0, -1);
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) {
                platform_driver::PressKey(VK_TAB);
            }
            if (values[i].empty()) {
                platform_driver::PressKey(VK_DELETE);
            }
            platform_driver::Type(values[i]);
        }
    }
    void ChooseUnits(bool meters) {
        if (Checked(IDC_METERS) != meters) {
            Click(meters ? IDC_METERS : IDC_YARDS);
        }
    }
    platform_driver::ShownPixels PlotFrame() {
        return platform_driver::PixelsShown(dlg, Place(IDC_PLOT_FRAME));
    }
    // The prompt's black glyphs sit in the upper and lower thirds of the
    // frame; the failure text only in its middle line.
    bool ShowsPrompt() {
        const platform_driver::ShownPixels frame = PlotFrame();
        int dark = 0;
        for (int y = 3; y < frame.height / 2 - 12; ++y) {
            for (int x = 3; x < frame.width - 3; ++x) {
                const std::uint32_t c = frame.At(x, y);
                dark += ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) / 3 < 60;
            }
        }
        return dark > 20;
    }
    // Opens the about window as the window menu's item does.
    bool OpenAbout() {
        dlg.OnSysCommand(IDM_ABOUTBOX, 0);
        platform_driver::Settle();
        return g_pAboutWnd != nullptr && CWnd::GetActiveWindow() == g_pAboutWnd;
    }

    CSolverDlg dlg;
    MessageRecorder messages;
};
