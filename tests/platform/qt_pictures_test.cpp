// The toolkit backend's pictures: the window icon's images, read without the
// toolkit's image reader, against that reader's reading of the same files;
// a pattern brush's flat colour, the mean of its picture.
#include "platform/dc.h"
#include "platform/qt/native.h"
#include "platform/resource_loader.h"
#include "res/resource_ids.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(WindowIcon, EachImageIsWhatTheToolkitsReaderReads) {
    const HICON icon = LoadIconResource(IDR_MAINFRAME);
    ASSERT_FALSE(icon.IsNull());
    for (int size : {16, 32, 64}) {
        // Compared premultiplied, as a pixmap keeps them: a fully clear
        // pixel has no colour left to compare.
        const QImage expected = QImage(QStringLiteral(":/res/icon_128_%1.png").arg(size))
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(expected.size(), QSize(size, size));
        const QImage shown = icon.icon->icon.pixmap(size, size)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(shown, expected) << size << " pixels";
    }
}

QColor MeanByPixel(const QImage& picture) {
    double red = 0, green = 0, blue = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            red += c.red();
            green += c.green();
            blue += c.blue();
        }
    }
    const double count = double(picture.width()) * picture.height();
    return QColor(int(std::floor(red / count)), int(std::floor(green / count)),
                  int(std::floor(blue / count)));
}

// A style that fills a panel with one flat colour takes the brush's.
TEST(PatternBrush, TakesTheMeanColourOfItsPicture) {
    // Near-white and wider than any run the sums are taken in, with some
    // left over: a sum spilling from one channel into the next shows.
    QImage bright(2 * 256 + 37, 3, QImage::Format_RGB32);
    for (int y = 0; y < bright.height(); ++y) {
        for (int x = 0; x < bright.width(); ++x) {
            bright.setPixel(x, y, qRgb(255 - x % 7, 250 + (x + y) % 6, 255 - (x * y) % 3));
        }
    }
    CBitmap background;
    ASSERT_TRUE(background.LoadBitmap(IDB_BACKGROUND));
    const QImage pictures[] = {bright, background.GetNative().image};
    for (const QImage& picture : pictures) {
        CBitmap bitmap;
        bitmap.GetNative().image = picture;
        CBrush brush;
        ASSERT_TRUE(brush.CreatePatternBrush(&bitmap));
        EXPECT_EQ(brush.GetNative().brush.color(), MeanByPixel(picture)) << picture.width();
    }
}

} // namespace
