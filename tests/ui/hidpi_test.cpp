// The calculator on a screen that scales by 2 (the suite runs this file with
// QT_SCALE_FACTOR=2): the plot is drawn at the screen's own pixels.
#include "platform/qt/native.h"
#include "tests/support/frozen_picture.h"
#include "tests/support/live_dialog.h"

#include "platform/resource_loader.h"
#include "res/resource_ids.h"

#include <QImage>
#include <QPainter>
#include <QtMath>

namespace {

using ScaledWindow = LiveDialog;

// The plot frame as the screen shows it, in device pixels.
QImage Frame(CSolverDlg& dlg) {
    QWidget* frame = dlg.GetDlgItem(IDC_PLOT_FRAME)->GetNative().Widget();
    return ScreenPicture(dlg.GetNative().Widget(), frame->geometry());
}

// The background's stretch onto the window, worked out once and then copied,
// gives the painter's own pixels on every pass, whatever part of the window
// the pass paints: the whole picture (its width kept, rows repeated) and a
// part of it (stretched both ways).
TEST(ScaledStretch, CopiesThePaintersPixelsForAnyPartPainted) {
    CBitmap background;
    ASSERT_TRUE(background.LoadBitmap(IDB_BACKGROUND));
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    memory.SelectObject(&background);
    const QRect sources[] = {QRect(0, 0, background.Width(), background.Height()),
                             QRect(10, 20, 300, 200)};
    for (const QRect& from : sources) {
        SCOPED_TRACE(from.width());
        QImage expected(838, 670, QImage::Format_RGB32);
        expected.setDevicePixelRatio(2.0);
        {
            QPainter painter(&expected);
            const QImage& picture = background.GetNative().image;
            const double r = picture.devicePixelRatio();
            painter.drawImage(
                QRectF(0, 0, 419, 335), picture,
                QRectF(from.x() * r, from.y() * r, from.width() * r, from.height() * r));
        }
        const QRegion parts[] = {QRegion(0, 0, 419, 335),
                                 QRegion(3, 5, 40, 30) + QRegion(200, 100, 219, 235),
                                 QRegion(418, 334, 1, 1)};
        for (const QRegion& part : parts) {
            QImage surface(838, 670, QImage::Format_RGB32);
            surface.setDevicePixelRatio(2.0);
            surface.fill(Qt::black);
            {
                CImageDC dc(&surface, part);
                ASSERT_TRUE(dc.StretchBlt(0, 0, 419, 335, &memory, from.x(), from.y(), from.width(),
                                          from.height(), SRCCOPY));
            }
            int different = 0;
            for (int y = 0; y < 670; ++y) {
                for (int x = 0; x < 838; ++x) {
                    const bool inside = part.contains(QPoint(x / 2, y / 2));
                    different +=
                        surface.pixel(x, y) != (inside ? expected.pixel(x, y) : qRgb(0, 0, 0));
                }
            }
            EXPECT_EQ(different, 0) << part.boundingRect().x();
        }
    }
}

// A marker ANDed onto the plot at its own size, at either scale, gives the
// painter's raster operation's pixels, whatever part of it a pass paints.
TEST(MarkerStamp, AndsThePaintersPixelsForAnyPartPainted) {
    for (const double ratio : {1.0, 2.0}) {
        // This program runs at scale 2: its pictures come doubled.
        const QImage picture =
            ratio == 2.0 ? LoadBitmapResource(IDB_INTERCEPT)
                         : QImage(QStringLiteral(":/res/bitmap_%1.bmp").arg(IDB_INTERCEPT))
                               .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(picture.devicePixelRatio(), ratio);
        CBitmap marker;
        marker.GetNative().image = picture;
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        memory.SelectObject(&marker);
        const int size = marker.Width();
        // A background of every shade, so that each AND shows.
        QImage under(qRound(60 * ratio), qRound(40 * ratio), QImage::Format_RGB32);
        under.setDevicePixelRatio(ratio);
        for (int y = 0; y < under.height(); ++y) {
            for (int x = 0; x < under.width(); ++x) {
                under.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) * 5 % 256));
            }
        }
        const QPoint at(20, 12);
        QImage expected = under;
        {
            QPainter painter(&expected);
            painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            painter.drawImage(QRectF(at, QSizeF(size, size)), picture, QRectF(picture.rect()));
        }
        const QRegion parts[] = {QRegion(0, 0, 60, 40),
                                 QRegion(22, 10, 3, 30) + QRegion(0, 15, 60, 2),
                                 QRegion(30, 22, 30, 18)};
        for (const QRegion& part : parts) {
            SCOPED_TRACE(testing::Message()
                         << "scale " << ratio << ", part at " << part.boundingRect().x());
            QImage surface = under;
            {
                CImageDC dc(&surface, part);
                ASSERT_TRUE(dc.BitBlt(at.x(), at.y(), size, size, &memory, 0, 0, SRCAND));
            }
            int different = 0;
            for (int y = 0; y < surface.height(); ++y) {
                for (int x = 0; x < surface.width(); ++x) {
                    const QPoint window(qFloor(x / ratio), qFloor(y / ratio));
                    different += surface.pixel(x, y) !=
                                 (part.contains(window) ? expected : under).pixel(x, y);
                }
            }
            EXPECT_EQ(different, 0);
        }
    }
}

TEST_F(ScaledWindow, DrawsAtTheScreensPixels) {
    ASSERT_EQ(dlg.GetNative().Widget()->devicePixelRatioF(), 2.0);
    EXPECT_EQ(dlg.GetNative().Widget()->size(),
              QSize(419, 335)); // the same window in its own pixels
    EXPECT_EQ(ScreenPicture(dlg.GetNative().Widget()).size(),
              QSize(838, 670)); // the screen's own pixels
    // Pictures come at twice the size, and keep their size in the window.
    CBitmap marker;
    ASSERT_TRUE(marker.LoadBitmap(IDB_OWN_POSITION));
    EXPECT_EQ(marker.GetNative().image.size(), QSize(22, 22));
    EXPECT_EQ(marker.Width(), 11);
    for (int id = IDB_OWN_POSITION; id <= IDB_BACKGROUND; ++id) {
        SCOPED_TRACE(id);
        QImage expected = QImage(QStringLiteral(":/res/bitmap_%1@2x.bmp").arg(id))
                              .convertToFormat(QImage::Format_RGB32);
        expected.setDevicePixelRatio(2.0);
        EXPECT_EQ(LoadBitmapResource(id), expected); // decoded by hand, as the reader does
    }
}

TEST_F(ScaledWindow, PlotIsSharpAndStaysAsFrozen) {
    Key(Qt::Key_M, Qt::AltModifier);
    TypeInputs({"0", "5000", "90", "20", "40", "300", "25"});
    Key(Qt::Key_Return);
    ASSERT_TRUE(dlg.m_bSolutionValid);
    const QImage frame = Frame(dlg);
    ASSERT_EQ(frame.size(), QSize(2 * 189, 2 * 178));

    // A line drawn coarse and blown up is made of 2 x 2 blocks of one color,
    // its soft edges too. Rendered at the screen's pixels, most of the blocks
    // on the weapon track's edges are not.
    const QRgb background = qRgb(216, 232, 255);
    int edgeBlocks = 0;
    int uniformEdgeBlocks = 0;
    for (int y = 0; y + 1 < frame.height(); y += 2) {
        for (int x = 0; x + 1 < frame.width(); x += 2) {
            const QRgb block[] = {frame.pixel(x, y), frame.pixel(x + 1, y), frame.pixel(x, y + 1),
                                  frame.pixel(x + 1, y + 1)};
            bool reddish = false;
            bool touchesBackground = false;
            for (QRgb c : block) {
                reddish |= qRed(c) > qBlue(c) + 20;
                touchesBackground |= c == background;
            }
            if (!reddish || !touchesBackground) {
                continue; // not on an edge of the weapon's track
            }
            ++edgeBlocks;
            uniformEdgeBlocks +=
                block[0] == block[1] && block[0] == block[2] && block[0] == block[3];
        }
    }
    EXPECT_GT(edgeBlocks, 50);
    EXPECT_LT(uniformEdgeBlocks * 10, edgeBlocks) << uniformEdgeBlocks << " of " << edgeBlocks;

    ExpectFrozenFrame(frame, QStringLiteral("plot_with_lead@2x"));
}

} // namespace
