#pragma once

// The calculator dialog.

#include "platform/dialog.h"
#include "plot/plot_layout.h"
#include "solver/form_ranges.h"
#include "solver/intercept.h"

// The calculator window: the form, its start-up, unit switching, background,
// the Calculate command and the plot frame's painting.
class CSolverDlg : public CDialog {
public:
    explicit CSolverDlg(CWnd* parent = nullptr);

    // The form's values, in the order of the form.
    int m_nInterceptAngle = 0;
    int m_nBearing = 0;
    int m_nDistance = 0;
    int m_nHeading = 0;
    int m_nTargetSpeed = 0;
    CString m_strTime;
    int m_nWeaponSpeed = 0;
    int m_nEnableRange = 0;
    int m_nRunToEnable = 0;
    CString m_strDistanceUnit;
    CString m_strRunUnit;
    int m_nUnits = -1;
    CString m_strLeadUnit;
    int m_nLeadDistance = 0;

    // The typed values in the order of the form, that of wakefin::kFormFields:
    // the control each is typed in and the member that holds it.
    struct FormMember {
        int controlId;
        int CSolverDlg::*value;
    };
    static const FormMember kFormMembers[wakefin::kFormFieldCount];
    // What the form holds, as the solver takes it.
    wakefin::SolverInputs FormInputs() const;

    HICON m_hIcon;
    bool m_bSolutionValid = false;
    bool m_bShowPrompt = true;
    bool m_bYards = false; // set at start-up before anything reads it
    bool m_bNoLead = true;
    wakefin::PlotLayout m_layout;
    CBrush m_brBackground;
    // The meeting last plotted, laid out again where the frame moves.
    struct Plotted {
        wakefin::GridVector target;
        wakefin::GridVector intercept;
        wakefin::GridVector targetAtIntercept;
    } m_plotted;

    BOOL OnInitDialog() override;
    void OnCalculate();
    void OnUnits();
    void OnSysCommand(UINT id, LPARAM lParam) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(UINT id) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    CBrush* OnCtlColor(CDC* pDC, CWnd* control, UINT type) override;
    void OnScaleChanged() override;

private:
    void MakeBackgroundBrush();
    void LayOutPlot();
    // The plot frame in client coordinates.
    CRect PlotFrameRect() const;
    void PaintIcon();
    void PaintPlotFrame();
    void PaintTracksAndMarkers(CDC& dc);
    // Tells a screen reader what the plot frame shows now: the prompt, the
    // failure text, or the two tracks.
    void DescribePlot();
    // The outcome of the last calculation in one sentence, to be said aloud.
    CString DescribeOutcome() const;
};
