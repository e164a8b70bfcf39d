// Qt backend: the dialog's window (its Escape, Enter and Tab, its fixed size, its centring once
// framed), its font's measures and its modal run.

#include "platform/backend.h"
#include "platform/dialog.h"

#include "platform/app.h"
#include "platform/qt/event_forwarder.h"
#include "platform/qt/native.h"
#include "platform/qt/title_bar.h"

#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QHash>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// The dialog's own Qt widget: Escape and Enter as QDialog gives them, Tab in
// the template's order.
class DialogWidget : public EventForwarder<QDialog> {
public:
    explicit DialogWidget(CDialog* dialog) : EventForwarder<QDialog>(nullptr), m_dialog(dialog) {}

    void reject() override {
        if (CWnd::Native::FromWidget(this) != nullptr) {
            m_dialog->DispatchCommand(IDCANCEL);
        }
    }
    void accept() override {
        if (CWnd::Native::FromWidget(this) != nullptr) {
            m_dialog->DispatchCommand(IDOK);
        }
    }

    // Centers the window again once the window manager has put its frame
    // around it: only then is the frame's size known.
    void CenterWhenFramed() { m_centerWhenFramed = frameGeometry().size() == size(); }

    // The window keeps the template's size and cannot be maximised. The
    // title bar the toolkit draws itself on Wayland, where a user asks for
    // it instead of ours, shows a maximise button whatever the window's size
    // limits, and a compositor that maximises asks for a size the window
    // must then take (Weston ends a program that keeps another). So the
    // request lifts the limits before it leaves for the compositor, is
    // undone at once, and the limits come back with the template's size.
    void KeepTemplateSize(QSize size) {
        m_templateSize = size;
        setFixedSize(size);
    }

protected:
    void showEvent(QShowEvent* e) override {
        if (!m_watchingState && windowHandle() != nullptr) {
            m_watchingState = true;
            connect(
                windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
                    if (state != Qt::WindowMaximized) {
                        return;
                    }
                    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                    QMetaObject::invokeMethod(
                        this, [this] { setWindowState(windowState() & ~Qt::WindowMaximized); },
                        Qt::QueuedConnection);
                    // A compositor that turned the request down sends no
                    // new size: the limits come back all the same.
                    QTimer::singleShot(1000, this, [this] {
                        if (size() == m_templateSize && !(windowState() & Qt::WindowMaximized)) {
                            setFixedSize(m_templateSize);
                        }
                    });
                });
        }
        EventForwarder<QDialog>::showEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override {
        if (size() == m_templateSize && maximumSize() != m_templateSize &&
            !(windowState() & Qt::WindowMaximized)) {
            setFixedSize(m_templateSize);
        }
        EventForwarder<QDialog>::resizeEvent(e);
    }

    bool event(QEvent* e) override {
        // The window manager tells the frame's size by the first paint, if
        // it puts one around the window at all.
        if (m_centerWhenFramed && frameGeometry().size() != size()) {
            m_centerWhenFramed = false;
            m_dialog->CenterInWorkArea();
        }
        if (e->type() == QEvent::Paint) {
            m_centerWhenFramed = false;
        }
        return EventForwarder<QDialog>::event(e);
    }

    bool focusNextPrevChild(bool next) override {
        CWnd* target = m_dialog->NextTabStop(CWnd::Native::FromWidget(focusWidget()), next);
        if (target == nullptr) {
            return false;
        }
        target->GetNative().Widget()->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

private:
    CDialog* m_dialog;
    bool m_centerWhenFramed = false;
    bool m_watchingState = false;
    QSize m_templateSize;
};

} // namespace

bool dialog_backend::HasWindow(const CDialog& dialog) {
    return dialog.GetNative().Widget() != nullptr;
}

bool dialog_backend::MakeWindow(CDialog& dialog, const DialogTemplate& dialogTemplate) {
    auto* widget = new DialogWidget(&dialog);
    Qt::WindowFlags flags =
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (dialogTemplate.style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint;
    }
    if (dialogTemplate.style & WS_MINIMIZEBOX) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    widget->setWindowFlags(flags);
    widget->setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setFont(DialogFont());
    // The template gives the client size; the window cannot be resized.
    widget->KeepTemplateSize(
        QSize(DialogUnitsToPixelsX(dialogTemplate.cx), DialogUnitsToPixelsY(dialogTemplate.cy)));
    if ((dialogTemplate.style & WS_CAPTION) == WS_CAPTION) {
        PutInTitledFrame(widget, (dialogTemplate.style & WS_MINIMIZEBOX) != 0);
    }
    // The program's main window (with the frame it may be in) is a window
    // to a screen reader, not a dialog box, whose title and loose labels it
    // reads again before every announcement made in it.
    if (AfxGetMainWnd() == &dialog) {
        SetAccessibleRole(widget, QAccessible::Window);
        SetAccessibleRole(widget->window(), QAccessible::Window);
    }
    dialog.GetNative().SetWidget(widget);
    dialog.GetNative().clientEdge = (dialogTemplate.exStyle & WS_EX_CLIENTEDGE) != 0;
    return true;
}

// The toolkit scales a window for its screen itself: in the window's pixels
// the template's places stay as they are, and these only put them back.
void dialog_backend::PlaceWindow(CDialog& dialog, const DialogTemplate& dialogTemplate) {
    static_cast<DialogWidget*>(dialog.GetNative().Widget())
        ->KeepTemplateSize(QSize(DialogUnitsToPixelsX(dialogTemplate.cx),
                                 DialogUnitsToPixelsY(dialogTemplate.cy)));
}

dialog_backend::FontMeasures dialog_backend::DialogFontMeasures() {
    const QFontMetrics metrics(DialogFont());
    return {metrics.horizontalAdvance(
                QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
            metrics.height()};
}

// Its edge differs from the shared one at its corners, and at 200 % it lies
// half a window pixel higher: the shared edge would change the pictures.
bool dialog_backend::GroupBoxesDrawThemselves() {
    return true;
}

void dialog_backend::Initialised(CDialog&) {}

bool dialog_backend::DropsKey(CDialog&, const MSG&) {
    return false;
}

namespace {

// The loop each dialog's modal run is in, while it runs.
QHash<const CDialog*, QEventLoop*>& ModalLoops() {
    static QHash<const CDialog*, QEventLoop*> loops;
    return loops;
}

} // namespace

void dialog_backend::PrepareFrame(CDialog& dialog) {
    // The native window comes first, so that a frame the platform already
    // knows counts. It is the top-level window's: a dialog in a title-bar
    // frame of ours must not get one of its own, as the toolkit's Wayland
    // backing store would then report every change in the dialog's
    // coordinates instead of the frame's, and the compositor refresh the
    // wrong part of the window.
    dialog.GetNative().Widget()->window()->winId();
}

void dialog_backend::RunModal(CDialog& dialog) {
    QWidget* widget = dialog.GetNative().Widget();
    static_cast<DialogWidget*>(widget)->CenterWhenFramed();
    QWidget* focus = widget->focusWidget();
    widget->show();
    widget->activateWindow();
    if (focus != nullptr) {
        focus->setFocus(Qt::TabFocusReason);
    }
    QEventLoop loop;
    ModalLoops().insert(&dialog, &loop);
    if (!dialog.IsEnded()) {
        loop.exec();
    }
    ModalLoops().remove(&dialog);
}

void dialog_backend::EndModal(CDialog& dialog) {
    if (QWidget* widget = dialog.GetNative().Widget()) {
        widget->hide();
    }
    if (QEventLoop* loop = ModalLoops().value(&dialog)) {
        loop->quit();
    }
}
