// Ten thousand random things a user can do to the live window, sent the way
// the toolkit delivers them: the program never faults, every calculation
// shows what the solver gives for the values then in the fields, and memory
// stays flat.
#include "platform/qt/native.h"
#include "tests/support/live_dialog.h"

#include "platform/integer_text.h"
#include "solver/intercept.h"
#include "ui/about_wnd.h"

#include <QClipboard>
#include <QMenu>

#include <malloc.h>

#include <functional>

#include <random>

using namespace wakefin;

namespace {

// Calls `afterCalculation` the moment a calculation has written its results,
// however it was started (Enter, Alt+C, a click, Space on the button).
class CheckedDialog : public CSolverDlg {
public:
    std::function<void()> afterCalculation;
    int calculations = 0;

protected:
    BOOL OnCommand(UINT id) override {
        const BOOL handled = CSolverDlg::OnCommand(id);
        if (id == IDC_CALCULATE) {
            ++calculations;
            afterCalculation();
        }
        return handled;
    }
};

class Storm {
public:
    Storm() : m_random(20261217) { EXPECT_TRUE(ShowAsMainWindow(dlg)); }
    ~Storm() {
        if (g_pAboutWnd != nullptr) {
            g_pAboutWnd->Close();
        }
        AfxGetApp()->m_pMainWnd = nullptr;
    }
    Storm(const Storm&) = delete;
    Storm& operator=(const Storm&) = delete;

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    QWindow* Target() {
        QWindow* focus = QGuiApplication::focusWindow();
        return focus != nullptr ? focus : dlg.GetNative().Widget()->windowHandle();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Target(), key, modifiers);
    }
    void Type(const QString& text) {
        for (QChar c : text) {
            QTest::keyClick(Target(), c.toLatin1());
        }
    }

    QString RandomText() {
        static const char* const pieces[] = {
            "0",   "7",    "45",  "359",        "360",  "99999", "100000", "-",
            "+",   "-15",  "1.5", "abc",        " ",    "\t",    "00",     "-0",
            "999", "1000", "12x", "2147483648", "5000", "300",   "25",     "-99999"};
        QString text;
        for (int i = Pick(3) + 1; i > 0; --i) {
            text += QString::fromLatin1(pieces[Pick(std::size(pieces))]);
        }
        return text;
    }

    // One thing a user does; the window stays open throughout.
    void Act() {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // The window menu is open: pick an item that keeps the window,
            // or dismiss it.
            const QList<QAction*> actions = menu->actions();
            QAction* action = actions[Pick(actions.size())];
            const QString text = action->text();
            if (action->isEnabled() && !action->isSeparator() && !text.startsWith("&Close") &&
                !text.startsWith("Mi&nimize") && Pick(2) == 0) {
                menu->close();
                action->trigger();
            } else {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
            return;
        }
        if (g_pAboutWnd != nullptr) {
            // The about window goes at the next press, and its window with
            // it: one plain press, so no second key is sent to a window that
            // is gone.
            if (Pick(2) == 0) {
                Key(Pick(2) ? Qt::Key_Return : Qt::Key_Escape);
            } else {
                QTest::mouseClick(dlg.GetNative().Widget()->windowHandle(), Qt::LeftButton,
                                  Qt::NoModifier,
                                  QPoint(Pick(dlg.GetNative().Widget()->width()),
                                         Pick(dlg.GetNative().Widget()->height())));
            }
            EXPECT_EQ(g_pAboutWnd, nullptr);
            return;
        }
        QWidget* exitButton = dlg.GetDlgItem(IDC_EXIT)->GetNative().Widget();
        if (dlg.GetNative().Widget()->focusWidget() == exitButton) {
            Key(Qt::Key_Tab); // Enter or Space there would end the run
            return;
        }
        if (QApplication::activeWindow() == nullptr) {
            // Nothing active (the about window just went, on a display without
            // a window manager): the user clicks back into the calculator.
            dlg.GetNative().Widget()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.GetNative().Widget()));
        }
        const int kind = Pick(12);
        switch (kind) {
        case 0:
        case 1:
        case 2:
            Type(RandomText());
            break;
        case 3:
            Key(Pick(2) ? Qt::Key_Tab : Qt::Key_Backtab);
            break;
        case 4: {
            static const Qt::Key letters[] = {Qt::Key_B, Qt::Key_D, Qt::Key_H, Qt::Key_S,
                                              Qt::Key_W, Qt::Key_L, Qt::Key_E, Qt::Key_M,
                                              Qt::Key_Y, Qt::Key_C, Qt::Key_Q};
            Key(letters[Pick(std::size(letters))], Qt::AltModifier);
            break;
        }
        case 5:
            Key(Qt::Key_Return);
            break;
        case 6: {
            static const Qt::Key editing[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home,
                                              Qt::Key_End,       Qt::Key_Left,   Qt::Key_Right,
                                              Qt::Key_Up,        Qt::Key_Down,   Qt::Key_Space};
            Key(editing[Pick(std::size(editing))]);
            break;
        }
        case 7:
            QGuiApplication::clipboard()->setText(RandomText());
            Key(Qt::Key_A, Qt::ControlModifier);
            Key(Qt::Key_V, Qt::ControlModifier);
            break;
        case 8:
        case 9: {
            QPoint at(Pick(dlg.GetNative().Widget()->width()),
                      Pick(dlg.GetNative().Widget()->height()));
            if (exitButton->geometry().adjusted(-2, -2, 2, 2).contains(at)) {
                at = exitButton->geometry().center() - QPoint(0, 40);
            }
            const Qt::MouseButton button = Pick(4) == 0 ? Qt::RightButton : Qt::LeftButton;
            QTest::mouseClick(dlg.GetNative().Widget()->windowHandle(), button, Qt::NoModifier, at);
            break;
        }
        case 10:
            Key(Pick(2) ? Qt::Key_Menu : Qt::Key_F1);
            break;
        default:
            dlg.OnSysCommand(IDM_ABOUTBOX, 0); // closed again by the next press
            break;
        }
    }

    // The results on show are the solver's for the values the fields hold,
    // in the unit the labels name.
    void ExpectShownResultsMatchTheFields() {
        auto value = [this](int id) {
            return ParseIntegerField(dlg.GetDlgItem(id)->GetWindowText().Utf8());
        };
        SolverInputs in;
        for (std::size_t i = 0; i < wakefin::kFormFieldCount; ++i) {
            const int id = CSolverDlg::kFormMembers[i].controlId;
            const auto read = value(id);
            ASSERT_TRUE(read.has_value()) << "field " << id << " shows no number after Enter";
            in.*wakefin::kFormFields[i].input = *read;
        }
        const CString unit = dlg.GetDlgItem(IDC_RUN_UNIT)->GetWindowText();
        in.unit = unit == "yards" ? RangeUnit::Yards : RangeUnit::Meters;
        ASSERT_EQ(unit, dlg.GetDlgItem(IDC_DISTANCE_UNIT)->GetWindowText());
        const Solution s = SolveIntercept(in);
        EXPECT_EQ(dlg.GetDlgItem(IDC_INTERCEPT_ANGLE)->GetWindowText(),
                  CString(std::to_string(s.interceptAngle)));
        EXPECT_EQ(dlg.GetDlgItem(IDC_TIME)->GetWindowText(), CString(s.timeText));
        if (s.valid) {
            EXPECT_EQ(dlg.GetDlgItem(IDC_RUN_TO_ENABLE)->GetWindowText(),
                      CString(std::to_string(s.runToEnable)));
        }
    }

    CheckedDialog dlg;
    MessageRecorder messages;

private:
    std::mt19937 m_random;
};

std::size_t HeapInUse() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return mallinfo2().uordblks;
}

TEST(InputStorm, TenThousandEventsThroughTheWindow) {
    Storm storm;
    storm.dlg.afterCalculation = [&storm] { storm.ExpectShownResultsMatchTheFields(); };
    constexpr int kEvents = 10000;
    std::size_t heapAfterWarmUp = 0;
    for (int i = 0; i < kEvents; ++i) {
        storm.Act();
        storm.messages.requests.clear(); // answered; the recorder keeps no history here
        ASSERT_FALSE(storm.dlg.IsEnded()) << "event " << i;
        ASSERT_FALSE(::testing::Test::HasFailure()) << "event " << i;
        if (i % 50 == 0) {
            QCoreApplication::processEvents(); // paints, deferred deletes
        }
        if (i == 1000) {
            heapAfterWarmUp = HeapInUse();
        }
    }
    if (QApplication::activePopupWidget() != nullptr) {
        QApplication::activePopupWidget()->close();
    }
    if (g_pAboutWnd != nullptr) {
        g_pAboutWnd->Close();
    }
    const std::size_t heapAtEnd = HeapInUse();
    const int checked = storm.dlg.calculations;
    EXPECT_GT(checked, 500);
    EXPECT_LT(heapAtEnd, heapAfterWarmUp + 128 * 1024)
        << "heap grew from " << heapAfterWarmUp << " to " << heapAtEnd << " bytes";
    std::printf("storm: %d events, %d calculations checked, heap %zu -> %zu bytes\n", kEvents,
                checked, heapAfterWarmUp, heapAtEnd);
}

} // namespace
