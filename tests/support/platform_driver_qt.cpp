// The test driver on the Qt backend: keys go to the focus window through
// QTest, as the toolkit delivers the window system's own.
#include "platform/qt/native.h"
#include "tests/support/platform_driver.h"
#include "tests/support/screen_picture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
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
    case VK_BACK:
        return Qt::Key_Backspace;
    case VK_MENU:
        return Qt::Key_Alt;
    case VK_F1:
        return Qt::Key_F1;
    case VK_F10:
        return Qt::Key_F10;
    default:
        return static_cast<Qt::Key>(virtualKey); // letters and digits
    }
}

Qt::KeyboardModifiers Modifiers(const Stroke& stroke) {
    Qt::KeyboardModifiers modifiers;
    if (stroke.ctrl) {
        modifiers |= Qt::ControlModifier;
    }
    if (stroke.shift) {
        modifiers |= Qt::ShiftModifier;
    }
    if (stroke.alt) {
        modifiers |= Qt::AltModifier;
    }
    return modifiers;
}

Qt::Key KeyOf(const Stroke& stroke) {
    const Qt::Key key = ToQtKey(stroke.key);
    return key == Qt::Key_Tab && stroke.shift ? Qt::Key_Backtab // as the window system gives it
                                              : key;
}

// The text a key types: a letter or digit alone, or Tab, Enter.
QString TextOf(const Stroke& stroke) {
    const bool printable = (stroke.key >= '0' && stroke.key <= '9') ||
                           (stroke.key >= 'A' && stroke.key <= 'Z') || stroke.key == VK_SPACE;
    if (stroke.alt || stroke.ctrl) {
        return {};
    }
    if (printable) {
        const QChar c(static_cast<char16_t>(stroke.key));
        return stroke.shift ? QString(c) : QString(c).toLower();
    }
    if (stroke.key == VK_TAB) {
        return QStringLiteral("\t");
    }
    return stroke.key == VK_RETURN ? QStringLiteral("\r") : QString();
}

} // namespace

bool ShowActive(CWnd& window) {
    QWidget* widget = window.GetNative().Widget();
    widget->show();
    widget->activateWindow();
    return QTest::qWaitForWindowActive(widget);
}

void PressKey(UINT virtualKey, bool shift, bool alt, bool ctrl) {
    const Stroke stroke{virtualKey, shift, alt, ctrl};
    QTest::keyClick(QGuiApplication::focusWindow(), KeyOf(stroke), Modifiers(stroke));
}

void TypeAhead(const std::vector<Stroke>& strokes) {
    // Queued to the window that has the focus now, as the window system
    // queues them: the toolkit takes them out one by one, each after the one
    // before is handled.
    QWindow* window = QGuiApplication::focusWindow();
    for (const Stroke& stroke : strokes) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QCoreApplication::postEvent(
                window, new QKeyEvent(type, KeyOf(stroke), Modifiers(stroke), TextOf(stroke)));
        }
    }
    Settle();
}

void ClickAt(const CWnd& window, int x, int y, MouseButton button) {
    QWidget* widget = window.GetNative().Widget();
    const QPoint at = widget->mapTo(widget->window(), QPoint(x, y));
    QWindow* top = widget->window()->windowHandle();
    const Qt::MouseButton which = button == MouseButton::Left    ? Qt::LeftButton
                                  : button == MouseButton::Right ? Qt::RightButton
                                                                 : Qt::MiddleButton;
    QTest::mouseClick(top, which, Qt::NoModifier, at);
}

void DoubleClickAt(const CWnd& window, int x, int y) {
    QWidget* widget = window.GetNative().Widget();
    const QPoint at = widget->mapTo(widget->window(), QPoint(x, y));
    QWindow* top = widget->window()->windowHandle();
    // A click, then the second press the toolkit takes for a double click.
    QTest::mouseClick(top, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(top, Qt::LeftButton, Qt::NoModifier, at);
}

void Type(const std::string& text) {
    for (char c : text) {
        QTest::keyClick(QGuiApplication::focusWindow(), c);
    }
}

void Settle() {
    QTest::qWait(250);
}

void SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string ClipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

int FocusedControlId(const CWnd& dialog) {
    CWnd* focused = CWnd::Native::FromWidget(QApplication::focusWidget());
    return focused != nullptr && dialog.IsChild(focused) ? focused->GetDlgCtrlID() : -1;
}

std::string SelectedText(const CWnd& control) {
    const auto* edit = qobject_cast<const QLineEdit*>(control.GetNative().Widget());
    return edit != nullptr ? edit->selectedText().toStdString() : std::string();
}

int CaretPosition(const CWnd& control) {
    const auto* edit = qobject_cast<const QLineEdit*>(control.GetNative().Widget());
    return edit != nullptr ? edit->cursorPosition() : -1;
}

bool IsChecked(const CWnd& control) {
    const auto* button = qobject_cast<const QAbstractButton*>(control.GetNative().Widget());
    return button != nullptr && button->isChecked();
}

std::string AccessibleDescription(const CWnd& control) {
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(control.GetNative().Widget());
    return accessible != nullptr ? accessible->text(QAccessible::Description).toStdString()
                                 : std::string();
}

std::string LastAnnouncement(const CWnd& control) {
    const QWidget* window = control.GetNative().Widget()->window();
    for (QWidget* child : window->findChildren<QWidget*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child);
        if (accessible != nullptr && accessible->role() == QAccessible::Notification) {
            return accessible->text(QAccessible::Name).toStdString();
        }
    }
    return {};
}

ShownPixels PixelsShown(CWnd& window, const CRect& area) {
    window.UpdateWindow();
    const QImage shown = StorePicture(window.GetNative().Widget(),
                                      QRect(area.left, area.top, area.Width(), area.Height()));
    ShownPixels pixels{shown.width(), shown.height(), {}};
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            pixels.words.push_back(shown.pixel(x, y) & 0xFFFFFF);
        }
    }
    return pixels;
}

} // namespace platform_driver
