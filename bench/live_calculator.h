#pragma once

// The calculator window as the benchmarks drive it, through the window
// layer's interface and the toolkit alone: made, shown as the main window and
// active, with a target at 20 knots, a weapon at 40 and a lead of 300 typed
// in, and the focus in the bearing field.

#include "platform/app.h"
#include "res/resource_ids.h"
#include "ui/solver_dlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// The toolkit's top-level window that `make` adds: the one window there was
// not before.
template <class Make> QWidget* WindowMadeBy(Make make) {
    const QWidgetList before = QApplication::topLevelWidgets();
    make();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!before.contains(window)) {
            return window;
        }
    }
    return nullptr;
}

// Where control `id` lies in `dialog`, in its client coordinates.
inline QRect ControlPlace(const CWnd& dialog, int id) {
    CRect place;
    dialog.GetDlgItem(id)->GetWindowRect(&place);
    dialog.ScreenToClient(&place);
    return {place.left, place.top, place.Width(), place.Height()};
}

class LiveCalculator {
public:
    LiveCalculator() {
        window = WindowMadeBy([this] { dialog.Create(); });
        AfxGetApp()->m_pMainWnd = &dialog;
        if (window != nullptr) {
            window->show();
            window->activateWindow();
            exposed = QTest::qWaitForWindowActive(window);
        }
        dialog.GetDlgItem(IDC_TARGET_SPEED)->SetWindowText("20");
        dialog.GetDlgItem(IDC_WEAPON_SPEED)->SetWindowText("40");
        dialog.GetDlgItem(IDC_LEAD_DISTANCE)->SetWindowText("300");
        dialog.GetDlgItem(IDC_BEARING)->SetFocus();
    }
    ~LiveCalculator() { AfxGetApp()->m_pMainWnd = nullptr; }
    LiveCalculator(const LiveCalculator&) = delete;
    LiveCalculator& operator=(const LiveCalculator&) = delete;

    // Field `id`, given the focus as a click gives it: the toolkit's field
    // that keys then reach.
    QLineEdit* Field(int id) {
        dialog.GetDlgItem(id)->SetFocus();
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }

    CSolverDlg dialog;
    QWidget* window = nullptr;
    bool exposed = false;
};
