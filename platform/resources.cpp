#include "platform/resources.h"

#include <QFile>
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
    // Decoded once: painting loads the same pictures again and again. The
    // copies share their pixels until someone draws into one.
    static QHash<int, QImage> decoded;
    const QString path = QStringLiteral(":/res/bitmap_%1.bmp").arg(id);
    if (!QFile::exists(path)) {
        return {};
    }
    auto found = decoded.find(id);
    if (found == decoded.end()) {
        found = decoded.insert(id, QImage(path).convertToFormat(QImage::Format_RGB32));
    }
    return *found;
}

HICON LoadIconResource(int id) {
    HICON handle;
    for (int size : {32, 16}) {
        const QString path = QStringLiteral(":/res/icon_%1_%2.png").arg(id).arg(size);
        if (QFile::exists(path)) {
            handle.icon.addFile(path, QSize(size, size));
        }
    }
    return handle;
}
