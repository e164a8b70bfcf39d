// Qt backend: surfaces, their clip and text; fills and copies where the shared layer does not
// write words.

#include "platform/dc.h"

#include "platform/qt/native.h"
#include "platform/wnd.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The device pixels of a part of the clip, as the painter would cover them.
QRect DevicePixelsOf(const QRect& logical, double ratio) {
    return QRect(QPoint(qFloor(logical.left() * ratio), qFloor(logical.top() * ratio)),
                 QPoint(qCeil((logical.right() + 1) * ratio) - 1,
                        qCeil((logical.bottom() + 1) * ratio) - 1));
}

} // namespace

CBitmap::CBitmap() : m_native(std::make_unique<Native>()) {}
CBitmap::~CBitmap() = default;

bool CBitmap::IsNull() const {
    return m_native->image.isNull();
}

int CBitmap::Width() const {
    return qRound(m_native->image.deviceIndependentSize().width());
}

int CBitmap::Height() const {
    return qRound(m_native->image.deviceIndependentSize().height());
}

BOOL CBitmap::LoadBitmap(int id) {
    QImage image = LoadBitmapResource(id);
    if (image.isNull()) {
        return FALSE;
    }
    m_native->image = image.convertToFormat(QImage::Format_RGB32);
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int width, int height, COLORREF fill, double scale) {
    if (!(scale > 0.0)) {
        return FALSE;
    }
    m_native->image =
        QImage(ToDevicePixels(width, scale), ToDevicePixels(height, scale), QImage::Format_RGB32);
    m_native->image.setDevicePixelRatio(scale);
    m_native->image.fill(ToQColor(fill));
    return !m_native->image.isNull();
}

namespace {

// Sums of the red and blue bytes, in two lanes of one word, and of the
// green byte over a run of pixels short enough that no lane overflows: two
// masks and two additions a pixel, which the compiler spreads over vector
// registers since the run's length is fixed. The background's brush is made
// at start-up, where every pixel counts.
constexpr std::size_t kSumRun = 256; // 256 * 0xFF fits in the 16 bits of a lane

struct ChannelSums {
    std::uint64_t red = 0, green = 0, blue = 0;

    void AddRun(const QRgb* pixels) {
        std::uint32_t redBlue = 0, green8 = 0;
        for (std::size_t i = 0; i < kSumRun; ++i) {
            redBlue += pixels[i] & 0x00FF00FFu;
            green8 += pixels[i] & 0x0000FF00u;
        }
        red += redBlue >> 16;
        blue += redBlue & 0xFFFFu;
        green += green8 >> 8;
    }
    void AddOne(QRgb pixel) {
        red += qRed(pixel);
        green += qGreen(pixel);
        blue += qBlue(pixel);
    }
};

QColor MeanColor(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Rows of 32-bit pixels need no padding: the picture is one run of words.
    const auto* pixels = reinterpret_cast<const QRgb*>(rgb.constBits());
    const auto count =
        static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height());
    ChannelSums sums;
    std::size_t i = 0;
    for (; i + kSumRun <= count; i += kSumRun) {
        sums.AddRun(pixels + i);
    }
    for (; i < count; ++i) {
        sums.AddOne(pixels[i]);
    }
    const std::uint64_t divisor = std::max<std::uint64_t>(1, count);
    return QColor(int(sums.red / divisor), int(sums.green / divisor), int(sums.blue / divisor));
}

} // namespace

CBrush::CBrush() : m_native(std::make_unique<Native>()) {}
CBrush::~CBrush() = default;

bool CBrush::IsNull() const {
    return m_native->brush.style() == Qt::NoBrush;
}

BOOL CBrush::DeleteObject() {
    if (IsNull()) {
        return FALSE;
    }
    m_native->brush = QBrush();
    return TRUE;
}

BOOL CBrush::CreatePatternBrush(const CBitmap* bitmap) {
    if (bitmap == nullptr || bitmap->IsNull()) {
        return FALSE;
    }
    const QImage& image = bitmap->GetNative().image;
    m_native->brush = QBrush(image); // keeps its own copy
    // A style that fills a panel with one flat color takes the brush's color:
    // the picture's mean, so text meant for the picture stays legible there.
    m_native->brush.setColor(MeanColor(image));
    return TRUE;
}

CDC::CDC() : m_native(std::make_unique<Native>(this)) {}

CDC::~CDC() {
    m_native->Detach();
}

bool CDC::HasSurface() const {
    return m_native->surface != nullptr;
}

unsigned char* CDC::MakeWritable() {
    // A surface that is only read (the source of a blit) keeps sharing its
    // pixels with the picture it came from; the first write makes it its own.
    return m_native->surface->bits();
}

void CDC::Native::Attach(QImage* target, const QRegion& clip) {
    Detach();
    surface = target;
    if (surface == nullptr || surface->isNull()) {
        surface = nullptr;
        self->m_clip = {};
        return;
    }
    self->m_bits = nullptr;
    self->m_stride = surface->bytesPerLine();
    self->m_ratio = surface->devicePixelRatio();
    const QSizeF logical = surface->deviceIndependentSize();
    clipRegion = clip.intersected(QRect(0, 0, qCeil(logical.width()), qCeil(logical.height())));
    const QRect bounds = clipRegion.boundingRect();
    self->m_clip = {bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
    // Device pixels that lie, even in part, under the clip, within the surface.
    self->m_deviceClip = {std::max(0, qFloor(self->m_clip.left * self->m_ratio)),
                          std::max(0, qFloor(self->m_clip.top * self->m_ratio)),
                          std::min(surface->width(), qCeil(self->m_clip.right * self->m_ratio)),
                          std::min(surface->height(), qCeil(self->m_clip.bottom * self->m_ratio))};
}

void CDC::Native::Detach() {
    painter.reset();
    surface = nullptr;
    self->m_bits = nullptr;
    self->m_clip = {};
    self->m_deviceClip = {};
}

QPainter& CDC::Native::Painter() {
    if (!painter) {
        painter = std::make_unique<QPainter>(surface);
        painter->setClipRegion(clipRegion);
        painter->setFont(DefaultFont());
    }
    return *painter;
}

QFont DefaultFont() {
    // The system font of a device context: bold, larger than the dialog's.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

void CDC::AttachSurface(CBitmap* bitmap) {
    if (bitmap != nullptr) {
        QImage& image = bitmap->GetNative().image;
        m_native->Attach(&image, QRegion(image.rect()));
    } else {
        m_native->Detach();
    }
}

bool CDC::HoldsWords() const {
    return HoldsOpaqueWords(*m_native->surface);
}

std::vector<CRect> CDC::DeviceClipParts() const {
    std::vector<CRect> parts;
    const QRect whole = m_native->surface->rect();
    for (const QRect& logical : m_native->clipRegion) {
        const QRect device = DevicePixelsOf(logical, m_ratio) & whole;
        parts.push_back({device.left(), device.top(), device.right() + 1, device.bottom() + 1});
    }
    return parts;
}

CDC::SourceWords CDC::ReadableWords() const {
    const QImage& image = *m_native->surface;
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()),
            image.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)),
            image.width(), image.height()};
}

void CDC::FinishToolkitDrawing() const {
    m_native->painter.reset(); // it may hold pixels not yet written
}

void CDC::FillByToolkit(const CRect& rect, COLORREF color) {
    m_native->Painter().fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                                 ToQColor(color));
}

BOOL CDC::RectVisible(const CRect& rect) const {
    return m_native->surface != nullptr && rect.Width() > 0 && rect.Height() > 0 &&
           m_native->clipRegion.intersects(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

const QFontMetrics& DefaultFontMetrics() {
    static const QFontMetrics metrics(DefaultFont()); // the font is loaded once
    return metrics;
}

CSize CDC::GetTextExtent(const CString& text) {
    const QFontMetrics& metrics = DefaultFontMetrics();
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

BOOL CDC::TextOut(int x, int y, const CString& utf8) {
    const QString text = ToQString(utf8);
    if (m_native->surface == nullptr) {
        return FALSE;
    }
    QPainter& p = m_native->Painter();
    const QFontMetrics& metrics = DefaultFontMetrics(); // the painter draws in that font
    const QRect cell(x, y, metrics.horizontalAdvance(text), metrics.height());
    if (m_bkMode == OPAQUE) {
        p.fillRect(cell, ToQColor(m_bkColor));
    }
    p.setPen(Qt::black); // no text color is ever set
    p.drawText(QPoint(x, y + metrics.ascent()), text);
    return TRUE;
}

BOOL CDC::StretchByToolkit(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw,
                           int sh, DWORD rop) {
    QPainter& p = m_native->Painter();
    // AND is exact on 32-bit surfaces: white leaves the destination alone.
    p.setCompositionMode(rop == SRCAND ? QPainter::RasterOp_SourceAndDestination
                                       : QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The source rectangle is in the window's pixels; a doubled picture has
    // twice as many of its own.
    const double r = source->m_native->surface->devicePixelRatio();
    p.drawImage(QRectF(x, y, width, height), *source->m_native->surface,
                QRectF(sx * r, sy * r, sw * r, sh * r));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return TRUE;
}

bool HoldsOpaqueWords(const QImage& image) {
    return image.format() == QImage::Format_RGB32 ||
           image.format() == QImage::Format_ARGB32_Premultiplied;
}

BOOL CDC::DrawIcon(int x, int y, const HICON& icon) {
    if (m_native->surface == nullptr || icon.IsNull()) {
        return FALSE;
    }
    const int size = GetSystemMetrics(SM_CXICON);
    m_native->Painter().drawPixmap(x, y, icon.icon->icon.pixmap(size, size));
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* window) {
    CWnd::Native& painted = window->GetNative();
    GetNative().Attach(painted.Surface(), painted.PaintRegion());
}

CPaintDC::~CPaintDC() = default;
