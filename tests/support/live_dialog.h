#pragma once

// The calculator's window for the suites bound to Qt: the shared test window
// with its widgets and the toolkit's own input besides.

#include "platform/qt/native.h"
#include "tests/support/calculator_window.h"
#include "tests/support/screen_picture.h"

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

// Makes a dialog's window and shows it, active, as the main window: for a
// test's own kind of dialog.
inline bool ShowAsMainWindow(CDialog& dialog) {
    if (!dialog.Create()) {
        return false;
    }
    AfxGetApp()->m_pMainWnd = &dialog;
    dialog.GetNative().Widget()->show();
    dialog.GetNative().Widget()->activateWindow();
    return QTest::qWaitForWindowActive(dialog.GetNative().Widget());
}

// The calculator's window with what the Qt-bound suites reach for besides:
// its widgets, the toolkit's own keys and buttons, points in the window.
class LiveWindow : public CalculatorWindow {
public:
    QWidget* Widget(int id) const { return Control(id).GetNative().Widget(); }
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(Widget(id)); }
    QRadioButton* Radio(int id) const { return qobject_cast<QRadioButton*>(Widget(id)); }
    // Keys go to the window that has the focus, the way the toolkit delivers
    // them: shortcut override first, then the focus widget.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWindow* window = QGuiApplication::focusWindow() != nullptr
                              ? QGuiApplication::focusWindow()
                              : dlg.GetNative().Widget()->windowHandle();
        QTest::keyClick(window, key, modifiers);
    }
    // A click sent to the top-level window at a point of its client area:
    // whatever lies on top there gets it, as with a real mouse.
    void ClickAt(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(dlg.GetNative().Widget()->windowHandle(), button, Qt::NoModifier, point);
    }
    QPoint CenterOf(int id) const { return Widget(id)->geometry().center(); }
};

class LiveDialog : public ::testing::Test, public LiveWindow {};
