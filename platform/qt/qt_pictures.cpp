#include "platform/resource_loader.h"

#include "platform/app.h"
#include "platform/picture_file.h"
#include "platform/qt/native.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QResource>

#include <png.h>

#include <cstdint>
#include <vector>

namespace {

// A resource's bytes as they stand in the program (they stay there when the
// resource object goes), or nothing for one that is not built in or was
// compressed when it was.
std::optional<std::span<const unsigned char>> StoredBytes(const QResource& resource) {
    if (resource.data() == nullptr || resource.compressionAlgorithm() != QResource::NoCompression) {
        return std::nullopt;
    }
    return std::span<const unsigned char>(resource.data(),
                                          static_cast<std::size_t>(resource.size()));
}

// The pictures are stored as the art generator writes them; those are
// decoded in one pass, anything else goes through the image reader.
QImage DecodePicture(const QString& path) {
    if (const auto file = StoredBytes(QResource(path))) {
        // Straight into the image's own rows: no second copy of the pixels.
        if (const std::optional<wakefin::PictureSize> size = wakefin::PaletteBitmapSize(*file)) {
            QImage image(size->width, size->height, QImage::Format_RGB32);
            if (!image.isNull() && wakefin::DecodePaletteBitmapInto(
                                       *file, reinterpret_cast<std::uint32_t*>(image.bits()),
                                       image.bytesPerLine() / 4)) {
                return image;
            }
        }
    }
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// The icon's images, read straight from the resource by the PNG library. The
// toolkit's image reader, even told the format, first loads every image-format
// plugin installed and the libraries they pull in: on a desktop, where the
// window manager asks for the icon at start-up, that was a few milliseconds.
QImage DecodeIconImage(const QString& path) {
    if (const auto file = StoredBytes(QResource(path))) {
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_memory(&png, file->data(), file->size()) != 0) {
            // The byte order that makes the toolkit's words 0xAARRGGBB,
            // colours not premultiplied; an image that names no gamma of its
            // own keeps its bytes, as the toolkit's reader keeps them.
            png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
            QImage image(static_cast<int>(png.width), static_cast<int>(png.height),
                         QImage::Format_ARGB32);
            if (!image.isNull() && png_image_finish_read(&png, nullptr, image.bits(),
                                                         image.bytesPerLine(), nullptr) != 0) {
                return image;
            }
            png_image_free(&png);
        }
    }
    return QImage(path, "PNG");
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
            best->pixmap = QPixmap::fromImage(DecodeIconImage(best->path));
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
