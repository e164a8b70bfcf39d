#pragma once

// The calculator window as the benchmarks drive it: made, shown as the main
// window and exposed, with a target at 20 knots, a weapon at 40 and a lead of
// 300 typed in, and the focus in the bearing field.

#include "platform/app.h"
#include "platform/qt/native.h"
#include "res/resource_ids.h"
#include "ui/solver_dlg.h"

#include <QLineEdit>
#include <QTest>

class LiveCalculator {
public:
    LiveCalculator() {
        dialog.Create();
        AfxGetApp()->m_pMainWnd = &dialog;
        dialog.GetNative().Widget()->show();
        exposed = QTest::qWaitForWindowExposed(dialog.GetNative().Widget());
        Field(IDC_TARGET_SPEED)->setText(QStringLiteral("20"));
        Field(IDC_WEAPON_SPEED)->setText(QStringLiteral("40"));
        Field(IDC_LEAD_DISTANCE)->setText(QStringLiteral("300"));
        Field(IDC_BEARING)->setFocus();
    }
    ~LiveCalculator() { AfxGetApp()->m_pMainWnd = nullptr; }
    LiveCalculator(const LiveCalculator&) = delete;
    LiveCalculator& operator=(const LiveCalculator&) = delete;

    QLineEdit* Field(int id) const {
        return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id)->GetNative().Widget());
    }

    CSolverDlg dialog;
    bool exposed = false;
};
