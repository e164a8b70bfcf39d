// Qt backend: the dialog's window and controls, mnemonics and Tab, control colours and pasting
// into a field.

#include "platform/backend.h"
#include "platform/dialog.h"

#include "platform/app.h"
#include "platform/qt/event_forwarder.h"
#include "platform/qt/group_box.h"
#include "platform/qt/native.h"
#include "platform/qt/title_bar.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWindow>
#include <qdrawutil.h>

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

// An edit control; with ES_NUMBER typed characters other than digits are
// refused. That is a typing filter only: pasted text still gets in.
class EditControl : public QLineEdit {
public:
    EditControl(QWidget* parent, CWnd* dialog, bool digitsOnly)
        : QLineEdit(parent), m_dialog(dialog), m_digitsOnly(digitsOnly) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Alt+letter belongs to the dialog's mnemonics and is never typed.
        if (event->modifiers() & Qt::AltModifier) {
            event->ignore();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            PasteFirstLine(QClipboard::Clipboard);
            return;
        }
        // Only typed characters are filtered: Ctrl+letter edits (Ctrl+A,
        // Ctrl+C), whatever text the toolkit gives with it.
        const QString text = event->text();
        if (m_digitsOnly && !(event->modifiers() & Qt::ControlModifier) && text.size() == 1 &&
            text[0].isPrint() && !text[0].isDigit()) {
            QApplication::beep();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    // The middle button pastes the selection, as on any X11 desktop. The
    // left button's release goes to the dialog first, so that the X11
    // selection the toolkit then takes is what the dialog selected.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            PasteFirstLine(QClipboard::Selection);
            return;
        }
        if (event->button() == Qt::LeftButton) {
            if (CWnd* field = CWnd::Native::FromWidget(this)) {
                m_dialog->DispatchFieldClick(*field);
            }
        }
        QLineEdit::mouseReleaseEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            paste->disconnect();
            connect(paste, &QAction::triggered, this,
                    [this] { PasteFirstLine(QClipboard::Clipboard); });
        }
        menu->popup(event->globalPos());
    }

private:
    // A single-line field takes pasted text up to its first line break, as
    // the system's own does: "12", newline, "34" pastes as 12.
    void PasteFirstLine(QClipboard::Mode mode) {
        if (isReadOnly()) {
            return;
        }
        QString text = QGuiApplication::clipboard()->text(mode);
        const auto lineBreak = std::find_if(text.cbegin(), text.cend(),
                                            [](QChar c) { return c == u'\r' || c == u'\n'; });
        text.truncate(lineBreak - text.cbegin());
        insert(text);
    }

    CWnd* m_dialog;
    bool m_digitsOnly;
};

// A black frame: a one-pixel black outline and nothing inside. Its four
// sides are filled, not stroked: a fill's edges round to the nearest device
// pixel, as the layer rounds every edge, where a one-pixel pen at 125 %
// falls on the device row below the frame's last one.
class BlackFrameControl : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect r = rect();
        for (const QRect& side :
             {QRect(0, 0, r.width(), 1), QRect(0, r.height() - 1, r.width(), 1),
              QRect(0, 0, 1, r.height()), QRect(r.width() - 1, 0, 1, r.height())}) {
            painter.fillRect(side, Qt::black);
        }
    }
    // The frame is only its outline: what the dialog paints inside it
    // neither shows through a widget nor makes the frame paint again.
    void resizeEvent(QResizeEvent*) override {
        setMask(QRegion(rect()) - QRegion(rect().adjusted(1, 1, -1, -1)));
    }
};

QWidget* MakeControlWidget(const ControlTemplate& c, QWidget* parent, CWnd* dialog) {
    const QString text = ToQString(TranslateText(c.text));
    switch (c.controlClass) {
    case ControlClass::Static: {
        if ((c.style & SS_TYPEMASK) == SS_BLACKFRAME) {
            auto* frame = new BlackFrameControl(parent);
            SetAccessibleRole(frame, QAccessible::Graphic); // it shows a picture
            return frame;
        }
        auto* label = new QLabel(text, parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlClass::Edit: {
        auto* edit = new EditControl(parent, dialog, (c.style & ES_NUMBER) != 0);
        edit->setReadOnly((c.style & ES_READONLY) != 0);
        edit->setFrame((c.style & WS_BORDER) != 0);
        // A field without a tab stop (the read-only results) still takes
        // the focus from a click, to select and copy its text.
        edit->setFocusPolicy((c.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        return edit;
    }
    case ControlClass::Button:
        break;
    }
    const int id = c.id;
    switch (c.style & BS_TYPEMASK) {
    case BS_GROUPBOX: {
        auto* box = new EtchedGroupBox(text, parent);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    }
    case BS_AUTORADIOBUTTON: {
        auto* radio = new QRadioButton(text, parent);
        radio->setFocusPolicy(Qt::StrongFocus);
        QObject::connect(radio, &QRadioButton::clicked, parent,
                         [dialog, id] { dialog->DispatchCommand(id); });
        return radio;
    }
    default: {
        auto* button = new QPushButton(text, parent);
        button->setDefault((c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        button->setFocusPolicy(Qt::StrongFocus);
        QObject::connect(button, &QPushButton::clicked, parent,
                         [dialog, id] { dialog->DispatchCommand(id); });
        return button;
    }
    }
}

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

void dialog_backend::SetPlace(CWnd& control, const CRect& place) {
    control.GetNative().Widget()->setGeometry(place.left, place.top, place.Width(), place.Height());
}

std::unique_ptr<CWnd> dialog_backend::MakeControl(CDialog& dialog, const ControlTemplate& c,
                                                  const CRect& place) {
    QWidget* control = MakeControlWidget(c, dialog.GetNative().Widget(), &dialog);
    // Static controls and group boxes are transparent to the mouse, as the
    // window system hit-tests them: a click falls through to what lies under
    // them, whatever the stacking.
    control->setAttribute(Qt::WA_TransparentForMouseEvents,
                          c.controlClass == ControlClass::Static || IsGroupBox(c));
    control->setGeometry(place.left, place.top, place.Width(), place.Height());
    auto wnd = std::make_unique<CWnd>();
    wnd->GetNative().AttachWidget(control, c.id);
    return wnd;
}

dialog_backend::FontMeasures dialog_backend::DialogFontMeasures() {
    const QFontMetrics metrics(DialogFont());
    return {metrics.horizontalAdvance(
                QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
            metrics.height()};
}

int dialog_backend::WidthForText(const CWnd& control) {
    QWidget* widget = control.GetNative().Widget();
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        // The style's indicator and spacing, then the text.
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        const int room =
            radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).width();
        return radio->width() - room +
               radio->fontMetrics().horizontalAdvance(
                   QString(radio->text()).remove(QLatin1Char('&')));
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->fontMetrics().horizontalAdvance(
            QString(label->text()).remove(QLatin1Char('&')));
    }
    return widget->width();
}

void dialog_backend::SetWidth(CWnd& control, int width) {
    QWidget* widget = control.GetNative().Widget();
    widget->resize(width, widget->height());
}

void dialog_backend::LinkLabel(CWnd& label, CWnd& target) {
    // The buddy underlines the label's letter and is named by it.
    if (auto* text = qobject_cast<QLabel*>(label.GetNative().Widget())) {
        text->setBuddy(target.GetNative().Widget());
    }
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

namespace {

// Whether the radio button's style draws an unchecked indicator with a dark
// middle, in the radio button's palette, on a white ground.
bool DrawsDarkIndicator(QWidget* radio) {
    QStyle* style = radio->style();
    QStyleOptionButton option;
    option.initFrom(radio);
    option.state = (option.state & ~QStyle::State_On) | QStyle::State_Off;
    const int width = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, radio);
    const int height = style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, radio);
    option.rect = QRect(0, 0, width, height);
    QImage indicator(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    indicator.fill(Qt::white);
    QPainter painter(&indicator);
    style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, radio);
    painter.end();
    return qGray(indicator.pixel(indicator.width() / 2, indicator.height() / 2)) < 128;
}

} // namespace

void dialog_backend::UseControlBrush(CWnd& wnd, const ControlTemplate& c, CBrush* brush) {
    QWidget* control = wnd.GetNative().Widget();
    // Push buttons draw their face themselves, whatever brush they get;
    // a group box only draws its outline and title over what lies under it.
    if (brush == nullptr || IsPushButton(c)) {
        return;
    }
    if (IsGroupBox(c)) {
        // Only its outline and title: the title is dark like every text
        // over the picture.
        QPalette palette = control->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        control->setPalette(palette);
        return;
    }
    // The brush tiles from the control's own origin. A radio button fills
    // with its Window role (its indicator keeps the scheme's Base); a
    // read-only field's background is its Base. Text over the picture is
    // always dark, in a dark color scheme too; the editable fields and
    // the push buttons keep the scheme's colors.
    const bool field = c.controlClass == ControlClass::Edit;
    control->setBackgroundRole(field ? QPalette::Base : QPalette::Window);
    QPalette palette = control->palette();
    palette.setBrush(control->backgroundRole(), brush->GetNative().brush);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    if (IsRadioButton(c)) {
        // The indicator is filled with Base: a dark scheme's would make
        // an unchecked one a dark disc on the light picture, read as
        // checked. It stays an open ring, as on the classic dialog.
        palette.setColor(QPalette::Base, Qt::white);
    }
    control->setPalette(palette);
    control->setAutoFillBackground(true);
    if (IsRadioButton(c) && DrawsDarkIndicator(control)) {
        // A dark style that fills the indicator with its own dark color,
        // whatever the palette: the radio button takes the plain style,
        // which follows it.
        static QStyle* const plain = [] {
            QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
            style->setParent(qApp);
            return style;
        }();
        control->setStyle(plain);
    }
}
