// The plot frame of the calculator dialog: the prompt, the tactical plot or
// the failure text, on the plot's pale blue.
#include "plot/tapered_line.h"
#include "res/resource.h"
#include "ui/solver_dlg.h"

#include <array>

namespace {

constexpr COLORREF kPlotBackground = RGB(216, 232, 255);
constexpr COLORREF kTargetTrackEnd = RGB(96, 96, 96);
constexpr COLORREF kWeaponTrackEnd = RGB(255, 0, 0);
constexpr int kMarkerHalf = 5; // markers are 11 x 11, centred on their point

struct TextCentre {
    int x;
    int y;
};

// Draws `text` centred horizontally by its own width; `rowOffset` lines from
// the middle one.
void CentredLine(CDC& dc, TextCentre centre, const CString& text, int rowOffset) {
    const CSize extent = dc.GetTextExtent(text);
    dc.TextOut(centre.x - extent.cx / 2, centre.y - extent.cy / 2 + rowOffset * extent.cy, text);
}

} // namespace

void CSolverDlg::PaintPlotFrame() {
    CPaintDC dc(this);
    const PixelRect frame = PlotFrameRect();
    const CRect rect{frame.left, frame.top, frame.right, frame.bottom};
    // The frame is repainted without erasing, so the fill covers all of it.
    dc.FillSolidRect(rect, kPlotBackground);
    dc.DrawEdge(rect, EDGE_ETCHED, BF_RECT);

    const TextCentre centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    if (m_bShowPrompt) {
        CentredLine(dc, centre, QStringLiteral("Type in parameters,"), -1);
        CentredLine(dc, centre, QStringLiteral("then press <ENTER> key"), 0);
        CentredLine(dc, centre, QStringLiteral("or <Calculate> button"), 1);
    } else if (m_bSolutionValid) {
        PaintTracksAndMarkers(dc);
    } else {
        CentredLine(dc, centre, QStringLiteral("Intercept not possible"), 0);
    }
}

void CSolverDlg::PaintTracksAndMarkers(CDC& dc) {
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    std::array<CBitmap, 5> markers;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        markers[i].LoadBitmap(IDB_OWN_POSITION + static_cast<int>(i));
    }
    CBitmap& ownMarker = markers[0];
    CBitmap& targetMarker = markers[1];
    CBitmap& interceptMarker = markers[2];
    CBitmap& targetLaterMarker = markers[3];
    CBitmap& interceptWithLeadMarker = markers[4];

    // Without a lead the target's own track ends where the weapon meets it.
    const PixelPoint targetEnd = m_bNoLead ? m_layout.intercept : m_layout.targetAtIntercept;
    DrawTaperedLine(&dc, m_layout.target.x, m_layout.target.y, targetEnd.x, targetEnd.y, 7.5, 0.1,
                    kPlotBackground, kTargetTrackEnd, kPlotBackground, 6, 7);
    DrawTaperedLine(&dc, m_layout.own.x, m_layout.own.y, m_layout.intercept.x, m_layout.intercept.y,
                    5.5, 0.5, kPlotBackground, kWeaponTrackEnd, kPlotBackground, 7, 7);

    // Markers darken what lies under them (AND): white leaves it alone.
    CBitmap* previous = nullptr;
    bool first = true;
    auto stamp = [&](CBitmap& marker, PixelPoint at) {
        CBitmap* before = memory.SelectObject(&marker);
        if (first) {
            previous = before;
            first = false;
        }
        dc.BitBlt(at.x - kMarkerHalf, at.y - kMarkerHalf, 11, 11, &memory, 0, 0, SRCAND);
    };
    stamp(ownMarker, m_layout.own);
    stamp(targetMarker, m_layout.target);
    if (m_bNoLead) {
        stamp(interceptMarker, m_layout.intercept);
    } else {
        stamp(targetLaterMarker, m_layout.targetAtIntercept);
        stamp(interceptWithLeadMarker, m_layout.intercept);
    }
    memory.SelectObject(previous);
    memory.DeleteDC();
}
