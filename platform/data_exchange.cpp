// The dialog data exchange: a field's text to a number and back, radio groups, and the range check
// with its message.

#include "platform/data_exchange.h"

#include "platform/app.h"
#include "platform/dialog.h"
#include "platform/integer_text.h"

namespace {

// The control a step exchanges with; null once an earlier step has failed,
// so that the rest of the run does nothing.
CWnd* Control(CDataExchange* pDX, int idc) {
    if (pDX->Failed()) {
        return nullptr;
    }
    pDX->m_idLastControl = idc;
    return pDX->m_pDlgWnd->GetDlgItem(idc);
}

} // namespace

void CDataExchange::Fail() {
    m_failed = true;
    CWnd* control = m_pDlgWnd->GetDlgItem(m_idLastControl);
    if (control == nullptr) {
        return;
    }
    // Not every window system gives the window back its activation after a
    // message box closes.
    m_pDlgWnd->SetActiveWindow();
    control->SetFocus();
    control->SetSel(0, -1);
}

void DDX_Text(CDataExchange* pDX, int idc, int& value) {
    CWnd* control = Control(pDX, idc);
    if (control == nullptr) {
        return;
    }
    if (!pDX->m_bSaveAndValidate) {
        control->SetWindowText(std::to_string(value));
        return;
    }
    const CString text = control->GetWindowText();
    // What the form has read is kept; the keys that typed it need not be.
    control->EmptyUndoBuffer();
    const std::optional<std::int32_t> read = wakefin::ParseIntegerField(text.Utf8());
    if (!read) {
        AfxMessageBox(TranslateText(QT_TRANSLATE_NOOP("wakefin", "Please enter an integer.")),
                      MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
        return;
    }
    value = *read;
}

void DDX_Text(CDataExchange* pDX, int idc, CString& value) {
    CWnd* control = Control(pDX, idc);
    if (control == nullptr) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        value = control->GetWindowText();
    } else {
        control->SetWindowText(value);
    }
}

void DDX_Radio(CDataExchange* pDX, int idc, int& value) {
    if (Control(pDX, idc) == nullptr) {
        return;
    }
    const std::vector<CWnd*> group = pDX->m_pDlgWnd->RadioGroup(idc);
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (group[i]->GetCheck() != 0) {
                value = static_cast<int>(i);
            }
        }
        return;
    }
    for (std::size_t i = 0; i < group.size(); ++i) {
        group[i]->SetCheck(static_cast<int>(i) == value ? 1 : 0);
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue) {
    if (pDX->Failed() || !pDX->m_bSaveAndValidate) {
        return;
    }
    if (value < minValue || value > maxValue) {
        AfxMessageBox(TranslateText(QT_TRANSLATE_NOOP("wakefin",
                                                      "Please enter an integer between %1 and %2."))
                          .Arg(minValue)
                          .Arg(maxValue),
                      MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}
