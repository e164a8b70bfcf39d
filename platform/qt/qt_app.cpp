// Qt backend: the application, its events offered to PreTranslateMessage, message boxes, help and
// the dialog font.

#include "platform/app.h"
#include "platform/qt/event_forwarder.h"
#include "platform/qt/native.h"
#include "platform/qt/title_bar.h"

#include "platform/resource_loader.h"
#include "platform/wnd.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

Qt::KeyboardModifiers g_messageModifiers; // of the message being pre-translated

UINT VirtualKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<UINT>(key);
    }
    if (key == Qt::Key_Menu) {
        return VK_APPS;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    default:
        return static_cast<UINT>(key) & 0xFFu;
    }
}

// The window or control an event is bound for; null inside a window the
// layer does not own (a message box, a menu).
CWnd* WindowOf(QObject* receiver) {
    for (QWidget* w = qobject_cast<QWidget*>(receiver); w != nullptr;
         w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (CWnd* wnd = CWnd::Native::FromWidget(w)) {
            return wnd;
        }
    }
    return nullptr;
}

UINT MouseMessage(const QMouseEvent* event) {
    const bool dbl = event->type() == QEvent::MouseButtonDblClick;
    const bool nonClient = event->type() == QEvent::NonClientAreaMouseButtonPress;
    switch (event->button()) {
    case Qt::LeftButton:
        return nonClient ? WM_NCLBUTTONDOWN : dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    case Qt::RightButton:
        return nonClient ? WM_NCRBUTTONDOWN : dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    case Qt::MiddleButton:
        return nonClient ? WM_NCMBUTTONDOWN : dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
    default:
        return 0;
    }
}

} // namespace

int ShowStandardMessageBox(const MessageBoxRequest& request) {
    QWidget* owner = request.owner != nullptr ? request.owner->GetNative().Widget() : nullptr;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    QMessageBox box((request.type & MB_ICONEXCLAMATION) ? QMessageBox::Warning
                                                        : QMessageBox::NoIcon,
                    ToQString(request.caption), ToQString(request.text), QMessageBox::Ok, owner);
    PutInTitledFrame(&box, false);
    box.exec();
    // Neither offscreen nor a bare X server gives the owner its activation
    // back, nor the focus to the control that had it.
    if (owner != nullptr && owner->isVisible()) {
        owner->activateWindow();
    }
    if (focus != nullptr && focus->isVisible()) {
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return IDOK;
}

bool app_backend::TakesKey(const MSG& msg) {
    // Alt+F4, which the window menu gives for Close, closes the active window
    // as the desktop's close does: most desktops take the key themselves,
    // and where one leaves it to the program (Weston) it reaches here.
    const Qt::KeyboardModifiers held =
        g_messageModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    if (keyDown && msg.wParam == VK_F4 && held == Qt::AltModifier) {
        if (QWidget* active = QApplication::activeWindow()) {
            active->close();
            return true;
        }
    }
    return false;
}

// Where the desktop leaves Alt+Space to the program, it is ours.
bool app_backend::SystemTakesAltSpace() {
    return false;
}

SHORT GetKeyState(int virtualKey) {
    const Qt::KeyboardModifier modifier = virtualKey == VK_SHIFT     ? Qt::ShiftModifier
                                          : virtualKey == VK_CONTROL ? Qt::ControlModifier
                                          : virtualKey == VK_MENU    ? Qt::AltModifier
                                                                     : Qt::NoModifier;
    return modifier != Qt::NoModifier && (g_messageModifiers & modifier) ? SHORT(0x8000) : 0;
}

std::optional<CString> app_backend::OpenHelp(const CString& file) {
    // Nothing on Linux reads the legacy help format unless the desktop has a
    // viewer for it; the program's own manual is opened as it is.
    const QString helpFile = ToQString(file);
    ForgetTitleBarRequest(); // the viewer decorates its windows as it likes
    if (!QFileInfo::exists(helpFile)) {
        return CString();
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile))) {
        return std::nullopt;
    }
    // The manual is there but the desktop has nothing that opens a file: a
    // minimal system without the desktop's opener. Say what brings one.
    return TranslateText(QT_TRANSLATE_NOOP("wakefin",
                                           "Nothing on this system opens the manual, %1. "
                                           "Install xdg-utils and a web browser to read it."))
        .Arg(file);
}

CString ProgramFile() {
    // Read from the system, so that it is known before the application object.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? CString() : CString(program.string());
}

std::vector<std::string> UserInterfaceLanguages() {
    std::vector<std::string> languages;
    for (const QString& language : QLocale::system().uiLanguages()) {
        languages.push_back(language.toStdString());
    }
    return languages;
}

QFont DialogFont() {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    // Every property counts as set: a window's children inherit all of them,
    // whatever a theme puts in the application's fonts.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

bool InstallDialogFont(CString* whyNot) {
    const QFont font = DialogFont();
    const QString family = font.family();
    QApplication::setFont(font);
    if (QFontInfo(font).family() == family) {
        return true;
    }
    if (whyNot != nullptr) {
        // The toolkit lists the generic names even when it found no font.
        QStringList families = QFontDatabase::families();
        families.removeIf([](const QString& name) {
            return name == QLatin1String("Sans Serif") || name == QLatin1String("Serif") ||
                   name == QLatin1String("Monospace");
        });
        if (families.isEmpty()) {
            // Not a missing package: the font configuration gave no fonts at all.
            const QString file = qEnvironmentVariable("FONTCONFIG_FILE");
            *whyNot = FromQString(
                QStringLiteral("no fonts can be read: the font configuration%1 names "
                               "none, or cannot be read")
                    .arg(file.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(file)));
        } else {
            *whyNot = FromQString(QStringLiteral("the dialog font \"%1\" is not installed "
                                                 "(Debian and Ubuntu: fonts-dejavu-extra)")
                                      .arg(family));
        }
    }
    return false;
}

namespace {

// What the toolkit must be told before it starts.
int& BeforeToolkitStarts(int& argc) {
    LeaveTitleBarsToUs();
    return argc;
}

} // namespace

PlatformApplication::PlatformApplication(int& argc, char** argv)
    : QApplication(BeforeToolkitStarts(argc), argv) {
    InstallAccessibleInterfaces();
}

bool PlatformApplication::OpensPopup(QObject* window) {
    const QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr || popup->windowHandle() == window) {
        return false;
    }
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window) {
            return WindowOf(const_cast<QWidget*>(top)) != nullptr;
        }
    }
    return false;
}

bool PlatformApplication::OfferKey(QObject* receiver, QEvent* event) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool system = (key->modifiers() & Qt::AltModifier) || key->key() == Qt::Key_F10;
    MSG msg{WindowOf(receiver), system ? WM_SYSKEYDOWN : WM_KEYDOWN, VirtualKey(key->key()), 0};
    g_messageModifiers = key->modifiers();
    return AfxGetApp()->PreTranslateMessage(&msg) != FALSE;
}

bool PlatformApplication::notify(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::FocusOut && receiver->isWindowType() && OpensPopup(receiver)) {
        // The window system's focus goes to a menu of ours: the window
        // stays the active one, but the toolkit would tell a screen reader
        // that it had just become active, and the reader would read it out
        // over the menu's first item.
        return true;
    }
    if (AfxGetApp() != nullptr && receiver->isWidgetType()) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // In our windows the layer is the only one to give keys a
            // meaning beyond the control's own (mnemonics, F1, the window
            // menu), and it does so when the key arrives as a press, once.
            // The toolkit runs shortcuts at once, but with a screen reader on,
            // the presses before them wait for the reader's answer: a
            // mnemonic would move the focus before the digits typed ahead of
            // it land, and act a second time when its own press comes.
            // Accepted, the override keeps the toolkit's shortcuts (a
            // label's buddy, a button's mnemonic) from acting.
            if (WindowOf(receiver) != nullptr) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (OfferKey(receiver, event)) {
                event->accept();
                return true;
            }
            break;
        case QEvent::ContextMenu:
            // On X11 the Menu key also arrives as a context menu for the
            // focused control; the key itself has already opened the window
            // menu, as Shift+F10 does.
            if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard &&
                WindowOf(receiver) != nullptr) {
                event->accept();
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            MSG msg{WindowOf(receiver), MouseMessage(mouse), 0,
                    static_cast<LPARAM>((at.x() & 0xFFFF) | ((at.y() & 0xFFFF) << 16))};
            g_messageModifiers = mouse->modifiers();
            if (msg.message != 0 && AfxGetApp()->PreTranslateMessage(&msg)) {
                event->accept();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QApplication::notify(receiver, event);
}

namespace {

// Closes the main window the way a user closes it, once its first paint is
// done. Installed only when start-up is measured, so the paint path knows
// nothing of it.
class FirstFrameQuitter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        CWnd* main = AfxGetMainWnd();
        if (event->type() == QEvent::Paint && main != nullptr &&
            watched == main->GetNative().Widget()) {
            QMetaObject::invokeMethod(main->GetNative().Widget(), &QWidget::close,
                                      Qt::QueuedConnection);
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return false;
    }
};

// argv[0]'s last part, for messages before the toolkit runs
const char* g_programName = "wakefin";

// What the toolkit says while it starts, held back: when it then cannot
// reach the window system, its lines would only confuse our one message.
std::vector<std::pair<QtMsgType, QString>> g_heldMessages;

void ExitOnFatalStartupMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        g_heldMessages.emplace_back(type, message);
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    std::fprintf(
        stderr, "%s: cannot start: the window system cannot be reached (%s)\n", g_programName,
        !display.isNull() && (platform.isEmpty() || platform.startsWith("xcb"))
            ? qPrintable(
                  QStringLiteral("cannot open display \"%1\"").arg(QString::fromLocal8Bit(display)))
            : qPrintable(message));
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

namespace {

// Whether the toolkit has a display to open the window on; an empty variable
// names none either.
bool HasDisplay() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

} // namespace

int AfxWinMain(int argc, char** argv) {
    const char* invoked = argc > 0 && argv[0] != nullptr ? argv[0] : "";
    if (!HasDisplay()) {
        // A command that works from wherever the user stands: a program found
        // on the PATH by name, any other by its absolute path.
        const QString program = QString::fromLocal8Bit(invoked);
        const QString command =
            program.contains(QLatin1Char('/')) ? QFileInfo(program).absoluteFilePath() : program;
        std::fprintf(stderr,
                     "%s: no display to open the window on; run it on a virtual one with: "
                     "xvfb-run -a %s\n",
                     qPrintable(QFileInfo(program).fileName()), qPrintable(command));
        return 1;
    }
    if (CWinApp* app = AfxGetApp()) {
        QCoreApplication::setApplicationVersion(ToQString(app->m_version));
        QGuiApplication::setDesktopFileName(ToQString(app->m_appId));
    }
    // The toolkit ends the process with an abort when it cannot open the
    // display; while it starts, that becomes a plain message and exit code 1.
    if (argc > 0 && argv[0] != nullptr && *argv[0] != '\0') {
        const char* slash = std::strrchr(argv[0], '/');
        g_programName = slash != nullptr ? slash + 1 : argv[0];
    }
    const QtMessageHandler previousHandler = qInstallMessageHandler(ExitOnFatalStartupMessage);
    PlatformApplication application(argc, argv);
    qInstallMessageHandler(previousHandler);
    for (const auto& [type, message] : g_heldMessages) {
        qt_message_output(type, QMessageLogContext(), message);
    }
    g_heldMessages.clear();
    FirstFrameQuitter quitter;
    if (QuitAfterFirstFrame()) {
        application.installEventFilter(&quitter);
    }
    InstallUserTranslation();
    CString fontFailure;
    if (!InstallDialogFont(&fontFailure)) {
        ReportStartupFailure(fontFailure);
    } else if (CWinApp* app = AfxGetApp()) {
        app->InitInstance();
    }
    const CString failure = StartupFailure();
    if (!failure.IsEmpty()) {
        std::fprintf(stderr, "%s: cannot start: %s\n", ApplicationTitle().c_str(), failure.c_str());
        return 1;
    }
    return 0;
}

BOOL Enable3dControlsStatic() {
    return TRUE; // Qt's controls always have the look
}
