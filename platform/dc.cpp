#include "platform/dc.h"

#include "platform/wnd.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

BOOL CBitmap::LoadBitmap(int id) {
    QImage image = LoadBitmapResource(id);
    if (image.isNull()) {
        return FALSE;
    }
    m_image = image.convertToFormat(QImage::Format_RGB32);
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int width, int height, COLORREF fill, int scale) {
    if (scale < 1) {
        return FALSE;
    }
    m_image = QImage(width * scale, height * scale, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(scale);
    m_image.fill(ToQColor(fill));
    return !m_image.isNull();
}

namespace {

QColor MeanColor(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::uint64_t sum[3] = {0, 0, 0};
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            sum[0] += static_cast<std::uint64_t>(qRed(row[x]));
            sum[1] += static_cast<std::uint64_t>(qGreen(row[x]));
            sum[2] += static_cast<std::uint64_t>(qBlue(row[x]));
        }
    }
    const std::uint64_t count =
        std::max<std::uint64_t>(1, std::uint64_t(rgb.width()) * rgb.height());
    return QColor(int(sum[0] / count), int(sum[1] / count), int(sum[2] / count));
}

} // namespace

BOOL CBrush::CreatePatternBrush(const CBitmap* bitmap) {
    if (bitmap == nullptr || bitmap->IsNull()) {
        return FALSE;
    }
    const QImage& image = bitmap->Image();
    m_brush = QBrush(image); // keeps its own copy
    // A style that fills a panel with one flat color takes the brush's color:
    // the picture's mean, so text meant for the picture stays legible there.
    m_brush.setColor(MeanColor(image));
    return TRUE;
}

CDC::CDC() = default;

CDC::~CDC() {
    Detach();
}

void CDC::Attach(QImage* surface, const QRegion& clip) {
    Detach();
    m_surface = surface;
    if (surface == nullptr || surface->isNull()) {
        m_surface = nullptr;
        m_clip = {};
        return;
    }
    m_bits = nullptr;
    m_stride = surface->bytesPerLine();
    m_ratio = surface->devicePixelRatio();
    m_scale = std::max(1, qRound(m_ratio));
    const QSizeF logical = surface->deviceIndependentSize();
    m_clipRegion = clip.intersected(QRect(0, 0, qCeil(logical.width()), qCeil(logical.height())));
    const QRect bounds = m_clipRegion.boundingRect();
    m_clip = {bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
    // Device pixels that lie, even in part, under the clip, within the surface.
    m_deviceClip = {std::max(0, qFloor(m_clip.left * m_ratio)),
                    std::max(0, qFloor(m_clip.top * m_ratio)),
                    std::min(surface->width(), qCeil(m_clip.right * m_ratio)),
                    std::min(surface->height(), qCeil(m_clip.bottom * m_ratio))};
}

void CDC::Detach() {
    m_painter.reset();
    m_surface = nullptr;
    m_bits = nullptr;
    m_clip = {};
    m_deviceClip = {};
}

QPainter& CDC::Painter() {
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(m_surface);
        m_painter->setClipRegion(m_clipRegion);
        m_painter->setFont(DefaultFont());
    }
    return *m_painter;
}

QFont CDC::DefaultFont() {
    // The system font of a device context: bold, larger than the dialog's.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

BOOL CDC::CreateCompatibleDC(CDC*) {
    Detach();
    m_selected = nullptr;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    Detach();
    m_selected = nullptr;
    return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    CBitmap* previous = m_selected;
    m_selected = bitmap;
    if (bitmap != nullptr) {
        Attach(&bitmap->Image(), QRegion(bitmap->Image().rect()));
    } else {
        Detach();
    }
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    const COLORREF previous = m_bkColor;
    m_bkColor = color & 0x00FFFFFF;
    return previous;
}

int CDC::SetBkMode(int mode) {
    const int previous = m_bkMode;
    m_bkMode = mode;
    return previous;
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
    SetBkColor(color);
    if (m_surface != nullptr) {
        Painter().fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                           ToQColor(color));
    }
}

BOOL CDC::RectVisible(const CRect& rect) const {
    return m_surface != nullptr && rect.Width() > 0 && rect.Height() > 0 &&
           m_clipRegion.intersects(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

BOOL CDC::DrawEdge(const CRect& rect, UINT edge, UINT flags) {
    if (m_surface == nullptr || rect.Width() < 2 || rect.Height() < 2 ||
        (flags & BF_RECT) != BF_RECT) {
        return FALSE;
    }
    const QColor shadow(160, 160, 160);
    const QColor highlight(255, 255, 255);
    QPainter& p = Painter();
    // One line of a two-line edge: top-left in one color, bottom-right in the other.
    auto frame = [&p](int l, int t, int r, int b, const QColor& topLeft,
                      const QColor& bottomRight) {
        p.fillRect(QRect(l, t, r - l, 1), topLeft);
        p.fillRect(QRect(l, t, 1, b - t), topLeft);
        p.fillRect(QRect(l, b - 1, r - l, 1), bottomRight);
        p.fillRect(QRect(r - 1, t, 1, b - t), bottomRight);
    };
    const bool outerSunken = (edge & BDR_SUNKENOUTER) != 0;
    const bool innerSunken = (edge & BDR_SUNKENINNER) != 0;
    frame(rect.left, rect.top, rect.right, rect.bottom, outerSunken ? shadow : highlight,
          outerSunken ? highlight : shadow);
    frame(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1,
          innerSunken ? shadow : highlight, innerSunken ? highlight : shadow);
    return TRUE;
}

const QFontMetrics& CDC::DefaultFontMetrics() {
    static const QFontMetrics metrics(DefaultFont()); // the font is loaded once
    return metrics;
}

CSize CDC::GetTextExtent(const CString& text) {
    const QFontMetrics& metrics = DefaultFontMetrics();
    return {metrics.horizontalAdvance(text), metrics.height()};
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
    if (m_surface == nullptr) {
        return FALSE;
    }
    QPainter& p = Painter();
    const QFontMetrics& metrics = DefaultFontMetrics(); // the painter draws in that font
    const QRect cell(x, y, metrics.horizontalAdvance(text), metrics.height());
    if (m_bkMode == OPAQUE) {
        p.fillRect(cell, ToQColor(m_bkColor));
    }
    p.setPen(Qt::black); // no text color is ever set
    p.drawText(QPoint(x, y + metrics.ascent()), text);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) {
    return StretchBlt(x, y, width, height, source, sx, sy, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw,
                     int sh, DWORD rop) {
    if (m_surface == nullptr || source == nullptr || source->m_surface == nullptr) {
        return FALSE;
    }
    if (rop != SRCCOPY && rop != SRCAND) {
        return FALSE;
    }
    if (rop == SRCCOPY && CopyRows(x, y, width, height, *source, sx, sy, sw, sh)) {
        return TRUE;
    }
    QPainter& p = Painter();
    // AND is exact on 32-bit surfaces: white leaves the destination alone.
    p.setCompositionMode(rop == SRCAND ? QPainter::RasterOp_SourceAndDestination
                                       : QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The source rectangle is in the window's pixels; a doubled picture has
    // twice as many of its own.
    const double r = source->m_surface->devicePixelRatio();
    p.drawImage(QRectF(x, y, width, height), *source->m_surface,
                QRectF(sx * r, sy * r, sw * r, sh * r));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return TRUE;
}

bool HoldsOpaqueWords(const QImage& image) {
    return image.format() == QImage::Format_RGB32 ||
           image.format() == QImage::Format_ARGB32_Premultiplied;
}

bool CDC::CopyRows(int x, int y, int width, int height, const CDC& source, int sx, int sy, int sw,
                   int sh) {
    // A copy that at most repeats or drops whole rows (the window's
    // background, 334 rows onto 335) is a row of memcpy each; anything else
    // goes through the painter.
    const QImage& from = *source.m_surface;
    if (width != sw || width <= 0 || height <= 0 || sh <= 0 || m_ratio != 1.0 ||
        from.devicePixelRatio() != 1.0 || from.format() != QImage::Format_RGB32 ||
        !HoldsOpaqueWords(*m_surface) || sx < 0 || sy < 0 || sx + sw > from.width() ||
        sy + sh > from.height()) {
        return false;
    }
    if (m_painter) {
        m_painter.reset(); // it may hold pixels not yet written
    }
    // Every part of the clip takes the same rows, however the area to paint
    // is cut up.
    for (const QRect& part : m_clipRegion) {
        const QRect target = QRect(x, y, width, height) & part;
        for (int row = target.top(); row <= target.bottom(); ++row) {
            // The source row under the middle of the target row.
            const int sourceRow = sy + static_cast<int>((2 * std::int64_t{row - y} + 1) * sh /
                                                        (2 * std::int64_t{height}));
            const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(sourceRow)) + sx +
                             (target.left() - x);
            auto* out = reinterpret_cast<QRgb*>(WritableBits() + row * m_stride) + target.left();
            std::memcpy(out, in, static_cast<std::size_t>(target.width()) * sizeof(QRgb));
        }
    }
    return true;
}

BOOL CDC::DrawIcon(int x, int y, const HICON& icon) {
    if (m_surface == nullptr || icon.IsNull()) {
        return FALSE;
    }
    const int size = GetSystemMetrics(SM_CXICON);
    Painter().drawPixmap(x, y, icon.icon.pixmap(size, size));
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const {
    if (m_surface == nullptr ||
        !m_surface->rect().contains(qFloor(x * m_ratio), qFloor(y * m_ratio))) {
        return CLR_INVALID;
    }
    const QRgb c = m_surface->pixel(qFloor(x * m_ratio), qFloor(y * m_ratio));
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

CPaintDC::CPaintDC(CWnd* window) {
    Attach(window->Surface(), window->PaintRegion());
}

CPaintDC::~CPaintDC() = default;
