#pragma once

#include "platform/resource_loader.h"
#include "platform/win_types.h"

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRegion>

#include <cstddef>
#include <cstdint>
#include <memory>

class QPainter;
class CWnd;

// A picture owned by the program: loaded from the resources or made blank.
class CBitmap {
public:
    BOOL LoadBitmap(int id);
    // Blank, `width` x `height` in the window's pixels, each of them `scale`
    // x `scale` of the picture's own, as on a screen that scales.
    BOOL CreateBitmap(int width, int height, COLORREF fill = RGB(255, 255, 255), int scale = 1);
    bool IsNull() const { return m_image.isNull(); }
    // In the window's own pixels, whatever the picture's resolution.
    int Width() const { return qRound(m_image.deviceIndependentSize().width()); }
    int Height() const { return qRound(m_image.deviceIndependentSize().height()); }

    // Drawn into through a memory device context; always RGB32.
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};

class CBrush {
public:
    // Tiles the picture from the origin of whatever it fills.
    BOOL CreatePatternBrush(const CBitmap* bitmap);
    bool IsNull() const { return m_brush.style() == Qt::NoBrush; }
    const QBrush& Brush() const { return m_brush; }

private:
    QBrush m_brush;
};

// Whether a picture's pixels are the 32-bit words contexts write, 0xFFRRGGBB:
// RGB32, or premultiplied ARGB32, which holds the same words for opaque
// colors.
bool HoldsOpaqueWords(const QImage& image);

// A drawing surface: a window's pixels during a paint pass, or a bitmap
// selected into a memory context. Pixels outside the clip are dropped.
class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory context with no picture yet; `reference` is not needed here,
    // every surface is 32-bit RGB.
    BOOL CreateCompatibleDC(CDC* reference);
    BOOL DeleteDC();
    // Returns the bitmap that was selected before (null for the first).
    CBitmap* SelectObject(CBitmap* bitmap);

    COLORREF SetBkColor(COLORREF color);
    int SetBkMode(int mode);

    // The opaque-text fill: leaves the background color at `color`.
    void FillSolidRect(const CRect& rect, COLORREF color);
    BOOL DrawEdge(const CRect& rect, UINT edge, UINT flags);
    // Whether any part of `rect` lies in the area this context may draw on: a
    // paint pass for another part of the window can skip what it would not show.
    BOOL RectVisible(const CRect& rect) const;
    CSize GetTextExtent(const CString& text);
    BOOL TextOut(int x, int y, const CString& text);
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw,
                    int sh, DWORD rop);
    BOOL DrawIcon(int x, int y, const HICON& icon);

    // One pixel, straight into the surface's scan line; on a surface that
    // scales, every device pixel of it.
    void SetPixelV(int x, int y, COLORREF color) {
        if (m_scale == 1) {
            SetDevicePixel(x, y, color);
            return;
        }
        for (int dy = 0; dy < m_scale; ++dy) {
            for (int dx = 0; dx < m_scale; ++dx) {
                SetDevicePixel(x * m_scale + dx, y * m_scale + dy, color);
            }
        }
    }
    COLORREF GetPixel(int x, int y) const;
    // The bounds of the area drawing reaches, empty without a surface.
    void GetClipBox(CRect* rect) const { *rect = m_clip; }

    // The surface's own pixels: how many there are to one of the window's
    // (1 on a screen that does not scale), the clip bounds in them, and one
    // of them written.
    double DevicePixelRatio() const { return m_ratio; }
    CRect DeviceClipBox() const { return m_deviceClip; }
    void SetDevicePixel(int x, int y, COLORREF color) {
        if (x >= m_deviceClip.left && x < m_deviceClip.right && y >= m_deviceClip.top &&
            y < m_deviceClip.bottom) {
            reinterpret_cast<std::uint32_t*>(WritableBits() +
                                             static_cast<std::ptrdiff_t>(y) * m_stride)[x] =
                DeviceRows::Word(color);
        }
    }
    // The surface's pixels as 0xAARRGGBB words, row after row, for a caller
    // that keeps inside DeviceClipBox() itself: no test. Held in the caller's
    // hands, the row pointer and length stay in registers across writes.
    struct DeviceRows {
        std::uint32_t* words;
        std::ptrdiff_t wordsPerRow;
        static std::uint32_t Word(COLORREF color) {
            return 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) |
                   GetBValue(color);
        }
        void Write(int x, int y, std::uint32_t word) const { words[y * wordsPerRow + x] = word; }
    };
    DeviceRows DevicePixels() {
        if (m_surface == nullptr) {
            return {nullptr, 0};
        }
        return {reinterpret_cast<std::uint32_t*>(WritableBits()),
                static_cast<std::ptrdiff_t>(m_stride / sizeof(std::uint32_t))};
    }

    // The font a context draws text in when none is selected, and its
    // measures, worked out once.
    static QFont DefaultFont();
    static const QFontMetrics& DefaultFontMetrics();

protected:
    void Attach(QImage* surface, const QRegion& clip);
    void Detach();

private:
    QPainter& Painter();
    bool CopyRows(int x, int y, int width, int height, const CDC& source, int sx, int sy, int sw,
                  int sh);
    // A surface that is only read (the source of a blit) keeps sharing its
    // pixels with the picture it came from; the first write makes it its own.
    uchar* WritableBits() {
        if (m_bits == nullptr) {
            m_bits = m_surface->bits();
        }
        return m_bits;
    }

    QImage* m_surface = nullptr;
    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    CRect m_clip;       // bounds of m_clipRegion
    CRect m_deviceClip; // the same in device pixels, for single pixels
    double m_ratio = 1.0;
    int m_scale = 1; // the ratio rounded, for SetPixelV
    QRegion m_clipRegion;
    std::unique_ptr<QPainter> m_painter;
    CBitmap* m_selected = nullptr;
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
};

// A context on any image, clipped to `clip`: what a window's erase pass and
// its icon-erase message draw through.
class CImageDC : public CDC {
public:
    CImageDC(QImage* surface, const QRegion& clip) { Attach(surface, clip); }
};

// The paint pass of a window: draws into the window's pixels, clipped to the
// area being painted.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
};
