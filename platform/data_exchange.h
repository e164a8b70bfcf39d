#pragma once

// The dialog data exchange (DDX_Text, DDX_Radio, DDV_MinMaxInt) between a dialog's controls and
// its members.

#include "platform/win_types.h"

class CDialog;

// One run of a dialog's exchange between its controls and its members. When
// reading, the first refused value ends the run: later steps do nothing.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // Puts the focus on the last control exchanged, selects its text and
    // marks the run failed.
    void Fail();
    bool Failed() const { return m_failed; }

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
    int m_idLastControl = 0;

private:
    bool m_failed = false;
};

void DDX_Text(CDataExchange* pDX, int idc, int& value);
void DDX_Text(CDataExchange* pDX, int idc, CString& value);
// The radio group that starts at control `idc`: the index of the checked
// button, or -1 when none is.
void DDX_Radio(CDataExchange* pDX, int idc, int& value);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
