// The floor for Wakefin's start-up: a bare Qt process showing a dialog with
// the same 36 controls, texts and places, in the same font, that quits at its
// first painted frame. What any Qt program with this window must pay.
#include "platform/resource_loader.h"
#include "res/resource_tables.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

class FirstFrameDialog : public QDialog {
protected:
    void paintEvent(QPaintEvent* event) override {
        QDialog::paintEvent(event);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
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
    }
    dialog.show();
    return QApplication::exec();
}
