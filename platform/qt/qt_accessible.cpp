// What a screen reader learns of the windows and controls: the names,
// descriptions, labels and announcements the layer gives them, and the
// toolkit's own accessible objects, except where they tell it less than the
// truth.
//   - A field's text carries no attributes, and says so as one run over the
//     whole text. The toolkit's line edit reports a run of no characters at
//     each offset, from which a screen reader that splits text by its
//     attributes reads a field one character short ("1000" as "100").
//   - A field is read by its name, which says its label and its unit: it
//     names no label of its own. A screen reader reads a field by the first
//     label it names, where there is one, and the unit is the second.
//   - A radio button's Toggle and Press actions click it, as a click or its
//     Alt letter does, so that the dialog hears of the change, once the call
//     has returned. The toolkit's action only toggles the check mark, and
//     the window then contradicts itself.
//   - A widget may be given a role of its own (a picture, a notification, a
//     main window).

#include "platform/qt/event_forwarder.h"
#include "platform/qt/native.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

constexpr char kRoleProperty[] = "wakefinAccessibleRole";

class AccessibleField : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit AccessibleField(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(QString)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface && !Edit()->isReadOnly()) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Edit()->isReadOnly();
        state.editable = !Edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return Edit()->text();
        }
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto all = QAccessibleWidget::relations(match);
        all.removeIf([](const auto& relation) { return relation.second & QAccessible::Label; });
        return all;
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
        } else if (!Edit()->isReadOnly()) {
            Edit()->setText(text);
        }
    }

    // --- text ---------------------------------------------------------------
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Edit()->hasSelectedText()) {
            *start = Edit()->selectionStart();
            *end = *start + static_cast<int>(Edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            Edit()->deselect();
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            Edit()->setSelection(start, end - start);
        }
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return Edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }

    // The fields hold a few characters, always wholly in view: a character
    // lies where the text's advance up to it puts it.
    QRect characterRect(int offset) const override {
        const QString text = Edit()->text();
        if (offset < 0 || offset >= text.size()) {
            return {};
        }
        const QFontMetrics metrics(Edit()->font());
        const QRect contents = Contents();
        const int x = contents.left() + metrics.horizontalAdvance(text.left(offset));
        const QRect local(x, contents.center().y() - metrics.height() / 2,
                          metrics.horizontalAdvance(text.at(offset)), metrics.height());
        return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = Edit()->mapFromGlobal(point);
        return Edit()->rect().contains(local) ? Edit()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int, int) override {} // always wholly in view

    // No attributes: one run over the whole text.
    QString attributes(int offset, int* start, int* end) const override {
        const int count = characterCount();
        *start = offset < count ? 0 : count;
        *end = count;
        return {};
    }

    // At the end of the text there is no character, word or line to be in:
    // answered here, where the toolkit's search would not end.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        const int count = characterCount();
        if (offset >= count && boundary != QAccessible::LineBoundary &&
            boundary != QAccessible::NoBoundary) {
            *start = *end = count;
            return {};
        }
        return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    }
    // --- editing ------------------------------------------------------------
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        QString value = Edit()->text();
        value.replace(start, end - start, text);
        Edit()->setText(value);
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    QRect Contents() const {
        QStyleOptionFrame option;
        option.initFrom(Edit());
        option.lineWidth = Edit()->hasFrame() ? 1 : 0;
        return Edit()
            ->style()
            ->subElementRect(QStyle::SE_LineEditContents, &option, Edit())
            .adjusted(2, 0, -2, 0); // the line edit's own margin
    }
};

class AccessibleRadioButton : public QAccessibleWidget {
public:
    explicit AccessibleRadioButton(QRadioButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button()->isChecked();
        return state;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Button()->accessibleName().isEmpty()) {
            QString name = Button()->text();
            name.remove(QLatin1Char('&'));
            return name;
        }
        if (t == QAccessible::Accelerator) {
            return QKeySequence::mnemonic(Button()->text()).toString(QKeySequence::NativeText);
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return QStringList{toggleAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == toggleAction() || action == pressAction()) {
            // Checked and the dialog told, as a click does, once the call has
            // returned: the dialog may show a message box, whose wait must
            // not hold the screen reader's call (and the bus) until it closes.
            if (Button()->isEnabled()) {
                QMetaObject::invokeMethod(Button(), &QAbstractButton::click, Qt::QueuedConnection);
            }
            return;
        }
        QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        const QString key = text(QAccessible::Accelerator);
        if (action == toggleAction() && !key.isEmpty()) {
            return {key};
        }
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* OurAccessible(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    const QVariant role = object->property(kRoleProperty);
    if (role.isValid()) {
        return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return new AccessibleField(edit);
    }
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        return new AccessibleRadioButton(radio);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = (QAccessible::installFactory(OurAccessible), true);
    (void)installed;
}

void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
    widget->setProperty(kRoleProperty, static_cast<int>(role));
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
