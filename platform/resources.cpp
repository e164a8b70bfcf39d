#include "platform/resources.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>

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

HICON LoadIconResource(int id) {
    HICON handle;
    for (int size : {64, 32, 16}) {
        const QString path = QStringLiteral(":/res/icon_%1_%2.png").arg(id).arg(size);
        if (QFile::exists(path)) {
            handle.icon.addFile(path, QSize(size, size));
        }
    }
    return handle;
}
