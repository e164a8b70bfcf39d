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
    // The device pixels from the area's device edges, rounded as the layer
    // rounds them: at a fractional scale the size alone would round apart.
    const QPoint from(qRound(r.left() * ratio), qRound(r.top() * ratio));
    const QPoint to(qRound((r.right() + 1) * ratio), qRound((r.bottom() + 1) * ratio));
    return store->copy(QRect(from, to - QPoint(1, 1))).convertToFormat(QImage::Format_RGB32);
}
