// The tapered track line drawn through a device context, at the surface's own resolution.

#include "plot/tapered_line_dc.h"

#include "plot/tapered_line.h"

namespace {

// The context's surface in its own pixels: on a screen that scales, the line
// is rendered at that finer grid, not drawn coarse and blown up. The renderer
// visits only pixels inside Clip(), so they are written without a test.
struct DeviceSink {
    CDC::DeviceRows rows;
    wakefin::PixelRect clip;
    static std::uint32_t Word(COLORREF color) { return CDC::DeviceRows::Word(color); }
    void SetWord(int x, int y, std::uint32_t word) const { rows.Write(x, y, word); }
    wakefin::PixelRect Clip() const { return clip; }
};

} // namespace

void DrawTaperedLine(CDC* pDC, int x0, int y0, int x1, int y1, double startWidth, double endWidth,
                     COLORREF startColor, COLORREF endColor, COLORREF backColor, int startGap,
                     int endGap) {
    if (pDC == nullptr) {
        return;
    }
    // Coordinates, widths and gaps scale with the ratio; at 1 they are the
    // caller's own, pixel for pixel.
    const double r = pDC->DevicePixelRatio();
    const CRect box = pDC->DeviceClipBox();
    DeviceSink sink{pDC->DevicePixels(), {box.left, box.top, box.right, box.bottom}};
    wakefin::RenderTaperedLine(sink, ToDevicePixels(x0, r), ToDevicePixels(y0, r),
                               ToDevicePixels(x1, r), ToDevicePixels(y1, r), startWidth * r,
                               endWidth * r, startColor, endColor, backColor,
                               startGap < 0 ? startGap : ToDevicePixels(startGap, r),
                               endGap < 0 ? endGap : ToDevicePixels(endGap, r));
}
