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

// A stretch, either way or both (the window's background keeps its width
// and repeats rows), shows in every device pixel a source pixel that the
// device pixel's own area covers, the same whatever part of the window a pass
// paints. The source's pixels carry their own coordinates, so that each one
// shown says where it came from.
TEST(ScaledStretch, EachDevicePixelShowsASourcePixelUnderIt) {
    QImage numbered(600, 400, QImage::Format_RGB32);
    numbered.setDevicePixelRatio(2.0);
    for (int y = 0; y < numbered.height(); ++y) {
        for (int x = 0; x < numbered.width(); ++x) {
            numbered.setPixel(x, y, 0xFF000000u | unsigned(x) << 12 | unsigned(y));
        }
    }
    CBitmap picture;
    picture.GetNative().image = numbered;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    memory.SelectObject(&picture);
    const struct {
        QRect from; // in the picture's window pixels
        QRect to;
    } stretches[] = {{QRect(0, 0, 300, 200), QRect(0, 0, 300, 203)}, // rows repeated
                     {QRect(0, 0, 300, 200), QRect(0, 0, 419, 335)},
                     {QRect(10, 20, 100, 80), QRect(7, 9, 333, 61)},
                     {QRect(0, 0, 300, 200), QRect(5, 5, 170, 90)}}; // shrunk
    for (const auto& s : stretches) {
        SCOPED_TRACE(s.to.width());
        QImage whole;
        for (const QRegion& part :
             {QRegion(0, 0, 419, 335), QRegion(3, 5, 40, 30) + QRegion(200, 30, 219, 235)}) {
            QImage surface(838, 670, QImage::Format_RGB32);
            surface.setDevicePixelRatio(2.0);
            surface.fill(Qt::black);
            {
                CImageDC dc(&surface, part);
                ASSERT_TRUE(dc.StretchBlt(s.to.x(), s.to.y(), s.to.width(), s.to.height(), &memory,
                                          s.from.x(), s.from.y(), s.from.width(), s.from.height(),
                                          SRCCOPY));
            }
            if (whole.isNull()) {
                whole = surface;
            }
            int wrong = 0;
            for (int y = 0; y < 670; ++y) {
                for (int x = 0; x < 838; ++x) {
                    const QPoint logical(x / 2, y / 2);
                    if (!part.contains(logical) || !s.to.contains(logical)) {
                        wrong += surface.pixel(x, y) != qRgb(0, 0, 0);
                        continue;
                    }
                    wrong += surface.pixel(x, y) != whole.pixel(x, y);
                    // The device pixel's area, in the picture's device pixels.
                    const double scaleX = double(s.from.width()) / s.to.width();
                    const double scaleY = double(s.from.height()) / s.to.height();
                    const double left = 2 * s.from.x() + (x - 2 * s.to.x()) * scaleX;
                    const double top = 2 * s.from.y() + (y - 2 * s.to.y()) * scaleY;
                    const unsigned shown = surface.pixel(x, y) & 0xFFFFFFu;
                    const int sourceX = int(shown >> 12);
                    const int sourceY = int(shown & 0xFFFu);
                    wrong += sourceX < qFloor(left) || sourceX >= qCeil(left + scaleX) ||
                             sourceY < qFloor(top) || sourceY >= qCeil(top + scaleY);
                }
            }
            EXPECT_EQ(wrong, 0) << part.boundingRect().x();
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
