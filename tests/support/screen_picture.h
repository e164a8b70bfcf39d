#pragma once

// What the screen shows of a window, for tests and benchmarks alike.

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

// What the screen shows of a window (or of `area` in it, in the window's
// pixels), children and all, in the screen's own pixels: the toolkit's copy
// that it hands the window system, read after the paints still queued have
// reached it. Null when that copy is not a picture.
inline QImage StorePicture(QWidget* window, const QRect& area = QRect()) {
    QCoreApplication::processEvents();
    const auto* store = dynamic_cast<const QImage*>(window->backingStore()->paintDevice());
    if (store == nullptr) {
        return {};
    }
    const qreal ratio = store->devicePixelRatio();
    const QRect r = area.isNull() ? window->rect() : area;
    return store->copy(QRect(r.topLeft() * ratio, r.size() * ratio))
        .convertToFormat(QImage::Format_RGB32);
}
