// Qt backend: the pictures' stored bytes, bitmaps and icons, and the screen's scale.

#include "platform/resource_loader.h"

#include "platform/app.h"
#include "platform/qt/native.h"

#include <QFile>
#include <QGuiApplication>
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

// The icon's images, read straight from the resource by the PNG library. The
// toolkit's image reader, even told the format, first loads every image-format
// plugin installed and the libraries they pull in, at start-up on an X
// server, which is handed the icon as the window is shown.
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

std::span<const unsigned char> StoredPictureBytes(int id, int percent) {
    const QString path =
        QStringLiteral(":/res/") + QString::fromStdString(PictureFileName(id, percent));
    return StoredBytes(QResource(path)).value_or(std::span<const unsigned char>());
}

double ScreenScale() {
    return qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
}

QImage LoadBitmapResource(int id) {
    const PictureResource picture = LoadPictureResource(id);
    if (picture.words == nullptr) {
        return {};
    }
    // The decoded words themselves, shared until someone draws into a copy.
    QImage image(reinterpret_cast<const uchar*>(picture.words), picture.width, picture.height,
                 picture.width * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
    image.setDevicePixelRatio(picture.scale);
    return image;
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
