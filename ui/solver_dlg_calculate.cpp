// The Calculate command of the calculator dialog: Enter or "&Calculate".
#include "platform/app.h"
#include "res/resource_ids.h"
#include "solver/intercept.h"
#include "ui/solver_dlg.h"

void CSolverDlg::LayOutPlot() {
    const CRect frame = PlotFrameRect();
    const wakefin::PixelRect plotFrame{frame.left, frame.top, frame.right, frame.bottom};
    m_layout = wakefin::ComputePlotLayout(plotFrame, m_plotted.target, m_plotted.intercept,
                                          m_plotted.targetAtIntercept);
}

void CSolverDlg::OnCalculate() {
    // A refused field has already shown its message and taken the focus; the
    // calculation still runs on what the members hold after the read.
    UpdateData(TRUE);
    m_bShowPrompt = false;
    const CRect frame = PlotFrameRect();

    const wakefin::Solution solution = wakefin::SolveIntercept(FormInputs());

    m_nInterceptAngle = solution.interceptAngle;
    // No meeting: "N/A", in the user's language.
    m_strTime = solution.valid ? CString(solution.timeText)
                               : TranslateText(QT_TRANSLATE_NOOP("wakefin", "N/A"));
    if (solution.valid) {
        m_nRunToEnable = solution.runToEnable; // otherwise the last valid run stays
    }
    m_bSolutionValid = solution.valid;
    m_bNoLead = solution.noLead;
    UpdateData(FALSE);

    if (m_bSolutionValid) {
        m_plotted = {solution.targetNow, solution.interceptPoint, solution.targetAtIntercept};
        LayOutPlot();
    }
    // Inside the frame's black outline, which is the frame control's own and
    // does not change.
    const CRect inside{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    InvalidateRect(&inside, FALSE);
    // The results change in fields that do not have the focus: the outcome is
    // said aloud, the focus stays where it is.
    DescribePlot();
    Announce(DescribeOutcome());
}
