// The floor for Wakefin's start-up: a bare Qt process showing a dialog with
// the same 36 controls, texts and places, in the same font, and drawing what
// the calculator's first frame shows (the background picture, the plot's
// fill, edge and bold prompt, the window icon), that quits at its first
// painted frame. What any Qt program with this window must pay.
#include "platform/resource_loader.h"
#include "res/resource_tables.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

class FirstFrameDialog : public QDialog {
public:
    // The pictures read as the toolkit reads them when told their format:
    // the screen's scale picks the doubled background.
    FirstFrameDialog()
        : m_background(qApp->devicePixelRatio() > 1.0
                           ? QImage(QStringLiteral(":/res/bitmap_135@2x.bmp"), "BMP")
                           : QImage(QStringLiteral(":/res/bitmap_135.bmp"), "BMP")) {
        QIcon icon;
        for (int size : {32, 16}) {
            icon.addPixmap(QPixmap::fromImage(
                QImage(QStringLiteral(":/res/icon_128_%1.png").arg(size), "PNG")));
        }
        setWindowIcon(icon);
    }
    QRect plot;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(rect(), m_background);
        painter.fillRect(plot, QColor(216, 232, 255));
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(plot.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(plot.adjusted(1, 1, -2, -2));
        QFont bold(QStringLiteral("DejaVu Sans"));
        bold.setPixelSize(12);
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(Qt::black);
        painter.drawText(plot, Qt::AlignCenter,
                         QStringLiteral("Type in parameters,\nthen press <ENTER> key\n"
                                        "or <Calculate> button"));
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    QImage m_background;
};

int Units(int units, int base, int divisor) {
    return (units * base + divisor / 2) / divisor;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    QApplication::setFont(font);

    const DialogTemplate& form = WakefinResources().dialogs[0];
    FirstFrameDialog dialog;
    dialog.setWindowTitle(QString::fromUtf8(form.caption));
    dialog.setFixedSize(Units(form.cx, 6, 4), Units(form.cy, 13, 8));
    for (const ControlTemplate& c : form.controls) {
        const QString text = QString::fromUtf8(c.text);
        QWidget* control = nullptr;
        if (c.controlClass == ControlClass::Edit) {
            control = new QLineEdit(&dialog);
        } else if (c.controlClass == ControlClass::Static) {
            control = (c.style & SS_TYPEMASK) == SS_BLACKFRAME
                          ? static_cast<QWidget*>(new QFrame(&dialog))
                          : new QLabel(text, &dialog);
        } else if ((c.style & BS_TYPEMASK) == BS_GROUPBOX) {
            control = new QGroupBox(text, &dialog);
        } else if ((c.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            control = new QRadioButton(text, &dialog);
        } else {
            control = new QPushButton(text, &dialog);
        }
        control->setGeometry(Units(c.x, 6, 4), Units(c.y, 13, 8), Units(c.cx, 6, 4),
                             Units(c.cy, 13, 8));
        if ((c.style & SS_TYPEMASK) == SS_BLACKFRAME && c.controlClass == ControlClass::Static) {
            dialog.plot = control->geometry();
        }
    }
    dialog.show();
    return QApplication::exec();
}
