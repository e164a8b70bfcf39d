// The plot frame of the calculator dialog: the prompt, the tactical plot or
// the failure text, on the plot's pale blue.
#include "platform/app.h"
#include "plot/tapered_line_dc.h"
#include "res/resource_ids.h"
#include "ui/solver_dlg.h"

#include <array>
#include <cstdlib>
#include <span>
#include <string>

namespace {

constexpr COLORREF kPlotBackground = RGB(216, 232, 255);
constexpr COLORREF kTargetTrackEnd = RGB(96, 96, 96);
constexpr COLORREF kWeaponTrackEnd = RGB(255, 0, 0);
constexpr int kMarkerSize = 11;
constexpr int kMarkerHalf = 5; // a marker's center pixel lies on its point

struct TextCenter {
    int x;
    int y;
};

// Draws `text` centered horizontally by its own width; `rowOffset` lines from
// the middle one.
void CenteredLine(CDC& dc, TextCenter center, const CString& text, int rowOffset) {
    const CSize extent = dc.GetTextExtent(text);
    dc.TextOut(center.x - extent.cx / 2, center.y - extent.cy / 2 + rowOffset * extent.cy, text);
}

const char* const kPrompt[] = {QT_TRANSLATE_NOOP("wakefin", "Type in parameters,"),
                               QT_TRANSLATE_NOOP("wakefin", "then press <ENTER> key"),
                               QT_TRANSLATE_NOOP("wakefin", "or <Calculate> button")};
const char kNoIntercept[] = QT_TRANSLATE_NOOP("wakefin", "Intercept not possible");

} // namespace

void CSolverDlg::DescribePlot() {
    CString description;
    if (m_bShowPrompt) {
        description = TranslateText(kPrompt[0]) + " " + TranslateText(kPrompt[1]) + " " +
                      TranslateText(kPrompt[2]);
    } else if (!m_bSolutionValid) {
        description = TranslateText(kNoIntercept);
    } else if (m_bNoLead) {
        description =
            TranslateText(QT_TRANSLATE_NOOP("wakefin", "The weapon's track runs on %1 degrees "
                                                       "from your own position to where it meets "
                                                       "the target; the target's track runs on %2 "
                                                       "degrees to the same point"))
                .Arg(m_nInterceptAngle)
                .Arg(m_nHeading);
    } else {
        // The aim point lies ahead of the target, or behind it for a
        // negative lead; the plot shows where the target is by then.
        const char* const text =
            m_nLeadDistance > 0
                ? QT_TRANSLATE_NOOP("wakefin", "The weapon's track runs on %1 degrees from your "
                                               "own position to its aim point, %2 %3 ahead of the "
                                               "target; the target's track runs on %4 degrees to "
                                               "where the target is when the weapon arrives")
                : QT_TRANSLATE_NOOP("wakefin", "The weapon's track runs on %1 degrees from your "
                                               "own position to its aim point, %2 %3 behind the "
                                               "target; the target's track runs on %4 degrees to "
                                               "where the target is when the weapon arrives");
        description = TranslateText(text)
                          .Arg(m_nInterceptAngle)
                          .Arg(std::llabs(static_cast<long long>(m_nLeadDistance)))
                          .Arg(m_strLeadUnit)
                          .Arg(m_nHeading);
    }
    GetDlgItem(IDC_PLOT_FRAME)->SetAccessibleDescription(description);
}

CString CSolverDlg::DescribeOutcome() const {
    if (!m_bSolutionValid) {
        return TranslateText(kNoIntercept);
    }
    // Each result by the label the window shows it under, with its count in
    // words. The time reads minutes:seconds; spoken, the seconds lose their
    // leading zero.
    const int colon = m_strTime.Find(':');
    const CString minutes = colon < 0 ? m_strTime : m_strTime.Left(colon);
    const CString seconds = colon < 0 ? CString("0") : m_strTime.Mid(colon + 1);
    const CString angle =
        TranslateCount(m_nInterceptAngle, QT_TRANSLATE_NOOP("wakefin", "%1 degree"),
                       QT_TRANSLATE_NOOP("wakefin", "%1 degrees"));
    const CString time =
        TranslateCount(std::atoll(minutes.c_str()), QT_TRANSLATE_NOOP("wakefin", "%1 minute"),
                       QT_TRANSLATE_NOOP("wakefin", "%1 minutes")) +
        " " +
        TranslateCount(std::atoll(seconds.c_str()), QT_TRANSLATE_NOOP("wakefin", "%1 second"),
                       QT_TRANSLATE_NOOP("wakefin", "%1 seconds"));
    return FieldLabel(IDC_INTERCEPT_ANGLE) + " " + angle + ", " + FieldLabel(IDC_TIME) + " " +
           time + ", " + FieldLabel(IDC_RUN_TO_ENABLE) + " " +
           CString(std::to_string(m_nRunToEnable)) + " " + m_strRunUnit;
}

void CSolverDlg::PaintPlotFrame() {
    CPaintDC dc(this);
    const CRect rect = PlotFrameRect();
    if (!dc.RectVisible(rect)) {
        return; // a pass for another part of the window: a field behind its corners
    }
    // The frame is repainted without erasing, so the fill covers all of it.
    dc.FillSolidRect(rect, kPlotBackground);
    dc.DrawEdge(rect, EDGE_ETCHED, BF_RECT);

    const TextCenter center{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    if (m_bShowPrompt) {
        for (int line = 0; line < 3; ++line) {
            CenteredLine(dc, center, TranslateText(kPrompt[line]), line - 1);
        }
    } else if (m_bSolutionValid) {
        PaintTracksAndMarkers(dc);
    } else {
        CenteredLine(dc, center, TranslateText(kNoIntercept), 0);
    }
}

void CSolverDlg::PaintTracksAndMarkers(CDC& dc) {
    // Without a lead the target's own track ends where the weapon meets it.
    const wakefin::PixelPoint targetEnd =
        m_bNoLead ? m_layout.intercept : m_layout.targetAtIntercept;
    DrawTaperedLine(&dc, m_layout.target.x, m_layout.target.y, targetEnd.x, targetEnd.y, 7.5, 0.1,
                    kPlotBackground, kTargetTrackEnd, kPlotBackground, 6, 7);
    DrawTaperedLine(&dc, m_layout.own.x, m_layout.own.y, m_layout.intercept.x, m_layout.intercept.y,
                    5.5, 0.5, kPlotBackground, kWeaponTrackEnd, kPlotBackground, 7, 7);

    // All five pictures are loaded whatever the lead case; three or four are
    // stamped, after both tracks.
    std::array<CBitmap, 5> pictures;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        pictures[i].LoadBitmap(IDB_OWN_POSITION + static_cast<int>(i));
    }
    struct Marker {
        int picture;
        wakefin::PixelPoint at;
    };
    const Marker withoutLead[] = {{IDB_OWN_POSITION, m_layout.own},
                                  {IDB_TARGET, m_layout.target},
                                  {IDB_INTERCEPT, m_layout.intercept}};
    const Marker withLead[] = {{IDB_OWN_POSITION, m_layout.own},
                               {IDB_TARGET, m_layout.target},
                               {IDB_TARGET_AT_INTERCEPT, m_layout.targetAtIntercept},
                               {IDB_INTERCEPT_WITH_LEAD, m_layout.intercept}};
    const std::span<const Marker> markers =
        m_bNoLead ? std::span<const Marker>(withoutLead) : std::span<const Marker>(withLead);

    // Markers darken what lies under them (AND): white leaves it alone.
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* previous = nullptr;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const Marker& marker = markers[i];
        CBitmap& picture = pictures[static_cast<std::size_t>(marker.picture - IDB_OWN_POSITION)];
        CBitmap* before = memory.SelectObject(&picture);
        if (i == 0) {
            previous = before; // put back when the stamping is done
        }
        dc.BitBlt(marker.at.x - kMarkerHalf, marker.at.y - kMarkerHalf, kMarkerSize, kMarkerSize,
                  &memory, 0, 0, SRCAND);
    }
    memory.SelectObject(previous);
    memory.DeleteDC();
}
