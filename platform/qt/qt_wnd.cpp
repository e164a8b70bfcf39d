// Qt backend: windows, their events turned into the layer's handlers, the back buffer, paint
// passes and centring.

#include "platform/wnd.h"

#include "platform/app.h"
#include "platform/qt/event_forwarder.h"
#include "platform/qt/native.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QBackingStore>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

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

BOOL CWnd::DestroyWindow() {
    QWidget* widget = m_native->widget;
    if (widget == nullptr) {
        return FALSE;
    }
    // Detached first, so nothing the hiding sends comes back here. The Qt
    // object goes later: we may be inside one of its own event handlers.
    WindowMap().remove(widget);
    m_native->widget = nullptr;
    // As the window system does, the activation passes back to the main
    // window when the active window goes.
    const bool wasActive = widget->isActiveWindow();
    widget->hide();
    CWnd* main = AfxGetMainWnd();
    if (wasActive && main != nullptr && main != this && main->GetNative().Widget() != nullptr &&
        main->GetNative().Widget()->isVisible()) {
        main->GetNative().Widget()->activateWindow();
    }
    if (m_native->ownsWidget) {
        widget->deleteLater();
    }
    PostNcDestroy(); // may delete this: nothing of it is touched after
    return TRUE;
}

void CWnd::UpdateWindow() {
    if (!m_native->widget || !m_native->widget->isVisible()) {
        return;
    }
    if (!m_native->onBackingStore && m_native->backBuffer.isNull()) {
        m_native->widget->repaint(); // never painted yet
    } else if (!m_native->invalidRegion.isEmpty()) {
        m_native->widget->repaint(m_native->invalidRegion);
    }
    // Areas the window system exposed (a closed window that lay over this
    // one) wait as update requests; paint them now too.
    QCoreApplication::sendPostedEvents(m_native->widget->window(), QEvent::UpdateRequest);
}

void CWnd::InvalidateRect(const CRect* rect, BOOL erase) {
    if (!m_native->widget) {
        return;
    }
    const QRegion region = rect != nullptr
                               ? QRegion(rect->left, rect->top, rect->Width(), rect->Height())
                               : QRegion(m_native->widget->rect());
    m_native->invalidRegion += region;
    if (erase) {
        m_native->noEraseRegion -= region;
    } else {
        m_native->noEraseRegion += region;
    }
    m_native->widget->update(region);
}

QRegion CWnd::Native::PaintRegion() const {
    if (painting) {
        return paintRegion;
    }
    return widget ? QRegion(widget->rect()) : QRegion();
}

QImage* CWnd::Native::BackingStoreImage() const {
    if (widget == nullptr || !widget->isWindow() || widget->backingStore() == nullptr) {
        return nullptr;
    }
    QPaintDevice* device = widget->backingStore()->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) {
        return nullptr;
    }
    auto* image = static_cast<QImage*>(device);
    // Opaque 32-bit words, as every context writes them, at the window's
    // own scale.
    const QSizeF size = image->deviceIndependentSize();
    if (!HoldsOpaqueWords(*image) || image->devicePixelRatio() != widget->devicePixelRatioF() ||
        size.width() < widget->width() || size.height() < widget->height()) {
        return nullptr;
    }
    return image;
}

QImage* CWnd::Native::Surface() {
    if (onBackingStore) {
        if (QImage* store = BackingStoreImage()) {
            return store;
        }
    }
    return &backBuffer;
}

void CWnd::Native::DispatchPaint(const QRegion& requested, QPaintDevice* target) {
    if (widget == nullptr) {
        return;
    }
    QRegion region = requested;
    // Where the toolkit has this pass go into the window's backing store,
    // everything is drawn straight there: no second full-window buffer to
    // fill and copy, which an Enter would pay 3 % more instructions for at
    // scale 1 and 5 % at scale 2. Anywhere else (a grab into a picture, a pass outside a
    // paint event) it goes into a buffer of the window's own, then onto the
    // target. Either holds the screen's own pixels; everything draws into it
    // in the window's pixels, and the renderer and pictures use the finer
    // grid.
    QImage* const store = BackingStoreImage();
    const bool direct = store != nullptr && target == store;
    if (direct) {
        // A store the toolkit made anew holds nothing of this window yet.
        if (!onBackingStore || store->constBits() != storeBits || store->size() != storeSize) {
            noEraseRegion = QRegion();
        }
        storeBits = store->constBits();
        storeSize = store->size();
    } else {
        const double ratio = widget->devicePixelRatioF();
        const QSize size = widget->size();
        // A buffer new to the window, or one that passes into the store have
        // left behind, is painted whole.
        bool stale = onBackingStore;
        if (backBuffer.deviceIndependentSize() != QSizeF(size) ||
            backBuffer.devicePixelRatio() != ratio) {
            backBuffer = QImage(size * ratio, QImage::Format_RGB32);
            backBuffer.setDevicePixelRatio(ratio);
            stale = true;
        }
        if (stale) {
            backBuffer.fill(Qt::white);
            region = QRegion(widget->rect());
            noEraseRegion = QRegion();
        }
    }
    onBackingStore = direct;
    // A part invalidated with erase off keeps what the surface holds under it.
    const QRegion erase = region - noEraseRegion;
    noEraseRegion -= region;
    invalidRegion -= region;

    paintRegion = region;
    painting = true;
    if (!erase.isEmpty()) {
        CImageDC dc(Surface(), erase);
        self->DispatchEraseBackground(dc);
    }
    self->OnPaint();
    if (clientEdge) {
        // Windows draws it around the client area; X11 gives no program a
        // frame of its own, so it takes the client area's outer pixels.
        CImageDC dc(Surface(), region);
        CRect client;
        self->GetClientRect(&client);
        dc.DrawEdge(client, EDGE_SUNKEN, BF_RECT);
    }
    painting = false;

    if (!direct) {
        QPainter screen(widget.data());
        screen.setClipRegion(region);
        screen.drawImage(0, 0, backBuffer);
    }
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

void CWnd::SetIcon(const HICON& icon, BOOL big) {
    (big ? m_bigIcon : m_smallIcon) = icon;
    if (!m_native->widget) {
        return;
    }
    // Qt keeps one icon with several sizes: the big icon's 32-pixel image
    // and the small icon's 16-pixel one. One handle for both (the usual
    // case) is handed over as it is, decoded only when the desktop asks.
    if (m_smallIcon.IsNull() || m_bigIcon.IsNull() || m_bigIcon.icon == m_smallIcon.icon) {
        const HICON& one = m_bigIcon.IsNull() ? m_smallIcon : m_bigIcon;
        m_native->widget->setWindowIcon(one.IsNull() ? QIcon() : one.icon->icon);
        return;
    }
    QIcon combined;
    combined.addPixmap(m_bigIcon.icon->icon.pixmap(32, 32));
    combined.addPixmap(m_smallIcon.icon->icon.pixmap(16, 16));
    m_native->widget->setWindowIcon(combined);
}

void CWnd::SetAccessibleName(const CString& name) {
    // Setting a name announces a change to a screen reader, even to the same.
    if (m_native->widget && m_native->widget->accessibleName() != ToQString(name)) {
        m_native->widget->setAccessibleName(ToQString(name));
    }
}

void CWnd::Announce(const CString& text) {
    if (!m_native->widget) {
        return;
    }
    // A notification that appears is read out by screen readers; it appears
    // afresh for each text. One pixel just outside the window, never
    // focused. It stays shown and is only told to appear again: hiding and
    // showing a child would have the toolkit work out again which of the
    // window's children cover what, on every Enter.
    QWidget* notice = m_native->notice;
    if (notice == nullptr) {
        notice = m_native->notice = new QWidget(m_native->widget->window());
        SetAccessibleRole(notice, QAccessible::Notification);
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->setFocusPolicy(Qt::NoFocus);
        notice->setGeometry(-1, -1, 1, 1);
        notice->show();
    }
    QAccessibleEvent hidden(notice, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    notice->setAccessibleName(ToQString(text));
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void CWnd::SetAccessibleLabels(const std::vector<CWnd*>& labels) {
    // The toolkit labels a widget by the labels whose buddy it is; a label
    // with a mnemonic has its own buddy already.
    for (CWnd* label : labels) {
        auto* text = qobject_cast<QLabel*>(label->GetNative().Widget());
        if (text != nullptr && text->buddy() == nullptr) {
            text->setBuddy(m_native->widget);
        }
    }
}

void CWnd::SetAccessibleDescription(const CString& description) {
    const QString text = ToQString(description);
    if (!m_native->widget || m_native->widget->accessibleDescription() == text) {
        return;
    }
    m_native->widget->setAccessibleDescription(text);
    QAccessibleEvent changed(m_native->widget.data(), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

CString CWnd::GetWindowText() const {
    QWidget* widget = m_native->widget;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return FromQString(edit->text());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return FromQString(button->text());
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return FromQString(label->text());
    }
    return widget ? FromQString(widget->windowTitle()) : CString();
}

void CWnd::EmptyUndoBuffer() {
    auto* edit = qobject_cast<QLineEdit*>(m_native->widget);
    if (edit == nullptr || !(edit->isUndoAvailable() || edit->isRedoAvailable())) {
        return;
    }
    const int cursor = edit->cursorPosition();
    const int start = edit->selectionStart();
    const int length = static_cast<int>(edit->selectedText().size());
    // The field ends as it was, and a screen reader hears nothing of it: the
    // toolkit would tell it of the text taken out and put back, which it
    // reads out (the field's value, before the announcement of an Enter).
    const QAccessible::UpdateHandler toolkitHandler =
        QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
    edit->setText(edit->text()); // a text set anew has no history
    if (start >= 0 && length > 0) {
        // Selected toward the caret's side, as it was.
        const bool caretAtStart = cursor == start;
        edit->setSelection(caretAtStart ? start + length : start, caretAtStart ? -length : length);
    } else {
        edit->setCursorPosition(cursor);
    }
    QAccessible::installUpdateHandler(toolkitHandler);
}

CWnd* window_backend::WindowOf(const MSG& msg) {
    return msg.hwnd;
}

bool window_backend::IsShown(const CWnd& control) {
    const QWidget* widget = control.GetNative().Widget();
    return widget != nullptr && !widget->isHidden();
}

bool window_backend::TakesInput(const CWnd& control) {
    return IsShown(control) && control.GetNative().Widget()->isEnabled();
}

// Never asked: the group box draws itself (platform/qt/group_box.h).
EdgeColors window_backend::EdgeColorsOf(const CWnd&) {
    return {};
}
CSize window_backend::TextSize(const CWnd&, const CString&) {
    return {};
}
void window_backend::DrawControlText(CDC&, const CWnd&, const CString&, const CRect&) {}

bool window_backend::IsEditField(const CWnd& window) {
    return qobject_cast<QLineEdit*>(window.GetNative().Widget()) != nullptr;
}

window_backend::FieldSelection window_backend::SelectionOf(const CWnd& field) {
    const auto* edit = static_cast<const QLineEdit*>(field.GetNative().Widget());
    const int length = static_cast<int>(edit->text().size());
    if (!edit->hasSelectedText()) {
        return {edit->cursorPosition(), edit->cursorPosition(), length};
    }
    const int start = edit->selectionStart();
    return {start, start + static_cast<int>(edit->selectedText().size()), length};
}

bool window_backend::HoldsWindowFocus(const CWnd& field) {
    QWidget* edit = field.GetNative().Widget();
    return edit->window()->focusWidget() == edit;
}

void window_backend::SetFieldText(CWnd& field, const CString& text, bool wholeSelected) {
    auto* edit = static_cast<QLineEdit*>(field.GetNative().Widget());
    edit->setText(ToQString(text));
    if (wholeSelected) {
        edit->selectAll();
    } else {
        edit->setCursorPosition(0);
    }
}

void window_backend::SetText(CWnd& window, const CString& newText) {
    QWidget* widget = window.GetNative().Widget();
    const QString text = ToQString(newText);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (widget != nullptr) {
        widget->setWindowTitle(text);
    }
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

CMenu* CWnd::GetSystemMenu(BOOL revert) {
    if (revert || !m_systemMenu) {
        m_systemMenu = MakeSystemMenu();
    }
    return revert ? nullptr : m_systemMenu.get();
}

void window_backend::OpenWindowMenuFromKey(CWnd& window, const MSG&) {
    CWnd::Native& native = window.GetNative();
    native.ShowSystemMenu(native.Widget()->mapToGlobal(QPoint(0, 0)), true);
}

QMenu* CWnd::Native::ShowSystemMenu(QPoint screenPos, bool byKeyboard) {
    if (!widget) {
        return nullptr;
    }
    CMenu* items = self->GetSystemMenu(FALSE);
    auto* menu = new QMenu(widget);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < items->GetMenuItemCount(); ++i) {
        const CMenu::Item& item = items->GetItem(i);
        if (item.separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(ToQString(item.text));
        // Restore only means something while minimised. A Wayland
        // compositor moves a window only while a mouse button is held on it
        // (the title bar's drag), never from a menu.
        const bool useless = (item.id == SC_RESTORE && !widget->window()->isMinimized()) ||
                             (item.id == SC_MOVE && OnWayland());
        action->setEnabled(item.enabled && !useless);
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, widget,
                         [this, id] { self->OnSysCommand(id, 0); });
    }
    menu->popup(screenPos);
    // Opened from the keyboard, it starts on its first item, which a screen
    // reader then reads: the arrows go on from there.
    if (byKeyboard) {
        const QList<QAction*> actions = menu->actions();
        const auto first = std::find_if(actions.begin(), actions.end(), [](QAction* a) {
            return a->isEnabled() && !a->isSeparator();
        });
        if (first != actions.end()) {
            menu->setActiveAction(*first);
        }
    }
    return menu;
}

namespace {

// The window manager's own move from the keyboard, as the system's Move
// does: the arrow keys move the window, Enter leaves it there, Escape puts
// it back. The toolkit's system move asks for a move that follows a held
// mouse button, which no one holds after choosing Move from a menu.
void StartKeyboardMove(QWindow* window) {
    // Wayland moves a window only while a button is held on it.
    auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return;
    }
    static constexpr char kMoveResize[] = "_NET_WM_MOVERESIZE";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kMoveResize - 1, kMoveResize), nullptr);
    if (atom == nullptr) {
        return;
    }
    constexpr std::uint32_t kMoveByKeyboard = 10; // _NET_WM_MOVERESIZE_MOVE_KEYBOARD
    constexpr std::uint32_t kFromApplication = 1;
    const QPoint pointer = QCursor::pos(window->screen()) * window->devicePixelRatio();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = atom->atom;
    message.data.data32[0] = static_cast<std::uint32_t>(pointer.x());
    message.data.data32[1] = static_cast<std::uint32_t>(pointer.y());
    message.data.data32[2] = kMoveByKeyboard;
    message.data.data32[3] = 0; // no button
    message.data.data32[4] = kFromApplication;
    std::free(atom);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace

COLORREF window_backend::WindowColor(const CWnd& window) {
    const QWidget* widget = window.GetNative().Widget();
    const QColor c = widget != nullptr ? widget->palette().color(QPalette::Window) : QColor();
    return RGB(c.red(), c.green(), c.blue());
}

void window_backend::DefaultSysCommand(CWnd& window, UINT id, LPARAM) {
    QWidget* widget = window.GetNative().Widget();
    if (widget == nullptr) {
        return;
    }
    switch (id) {
    case SC_MINIMIZE:
        widget->window()->showMinimized();
        break;
    case SC_RESTORE:
        widget->window()->showNormal();
        break;
    case SC_MOVE:
        if (QWindow* handle = widget->window()->windowHandle()) {
            StartKeyboardMove(handle);
        }
        break;
    default:
        break; // Size and Maximize do not apply to a fixed-size window
    }
}

void CWnd::SetFocus() {
    if (m_native->widget) {
        // As the dialog manager moves it: a field's text is selected.
        m_native->widget->setFocus(Qt::TabFocusReason);
    }
}

void CWnd::SetSel(int start, int end) {
    if (auto* edit = qobject_cast<QLineEdit*>(m_native->widget)) {
        const int length = static_cast<int>(edit->text().size());
        const int last = end < 0 ? length : std::min(end, length);
        edit->setSelection(std::min(start, last), last - std::min(start, last));
    }
}

int CWnd::GetCheck() const {
    auto* button = qobject_cast<QAbstractButton*>(m_native->widget);
    return button != nullptr && button->isChecked() ? 1 : 0;
}

void CWnd::SetCheck(int check) {
    if (auto* button = qobject_cast<QAbstractButton*>(m_native->widget)) {
        // Exclusivity would refuse to uncheck the last checked button.
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(check != 0);
        button->setAutoExclusive(exclusive);
    }
}

void CWnd::SetActiveWindow() {
    if (m_native->widget) {
        m_native->widget->window()->activateWindow();
    }
}

int GetSystemMetrics(int index) {
    return (index == SM_CXICON || index == SM_CYICON) ? 32 : 0;
}
