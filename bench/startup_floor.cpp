// The floor for Wakefin's start-up: a bare Qt process showing a dialog with
// the same 36 controls, texts and places, in the same font, and drawing what
// the calculator's first frame shows (the background picture, the plot's
// fill, edge and bold prompt, the group box's etched outline, the fields'
// start-up values, labels wide enough for their text, the window icon),
// that quits at its first painted frame. What any Qt program with this
// window must pay: its pictures are read without the toolkit's image reader,
// which would first load every image-format plugin installed.
#include "platform/picture_file.h"
#include "platform/qt/group_box.h"
#include "platform/resource_loader.h"
#include "res/resource_ids.h"
#include "res/resource_tables.h"

#include <png.h>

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
#include <QResource>
#include <QTimer>

#include <cstdint>
#include <span>

namespace {

QImage PaletteBitmap(const QString& path, double ratio) {
    const QResource resource(path);
    const std::span<const unsigned char> file(resource.data(),
                                              static_cast<std::size_t>(resource.size()));
    const std::optional<wakefin::PictureSize> size = wakefin::PaletteBitmapSize(file);
    QImage image(size->width, size->height, QImage::Format_RGB32);
    wakefin::DecodePaletteBitmapInto(file, reinterpret_cast<std::uint32_t*>(image.bits()),
                                     image.bytesPerLine() / 4);
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage Png(const QString& path) {
    const QResource resource(path);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&png, resource.data(),
                                     static_cast<std::size_t>(resource.size()));
    png.format = PNG_FORMAT_BGRA;
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
    png_image_finish_read(&png, nullptr, image.bits(), image.bytesPerLine(), nullptr);
    return image;
}

class FirstFrameDialog : public QDialog {
public:
    // The screen's scale picks the doubled background.
    FirstFrameDialog()
        : m_background(qApp->devicePixelRatio() > 1.0
                           ? PaletteBitmap(QStringLiteral(":/res/bitmap_135@2x.bmp"), 2.0)
                           : PaletteBitmap(QStringLiteral(":/res/bitmap_135.bmp"), 1.0)) {
        QIcon icon;
        for (int size : {64, 32, 16}) {
            icon.addPixmap(
                QPixmap::fromImage(Png(QStringLiteral(":/res/icon_128_%1.png").arg(size))));
        }
        setWindowIcon(icon);
    }
    const QImage& Background() const { return m_background; }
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

// What the fields and unit labels show at start-up.
QString StartUpText(int id, const QString& text) {
    switch (id) {
    case IDC_DISTANCE:
        return QStringLiteral("1000");
    case IDC_ENABLE_RANGE:
        return QStringLiteral("50");
    case IDC_TIME:
        return QStringLiteral("0:00");
    case IDC_DISTANCE_UNIT:
    case IDC_RUN_UNIT:
    case IDC_LEAD_UNIT:
        return QStringLiteral("yards");
    case IDC_BEARING:
    case IDC_HEADING:
    case IDC_TARGET_SPEED:
    case IDC_WEAPON_SPEED:
    case IDC_INTERCEPT_ANGLE:
    case IDC_RUN_TO_ENABLE:
    case IDC_LEAD_DISTANCE:
        return QStringLiteral("0");
    default:
        return QString(text).remove(QLatin1Char('&'));
    }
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
        const QString text = StartUpText(c.id, QString::fromUtf8(c.text));
        QRect geometry(Units(c.x, 6, 4), Units(c.y, 13, 8), Units(c.cx, 6, 4), Units(c.cy, 13, 8));
        QWidget* control = nullptr;
        if (c.controlClass == ControlClass::Edit) {
            control = new QLineEdit(text, &dialog);
        } else if (c.controlClass == ControlClass::Static) {
            if ((c.style & SS_TYPEMASK) == SS_BLACKFRAME) {
                control = new QFrame(&dialog);
            } else {
                control = new QLabel(text, &dialog);
                // Not cut: the font runs wider than the one the form was laid out in.
                geometry.setWidth(
                    std::max(geometry.width(), control->fontMetrics().horizontalAdvance(text)));
            }
        } else if ((c.style & BS_TYPEMASK) == BS_GROUPBOX) {
            control = new EtchedGroupBox(text, &dialog);
        } else if ((c.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            auto* radio = new QRadioButton(text, &dialog);
            radio->setChecked(c.id == IDC_YARDS);
            control = radio;
        } else {
            control = new QPushButton(text, &dialog);
        }
        control->setGeometry(geometry);
        // Labels, radio buttons and read-only fields fill with the picture,
        // tiled from their own corner, as the calculator's do.
        const bool readOnlyField =
            c.controlClass == ControlClass::Edit && (c.style & ES_READONLY) != 0;
        if (qobject_cast<QLabel*>(control) != nullptr ||
            qobject_cast<QRadioButton*>(control) != nullptr || readOnlyField) {
            control->setBackgroundRole(readOnlyField ? QPalette::Base : QPalette::Window);
            QPalette palette = control->palette();
            palette.setBrush(control->backgroundRole(), QBrush(dialog.Background()));
            control->setPalette(palette);
            control->setAutoFillBackground(true);
        }
        if ((c.style & SS_TYPEMASK) == SS_BLACKFRAME && c.controlClass == ControlClass::Static) {
            dialog.plot = control->geometry();
        }
    }
    dialog.show();
    return QApplication::exec();
}
