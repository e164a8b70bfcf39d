#include "platform/resources.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <QHash>
#include <vector>

namespace {

const ResourceTable* g_resources = nullptr;

} // namespace

void AfxSetResourceTable(const ResourceTable* table) {
    g_resources = table;
}

const DialogTemplate* FindDialogTemplate(int id) {
    if (g_resources == nullptr) {
        return nullptr;
    }
    for (const DialogTemplate& dialog : g_resources->dialogs) {
        if (dialog.id == id) {
            return &dialog;
        }
    }
    return nullptr;
}

CString LoadStringResource(int id) {
    if (g_resources != nullptr) {
        for (const StringResource& s : g_resources->strings) {
            if (s.id == id) {
                return QString::fromUtf8(s.text);
            }
        }
    }
    return {};
}

QImage LoadBitmapResource(int id) {
    // On a screen that scales, the picture drawn at twice the size, when
    // there is one; it keeps the same size in the window's own pixels.
    const bool doubled = qApp != nullptr && qApp->devicePixelRatio() > 1.0 &&
                         QFile::exists(QStringLiteral(":/res/bitmap_%1@2x.bmp").arg(id));
    // Decoded once: painting loads the same pictures again and again. The
    // copies share their pixels until someone draws into one.
    static QHash<int, QImage> decoded;
    const int key = doubled ? -id : id;
    auto found = decoded.find(key);
    if (found == decoded.end()) {
        const QString path =
            QStringLiteral(":/res/bitmap_%1%2.bmp").arg(id).arg(doubled ? "@2x" : "");
        if (!QFile::exists(path)) {
            return {};
        }
        QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(doubled ? 2.0 : 1.0);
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
            best->pixmap = QPixmap(best->path);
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
        handle.icon = QIcon(engine);
    } else {
        delete engine;
    }
    return handle;
}
