// The calculator dialog: its form, the window menu's about entry, the icon and the background
// picture.

#include "ui/solver_dlg.h"

#include "platform/app.h"
#include "res/resource_ids.h"
#include "solver/form_ranges.h"
#include "solver/intercept.h"
#include "ui/about_wnd.h"

const CSolverDlg::FormMember CSolverDlg::kFormMembers[] = {
    {IDC_BEARING, &CSolverDlg::m_nBearing},
    {IDC_DISTANCE, &CSolverDlg::m_nDistance},
    {IDC_HEADING, &CSolverDlg::m_nHeading},
    {IDC_TARGET_SPEED, &CSolverDlg::m_nTargetSpeed},
    {IDC_WEAPON_SPEED, &CSolverDlg::m_nWeaponSpeed},
    {IDC_LEAD_DISTANCE, &CSolverDlg::m_nLeadDistance},
    {IDC_ENABLE_RANGE, &CSolverDlg::m_nEnableRange},
};

wakefin::SolverInputs CSolverDlg::FormInputs() const {
    wakefin::SolverInputs inputs;
    for (std::size_t i = 0; i < wakefin::kFormFieldCount; ++i) {
        inputs.*wakefin::kFormFields[i].input = this->*kFormMembers[i].value;
    }
    inputs.unit = m_bYards ? wakefin::RangeUnit::Yards : wakefin::RangeUnit::Meters;
    return inputs;
}

CSolverDlg::CSolverDlg(CWnd* parent)
    : CDialog(IDD_SOLVER_DIALOG, parent), m_hIcon(LoadIconResource(IDR_MAINFRAME)) {}

void CSolverDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    const wakefin::FormRanges& form = wakefin::kFormRanges;
    DDX_Text(pDX, IDC_INTERCEPT_ANGLE, m_nInterceptAngle);
    DDX_Text(pDX, IDC_BEARING, m_nBearing);
    DDV_MinMaxInt(pDX, m_nBearing, form.bearing.low, form.bearing.high);
    DDX_Text(pDX, IDC_DISTANCE, m_nDistance);
    DDV_MinMaxInt(pDX, m_nDistance, form.distance.low, form.distance.high);
    DDX_Text(pDX, IDC_HEADING, m_nHeading);
    DDV_MinMaxInt(pDX, m_nHeading, form.heading.low, form.heading.high);
    DDX_Text(pDX, IDC_TARGET_SPEED, m_nTargetSpeed);
    DDV_MinMaxInt(pDX, m_nTargetSpeed, form.targetSpeed.low, form.targetSpeed.high);
    DDX_Text(pDX, IDC_TIME, m_strTime);
    DDX_Text(pDX, IDC_WEAPON_SPEED, m_nWeaponSpeed);
    DDV_MinMaxInt(pDX, m_nWeaponSpeed, form.weaponSpeed.low, form.weaponSpeed.high);
    DDX_Text(pDX, IDC_ENABLE_RANGE, m_nEnableRange);
    DDV_MinMaxInt(pDX, m_nEnableRange, form.enablePercent.low, form.enablePercent.high);
    DDX_Text(pDX, IDC_RUN_TO_ENABLE, m_nRunToEnable);
    DDX_Text(pDX, IDC_DISTANCE_UNIT, m_strDistanceUnit);
    DDX_Text(pDX, IDC_RUN_UNIT, m_strRunUnit);
    DDX_Radio(pDX, IDC_METERS, m_nUnits);
    DDX_Text(pDX, IDC_LEAD_UNIT, m_strLeadUnit);
    DDX_Text(pDX, IDC_LEAD_DISTANCE, m_nLeadDistance);
    DDV_MinMaxInt(pDX, m_nLeadDistance, form.leadDistance.low, form.leadDistance.high);
}

BOOL CSolverDlg::OnInitDialog() {
    // The base start-up only writes the form, which the end of this one does
    // again with the start-up values: one exchange instead of two.

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    MakeBackgroundBrush();

    // Size and Maximize mean nothing for a fixed-size window.
    if (CMenu* menu = GetSystemMenu(FALSE)) {
        menu->EnableMenuItem(2, MF_BYPOSITION | MF_DISABLED | MF_GRAYED);
        menu->EnableMenuItem(4, MF_BYPOSITION | MF_DISABLED | MF_GRAYED);
        menu->InsertMenu(6, MF_BYPOSITION, IDM_ABOUTBOX,
                         TranslateText(QT_TRANSLATE_NOOP("wakefin", "&About...")));
    }

    m_strTime = "0:00";
    for (std::size_t i = 0; i < wakefin::kFormFieldCount; ++i) {
        this->*kFormMembers[i].value = wakefin::kFormFields[i].startup;
    }
    m_nUnits = static_cast<int>(wakefin::kStartupUnit);
    m_bYards = wakefin::kStartupUnit == wakefin::RangeUnit::Yards;
    m_strDistanceUnit = m_strRunUnit = m_strLeadUnit =
        LoadStringResource(m_bYards ? IDS_YARDS : IDS_METERS);
    UpdateData(FALSE);
    GetDlgItem(IDC_PLOT_FRAME)
        ->SetAccessibleName(TranslateText(QT_TRANSLATE_NOOP("wakefin", "Tactical plot")));
    DescribePlot();
    return TRUE;
}

void CSolverDlg::MakeBackgroundBrush() {
    CBitmap background;
    if (background.LoadBitmap(IDB_BACKGROUND)) {
        m_brBackground.CreatePatternBrush(&background);
    }
}

void CSolverDlg::OnScaleChanged() {
    CDialog::OnScaleChanged();
    // The controls' background is the picture at the new scale.
    m_brBackground.DeleteObject();
    MakeBackgroundBrush();
    if (m_bSolutionValid) {
        LayOutPlot();
    }
}

BOOL CSolverDlg::OnCommand(UINT id) {
    switch (id) {
    case IDC_CALCULATE:
        OnCalculate();
        return TRUE;
    case IDC_METERS:
    case IDC_YARDS:
        OnUnits();
        return TRUE;
    default:
        return CDialog::OnCommand(id);
    }
}

void CSolverDlg::OnUnits() {
    // A refused field has shown its message; the switch still goes on with
    // what the read stored.
    UpdateData(TRUE);
    if (m_nUnits == static_cast<int>(wakefin::RangeUnit::Meters)) {
        m_strDistanceUnit = m_strRunUnit = m_strLeadUnit = LoadStringResource(IDS_METERS);
        m_bYards = false;
    } else if (m_nUnits == static_cast<int>(wakefin::RangeUnit::Yards)) {
        m_strDistanceUnit = m_strRunUnit = m_strLeadUnit = LoadStringResource(IDS_YARDS);
        m_bYards = true;
    }
    UpdateData(FALSE);
}

void CSolverDlg::OnSysCommand(UINT id, LPARAM lParam) {
    if (id == IDM_ABOUTBOX) {
        CAboutWnd::ShowAbout(nullptr);
        return;
    }
    CDialog::OnSysCommand(id, lParam);
}

BOOL CSolverDlg::OnEraseBkgnd(CDC* pDC) {
    CBitmap background;
    if (!background.LoadBitmap(IDB_BACKGROUND)) {
        return CDialog::OnEraseBkgnd(pDC);
    }
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* previous = memory.SelectObject(&background);
    CRect client;
    GetClientRect(&client);
    pDC->StretchBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, background.Width(),
                    background.Height(), SRCCOPY);
    memory.SelectObject(previous);
    return TRUE;
}

CBrush* CSolverDlg::OnCtlColor(CDC* pDC, CWnd* control, UINT type) {
    CBrush* brush = CDialog::OnCtlColor(pDC, control, type);
    if (type == CTLCOLOR_BTN || type == CTLCOLOR_STATIC) {
        // Labels, unit buttons, the group box and the result fields show the
        // background picture; the input fields keep their own colors.
        pDC->SetBkMode(TRANSPARENT);
        return &m_brBackground;
    }
    return brush;
}

void CSolverDlg::OnPaint() {
    if (IsIconic()) {
        PaintIcon();
    } else {
        PaintPlotFrame();
    }
}

void CSolverDlg::PaintIcon() {
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0);
    const int iconWidth = GetSystemMetrics(SM_CXICON);
    const int iconHeight = GetSystemMetrics(SM_CYICON);
    CRect client;
    GetClientRect(&client);
    dc.DrawIcon((client.Width() - iconWidth + 1) / 2, (client.Height() - iconHeight + 1) / 2,
                m_hIcon);
}

CRect CSolverDlg::PlotFrameRect() const {
    CRect frame;
    GetDlgItem(IDC_PLOT_FRAME)->GetWindowRect(&frame);
    ScreenToClient(&frame);
    return frame;
}
