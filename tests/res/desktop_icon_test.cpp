// The desktop's icons: the scalable one is drawn in shapes only and shows
// what the pictures show; the smallest one is drawn on its pixel grid.

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString kIcons = QStringLiteral(WAKEFIN_RES_DIR "/icons/hicolor");

QString PicturePath(int size) {
    return kIcons + QStringLiteral("/%1x%1/apps/com.brisemont.Wakefin.png").arg(size);
}

const QString kScalablePath = kIcons + QStringLiteral("/scalable/apps/com.brisemont.Wakefin.svg");

// A picture as a panel of the given colour shows it.
QImage OnPanel(const QImage& image, QColor panel) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(panel);
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

const QColor kLightPanel(Qt::white);
const QColor kDarkPanel(0x1e, 0x1e, 0x1e); // a dark theme's panel

QImage RenderedScalable(int size) {
    QSvgRenderer renderer(kScalablePath);
    QImage rendered(size, size, QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    QPainter painter(&rendered);
    renderer.render(&painter);
    return rendered;
}

int Luma(QRgb c) {
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000;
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
// pictures at every size they are drawn at, on a light panel and a dark one:
// only the soft edges may differ.
TEST(ScalableIcon, ShowsWhatThePicturesShow) {
    ASSERT_TRUE(QSvgRenderer(kScalablePath).isValid());
    for (const QColor& panel : {kLightPanel, kDarkPanel}) {
        for (int size : {32, 48, 64, 128, 256}) {
            const QImage picture = QImage(PicturePath(size));
            ASSERT_EQ(picture.size(), QSize(size, size));
            const QImage a = OnPanel(picture, panel);
            const QImage b = OnPanel(RenderedScalable(size), panel);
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
            EXPECT_LT(differing, size * size / 100)
                << "at " << size << " pixels on " << panel.name().toStdString();
        }
    }
}

// The icon's black strokes stay visible on a dark panel: nothing black
// touches the panel, a light edge always lies between them.
TEST(DesktopIcon, BlackStrokesKeepALightEdgeOnADarkPanel) {
    std::vector<std::pair<std::string, QImage>> icons;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icons.emplace_back(std::to_string(size) + " px", QImage(PicturePath(size)));
    }
    // Below 24 pixels the desktop takes the picture drawn on the pixel grid.
    for (int size : {24, 64, 256}) {
        icons.emplace_back("scalable at " + std::to_string(size), RenderedScalable(size));
    }
    for (const auto& [name, icon] : icons) {
        SCOPED_TRACE(name);
        const QImage light = OnPanel(icon, kLightPanel);
        const auto panelShows = [&](int x, int y) {
            return !icon.valid(x, y) || qAlpha(icon.pixel(x, y)) < 128;
        };
        int black = 0;
        int touching = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                if (Luma(light.pixel(x, y)) < 40) {
                    ++black;
                    touching += panelShows(x - 1, y) || panelShows(x + 1, y) ||
                                panelShows(x, y - 1) || panelShows(x, y + 1);
                }
            }
        }
        EXPECT_GT(black, 0); // the strokes are there
        EXPECT_EQ(touching, 0) << "of " << black << " black pixels touch the panel";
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
