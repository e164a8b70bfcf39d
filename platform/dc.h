#pragma once

// Pictures, brushes and drawing surfaces: the device context the plot and the windows paint
// through.

#include "platform/resource_loader.h"
#include "platform/win_types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CWnd;

// A coordinate in the window's pixels as one in a surface's own, `ratio` of
// them to a window pixel: rounded to the nearest, the same everywhere, so
// that a rectangle's device edges are those of the rectangles beside it.
inline int ToDevicePixels(int coordinate, double ratio) {
    // Half away from zero, as lround, without the library call: fills and
    // copies take four to eight of these each.
    const double scaled = coordinate * ratio;
    return static_cast<int>(scaled >= 0.0 ? scaled + 0.5 : scaled - 0.5);
}

// A picture owned by the program: loaded from the resources or made blank.
class CBitmap {
public:
    CBitmap();
    ~CBitmap();
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    BOOL LoadBitmap(int id);
    // Blank, `width` x `height` in the window's pixels, each of them `scale`
    // x `scale` of the picture's own (rounded), as on a screen that scales.
    BOOL CreateBitmap(int width, int height, COLORREF fill = RGB(255, 255, 255),
                      double scale = 1.0);
    bool IsNull() const;
    // In the window's own pixels, whatever the picture's resolution.
    int Width() const;
    int Height() const;

    // The picture itself, held by the backend; drawn into through a memory
    // device context, always as 32-bit words.
    struct Native;
    Native& GetNative() const { return *m_native; }

private:
    std::unique_ptr<Native> m_native;
};

class CBrush {
public:
    CBrush();
    ~CBrush();
    CBrush(const CBrush&) = delete;
    CBrush& operator=(const CBrush&) = delete;

    // Tiles the picture from the origin of whatever it fills.
    BOOL CreatePatternBrush(const CBitmap* bitmap);
    // Back to no brush, so that another can be made.
    BOOL DeleteObject();
    bool IsNull() const;

    struct Native;
    Native& GetNative() const { return *m_native; }

private:
    std::unique_ptr<Native> m_native;
};

// The two colors of an etched or sunken edge: the classic dialog's, unless
// a window system has its own.
struct EdgeColors {
    COLORREF shadow = RGB(160, 160, 160);
    COLORREF highlight = RGB(255, 255, 255);
};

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
    // A group box's outline around `box`: the etched edge, its top line level
    // with the middle of the title's line and broken where the title stands,
    // 8 pixels in with 2 pixels of space either side. `title` is the title's
    // size; returns the rectangle to draw it in, centered. The edge's two
    // colors are the window system's, where it has its own.
    CRect DrawGroupBoxEdge(const CRect& box, CSize title, EdgeColors colors = {});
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
        if (m_ratio == 1.0) {
            SetDevicePixel(x, y, color);
            return;
        }
        for (int dy = ToDevicePixels(y, m_ratio); dy < ToDevicePixels(y + 1, m_ratio); ++dy) {
            for (int dx = ToDevicePixels(x, m_ratio); dx < ToDevicePixels(x + 1, m_ratio); ++dx) {
                SetDevicePixel(dx, dy, color);
            }
        }
    }
    COLORREF GetPixel(int x, int y) const;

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
        if (!HasSurface()) {
            return {nullptr, 0};
        }
        return {reinterpret_cast<std::uint32_t*>(WritableBits()),
                static_cast<std::ptrdiff_t>(m_stride / sizeof(std::uint32_t))};
    }

    // The backend's side of the context: the surface and its clip.
    struct Native;
    Native& GetNative() const { return *m_native; }

private:
    unsigned char* WritableBits() {
        if (m_bits == nullptr) {
            m_bits = MakeWritable();
        }
        return m_bits;
    }
    // Backend: the surface's bits once it may be written.
    unsigned char* MakeWritable();
    bool HasSurface() const;
    // Backend: the picture's pixels become the surface; null leaves none.
    void AttachSurface(CBitmap* bitmap);

    // Fills and copies are written here as 32-bit words wherever the
    // backend says the surface holds such words; its toolkit draws the rest.
    bool WritesWords() const;
    // Backend: whether the surface is opaque 32-bit words, 0xFFRRGGBB, whose
    // device pixels are found as ToDevicePixels finds them.
    bool HoldsWords() const;
    // Backend: the clip in device pixels, as rectangles that do not overlap.
    std::vector<CRect> DeviceClipParts() const;
    // Backend: the surface's words for reading, and its size in device pixels.
    struct SourceWords {
        const std::uint32_t* words = nullptr;
        std::ptrdiff_t wordsPerRow = 0;
        int width = 0;
        int height = 0;
    };
    SourceWords ReadableWords() const;
    // Backend: whatever its toolkit still holds of its own drawing reaches
    // the pixels, before words are written beside it.
    void FinishToolkitDrawing() const;
    // The edge of DrawEdge with its top lines left out from `gapLeft` to
    // `gapRight`.
    BOOL DrawEdgeWithGap(const CRect& rect, UINT edge, UINT flags, int gapLeft, int gapRight,
                         EdgeColors colors = {});
    // Backend: the toolkit's fill and copy, where words are not written.
    void FillByToolkit(const CRect& rect, COLORREF color);
    BOOL StretchByToolkit(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw,
                          int sh, DWORD rop);

    unsigned char* m_bits = nullptr;
    std::ptrdiff_t m_stride = 0;
    CRect m_clip;       // bounds of the clip
    CRect m_deviceClip; // the same in device pixels, for single pixels
    double m_ratio = 1.0;
    CBitmap* m_selected = nullptr;
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    std::unique_ptr<Native> m_native;
};

// The paint pass of a window: draws into the window's pixels, clipped to the
// area being painted.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
};
