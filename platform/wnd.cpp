#include "platform/wnd.h"

#include "platform/app.h"
#include "platform/window_widget.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QBackingStore>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

QHash<const QWidget*, CWnd*>& WindowMap() {
    static QHash<const QWidget*, CWnd*> map;
    return map;
}

using WindowWidget = EventForwarder<QWidget>;

} // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
    m_children.clear();
    if (m_widget) {
        WindowMap().remove(m_widget);
        if (m_ownsWidget) {
            m_widget->hide();
            m_widget->deleteLater();
        }
    }
}

CWnd* CWnd::FromWidget(QWidget* widget) {
    return WindowMap().value(widget, nullptr);
}

CWnd* CWnd::GetActiveWindow() {
    return FromWidget(QApplication::activeWindow());
}

void CWnd::AttachWidget(QWidget* widget, int controlId) {
    m_widget = widget;
    m_controlId = controlId;
    m_ownsWidget = false;
    WindowMap().insert(widget, this);
}

void CWnd::SetWidget(QWidget* widget) {
    m_widget = widget;
    m_ownsWidget = true;
    WindowMap().insert(widget, this);
}

BOOL CWnd::CreateEx(DWORD, const CString& title, DWORD style, int x, int y, int width, int height,
                    CWnd* owner) {
    if (m_widget) {
        return FALSE;
    }
    Qt::WindowFlags flags = Qt::Window;
    if ((style & WS_CAPTION) != WS_CAPTION) {
        flags |= Qt::FramelessWindowHint;
    }
    auto* widget = new WindowWidget(owner != nullptr ? owner->Widget() : nullptr, flags);
    widget->setWindowTitle(title);
    widget->setAttribute(Qt::WA_OpaquePaintEvent); // every pass covers all it repaints
    widget->setGeometry(x, y, width, height);
    SetWidget(widget);
    if (OnCreate() == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (style & WS_VISIBLE) {
        widget->show();
        widget->activateWindow();
        widget->setFocus(Qt::ActiveWindowFocusReason);
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    QWidget* widget = m_widget;
    if (widget == nullptr) {
        return FALSE;
    }
    // Detached first, so nothing the hiding sends comes back here. The Qt
    // object goes later: we may be inside one of its own event handlers.
    WindowMap().remove(widget);
    m_widget = nullptr;
    // As the window system does, the activation passes back to the main
    // window when the active window goes.
    const bool wasActive = widget->isActiveWindow();
    widget->hide();
    CWnd* main = AfxGetMainWnd();
    if (wasActive && main != nullptr && main != this && main->Widget() != nullptr &&
        main->Widget()->isVisible()) {
        main->Widget()->activateWindow();
    }
    if (m_ownsWidget) {
        widget->deleteLater();
    }
    PostNcDestroy(); // may delete this: nothing of it is touched after
    return TRUE;
}

void CWnd::UpdateWindow() {
    if (!m_widget || !m_widget->isVisible()) {
        return;
    }
    if (!m_onBackingStore && m_backBuffer.isNull()) {
        m_widget->repaint(); // never painted yet
    } else if (!m_invalidRegion.isEmpty()) {
        m_widget->repaint(m_invalidRegion);
    }
    // Areas the window system exposed (a closed window that lay over this
    // one) wait as update requests; paint them now too.
    QCoreApplication::sendPostedEvents(m_widget->window(), QEvent::UpdateRequest);
}

void CWnd::InvalidateRect(const CRect* rect, BOOL erase) {
    if (!m_widget) {
        return;
    }
    const QRegion region = rect != nullptr
                               ? QRegion(rect->left, rect->top, rect->Width(), rect->Height())
                               : QRegion(m_widget->rect());
    m_invalidRegion += region;
    if (erase) {
        m_noEraseRegion -= region;
    } else {
        m_noEraseRegion += region;
    }
    m_widget->update(region);
}

QRegion CWnd::PaintRegion() const {
    if (m_painting) {
        return m_paintRegion;
    }
    return m_widget ? QRegion(m_widget->rect()) : QRegion();
}

QImage* CWnd::BackingStoreImage() const {
    QWidget* widget = m_widget;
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

QImage* CWnd::Surface() {
    if (m_onBackingStore) {
        if (QImage* store = BackingStoreImage()) {
            return store;
        }
    }
    return &m_backBuffer;
}

void CWnd::DispatchPaint(const QRegion& requested, QPaintDevice* target) {
    QWidget* widget = m_widget;
    if (widget == nullptr) {
        return;
    }
    QRegion region = requested;
    // Where the toolkit has this pass go into the window's backing store,
    // everything is drawn straight there: no second full-window buffer to
    // fill and copy. Anywhere else (a grab into a picture, a pass outside a
    // paint event) it goes into a buffer of the window's own, then onto the
    // target. Either holds the screen's own pixels; everything draws into it
    // in the window's pixels, and the renderer and pictures use the finer
    // grid.
    QImage* const store = BackingStoreImage();
    const bool direct = store != nullptr && target == store;
    if (direct) {
        // A store the toolkit made anew holds nothing of this window yet.
        const qint64 serial = store->cacheKey() >> 32;
        if (!m_onBackingStore || serial != m_storeSerial) {
            m_noEraseRegion = QRegion();
        }
        m_storeSerial = serial;
    } else {
        const double ratio = widget->devicePixelRatioF();
        const QSize size = widget->size();
        // A buffer new to the window, or one that passes into the store have
        // left behind, is painted whole.
        bool stale = m_onBackingStore;
        if (m_backBuffer.deviceIndependentSize() != QSizeF(size) ||
            m_backBuffer.devicePixelRatio() != ratio) {
            m_backBuffer = QImage(size * ratio, QImage::Format_RGB32);
            m_backBuffer.setDevicePixelRatio(ratio);
            stale = true;
        }
        if (stale) {
            m_backBuffer.fill(Qt::white);
            region = QRegion(widget->rect());
            m_noEraseRegion = QRegion();
        }
    }
    m_onBackingStore = direct;
    // A part invalidated with erase off keeps what the surface holds under it.
    const QRegion erase = region - m_noEraseRegion;
    m_noEraseRegion -= region;
    m_invalidRegion -= region;

    m_paintRegion = region;
    m_painting = true;
    if (!erase.isEmpty()) {
        CImageDC dc(Surface(), erase);
        OnEraseBkgnd(&dc);
    }
    OnPaint();
    m_painting = false;

    if (!direct) {
        QPainter screen(widget);
        screen.setClipRegion(region);
        screen.drawImage(0, 0, m_backBuffer);
    }
}

void CWnd::GetClientRect(CRect* rect) const {
    *rect = m_widget ? CRect{0, 0, m_widget->width(), m_widget->height()} : CRect{};
}

void CWnd::GetWindowRect(CRect* rect) const {
    if (!m_widget) {
        *rect = {};
        return;
    }
    const QPoint topLeft = m_widget->mapToGlobal(QPoint(0, 0));
    *rect = {topLeft.x(), topLeft.y(), topLeft.x() + m_widget->width(),
             topLeft.y() + m_widget->height()};
}

void CWnd::ScreenToClient(CRect* rect) const {
    if (!m_widget) {
        return;
    }
    const QPoint origin = m_widget->mapToGlobal(QPoint(0, 0));
    rect->left -= origin.x();
    rect->right -= origin.x();
    rect->top -= origin.y();
    rect->bottom -= origin.y();
}

CWnd* CWnd::GetDlgItem(int id) const {
    for (const auto& child : m_children) {
        if (child->m_controlId == id) {
            return child.get();
        }
    }
    return nullptr;
}

BOOL CWnd::IsIconic() const {
    return m_widget && m_widget->isMinimized();
}

void CWnd::SetIcon(const HICON& icon, BOOL big) {
    (big ? m_bigIcon : m_smallIcon) = icon;
    if (!m_widget) {
        return;
    }
    // Qt keeps one icon with several sizes: the big icon's 32-pixel image
    // and the small icon's 16-pixel one. One handle for both (the usual
    // case) is handed over as it is, decoded only when the desktop asks.
    if (m_smallIcon.IsNull() || m_bigIcon.IsNull() ||
        m_bigIcon.icon.cacheKey() == m_smallIcon.icon.cacheKey()) {
        m_widget->setWindowIcon(m_bigIcon.IsNull() ? m_smallIcon.icon : m_bigIcon.icon);
        return;
    }
    QIcon combined;
    if (!m_bigIcon.IsNull()) {
        combined.addPixmap(m_bigIcon.icon.pixmap(32, 32));
    }
    if (!m_smallIcon.IsNull()) {
        combined.addPixmap(m_smallIcon.icon.pixmap(16, 16));
    }
    m_widget->setWindowIcon(combined);
}

void CWnd::SetAccessibleName(const CString& name) {
    // Setting a name announces a change to a screen reader, even to the same.
    if (m_widget && m_widget->accessibleName() != name) {
        m_widget->setAccessibleName(name);
    }
}

namespace {

constexpr char kRoleProperty[] = "wakefinAccessibleRole";

QAccessibleInterface* WidgetWithItsRole(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    const QVariant role = object != nullptr ? object->property(kRoleProperty) : QVariant();
    if (widget == nullptr || !role.isValid()) {
        return nullptr;
    }
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
    static const bool installed = (QAccessible::installFactory(WidgetWithItsRole), true);
    (void)installed;
    widget->setProperty(kRoleProperty, static_cast<int>(role));
}

void CWnd::Announce(const CString& text) {
    if (!m_widget) {
        return;
    }
    // A notification that appears is read out by screen readers; it is shown
    // afresh for each text. One pixel just outside the window, so showing and
    // hiding it repaint nothing; never focused.
    if (!m_notice) {
        m_notice = new QWidget(m_widget->window());
        SetAccessibleRole(m_notice, QAccessible::Notification);
        m_notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_notice->setFocusPolicy(Qt::NoFocus);
        m_notice->setGeometry(-1, -1, 1, 1);
    }
    m_notice->hide();
    m_notice->setAccessibleName(text);
    m_notice->show();
}

void CWnd::SetAccessibleDescription(const CString& description) {
    if (!m_widget || m_widget->accessibleDescription() == description) {
        return;
    }
    m_widget->setAccessibleDescription(description);
    QAccessibleEvent changed(m_widget.data(), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

CString CWnd::GetWindowText() const {
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        return edit->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(m_widget)) {
        return label->text();
    }
    return m_widget ? m_widget->windowTitle() : CString();
}

void CWnd::EmptyUndoBuffer() {
    auto* edit = qobject_cast<QLineEdit*>(m_widget);
    if (edit == nullptr || !(edit->isUndoAvailable() || edit->isRedoAvailable())) {
        return;
    }
    const int cursor = edit->cursorPosition();
    const int start = edit->selectionStart();
    const int length = static_cast<int>(edit->selectedText().size());
    edit->setText(edit->text()); // a text set anew has no history
    if (start >= 0 && length > 0) {
        // Selected toward the caret's side, as it was.
        const bool caretAtStart = cursor == start;
        edit->setSelection(caretAtStart ? start + length : start, caretAtStart ? -length : length);
    } else {
        edit->setCursorPosition(cursor);
    }
}

void CWnd::SetWindowText(const CString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        // The same text leaves the caret and the selection where they are. A
        // field whose whole text was selected (one refused by the exchange)
        // has its new text whole selected.
        if (edit->text() == text) {
            return;
        }
        // An empty field cannot show a selection; holding its window's focus
        // it is one the exchange refused, whether or not the window has its
        // activation back yet from the message box.
        const bool wholeSelected = edit->text().isEmpty() ? edit->window()->focusWidget() == edit
                                                          : edit->selectedText() == edit->text();
        edit->setText(text);
        if (wholeSelected) {
            edit->selectAll();
        } else {
            edit->setCursorPosition(0);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(m_widget)) {
        label->setText(text);
    } else if (m_widget) {
        m_widget->setWindowTitle(text);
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

void CWnd::CenterWindow(CWnd* over) {
    if (!m_widget) {
        return;
    }
    if (over == nullptr) {
        over = AfxGetMainWnd();
    }
    QWidget* reference = over != nullptr ? over->Widget() : nullptr;
    const QRect workArea = WorkAreaOf(reference != nullptr ? reference : m_widget.data());
    const bool overWindow =
        reference != nullptr && reference->isVisible() && !reference->isMinimized();
    CenterFrameOn(overWindow ? reference->frameGeometry() : workArea, workArea);
}

void CWnd::CenterInWorkArea() {
    if (!m_widget) {
        return;
    }
    const QRect workArea = WorkAreaOf(m_widget);
    CenterFrameOn(workArea, workArea);
}

void CWnd::CenterFrameOn(const QRect& target, const QRect& workArea) {
    // The whole window, frame and title bar included, is centered; move()
    // places the frame's corner.
    const QSize size = m_widget->frameGeometry().size();
    QPoint topLeft(target.left() + (target.width() - size.width()) / 2,
                   target.top() + (target.height() - size.height()) / 2);
    if (!workArea.isEmpty()) {
        topLeft.setX(std::clamp(topLeft.x(), workArea.left(),
                                std::max(workArea.left(), workArea.right() + 1 - size.width())));
        topLeft.setY(std::clamp(topLeft.y(), workArea.top(),
                                std::max(workArea.top(), workArea.bottom() + 1 - size.height())));
    }
    m_widget->move(topLeft);
}

CMenu* CWnd::GetSystemMenu(BOOL revert) {
    if (revert || !m_systemMenu) {
        m_systemMenu = CMenu::MakeSystemMenu();
    }
    return revert ? nullptr : m_systemMenu.get();
}

QMenu* CWnd::ShowSystemMenu(QPoint screenPos) {
    if (!m_widget) {
        return nullptr;
    }
    CMenu* items = GetSystemMenu(FALSE);
    auto* menu = new QMenu(m_widget);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < items->GetMenuItemCount(); ++i) {
        const CMenu::Item& item = items->GetItem(i);
        if (item.separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(item.text);
        // Restore only means something while minimised.
        const bool restoreUseless = item.id == SC_RESTORE && !m_widget->isMinimized();
        action->setEnabled(item.enabled && !restoreUseless);
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, m_widget,
                         [this, id] { OnSysCommand(id, 0); });
    }
    menu->popup(screenPos);
    return menu;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::IsChild(const CWnd* window) const {
    for (const auto& child : m_children) {
        if (child.get() == window) {
            return TRUE;
        }
    }
    return FALSE;
}

int CWnd::OnCreate() {
    return 0;
}

void CWnd::OnPaint() {
    CPaintDC dc(this); // validates the area and draws nothing
}

BOOL CWnd::OnEraseBkgnd(CDC* pDC) {
    if (m_widget) {
        const QColor c = m_widget->palette().color(QPalette::Window);
        pDC->FillSolidRect(CRect{0, 0, m_widget->width(), m_widget->height()},
                           RGB(c.red(), c.green(), c.blue()));
    }
    return TRUE;
}

void CWnd::OnKillFocus(CWnd*) {}

void CWnd::OnSysCommand(UINT id, LPARAM) {
    if (!m_widget) {
        return;
    }
    switch (id) {
    case SC_CLOSE:
        OnClose();
        break;
    case SC_MINIMIZE:
        m_widget->showMinimized();
        break;
    case SC_RESTORE:
        m_widget->showNormal();
        break;
    case SC_MOVE:
        if (QWindow* window = m_widget->windowHandle()) {
            window->startSystemMove();
        }
        break;
    default:
        break; // Size and Maximize do not apply to a fixed-size window
    }
}

void CWnd::OnClose() {
    DestroyWindow();
}

BOOL CWnd::OnCommand(UINT) {
    return FALSE;
}

CBrush* CWnd::OnCtlColor(CDC*, CWnd*, UINT) {
    return nullptr;
}

void CWnd::PostNcDestroy() {}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_ICONERASEBKGND && wParam != 0) {
        OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
        return 1;
    }
    return 0;
}

int GetSystemMetrics(int index) {
    return (index == SM_CXICON || index == SM_CYICON) ? 32 : 0;
}
