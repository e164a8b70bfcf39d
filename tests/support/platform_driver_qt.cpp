// The test driver on the Qt backend: keys go to the focus window through
// QTest, as the toolkit delivers the window system's own.
#include "platform/qt/native.h"
#include "tests/support/platform_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

namespace platform_driver {

namespace {

Qt::Key ToQtKey(UINT virtualKey) {
    switch (virtualKey) {
    case VK_TAB:
        return Qt::Key_Tab;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_SPACE:
        return Qt::Key_Space;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_UP:
        return Qt::Key_Up;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_DOWN:
        return Qt::Key_Down;
    case VK_DELETE:
        return Qt::Key_Delete;
    default:
        return static_cast<Qt::Key>(virtualKey); // letters and digits
    }
}

} // namespace

bool ShowActive(CWnd& window) {
    QWidget* widget = window.GetNative().Widget();
    widget->show();
    widget->activateWindow();
    return QTest::qWaitForWindowActive(widget);
}

void PressKey(UINT virtualKey, bool shift, bool alt, bool ctrl) {
    Qt::KeyboardModifiers modifiers;
    if (ctrl) {
        modifiers |= Qt::ControlModifier;
    }
    if (shift) {
        modifiers |= Qt::ShiftModifier;
    }
    if (alt) {
        modifiers |= Qt::AltModifier;
    }
    Qt::Key key = ToQtKey(virtualKey);
    if (key == Qt::Key_Tab && shift) {
        key = Qt::Key_Backtab; // what the window system gives for Shift+Tab
    }
    QTest::keyClick(QGuiApplication::focusWindow(), key, modifiers);
}

void ClickAt(const CWnd& window, int x, int y) {
    QWidget* widget = window.GetNative().Widget();
    const QPoint at = widget->mapTo(widget->window(), QPoint(x, y));
    QWindow* top = widget->window()->windowHandle();
    QTest::mouseClick(top, Qt::LeftButton, Qt::NoModifier, at);
}

void Type(const std::string& text) {
    for (char c : text) {
        QTest::keyClick(QGuiApplication::focusWindow(), c);
    }
}

void Settle() {
    QTest::qWait(250);
}

int FocusedControlId(const CWnd& dialog) {
    CWnd* focused = CWnd::Native::FromWidget(QApplication::focusWidget());
    return focused != nullptr && dialog.IsChild(focused) ? focused->GetDlgCtrlID() : -1;
}

std::string SelectedText(const CWnd& control) {
    const auto* edit = qobject_cast<const QLineEdit*>(control.GetNative().Widget());
    return edit != nullptr ? edit->selectedText().toStdString() : std::string();
}

bool IsChecked(const CWnd& control) {
    const auto* button = qobject_cast<const QAbstractButton*>(control.GetNative().Widget());
    return button != nullptr && button->isChecked();
}

} // namespace platform_driver
