// Qt backend: a window's paint pass, into the toolkit's backing store where it takes our words or
// into a buffer of the window's own, with the areas invalidated with and without erase.

#include "platform/wnd.h"

#include "platform/qt/native.h"

#include <QBackingStore>
#include <QPainter>

void CWnd::UpdateWindow() {
    if (!m_native->widget || !m_native->widget->isVisible()) {
        return;
    }
    if (!m_native->onBackingStore && m_native->backBuffer.isNull()) {
        m_native->widget->repaint(); // never painted yet
    } else if (!m_native->invalidRegion.isEmpty()) {
        m_native->widget->repaint(m_native->invalidRegion);
    }
    // Areas the window system exposed (a closed window that lay over this
    // one) wait as update requests; paint them now too.
    QCoreApplication::sendPostedEvents(m_native->widget->window(), QEvent::UpdateRequest);
}

void CWnd::InvalidateRect(const CRect* rect, BOOL erase) {
    if (!m_native->widget) {
        return;
    }
    const QRegion region = rect != nullptr
                               ? QRegion(rect->left, rect->top, rect->Width(), rect->Height())
                               : QRegion(m_native->widget->rect());
    m_native->invalidRegion += region;
    if (erase) {
        m_native->noEraseRegion -= region;
    } else {
        m_native->noEraseRegion += region;
    }
    m_native->widget->update(region);
}

QRegion CWnd::Native::PaintRegion() const {
    if (painting) {
        return paintRegion;
    }
    return widget ? QRegion(widget->rect()) : QRegion();
}

QImage* CWnd::Native::BackingStoreImage() {
    if (widget == nullptr) {
        return nullptr;
    }
    QWidget* const window = widget->window();
    if (window->backingStore() == nullptr) {
        return nullptr;
    }
    QPaintDevice* device = window->backingStore()->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) {
        return nullptr;
    }
    auto* image = static_cast<QImage*>(device);
    // Opaque 32-bit words, as every context writes them, at the window's
    // own scale.
    const double ratio = widget->devicePixelRatioF();
    if (!HoldsOpaqueWords(*image) || image->devicePixelRatio() != ratio) {
        return nullptr;
    }
    if (widget->isWindow()) {
        const QSizeF size = image->deviceIndependentSize();
        return size.width() < widget->width() || size.height() < widget->height() ? nullptr : image;
    }
    // Inside a frame the toolkit paints the window into the frame's store,
    // at its place: there, where that place falls on whole pixels, a
    // picture on the store's own rows takes the window's pixels, so that no
    // buffer of the window's size is filled and copied (2.2 MB at scale 2).
    const QPointF place = QPointF(widget->mapTo(window, QPoint(0, 0))) * ratio;
    const QSizeF size = QSizeF(widget->size()) * ratio;
    const QRect pixels(place.toPoint(), size.toSize());
    if (QPointF(pixels.topLeft()) != place || QSizeF(pixels.size()) != size ||
        !image->rect().contains(pixels)) {
        return nullptr;
    }
    uchar* const first = image->bits() + pixels.y() * image->bytesPerLine() + pixels.x() * 4;
    if (storeView.constBits() != first || storeView.size() != pixels.size() ||
        storeView.bytesPerLine() != image->bytesPerLine() ||
        storeView.format() != image->format()) {
        storeView =
            QImage(first, pixels.width(), pixels.height(), image->bytesPerLine(), image->format());
        storeView.setDevicePixelRatio(ratio);
    }
    return &storeView;
}

QImage* CWnd::Native::Surface() {
    if (onBackingStore) {
        if (QImage* store = BackingStoreImage()) {
            return store;
        }
    }
    return &backBuffer;
}

void CWnd::Native::DispatchPaint(const QRegion& requested, QPaintDevice* target, QPoint offset) {
    if (widget == nullptr) {
        return;
    }
    QRegion region = requested;
    // Where the toolkit has this pass go into the window's backing store,
    // everything is drawn straight there: no second full-window buffer to
    // fill and copy on every Enter. Anywhere else (a grab into a picture, a
    // pass outside a paint event) it goes into a buffer of the window's own, then onto the
    // target. Either holds the screen's own pixels; everything draws into it
    // in the window's pixels, and the renderer and pictures use the finer
    // grid.
    QImage* const store = BackingStoreImage();
    const bool direct = store != nullptr && target != nullptr &&
                        target == widget->window()->backingStore()->paintDevice() &&
                        offset == -widget->mapTo(widget->window(), QPoint(0, 0));
    if (direct) {
        // A store the toolkit made anew holds nothing of this window yet.
        if (!onBackingStore || store->constBits() != storeBits || store->size() != storeSize) {
            noEraseRegion = QRegion();
        }
        storeBits = store->constBits();
        storeSize = store->size();
    } else {
        const double ratio = widget->devicePixelRatioF();
        const QSize size = widget->size();
        // A buffer new to the window, or one that passes into the store have
        // left behind, is painted whole.
        bool stale = onBackingStore;
        if (backBuffer.deviceIndependentSize() != QSizeF(size) ||
            backBuffer.devicePixelRatio() != ratio) {
            backBuffer = QImage(size * ratio, QImage::Format_RGB32);
            backBuffer.setDevicePixelRatio(ratio);
            stale = true;
        }
        if (stale) {
            backBuffer.fill(Qt::white);
            region = QRegion(widget->rect());
            noEraseRegion = QRegion();
        }
    }
    onBackingStore = direct;
    // A part invalidated with erase off keeps what the surface holds under it.
    const QRegion erase = region - noEraseRegion;
    noEraseRegion -= region;
    invalidRegion -= region;

    paintRegion = region;
    painting = true;
    if (!erase.isEmpty()) {
        CImageDC dc(Surface(), erase);
        self->DispatchEraseBackground(dc);
    }
    self->OnPaint();
    if (clientEdge) {
        // Windows draws it around the client area; X11 gives no program a
        // frame of its own, so it takes the client area's outer pixels.
        CImageDC dc(Surface(), region);
        CRect client;
        self->GetClientRect(&client);
        dc.DrawEdge(client, EDGE_SUNKEN, BF_RECT);
    }
    painting = false;

    if (!direct) {
        QPainter screen(widget.data());
        screen.setClipRegion(region);
        screen.drawImage(0, 0, backBuffer);
    }
}

COLORREF window_backend::WindowColor(const CWnd& window) {
    const QWidget* widget = window.GetNative().Widget();
    const QColor c = widget != nullptr ? widget->palette().color(QPalette::Window) : QColor();
    return RGB(c.red(), c.green(), c.blue());
}
