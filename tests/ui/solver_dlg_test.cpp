#include "platform/qt/native.h"
#include "tests/support/live_dialog.h"

#include "platform/resource_loader.h"
#include "ui/about_wnd.h"
#include "version.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFontInfo>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <map>

namespace {

using SolverDialog = LiveDialog;

const std::map<int, QString> kStartUpTexts = {
    {IDC_BEARING, "0"},       {IDC_DISTANCE, "1000"},       {IDC_HEADING, "0"},
    {IDC_TARGET_SPEED, "0"},  {IDC_WEAPON_SPEED, "0"},      {IDC_LEAD_DISTANCE, "0"},
    {IDC_ENABLE_RANGE, "50"}, {IDC_INTERCEPT_ANGLE, "0"},   {IDC_RUN_TO_ENABLE, "0"},
    {IDC_TIME, "0:00"},       {IDC_DISTANCE_UNIT, "yards"}, {IDC_RUN_UNIT, "yards"},
    {IDC_LEAD_UNIT, "yards"},
};

TEST_F(SolverDialog, StartsWithTheStartUpValues) {
    for (const auto& [id, text] : kStartUpTexts) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Text(id), text);
    }
    EXPECT_TRUE(Radio(IDC_YARDS)->isChecked());
    EXPECT_FALSE(Radio(IDC_METERS)->isChecked());
    EXPECT_EQ(dlg.m_nUnits, 1);
    EXPECT_TRUE(dlg.m_bYards);
    EXPECT_EQ(FocusId(), IDC_BEARING);
    EXPECT_EQ(Edit(IDC_BEARING)->selectedText(), "0");
    EXPECT_EQ(dlg.GetNative().Widget()->size(), QSize(419, 335));
    EXPECT_EQ(dlg.GetNative().Widget()->windowTitle(), "Wakefin " WAKEFIN_VERSION " by Brisemont");
    EXPECT_EQ(QFontInfo(Control(IDC_BEARING)->font()).family(), "DejaVu Sans Condensed");
    EXPECT_TRUE(messages.requests.empty());
}

TEST_F(SolverDialog, ControlsSitWhereTheTemplatePutsThem) {
    // Dialog units at base units 6 x 13, rounded to nearest.
    EXPECT_EQ(Control(IDC_PLOT_FRAME)->geometry(), QRect(219, 15, 189, 178));
    EXPECT_EQ(Control(IDC_BEARING)->geometry(), QRect(104, 11, 60, 23));
    EXPECT_EQ(Control(IDC_CALCULATE)->geometry(), QRect(132, 301, 75, 22));
    EXPECT_TRUE(Edit(IDC_INTERCEPT_ANGLE)->isReadOnly());
    EXPECT_FALSE(Edit(IDC_LEAD_DISTANCE)->isReadOnly());
}

struct ValidationCase {
    const char* name;
    std::vector<std::pair<int, QString>> typed;
    const char* message; // null: the read succeeds
    int focus;
    std::map<int, QString> shownAfter; // field texts after the write-back
};

const ValidationCase kValidationCases[] = {
    {"bearing_360",
     {{IDC_BEARING, "360"}},
     "Please enter an integer between 0 and 359.",
     IDC_BEARING,
     {{IDC_BEARING, "360"}}},
    {"bearing_359", {{IDC_BEARING, "359"}}, nullptr, 0, {{IDC_BEARING, "359"}}},
    {"distance_99",
     {{IDC_DISTANCE, "99"}},
     "Please enter an integer between 100 and 99999.",
     IDC_DISTANCE,
     {{IDC_DISTANCE, "99"}}},
    {"distance_100000",
     {{IDC_DISTANCE, "100000"}},
     "Please enter an integer between 100 and 99999.",
     IDC_DISTANCE,
     {{IDC_DISTANCE, "100000"}}},
    {"distance_beyond_32_bits",
     {{IDC_DISTANCE, "99999999999"}},
     "Please enter an integer between 100 and 99999.",
     IDC_DISTANCE,
     {{IDC_DISTANCE, "2147483647"}}},
    {"lead_minus_99999",
     {{IDC_LEAD_DISTANCE, "-99999"}},
     nullptr,
     0,
     {{IDC_LEAD_DISTANCE, "-99999"}}},
    {"lead_minus_100000",
     {{IDC_LEAD_DISTANCE, "-100000"}},
     "Please enter an integer between -99999 and 99999.",
     IDC_LEAD_DISTANCE,
     {{IDC_LEAD_DISTANCE, "-100000"}}},
    {"empty_heading",
     {{IDC_HEADING, ""}},
     "Please enter an integer.",
     IDC_HEADING,
     {{IDC_HEADING, "0"}}},
    {"lone_sign",
     {{IDC_LEAD_DISTANCE, "-"}},
     "Please enter an integer.",
     IDC_LEAD_DISTANCE,
     {{IDC_LEAD_DISTANCE, "0"}}},
    {"fraction",
     {{IDC_ENABLE_RANGE, "1.5"}},
     "Please enter an integer.",
     IDC_ENABLE_RANGE,
     {{IDC_ENABLE_RANGE, "50"}}},
    {"letters_after_digits",
     {{IDC_TARGET_SPEED, "12abc"}},
     "Please enter an integer.",
     IDC_TARGET_SPEED,
     {{IDC_TARGET_SPEED, "0"}}},
    {"minus_zero",
     {{IDC_LEAD_DISTANCE, "-0"}},
     "Please enter an integer.",
     IDC_LEAD_DISTANCE,
     {{IDC_LEAD_DISTANCE, "0"}}},
    {"blanks_around", {{IDC_ENABLE_RANGE, " 12 "}}, nullptr, 0, {{IDC_ENABLE_RANGE, "12"}}},
    {"plus_sign", {{IDC_LEAD_DISTANCE, "+7"}}, nullptr, 0, {{IDC_LEAD_DISTANCE, "7"}}},
    {"leading_zeros", {{IDC_BEARING, "007"}}, nullptr, 0, {{IDC_BEARING, "7"}}},
    {"enable_before_lead",
     {{IDC_ENABLE_RANGE, "101"}, {IDC_LEAD_DISTANCE, "abc"}},
     "Please enter an integer between 0 and 100.",
     IDC_ENABLE_RANGE,
     {{IDC_ENABLE_RANGE, "101"}, {IDC_LEAD_DISTANCE, "0"}}},
    {"bearing_before_weapon_speed",
     {{IDC_WEAPON_SPEED, "1000"}, {IDC_BEARING, "400"}},
     "Please enter an integer between 0 and 359.",
     IDC_BEARING,
     {{IDC_BEARING, "400"}, {IDC_WEAPON_SPEED, "0"}}},
};

TEST(SolverDialogValidation, ReadingRefusesBadFieldsOneAtATime) {
    for (const ValidationCase& c : kValidationCases) {
        SCOPED_TRACE(c.name);
        LiveWindow window; // each row starts as a new window
        for (const auto& [id, text] : c.typed) {
            window.SetText(id, text);
        }
        const BOOL ok = window.dlg.UpdateData(TRUE);
        EXPECT_EQ(ok, c.message == nullptr);
        const auto& requests = window.messages.requests;
        if (c.message != nullptr) {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].text, c.message);
            EXPECT_EQ(requests[0].caption, ApplicationTitle());
            EXPECT_EQ(window.FocusId(), c.focus);
            EXPECT_EQ(window.Edit(c.focus)->selectedText(), window.Edit(c.focus)->text());
        } else {
            EXPECT_TRUE(requests.empty());
        }
        window.dlg.UpdateData(FALSE);
        for (const auto& [id, text] : c.shownAfter) {
            EXPECT_EQ(window.Text(id), text) << "field " << id;
        }
        // The window menu was set up once: one "&About...".
        EXPECT_EQ(window.dlg.GetSystemMenu(FALSE)->GetMenuItemCount(), 8);
    }
}

TEST_F(SolverDialog, RefusedReadKeepsEarlierStepsAndLeavesLaterOnes) {
    dlg.m_nTargetSpeed = 5;
    dlg.m_nLeadDistance = 3;
    SetText(IDC_BEARING, "12");
    SetText(IDC_DISTANCE, "2000");
    SetText(IDC_HEADING, "x");
    SetText(IDC_TARGET_SPEED, "9");
    SetText(IDC_LEAD_DISTANCE, "44");
    Radio(IDC_METERS)->setChecked(true);
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nBearing, 12);
    EXPECT_EQ(dlg.m_nDistance, 2000);
    EXPECT_EQ(dlg.m_nHeading, 0);     // refused: keeps its value
    EXPECT_EQ(dlg.m_nTargetSpeed, 5); // later steps untouched
    EXPECT_EQ(dlg.m_nUnits, 1);
    EXPECT_EQ(dlg.m_nLeadDistance, 3);
}

TEST_F(SolverDialog, OnlyLeadWrongStillStoresTheUnitChoice) {
    SetText(IDC_LEAD_DISTANCE, "x");
    Radio(IDC_METERS)->setChecked(true);
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nUnits, 0);
}

TEST_F(SolverDialog, UnitSwitchWithBadBearingKeepsYards) {
    SetText(IDC_BEARING, "400");
    Click(IDC_METERS, Qt::LeftButton);
    EXPECT_EQ(messages.Texts(), std::vector<CString>{"Please enter an integer between 0 and 359."});
    EXPECT_EQ(FocusId(), IDC_BEARING);
    EXPECT_TRUE(Radio(IDC_YARDS)->isChecked());
    EXPECT_FALSE(Radio(IDC_METERS)->isChecked());
    EXPECT_EQ(Text(IDC_DISTANCE_UNIT), "yards");
    EXPECT_EQ(Text(IDC_BEARING), "400");
    EXPECT_TRUE(dlg.m_bYards);
}

TEST_F(SolverDialog, UnitSwitchWithLettersInLeadStillSwitches) {
    SetText(IDC_LEAD_DISTANCE, "abc");
    Click(IDC_METERS, Qt::LeftButton);
    EXPECT_EQ(messages.Texts(), std::vector<CString>{"Please enter an integer."});
    EXPECT_FALSE(dlg.m_bYards);
    for (int id : {IDC_DISTANCE_UNIT, IDC_RUN_UNIT, IDC_LEAD_UNIT}) {
        EXPECT_EQ(Text(id), "meters");
    }
    EXPECT_EQ(Text(IDC_LEAD_DISTANCE), "0");
}

TEST_F(SolverDialog, ValidUnitSwitchChangesOnlyTheThreeLabels) {
    TypeInputs({"45", "1234", "270", "10", "30", "-50", "75"});
    std::map<int, QString> before;
    for (const auto& [id, text] : kStartUpTexts) {
        before[id] = Text(id);
    }
    Click(IDC_METERS, Qt::LeftButton);
    EXPECT_TRUE(messages.requests.empty());
    for (const auto& [id, text] : before) {
        const bool unitLabel = id == IDC_DISTANCE_UNIT || id == IDC_RUN_UNIT || id == IDC_LEAD_UNIT;
        EXPECT_EQ(Text(id), unitLabel ? QString("meters") : text) << "field " << id;
    }
    EXPECT_FALSE(dlg.m_bYards);

    // Clicking the checked button again changes nothing.
    Click(IDC_METERS, Qt::LeftButton);
    EXPECT_TRUE(Radio(IDC_METERS)->isChecked());
    EXPECT_EQ(Text(IDC_DISTANCE_UNIT), "meters");
    EXPECT_EQ(Text(IDC_DISTANCE), "1234");
    EXPECT_TRUE(messages.requests.empty());
}

TEST_F(SolverDialog, TabFollowsTheTemplateAndEntersTheUnitsAtTheCheckedButton) {
    // The template's tab stops, never the read-only results.
    const int order[] = {IDC_DISTANCE,      IDC_HEADING,      IDC_TARGET_SPEED, IDC_WEAPON_SPEED,
                         IDC_LEAD_DISTANCE, IDC_ENABLE_RANGE, IDC_YARDS,        IDC_CALCULATE,
                         IDC_EXIT,          IDC_BEARING};
    for (int expected : order) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(FocusId(), expected);
    }
    Key(Qt::Key_Backtab);
    EXPECT_EQ(FocusId(), IDC_EXIT);
    // A result takes the focus from a click, to be copied, but is never typed into.
    Click(IDC_INTERCEPT_ANGLE, Qt::LeftButton);
    EXPECT_EQ(FocusId(), IDC_INTERCEPT_ANGLE);
    Type("12");
    EXPECT_EQ(Text(IDC_INTERCEPT_ANGLE), "0");
    // With Meters checked the group is entered at Meters.
    Radio(IDC_METERS)->setChecked(true);
    Edit(IDC_ENABLE_RANGE)->setFocus();
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusId(), IDC_METERS);
}

TEST_F(SolverDialog, PastedTextEndsAtItsFirstLineBreak) {
    // As in the system's single-line field: the first line goes in where the
    // caret is, over the selection; the rest is dropped.
    const struct {
        const char* name;
        const char* clipboard;
        int caret; // -1: the whole text selected
        const char* shown;
    } cases[] = {
        {"over_the_selection", "12\n34", -1, "12"},
        {"carriage_return", "7\r\n8", -1, "7"},
        {"at_the_caret", "12\n34", 1, "112000"},
        {"one_line", "456", -1, "456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        QLineEdit* distance = Edit(IDC_DISTANCE);
        distance->setText("1000");
        distance->setFocus();
        if (c.caret < 0) {
            distance->selectAll();
        } else {
            distance->setCursorPosition(c.caret);
        }
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Text(IDC_DISTANCE), c.shown);
    }
}

TEST_F(SolverDialog, LabelMnemonicsFocusTheirFields) {
    const std::pair<Qt::Key, int> mnemonics[] = {
        {Qt::Key_D, IDC_DISTANCE},      {Qt::Key_H, IDC_HEADING},
        {Qt::Key_S, IDC_TARGET_SPEED},  {Qt::Key_W, IDC_WEAPON_SPEED},
        {Qt::Key_L, IDC_LEAD_DISTANCE}, {Qt::Key_E, IDC_ENABLE_RANGE},
        {Qt::Key_B, IDC_BEARING},
    };
    for (const auto& [key, id] : mnemonics) {
        SCOPED_TRACE(id);
        Key(key, Qt::AltModifier);
        EXPECT_EQ(FocusId(), id);
    }
}

TEST_F(SolverDialog, AltLettersAreNeverTyped) {
    // Alt+Q is no mnemonic here, and it is no text either, in any field.
    for (int id : {IDC_BEARING, IDC_LEAD_DISTANCE}) {
        Edit(id)->setFocus();
        Key(Qt::Key_Q, Qt::AltModifier);
        EXPECT_EQ(Text(id), "0");
    }
    // The digits-only fields refuse typed letters; the others take them.
    TypeInputs({"1x2", "5", "5", "5", "5", "-x"});
    EXPECT_EQ(Text(IDC_BEARING), "12");
    EXPECT_EQ(Text(IDC_LEAD_DISTANCE), "-x");
}

TEST_F(SolverDialog, ButtonMnemonicsPressTheirButtons) {
    Key(Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Radio(IDC_METERS)->isChecked(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Text(IDC_RUN_UNIT) == "meters"; }));
    Key(Qt::Key_Y, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Text(IDC_RUN_UNIT) == "yards"; }));
    Key(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.m_bShowPrompt; }));
    Key(Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.IsEnded(); }));
}

TEST_F(SolverDialog, CalculateIsTheDefaultButton) {
    EXPECT_TRUE(qobject_cast<QPushButton*>(Control(IDC_CALCULATE))->isDefault());
    Key(Qt::Key_Return);
    EXPECT_FALSE(dlg.m_bShowPrompt);
    EXPECT_FALSE(dlg.IsEnded());
}

TEST_F(SolverDialog, EscapeClosesAtOnceEvenWithBadText) {
    SetText(IDC_LEAD_DISTANCE, "not a number");
    Key(Qt::Key_Escape);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_TRUE(messages.requests.empty());
}

TEST_F(SolverDialog, ExitClosesAtOnce) {
    SetText(IDC_BEARING, "999");
    Click(IDC_EXIT, Qt::LeftButton);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_TRUE(messages.requests.empty());
}

TEST_F(SolverDialog, F1ReportsThatHelpCannotBeShown) {
    Key(Qt::Key_F1);
    EXPECT_EQ(messages.Texts(), std::vector<CString>{"Failed to launch help."});
    EXPECT_EQ(messages.requests[0].caption, ApplicationTitle());
    Key(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(messages.requests.size(), 1u);
}

// Receives what the desktop's viewer would be asked to open.
class ViewerStandIn : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened.push_back(url); }
};

// The program's own manual, where it has one, goes to the desktop's viewer on
// F1; one that is not there fails as before.
TEST_F(SolverDialog, F1ShowsTheManualWithTheDesktopsViewer) {
    QTemporaryDir folder;
    const QString manual = folder.filePath(QStringLiteral("manual.html"));
    QFile(manual).open(QIODevice::WriteOnly);
    ViewerStandIn viewer;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "Open");
    AfxGetApp()->m_helpFilePath = FromQString(manual);
    Key(Qt::Key_F1);
    EXPECT_TRUE(messages.requests.empty());
    EXPECT_EQ(viewer.opened, std::vector<QUrl>{QUrl::fromLocalFile(manual)});

    AfxGetApp()->m_helpFilePath = FromQString(folder.filePath(QStringLiteral("gone.html")));
    Key(Qt::Key_F1);
    EXPECT_EQ(messages.Texts(), std::vector<CString>{"Failed to launch help."});
    EXPECT_EQ(viewer.opened.size(), 1u);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    AfxGetApp()->m_helpFilePath = CString();
}

TEST_F(SolverDialog, SystemMenuHasAboutBeforeClose) {
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    const struct {
        UINT id;
        bool enabled;
    } expected[] = {{SC_RESTORE, true},   {SC_MOVE, true},      {SC_SIZE, false},
                    {SC_MINIMIZE, true},  {SC_MAXIMIZE, false}, {0, true},
                    {IDM_ABOUTBOX, true}, {SC_CLOSE, true}};
    ASSERT_EQ(menu->GetMenuItemCount(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(menu->GetItem(i).id, expected[i].id);
        EXPECT_EQ(menu->GetItem(i).enabled, expected[i].enabled);
    }
    EXPECT_TRUE(menu->GetItem(5).separator);
    EXPECT_EQ(menu->GetItem(6).text, "&About...");
}

// Finds the shown window menu and triggers the item with this text.
bool ChooseFromWindowMenu(const QString& text) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
        return false;
    }
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            action->trigger();
            menu->close();
            return true;
        }
    }
    return false;
}

class SysCommandRecorder : public CSolverDlg {
public:
    void OnSysCommand(UINT id, LPARAM lParam) override {
        commands.push_back(id);
        CSolverDlg::OnSysCommand(id, lParam);
    }
    std::vector<UINT> commands;
};

TEST(SolverDialogMenu, AboutArrivesAs32772AndCloseEndsTheDialog) {
    SysCommandRecorder dlg;
    ASSERT_TRUE(ShowAsMainWindow(dlg));

    // Alt+Space opens the window menu, as does a right-click on the background.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_TRUE(ChooseFromWindowMenu("&About..."));
    EXPECT_EQ(dlg.commands, std::vector<UINT>{IDM_ABOUTBOX});
    if (g_pAboutWnd != nullptr) {
        g_pAboutWnd->Close();
    }

    dlg.GetNative().ShowSystemMenu(dlg.GetNative().Widget()->mapToGlobal(QPoint(5, 5)));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_TRUE(ChooseFromWindowMenu("&Close\tAlt+F4"));
    EXPECT_EQ(dlg.commands.back(), SC_CLOSE);
    EXPECT_TRUE(dlg.IsEnded());
    AfxGetApp()->m_pMainWnd = nullptr;
}

TEST_F(SolverDialog, BackgroundPictureIsStretchedUnderTheControls) {
    const QImage shown = ScreenPicture(dlg.GetNative().Widget());
    const QImage picture = LoadBitmapResource(IDB_BACKGROUND).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(419, 334));
    // 334 rows stretched onto 335: columns map one to one, rows nearly so.
    // Points clear of every control: the left margin and the space under the
    // result fields.
    const QPoint clear[] = {{3, 3}, {3, 200}, {415, 280}, {300, 320}, {5, 330}};
    for (QPoint p : clear) {
        SCOPED_TRACE(p.x() * 1000 + p.y());
        const int sourceRow = p.y() * 334 / 335;
        const QRgb expected = picture.pixel(p.x(), sourceRow);
        const QRgb neighbour = picture.pixel(p.x(), std::min(sourceRow + 1, 333));
        const QRgb actual = shown.pixel(p);
        EXPECT_TRUE(actual == expected || actual == neighbour);
    }
}

TEST_F(SolverDialog, ScreenAndGrabShowTheSamePlotAndARepaintChangesNothing) {
    QApplication::setCursorFlashTime(0); // a steady text cursor, so pictures compare
    const QImage prompt = ScreenPicture(dlg.GetNative().Widget());
    TypeInputs({"0", "5000", "90", "20", "40", "300", "25"});
    Key(Qt::Key_Return);
    const QImage screen = ScreenPicture(dlg.GetNative().Widget());
    const QRect frame = Control(IDC_PLOT_FRAME)->geometry();
    EXPECT_NE(screen.copy(frame), prompt.copy(frame)); // the plot reached the screen
    // A grab of the window, tracks and markers included, is what the screen
    // shows; and after it, the screen still shows the same.
    EXPECT_EQ(dlg.GetNative().Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32),
              screen);
    dlg.GetNative().Widget()->repaint();
    EXPECT_EQ(ScreenPicture(dlg.GetNative().Widget()), screen);
}

TEST_F(SolverDialog, AnAreaInvalidatedWithEraseOffKeepsWhatTheScreenHeld) {
    const CRect corner{0, 0, 8, 8}; // the picture only, clear of every control
    const QRect area(0, 0, 8, 8);
    const QImage before = ScreenPicture(dlg.GetNative().Widget(), area);
    auto* store = dynamic_cast<QImage*>(dlg.GetNative().Widget()->backingStore()->paintDevice());
    ASSERT_NE(store, nullptr);
    QPainter(store).fillRect(area, Qt::magenta); // something nobody would paint there
    const auto allMagenta = [&] {
        const QImage shown = ScreenPicture(dlg.GetNative().Widget(), area);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) != qRgb(255, 0, 255)) {
                    return false;
                }
            }
        }
        return true;
    };
    dlg.InvalidateRect(&corner, FALSE);
    dlg.UpdateWindow();
    EXPECT_TRUE(allMagenta()); // painted, not erased
    dlg.InvalidateRect(&corner, TRUE);
    dlg.UpdateWindow();
    EXPECT_EQ(ScreenPicture(dlg.GetNative().Widget(), area), before);
}

TEST_F(SolverDialog, MinimisedWindowPaintsTheIconInTheMiddle) {
    dlg.GetNative().Widget()->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.IsIconic() != FALSE; }));
    dlg.GetNative().DispatchPaint(QRegion(0, 0, 419, 335)); // a paint pass while minimised
    // The window's own painting, without the controls that a minimised
    // window would not show anyway.
    const QImage shown = *dlg.GetNative().Surface();
    const QImage icon =
        dlg.m_hIcon.icon->icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    // (419 - 32 + 1) / 2 = 194, (335 - 32 + 1) / 2 = 152.
    const QPoint origin(194, 152);
    int opaque = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb c = icon.pixel(x, y);
            if (qAlpha(c) == 255) {
                ++opaque;
                EXPECT_EQ(shown.pixel(origin + QPoint(x, y)) & 0xFFFFFF, c & 0xFFFFFF);
            }
        }
    }
    EXPECT_GT(opaque, 50);
    EXPECT_EQ(dlg.OnQueryDragIcon().icon->icon.cacheKey(), dlg.m_hIcon.icon->icon.cacheKey());
}

} // namespace

namespace {

TEST(SolverDialogModal, OpensCenteredRunsItsLoopAndReturnsTheCancelButton) {
    CSolverDlg dlg;
    AfxGetApp()->m_pMainWnd = &dlg;
    bool shownInsideTheLoop = false;
    QRect window;
    QRect workArea;
    QTimer::singleShot(0, [&] {
        QWidget* widget = dlg.GetNative().Widget();
        ASSERT_NE(widget, nullptr);
        shownInsideTheLoop = widget->isVisible() && QTest::qWaitForWindowActive(widget);
        window = widget->frameGeometry();
        workArea = widget->screen()->availableGeometry();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : widget, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), static_cast<int>(IDCANCEL));
    AfxGetApp()->m_pMainWnd = nullptr;
    EXPECT_TRUE(shownInsideTheLoop);
    // The whole window, frame included, sits in the middle of the work area.
    EXPECT_LE(std::abs(window.center().x() - workArea.center().x()), 1);
    EXPECT_LE(std::abs(window.center().y() - workArea.center().y()), 1);
    EXPECT_EQ(dlg.GetNative().Widget(), nullptr); // the window is gone when DoModal returns
}

TEST(SolverDialogModal, MissingTemplateFailsAndSaysWhy) {
    StartupFailure(true);
    CDialog missing(999);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(StartupFailure(true), "dialog template 999 is missing");
}

} // namespace

#include "solver_dlg_test.moc"
