#pragma once

// A group box as the window system draws one: an etched outline broken by
// its title, and nothing inside, so the controls in it and the picture under
// it show through untouched.

#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>
#include <QRegion>

class EtchedGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QString title = QGroupBox::title().remove(QLatin1Char('&'));
        const QRect text(8, 0, metrics.horizontalAdvance(title) + 4, metrics.height());
        const int top = metrics.height() / 2;
        painter.setClipRegion(QRegion(rect()) - QRegion(text));
        const QRect outline = rect().adjusted(0, top, -2, -2);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(outline);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(outline.translated(1, 1));
        painter.setClipping(false);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(text, Qt::AlignCenter, title);
    }
};
