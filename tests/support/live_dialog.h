#pragma once

// The calculator dialog shown offscreen, with message boxes recorded instead
// of shown, and small helpers to type and read its fields.

#include "platform/qt/native.h"
#include "res/resource_ids.h"
#include "tests/support/message_recorder.h"
#include "tests/support/screen_picture.h"
#include "ui/solver_dlg.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

// The same for a test: a window whose copy is not a picture fails it.
inline QImage ScreenPicture(QWidget* window, const QRect& area = QRect()) {
    QImage picture = StorePicture(window, area);
    if (picture.isNull()) {
        ADD_FAILURE() << "the window's backing store is not a picture";
    }
    return picture;
}

// Makes a dialog's window and shows it, active, as the main window.
inline bool ShowAsMainWindow(CDialog& dialog) {
    if (!dialog.Create()) {
        return false;
    }
    AfxGetApp()->m_pMainWnd = &dialog;
    dialog.GetNative().Widget()->show();
    dialog.GetNative().Widget()->activateWindow();
    return QTest::qWaitForWindowActive(dialog.GetNative().Widget());
}

// A freshly made calculator window, shown and active, as the main window.
class LiveWindow {
public:
    LiveWindow() { EXPECT_TRUE(ShowAsMainWindow(dlg)); }
    ~LiveWindow() { AfxGetApp()->m_pMainWnd = nullptr; }
    LiveWindow(const LiveWindow&) = delete;
    LiveWindow& operator=(const LiveWindow&) = delete;

    QWidget* Control(int id) const { return dlg.GetDlgItem(id)->GetNative().Widget(); }
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
    QRadioButton* Radio(int id) const { return qobject_cast<QRadioButton*>(Control(id)); }
    QString Text(int id) const { return ToQString(dlg.GetDlgItem(id)->GetWindowText()); }
    void SetText(int id, const QString& text) { Edit(id)->setText(text); }
    int FocusId() const {
        CWnd* focused = CWnd::Native::FromWidget(QApplication::focusWidget());
        return focused != nullptr ? focused->GetDlgCtrlID() : -1;
    }
    // Keys go to the window that has the focus, the way the toolkit delivers
    // them: shortcut override first, then the focus widget.
    static QWindow* FocusWindow() { return QGuiApplication::focusWindow(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWindow* window =
            FocusWindow() != nullptr ? FocusWindow() : dlg.GetNative().Widget()->windowHandle();
        QTest::keyClick(window, key, modifiers);
    }
    void Type(const QString& text) {
        for (QChar c : text) {
            QWindow* window =
                FocusWindow() != nullptr ? FocusWindow() : dlg.GetNative().Widget()->windowHandle();
            QTest::keyClick(window, c.toLatin1());
        }
    }
    // A click sent to the top-level window at a point of its client area:
    // whatever lies on top there gets it, as with a real mouse.
    void ClickAt(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(dlg.GetNative().Widget()->windowHandle(), button, Qt::NoModifier, point);
    }
    QPoint CenterOf(int id) const { return Control(id)->geometry().center(); }
    void Click(int id, Qt::MouseButton button = Qt::LeftButton) { ClickAt(CenterOf(id), button); }
    // Types the seven inputs into the form with keys, as a user would: the
    // field's text selected, then typed over.
    void TypeInputs(const std::vector<QString>& values) {
        const int ids[] = {IDC_BEARING,      IDC_DISTANCE,      IDC_HEADING,     IDC_TARGET_SPEED,
                           IDC_WEAPON_SPEED, IDC_LEAD_DISTANCE, IDC_ENABLE_RANGE};
        for (std::size_t i = 0; i < values.size(); ++i) {
            QLineEdit* edit = Edit(ids[i]);
            edit->setFocus();
            edit->selectAll();
            if (values[i].isEmpty()) {
                Key(Qt::Key_Delete);
            }
            Type(values[i]);
        }
    }

    CSolverDlg dlg;
    MessageRecorder messages;
};

class LiveDialog : public ::testing::Test, public LiveWindow {};
