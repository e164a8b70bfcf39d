#include "platform/qt/native.h"
#include "tests/support/live_dialog.h"

#include "platform/resource_loader.h"
#include "ui/about_wnd.h"
#include "version.h"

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

namespace {

using SolverDialog = LiveDialog;

// The calculator's behaviour is the shared suite's (calculator_test); here
// is what only the Qt build shows: its fonts, its own window menu, its
// painting through the toolkit, its modal loop and the desktop's viewer.

TEST_F(SolverDialog, ControlsUseTheDialogFontAndCalculateIsTheDefaultButton) {
    EXPECT_EQ(QFontInfo(Widget(IDC_BEARING)->font()).family(), "DejaVu Sans Condensed");
    EXPECT_EQ(dlg.GetNative().Widget()->size(), QSize(419, 335));
    EXPECT_TRUE(qobject_cast<QPushButton*>(Widget(IDC_CALCULATE))->isDefault());
    EXPECT_TRUE(Edit(IDC_INTERCEPT_ANGLE)->isReadOnly());
    EXPECT_FALSE(Edit(IDC_LEAD_DISTANCE)->isReadOnly());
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

// A manual that nothing on the system can open (a minimal install, without
// the desktop's opener on the path): the message says where the manual is
// and what to install.
TEST_F(SolverDialog, F1SaysWhatToInstallWhenNothingOpensTheManual) {
    QTemporaryDir folder;
    const QString manual = folder.filePath(QStringLiteral("manual.html"));
    QFile(manual).open(QIODevice::WriteOnly);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", folder.path().toUtf8()); // no opener of any desktop
    AfxGetApp()->m_helpFilePath = FromQString(manual);
    Key(Qt::Key_F1);
    qputenv("PATH", path);
    AfxGetApp()->m_helpFilePath = CString();
    EXPECT_EQ(messages.Texts(),
              std::vector<CString>{"Failed to launch help.\n\nNothing on this system opens the "
                                   "manual, " +
                                   FromQString(manual) +
                                   ". Install xdg-utils and a web browser to read it."});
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

    dlg.GetNative().ShowSystemMenu(dlg.GetNative().Widget()->mapToGlobal(QPoint(5, 5)), false);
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
    const QRect frame = Widget(IDC_PLOT_FRAME)->geometry();
    EXPECT_NE(screen.copy(frame), prompt.copy(frame)); // the plot reached the screen
    // A grab of the window, tracks and markers included, is what the screen
    // shows; and after it, the screen still shows the same.
    EXPECT_EQ(dlg.GetNative().Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32),
              screen);
    dlg.GetNative().Widget()->repaint();
    EXPECT_EQ(ScreenPicture(dlg.GetNative().Widget()), screen);
}

// Windows draws the sunken client edge around the client area; here it takes
// the client area's two outer pixels: shadow above and left, light below and
// right, over whatever the background put there.
TEST_F(SolverDialog, TheClientAreaHasASunkenEdge) {
    const QImage shown = ScreenPicture(dlg.GetNative().Widget());
    const QRgb shadow = qRgb(160, 160, 160);
    const QRgb light = qRgb(255, 255, 255);
    for (int inset : {0, 1}) {
        SCOPED_TRACE(inset);
        const int right = shown.width() - 1 - inset;
        const int bottom = shown.height() - 1 - inset;
        for (int x = inset; x < right; ++x) {
            EXPECT_EQ(shown.pixel(x, inset), shadow) << x;
            EXPECT_EQ(shown.pixel(x + 1, bottom), light) << x;
        }
        for (int y = inset; y < bottom; ++y) {
            EXPECT_EQ(shown.pixel(inset, y), shadow) << y;
            EXPECT_EQ(shown.pixel(right, y + 1), light) << y;
        }
    }
    // Inside it, the background picture.
    EXPECT_NE(shown.pixel(2, 100), shadow);
}

TEST_F(SolverDialog, AnAreaInvalidatedWithEraseOffKeepsWhatTheScreenHeld) {
    // The picture only, clear of every control and of the sunken edge.
    const CRect corner{3, 196, 11, 204};
    const QRect area(3, 196, 8, 8);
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
