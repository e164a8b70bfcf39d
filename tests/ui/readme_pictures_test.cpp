// The README's pictures of the window, against what the program draws now:
// each state drawn afresh offscreen (start-up, the worked example after
// Enter, the about window over the calculator) must equal its committed
// picture in docs/ pixel for pixel. With WAKEFIN_WRITE_PICTURES=1 the fresh
// pictures are written to docs/ instead (scripts/pictures), so that a change
// of the window's looks takes its pictures with it.
#include "platform/qt/native.h"
#include "tests/support/live_dialog.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <string>

namespace {

class ReadmePicture : public LiveDialog {
protected:
    void SetUp() override {
        // A caret that does not blink: every render shows it alike.
        QApplication::setCursorFlashTime(0);
    }
    void TearDown() override {
        if (g_pAboutWnd != nullptr) {
            g_pAboutWnd->Close();
        }
    }

    // The picture's file in docs/, with the scale's suffix (@2x).
    static QString PictureFile(const char* name) {
        const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                : 1.0;
        const QString suffix = scale == 1.0 ? QString() : QStringLiteral("@%1x").arg(scale);
        return QStringLiteral(WAKEFIN_DOCS_DIR "/%1%2.png").arg(QLatin1String(name), suffix);
    }

    // The calculator's window as shown, with the about window drawn over it
    // where it stands, when it is open.
    QImage Shown() {
        QWidget* window = dlg.GetNative().Widget();
        QImage picture = ScreenPicture(window);
        if (g_pAboutWnd != nullptr) {
            QWidget* about = g_pAboutWnd->GetNative().Widget();
            const QImage over = ScreenPicture(about);
            const qreal ratio = window->devicePixelRatioF();
            const QPoint at = about->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0));
            QPainter painter(&picture);
            painter.drawImage(QPoint(qRound(at.x() * ratio), qRound(at.y() * ratio)), over);
        }
        return picture;
    }

    // Writes the fresh picture (scripts/pictures), or compares the committed
    // one with it; a picture that differs is left in the test's working
    // folder, in the build tree, to be looked at.
    void ExpectPicture(const char* name) {
        const QImage fresh = Shown();
        ASSERT_FALSE(fresh.isNull());
        const QString file = PictureFile(name);
        if (qEnvironmentVariable("WAKEFIN_WRITE_PICTURES") == QLatin1String("1")) {
            ASSERT_TRUE(fresh.save(file)) << file.toStdString();
            std::printf("wrote %s\n", qPrintable(QDir::current().relativeFilePath(file)));
            return;
        }
        const QImage committed = QImage(file).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(committed.isNull()) << file.toStdString() << " is missing";
        int differ = 0;
        if (committed.size() == fresh.size()) {
            for (int y = 0; y < fresh.height(); ++y) {
                for (int x = 0; x < fresh.width(); ++x) {
                    differ += committed.pixel(x, y) != fresh.pixel(x, y);
                }
            }
        }
        if (committed.size() != fresh.size() || differ > 0) {
            const QString seen = QDir::current().filePath(QFileInfo(file).fileName());
            fresh.save(seen);
            ADD_FAILURE() << file.toStdString() << " no longer shows what the program draws: "
                          << (differ > 0 ? std::to_string(differ) + " pixels differ"
                                         : "it is " + std::to_string(committed.width()) + " x " +
                                               std::to_string(committed.height()) +
                                               " pixels, not " + std::to_string(fresh.width()) +
                                               " x " + std::to_string(fresh.height()))
                          << ". Drawn now: " << seen.toStdString()
                          << "; scripts/pictures draws every picture again.";
        }
    }
};

TEST_F(ReadmePicture, AtStartUp) {
    ExpectPicture("calculator");
}

// The worked example of the README's first picture: typed in meters, Enter.
TEST_F(ReadmePicture, AfterEnter) {
    ChooseUnits(true);
    TypeInputs({"0", "5000", "90", "20", "40", "300", "25"});
    platform_driver::PressKey(VK_RETURN);
    platform_driver::Settle();
    ASSERT_EQ(Text(IDC_INTERCEPT_ANGLE), "33");
    ExpectPicture("calculator-after-enter");
}

TEST_F(ReadmePicture, AboutWindow) {
    ASSERT_TRUE(OpenAbout());
    ExpectPicture("about-window");
}

} // namespace
