#include "platform/qt/native.h"
#include "tests/support/live_dialog.h"

#include "platform/resource_loader.h"
#include "ui/about_wnd.h"

#include <functional>

// The registration of the pictures that the resources library compiles in.
int qInitResources_wakefin_pictures();
int qCleanupResources_wakefin_pictures();

namespace {

class AboutBox : public LiveDialog {
protected:
    void TearDown() override {
        if (g_pAboutWnd != nullptr) {
            g_pAboutWnd->Close();
        }
        LiveDialog::TearDown();
    }

    QWidget* OpenAbout() {
        dlg.OnSysCommand(IDM_ABOUTBOX, 0);
        if (g_pAboutWnd == nullptr || g_pAboutWnd->GetNative().Widget() == nullptr) {
            return nullptr;
        }
        QWidget* about = g_pAboutWnd->GetNative().Widget();
        return QTest::qWaitForWindowActive(about) ? about : nullptr;
    }

    // A window of the program's that is not the calculator takes the focus.
    static void ActivateAnotherWindow(QWidget& other) {
        other.resize(50, 50);
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
    }

    // A short wait for anything a press might still set off (button
    // mnemonics click about 100 ms later).
    static void Settle() { QTest::qWait(250); }
};

TEST_F(AboutBox, OpensBorderlessAtThePicturesSizeCenteredOverTheCalculator) {
    QWidget* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->size(), QSize(320, 200));
    EXPECT_TRUE(about->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(about->windowTitle(), "Pollwick About Box");
    const QPoint aboutCenter = about->frameGeometry().center();
    const QPoint mainCenter = dlg.GetNative().Widget()->frameGeometry().center();
    EXPECT_LE(std::abs(aboutCenter.x() - mainCenter.x()), 1);
    EXPECT_LE(std::abs(aboutCenter.y() - mainCenter.y()), 1);

    const QImage shown = ScreenPicture(about);
    const QImage picture = LoadBitmapResource(IDB_ABOUT).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, picture);
}

// Where the system activates the calculator before a press arrives (a window
// manager's click to focus, or focus that follows the pointer, which comes
// long before the click), the about window has lost the focus and closed
// first. The first press after that still goes no further, however late; the
// next one is the user's own, and so is a click after a key.
TEST_F(AboutBox, PressThatActivatesTheCalculatorGoesNoFurther) {
    const struct {
        const char* name;
        int id;
        int delay; // milliseconds from the activation to the press
    } presses[] = {{"calculate", IDC_CALCULATE, 0},
                   {"exit", IDC_EXIT, 0},
                   {"meters", IDC_METERS, 0},
                   {"calculate_late", IDC_CALCULATE, 1000}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.name);
        ASSERT_NE(OpenAbout(), nullptr);
        dlg.GetNative().Widget()->activateWindow(); // what the system does before the press
        ASSERT_TRUE(QTest::qWaitFor([] { return g_pAboutWnd == nullptr; }));
        QTest::qWait(press.delay);
        Click(press.id);
        Settle();
        EXPECT_FALSE(dlg.IsEnded());
        EXPECT_TRUE(dlg.m_bShowPrompt);
        EXPECT_TRUE(Radio(IDC_YARDS)->isChecked());
    }
    Click(IDC_CALCULATE);
    EXPECT_FALSE(dlg.m_bShowPrompt);

    ASSERT_NE(OpenAbout(), nullptr);
    dlg.GetNative().Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return g_pAboutWnd == nullptr; }));
    Key(Qt::Key_Right);
    Click(IDC_METERS);
    EXPECT_TRUE(Radio(IDC_METERS)->isChecked());
}

// Focus that goes to a window which is not the calculator closes the about
// window too, but leaves no press to drop: the next click on the calculator
// is the user's.
TEST_F(AboutBox, FocusToAnotherWindowDropsNoLaterPress) {
    ASSERT_NE(OpenAbout(), nullptr);
    QWidget other;
    ActivateAnotherWindow(other);
    ASSERT_TRUE(QTest::qWaitFor([] { return g_pAboutWnd == nullptr; }));
    Click(IDC_CALCULATE);
    EXPECT_FALSE(dlg.m_bShowPrompt);
}

TEST_F(AboutBox, KeyReleasesAndMovesPassUntouched) {
    QWidget* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    QTest::keyRelease(about, Qt::Key_A);
    QTest::mouseMove(about, QPoint(10, 10));
    QTest::mouseRelease(about, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_NE(g_pAboutWnd, nullptr);
}

TEST_F(AboutBox, ASecondCloseFindsNothingToDo) {
    ASSERT_NE(OpenAbout(), nullptr);
    const MSG press{nullptr, WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(CAboutWnd::FilterMessage(&press));
    // Closing took the focus away as well; nothing is left to close twice.
    EXPECT_EQ(g_pAboutWnd, nullptr);
    EXPECT_FALSE(CAboutWnd::FilterMessage(&press));
    QTest::qWait(50);
    EXPECT_FALSE(dlg.IsEnded());
}

TEST_F(AboutBox, FocusMovingToAnotherWindowClosesIt) {
    ASSERT_NE(OpenAbout(), nullptr);
    QWidget other;
    ActivateAnotherWindow(other);
    EXPECT_TRUE(QTest::qWaitFor([] { return g_pAboutWnd == nullptr; }));
}

TEST_F(AboutBox, CalculatorIsWholeAgainWhereItLay) {
    QApplication::setCursorFlashTime(0); // a steady text cursor, so grabs compare
    const QImage before = ScreenPicture(dlg.GetNative().Widget());
    QWidget* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    QTest::keyClick(about, Qt::Key_Space);
    ASSERT_EQ(g_pAboutWnd, nullptr);
    // The activation comes back to the calculator.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.GetNative().Widget()));
    EXPECT_EQ(ScreenPicture(dlg.GetNative().Widget()), before);
}

TEST_F(AboutBox, PictureThatCannotLoadLeavesNothingAndALaterRequestTriesAgain) {
    // The pictures go out of the resources for a moment.
    auto visibleWindows = [] {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            count += w->isVisible();
        }
        return count;
    };
    const int windowsBefore = visibleWindows();
    qCleanupResources_wakefin_pictures();
    ASSERT_TRUE(LoadBitmapResource(IDB_ABOUT).isNull());
    dlg.OnSysCommand(IDM_ABOUTBOX, 0);
    EXPECT_EQ(g_pAboutWnd, nullptr);
    EXPECT_EQ(visibleWindows(), windowsBefore);

    qInitResources_wakefin_pictures();
    ASSERT_FALSE(LoadBitmapResource(IDB_ABOUT).isNull());
    EXPECT_NE(OpenAbout(), nullptr);
}

} // namespace
