// Qt backend: the dialog's controls, made from the template, placed and coloured; pasting into a
// field; and a control's text, selection, check and focus as the shared layer reads and sets them.

#include "platform/backend.h"
#include "platform/dialog.h"

#include "platform/qt/event_forwarder.h"
#include "platform/qt/group_box.h"
#include "platform/qt/native.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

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
