// The desktop's icons: the scalable one is drawn in shapes only and shows
// what the pictures show; the smallest one is drawn on its pixel grid.

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

const QString kIcons = QStringLiteral(WAKEFIN_RES_DIR "/icons/hicolor");

QString PicturePath(int size) {
    return kIcons + QStringLiteral("/%1x%1/apps/com.brisemont.Wakefin.png").arg(size);
}

const QString kScalablePath = kIcons + QStringLiteral("/scalable/apps/com.brisemont.Wakefin.svg");

// A picture over white, as a light panel shows it.
QImage OverWhite(const QImage& image) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

TEST(ScalableIcon, IsDrawnInShapesWithNoText) {
    QFile file(kScalablePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    // Text would take its shape from whatever fonts the desktop has.
    EXPECT_FALSE(svg.contains("<text")) << svg.constData();
    EXPECT_FALSE(svg.contains("font")) << svg.constData();
}

// Rendered by the toolkit's own SVG renderer, the scalable icon covers the
// pictures at every size they are drawn at: only the soft edges may differ.
TEST(ScalableIcon, ShowsWhatThePicturesShow) {
    QSvgRenderer renderer(kScalablePath);
    ASSERT_TRUE(renderer.isValid());
    for (int size : {32, 48, 64, 128, 256}) {
        const QImage picture = QImage(PicturePath(size));
        ASSERT_EQ(picture.size(), QSize(size, size));
        QImage rendered(size, size, QImage::Format_ARGB32_Premultiplied);
        rendered.fill(Qt::transparent);
        {
            QPainter painter(&rendered);
            renderer.render(&painter);
        }
        const QImage a = OverWhite(picture);
        const QImage b = OverWhite(rendered);
        int differing = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                const int d =
                    std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
                differing += d > 96;
            }
        }
        EXPECT_LT(differing, size * size / 100) << "at " << size << " pixels";
    }
}

// At 16 pixels every pixel is wholly there or wholly not: no stroke blurred
// across two pixels, so each shape keeps its outline.
TEST(SmallIcon, IsDrawnOnThePixelGrid) {
    const QImage icon = QImage(PicturePath(16)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(16, 16));
    int opaque = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int alpha = qAlpha(icon.pixel(x, y));
            EXPECT_TRUE(alpha == 0 || alpha == 255) << x << "," << y << " alpha " << alpha;
            opaque += alpha == 255;
        }
    }
    EXPECT_GT(opaque, 16 * 16 / 5); // a motif, not an empty square
}

} // namespace
