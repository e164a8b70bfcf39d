// Drawing done the same on every backend: fills, copies and the etched edge written as 32-bit
// words where the surface holds them.

#include "platform/dc.h"

#include <algorithm>
#include <cstring>

// What a context does the same on every window system: which picture it
// draws on, and what it draws through its own fills and copies, as 32-bit
// words.

namespace {

// `device` cut to `part`; empty when they do not meet.
CRect DeviceArea(const CRect& device, const CRect& part) {
    return {std::max(device.left, part.left), std::max(device.top, part.top),
            std::min(device.right, part.right), std::min(device.bottom, part.bottom)};
}

} // namespace

BOOL CDC::CreateCompatibleDC(CDC*) {
    AttachSurface(nullptr);
    m_selected = nullptr;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    AttachSurface(nullptr);
    m_selected = nullptr;
    return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    CBitmap* previous = m_selected;
    m_selected = bitmap;
    AttachSurface(bitmap);
    return previous;
}

bool CDC::WritesWords() const {
    return HasSurface() && HoldsWords();
}

// The state text and fills draw with: the backend reads it when it draws.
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

// The device pixel at the window pixel's corner, found as every write finds
// it (ToDevicePixels): what SetPixelV wrote reads back at any scale.
COLORREF CDC::GetPixel(int x, int y) const {
    if (!WritesWords()) {
        return CLR_INVALID;
    }
    FinishToolkitDrawing();
    const SourceWords surface = ReadableWords();
    const std::int64_t dx = ToDevicePixels(x, m_ratio);
    const std::int64_t dy = ToDevicePixels(y, m_ratio);
    if (dx < 0 || dy < 0 || dx >= surface.width || dy >= surface.height) {
        return CLR_INVALID;
    }
    const std::uint32_t word = surface.words[dy * surface.wordsPerRow + dx];
    return RGB((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
    SetBkColor(color);
    if (!HasSurface()) {
        return;
    }
    if (!WritesWords()) {
        FillByToolkit(rect, color);
        return;
    }
    FinishToolkitDrawing();
    const DeviceRows rows = DevicePixels();
    const std::uint32_t word = DeviceRows::Word(color);
    // The device edges of the window's: fills side by side meet exactly.
    const CRect device{ToDevicePixels(rect.left, m_ratio), ToDevicePixels(rect.top, m_ratio),
                       ToDevicePixels(rect.right, m_ratio), ToDevicePixels(rect.bottom, m_ratio)};
    for (const CRect& part : DeviceClipParts()) {
        const CRect area = DeviceArea(device, part);
        if (area.left >= area.right || area.top >= area.bottom) {
            continue;
        }
        // One row filled word by word, the others copies of it.
        std::uint32_t* first = rows.words + area.top * rows.wordsPerRow + area.left;
        std::fill_n(first, area.Width(), word);
        for (int y = area.top + 1; y < area.bottom; ++y) {
            std::memcpy(rows.words + y * rows.wordsPerRow + area.left, first,
                        static_cast<std::size_t>(area.Width()) * sizeof(std::uint32_t));
        }
    }
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw,
                     int sh, DWORD rop) {
    if (!HasSurface() || source == nullptr || !source->HasSurface() || width <= 0 || height <= 0 ||
        sw <= 0 || sh <= 0 || (rop != SRCCOPY && rop != SRCAND)) {
        return FALSE;
    }
    if (!WritesWords() || !source->WritesWords()) {
        return StretchByToolkit(x, y, width, height, source, sx, sy, sw, sh, rop);
    }
    // Each device pixel takes the source pixel under its middle: rows and
    // columns are repeated or dropped whole, never blended. Every picture
    // holds opaque words, so copied and ANDed words stay opaque. A copy keeps
    // its size in device pixels wherever it lands, so that a picture made for
    // the screen's scale is copied pixel for pixel.
    const SourceWords from = source->ReadableWords();
    const double sourceRatio = source->m_ratio;
    const std::int64_t targetLeft = ToDevicePixels(x, m_ratio);
    const std::int64_t targetTop = ToDevicePixels(y, m_ratio);
    const std::int64_t targetWidth = ToDevicePixels(width, m_ratio);
    const std::int64_t targetHeight = ToDevicePixels(height, m_ratio);
    const std::int64_t sourceLeft = ToDevicePixels(sx, sourceRatio);
    const std::int64_t sourceTop = ToDevicePixels(sy, sourceRatio);
    const std::int64_t sourceWidth = ToDevicePixels(sw, sourceRatio);
    const std::int64_t sourceHeight = ToDevicePixels(sh, sourceRatio);
    if (targetWidth <= 0 || targetHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) {
        return FALSE;
    }
    auto sourceColumn = [&](std::int64_t column) {
        return sourceLeft + (2 * (column - targetLeft) + 1) * sourceWidth / (2 * targetWidth);
    };
    FinishToolkitDrawing();
    source->FinishToolkitDrawing();
    const DeviceRows rows = DevicePixels();
    for (const CRect& part : DeviceClipParts()) {
        CRect area = DeviceArea({static_cast<int>(targetLeft), static_cast<int>(targetTop),
                                 static_cast<int>(targetLeft + targetWidth),
                                 static_cast<int>(targetTop + targetHeight)},
                                part);
        // Where the width is kept, column c shows source column c + shift:
        // the columns the source has are one run of each row.
        const bool widthKept = sourceWidth == targetWidth;
        const std::int64_t shift = sourceLeft - targetLeft;
        if (widthKept) {
            area.left = static_cast<int>(std::max<std::int64_t>(area.left, -shift));
            area.right = static_cast<int>(std::min<std::int64_t>(area.right, from.width - shift));
        }
        for (int row = area.top; row < area.bottom && area.left < area.right; ++row) {
            const std::int64_t inRow =
                sourceTop + (2 * (row - targetTop) + 1) * sourceHeight / (2 * targetHeight);
            if (inRow < 0 || inRow >= from.height) {
                continue;
            }
            const std::uint32_t* in = from.words + inRow * from.wordsPerRow;
            std::uint32_t* out = rows.words + row * rows.wordsPerRow;
            if (widthKept && rop == SRCCOPY) {
                std::memcpy(out + area.left, in + (area.left + shift),
                            static_cast<std::size_t>(area.Width()) * sizeof(std::uint32_t));
                continue;
            }
            for (int column = area.left; column < area.right; ++column) {
                const std::int64_t inColumn = widthKept ? column + shift : sourceColumn(column);
                if (inColumn < 0 || inColumn >= from.width) {
                    continue;
                }
                // AND: white leaves the destination as it was.
                out[column] = rop == SRCAND ? out[column] & in[inColumn] : in[inColumn];
            }
        }
    }
    return TRUE;
}

BOOL CDC::DrawEdge(const CRect& rect, UINT edge, UINT flags) {
    return DrawEdgeWithGap(rect, edge, flags, rect.left, rect.left);
}

CRect CDC::DrawGroupBoxEdge(const CRect& box, CSize title, EdgeColors colors) {
    const CRect titleRect{box.left + 8, box.top, box.left + 8 + title.cx + 4, box.top + title.cy};
    DrawEdgeWithGap({box.left, box.top + title.cy / 2, box.right, box.bottom}, EDGE_ETCHED, BF_RECT,
                    titleRect.left, titleRect.right, colors);
    return titleRect;
}

BOOL CDC::DrawEdgeWithGap(const CRect& rect, UINT edge, UINT flags, int gapLeft, int gapRight,
                          EdgeColors colors) {
    if (!HasSurface() || rect.Width() < 2 || rect.Height() < 2 || (flags & BF_RECT) != BF_RECT) {
        return FALSE;
    }
    const COLORREF shadow = colors.shadow;
    const COLORREF highlight = colors.highlight;
    // Drawn without touching the background color text uses.
    const COLORREF background = m_bkColor;
    // A top line from l to r, but for the gap.
    auto top = [&](int l, int t, int r, COLORREF color) {
        for (const CRect& part : {CRect{l, t, std::min(r, gapLeft), t + 1},
                                  CRect{std::max(l, gapRight), t, r, t + 1}}) {
            if (part.left < part.right) {
                FillSolidRect(part, color);
            }
        }
    };
    // One line of a two-line edge: top-left in one color, bottom-right in the other.
    auto frame = [&](int l, int t, int r, int b, COLORREF topLeft, COLORREF bottomRight) {
        top(l, t, r, topLeft);
        FillSolidRect({l, t, l + 1, b}, topLeft);
        FillSolidRect({l, b - 1, r, b}, bottomRight);
        FillSolidRect({r - 1, t, r, b}, bottomRight);
    };
    const bool outerSunken = (edge & BDR_SUNKENOUTER) != 0;
    const bool innerSunken = (edge & BDR_SUNKENINNER) != 0;
    frame(rect.left, rect.top, rect.right, rect.bottom, outerSunken ? shadow : highlight,
          outerSunken ? highlight : shadow);
    frame(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1,
          innerSunken ? shadow : highlight, innerSunken ? highlight : shadow);
    SetBkColor(background);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) {
    return StretchBlt(x, y, width, height, source, sx, sy, width, height, rop);
}
