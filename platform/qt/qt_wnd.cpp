// Qt backend: windows: the widget behind each, making, showing and destroying a top-level one, its
// place, size and icon, and what centring it needs.

#include "platform/wnd.h"

#include "platform/app.h"
#include "platform/qt/event_forwarder.h"
#include "platform/qt/native.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWindow>

namespace {

QHash<const QWidget*, CWnd*>& WindowMap() {
    static QHash<const QWidget*, CWnd*> map;
    return map;
}

using WindowWidget = EventForwarder<QWidget>;

} // namespace

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

CWnd::CWnd() : m_native(std::make_unique<Native>(this)) {}

CWnd::~CWnd() {
    m_children.clear();
    if (m_native->widget) {
        WindowMap().remove(m_native->widget);
        if (m_native->ownsWidget) {
            m_native->widget->hide();
            m_native->widget->deleteLater();
        }
    }
}

CWnd* CWnd::Native::FromWidget(const QWidget* widget) {
    return WindowMap().value(widget, nullptr);
}

CWnd* CWnd::GetActiveWindow() {
    return Native::FromWidget(QApplication::activeWindow());
}

void CWnd::Native::AttachWidget(QWidget* control, int controlId) {
    widget = control;
    self->m_controlId = controlId;
    ownsWidget = false;
    WindowMap().insert(control, self);
}

void CWnd::Native::SetWidget(QWidget* topLevel) {
    widget = topLevel;
    ownsWidget = true;
    WindowMap().insert(topLevel, self);
}

bool window_backend::MakePopup(CWnd& window, DWORD, const CString& title, DWORD style,
                               const CRect& place, CWnd* owner) {
    Qt::WindowFlags flags = Qt::Window;
    if ((style & WS_CAPTION) != WS_CAPTION) {
        // Wayland lets a program place no window of its own: the compositor
        // does, and puts a window that merely belongs to another wherever
        // it likes (GNOME's, in the screen's corner). A popup is the one
        // kind it places where the program asks, relative to the window it
        // belongs to. It has the keyboard while it is open, and the
        // compositor takes it away at a click elsewhere or a switch to
        // another program, as a window losing the focus.
        flags = (OnWayland() ? Qt::Popup : Qt::Window) | Qt::FramelessWindowHint;
    }
    auto* widget =
        new WindowWidget(owner != nullptr ? owner->GetNative().Widget() : nullptr, flags);
    widget->setWindowTitle(ToQString(title));
    widget->setAttribute(Qt::WA_OpaquePaintEvent); // every pass covers all it repaints
    widget->setGeometry(place.left, place.top, place.Width(), place.Height());
    window.GetNative().SetWidget(widget);
    return true;
}

void window_backend::ShowActive(CWnd& window) {
    QWidget* widget = window.GetNative().Widget();
    widget->show();
    widget->activateWindow();
    widget->setFocus(Qt::ActiveWindowFocusReason);
}

bool window_backend::IsActive(const CWnd& window) {
    return window.GetNative().Widget()->isActiveWindow();
}

window_backend::Ending window_backend::Destroy(CWnd& window) {
    CWnd::Native& native = window.GetNative();
    QWidget* widget = native.widget;
    // Detached first, so nothing the hiding sends comes back here. The Qt
    // object goes later: we may be inside one of its own event handlers.
    WindowMap().remove(widget);
    native.widget = nullptr;
    widget->hide();
    if (native.ownsWidget) {
        widget->deleteLater();
    }
    return Ending::LeftToLayer;
}

void CWnd::GetClientRect(CRect* rect) const {
    *rect = m_native->widget ? CRect{0, 0, m_native->widget->width(), m_native->widget->height()}
                             : CRect{};
}

void CWnd::GetWindowRect(CRect* rect) const {
    if (!m_native->widget) {
        *rect = {};
        return;
    }
    const QPoint topLeft = m_native->widget->mapToGlobal(QPoint(0, 0));
    *rect = {topLeft.x(), topLeft.y(), topLeft.x() + m_native->widget->width(),
             topLeft.y() + m_native->widget->height()};
}

void CWnd::ScreenToClient(CRect* rect) const {
    if (!m_native->widget) {
        return;
    }
    const QPoint origin = m_native->widget->mapToGlobal(QPoint(0, 0));
    rect->left -= origin.x();
    rect->right -= origin.x();
    rect->top -= origin.y();
    rect->bottom -= origin.y();
}

BOOL CWnd::IsIconic() const {
    return m_native->widget && m_native->widget->window()->isMinimized();
}

CWnd* window_backend::WindowOf(const MSG& msg) {
    return msg.hwnd;
}

namespace {

// The part of the widget's screen that windows may cover (the primary
// screen's when it has none yet); empty without any screen.
QRect WorkAreaOf(const QWidget* widget) {
    QScreen* screen = widget->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

} // namespace

namespace {

CRect ToCRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// The top-level window a window of ours stands in: a dialog in a frame of
// ours is centered with its frame.
QWidget* WholeWindow(const CWnd& window) {
    return window.GetNative().Widget()->window();
}

} // namespace

bool window_backend::CentresItself(CWnd&, CWnd*) {
    return false;
}

bool window_backend::HasWindow(const CWnd& window) {
    return window.GetNative().Widget() != nullptr;
}

CRect window_backend::FrameRect(const CWnd& window) {
    return ToCRect(WholeWindow(window)->frameGeometry());
}

CRect window_backend::WorkArea(const CWnd& window) {
    return ToCRect(WorkAreaOf(WholeWindow(window)));
}

bool window_backend::IsShownWhole(const CWnd& window) {
    const QWidget* whole = WholeWindow(window);
    return whole->isVisible() && !whole->isMinimized();
}

void window_backend::MoveFrameTo(CWnd& window, int x, int y) {
    // move() places the frame's corner.
    WholeWindow(window)->move(QPoint(x, y));
}

std::optional<CRect> window_backend::SystemPlacesOver(CWnd& window, const CWnd& over) {
    // Wayland tells a program nowhere its windows are: a popup (see
    // CreateEx) is placed relative to the window it belongs to, which
    // becomes this one, and kept on the screen by the compositor. The
    // toolkit takes the offset between the two windows' places as it knows
    // them, which are not those the widgets were last moved to.
    QWidget* whole = WholeWindow(window);
    QWidget* reference = WholeWindow(over);
    if (whole == reference || !OnWayland() ||
        (whole->windowFlags() & Qt::WindowType_Mask) != Qt::Popup) {
        return std::nullopt;
    }
    if (!whole->isVisible()) {
        reference->winId();
        whole->winId();
        whole->windowHandle()->setTransientParent(reference->windowHandle());
    }
    return ToCRect(reference->windowHandle()->geometry());
}

void window_backend::ShowIcons(CWnd& window, const HICON& bigIcon, const HICON& smallIcon, bool) {
    // Qt keeps one icon with several sizes: the bigIcon icon's 32-pixel image
    // and the smallIcon icon's 16-pixel one. One handle for both (the usual
    // case) is handed over as it is, decoded only when the desktop asks.
    QWidget* widget = window.GetNative().Widget();
    if (smallIcon.IsNull() || bigIcon.IsNull() || bigIcon.icon == smallIcon.icon) {
        const HICON& one = bigIcon.IsNull() ? smallIcon : bigIcon;
        widget->setWindowIcon(one.IsNull() ? QIcon() : one.icon->icon);
        return;
    }
    QIcon combined;
    combined.addPixmap(bigIcon.icon->icon.pixmap(32, 32));
    combined.addPixmap(smallIcon.icon->icon.pixmap(16, 16));
    widget->setWindowIcon(combined);
}

void CWnd::SetActiveWindow() {
    if (m_native->widget) {
        m_native->widget->window()->activateWindow();
    }
}

int GetSystemMetrics(int index) {
    return (index == SM_CXICON || index == SM_CYICON) ? 32 : 0;
}
