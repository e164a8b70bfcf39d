#pragma once

// Whether each text of a window is shown whole: a label, which grows to its
// text, must not run into the control to its right or out of the window; a
// button's, a radio button's or a group's text stays inside its control.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <gtest/gtest.h>

inline QString ShownText(const QString& text) {
    return QString(text).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
}

inline void ExpectEveryTextFits(QWidget* window) {
    const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        const QRect at = control->geometry();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            const QString text = ShownText(label->text());
            const int right = at.left() + label->fontMetrics().horizontalAdvance(text);
            EXPECT_LE(right, window->width()) << text.toStdString();
            for (QWidget* other : controls) {
                const QRect there = other->geometry();
                const bool onTheRow = there.top() < at.bottom() && there.bottom() > at.top();
                if (other != control && onTheRow && there.left() > at.left() &&
                    qobject_cast<QGroupBox*>(other) == nullptr) {
                    EXPECT_LT(right, there.left())
                        << '"' << text.toStdString() << "\" runs into the control to its right";
                }
            }
        } else if (auto* radio = qobject_cast<QRadioButton*>(control)) {
            // The text's room is what the indicator leaves of the button.
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            const QRect room =
                radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            const QString text = ShownText(radio->text());
            EXPECT_LE(radio->fontMetrics().horizontalAdvance(text), room.width())
                << text.toStdString();
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            const QString text = ShownText(button->text());
            EXPECT_LE(button->fontMetrics().horizontalAdvance(text) + 8, at.width())
                << text.toStdString();
        } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
            const QString text = ShownText(group->title());
            EXPECT_LE(group->fontMetrics().horizontalAdvance(text) + 16, at.width())
                << text.toStdString();
        }
    }
}
