#include "platform/resource_loader.h"

#include "platform/app.h"
#include "platform/qt/native.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QResource>

#include <cstdint>
#include <vector>

namespace {

std::uint32_t Little(const uchar* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | p[i];
    }
    return value;
}

// Where a bitmap file keeps what the decoder reads: its file header, then its
// 40-byte information header, then the palette.
namespace bmp {
constexpr int kPixelsOffset = 10;   // where the rows start
constexpr int kInfoHeaderSize = 14; // 40 for the header read here
constexpr int kWidth = 18;
constexpr int kHeight = 22; // positive: bottom up
constexpr int kBitsPerPixel = 28;
constexpr int kCompression = 30; // 0: none
constexpr int kColorsUsed = 46;  // 0: all 256
constexpr int kPalette = 54;     // four bytes a color: blue, green, red, unused
} // namespace bmp

// The pictures are stored as the art generator writes them: uncompressed
// 8-bit bitmaps with a 256-color palette, rows bottom up. Those go straight
// to 32-bit pixels in one pass; anything else through the image reader.
QImage DecodePicture(const QString& path) {
    const QResource resource(path);
    const auto* data = resource.data();
    const qint64 size = resource.size();
    const bool plain =
        data != nullptr && resource.compressionAlgorithm() == QResource::NoCompression &&
        size > bmp::kPalette && data[0] == 'B' && data[1] == 'M' &&
        Little(data + bmp::kInfoHeaderSize, 4) == 40 && Little(data + bmp::kBitsPerPixel, 2) == 8 &&
        Little(data + bmp::kCompression, 4) == 0;
    if (!plain) {
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }
    const int width = static_cast<int>(Little(data + bmp::kWidth, 4));
    const int height = static_cast<int>(Little(data + bmp::kHeight, 4));
    const std::uint32_t used = Little(data + bmp::kColorsUsed, 4);
    const std::uint32_t colors = used != 0 ? used : 256;
    const std::uint32_t pixels = Little(data + bmp::kPixelsOffset, 4);
    const qint64 stride = (width + 3) / 4 * 4;
    if (width <= 0 || height <= 0 || colors > 256 || bmp::kPalette + 4 * qint64{colors} > pixels ||
        pixels + stride * height > size) {
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }
    QRgb palette[256] = {};
    for (std::uint32_t i = 0; i < colors; ++i) {
        const uchar* entry = data + bmp::kPalette + 4 * i;
        palette[i] = qRgb(entry[2], entry[1], entry[0]);
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const uchar* row = data + pixels + stride * (height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            out[x] = palette[row[x]];
        }
    }
    return image;
}

} // namespace

QImage LoadBitmapResource(int id) {
    // Decoded once: painting loads the same pictures again and again. The
    // copies share their pixels until someone draws into one.
    static QHash<int, QImage> decoded;
    // On a screen that scales, the picture drawn at twice the size where
    // there is one; it keeps the same size in the window's own pixels.
    const bool scaled = qApp != nullptr && qApp->devicePixelRatio() > 1.0;
    const int key = scaled ? -id : id;
    auto found = decoded.find(key);
    if (found == decoded.end()) {
        const QString doubled = QStringLiteral(":/res/bitmap_%1@2x.bmp").arg(id);
        const QString single = QStringLiteral(":/res/bitmap_%1.bmp").arg(id);
        const bool useDoubled = scaled && QFile::exists(doubled);
        if (!useDoubled && !QFile::exists(single)) {
            return {};
        }
        QImage image = DecodePicture(useDoubled ? doubled : single);
        image.setDevicePixelRatio(useDoubled ? 2.0 : 1.0);
        found = decoded.insert(key, image);
    }
    return *found;
}

namespace {

// An icon of several square images that decodes each only when something
// asks for it: a window that is never shown on a desktop never pays for it.
class LazyIconEngine : public QIconEngine {
public:
    void AddFile(const QString& path, int size) { m_files.push_back({size, path, {}}); }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        File* best = nullptr;
        for (File& file : m_files) {
            // The smallest image at least as large, or else the largest.
            if (best == nullptr || (best->size < size.width() && file.size > best->size) ||
                (file.size >= size.width() && file.size < best->size)) {
                best = &file;
            }
        }
        if (best == nullptr) {
            return {};
        }
        if (best->pixmap.isNull()) {
            // Named, so the reader does not probe every image plugin first.
            best->pixmap = QPixmap(best->path, "PNG");
        }
        return best->size == size.width()
                   ? best->pixmap
                   : best->pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const File& file : m_files) {
            sizes.append(QSize(file.size, file.size));
        }
        return sizes;
    }
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

private:
    struct File {
        int size;
        QString path;
        QPixmap pixmap;
    };
    std::vector<File> m_files;
};

} // namespace

HICON LoadIconResource(int id) {
    auto* engine = new LazyIconEngine;
    bool any = false;
    for (int size : {64, 32, 16}) {
        const QString path = QStringLiteral(":/res/icon_%1_%2.png").arg(id).arg(size);
        if (QFile::exists(path)) {
            engine->AddFile(path, size);
            any = true;
        }
    }
    HICON handle;
    if (any) {
        handle.icon = std::make_shared<const HICON::Native>(HICON::Native{QIcon(engine)});
    } else {
        delete engine;
    }
    return handle;
}
