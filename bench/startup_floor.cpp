// The floor for Wakefin's start-up: a bare Qt program, written apart from
// the calculator and sharing none of its code, that shows the calculator's
// first frame and quits once it is painted. The same window and title, the
// same 36 controls with their start-up texts, places and font, the
// background picture under them and in their backgrounds, the plot's fill,
// edge and bold prompt, the group box's etched outline, the window icon:
// the least any Qt program must do for that frame. The pictures are the
// calculator's own files, built into this program; the background is decoded
// by its own loop straight into the image it is drawn from, and the icon is
// read by the PNG library only when the window system asks for it (the
// toolkit's image reader would first load every image-format plugin
// installed).
#include <png.h>

#include <QApplication>
#include <QBrush>
#include <QDialog>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QResource>
#include <QTimer>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The first frame's controls as the calculator shows them, in its stacking
// order: window pixels, texts as they read at start-up. A label names the
// field after it for its mnemonic.
enum class Kind { Label, Field, ReadOnlyField, Radio, CheckedRadio, Button, DefaultButton, Group };
struct Control {
    Kind kind;
    const char* text;
    int x, y, width, height;
};
constexpr Control kControls[] = {
    {Kind::Label, "Target &bearing:", 11, 16, 75, 13},
    {Kind::Field, "0", 104, 11, 60, 23},
    {Kind::Label, "Target &distance:", 11, 47, 79, 13},
    {Kind::Field, "1000", 104, 42, 60, 23},
    {Kind::Label, "Target &heading:", 11, 78, 77, 13},
    {Kind::Field, "0", 104, 73, 60, 23},
    {Kind::Label, "Target &speed:", 11, 109, 67, 13},
    {Kind::Field, "0", 104, 104, 60, 23},
    {Kind::Label, "&Weapon speed:", 11, 140, 78, 13},
    {Kind::Field, "0", 104, 135, 60, 23},
    {Kind::Label, "&Lead distance:", 11, 171, 72, 13},
    {Kind::Field, "0", 104, 166, 60, 23},
    {Kind::Label, "&Enable range:", 11, 202, 69, 13},
    {Kind::Field, "50", 104, 197, 60, 22},
    {Kind::Radio, "&Meters", 65, 245, 55, 17},
    {Kind::CheckedRadio, "&Yards", 65, 265, 51, 16},
    {Kind::DefaultButton, "&Calculate", 132, 301, 75, 22},
    {Kind::Button, "E&xit", 213, 301, 75, 22},
    {Kind::Label, "Intercept angle:", 207, 208, 79, 13},
    {Kind::ReadOnlyField, "0", 299, 203, 60, 23},
    {Kind::Label, "Time to intercept:", 207, 239, 88, 13},
    {Kind::ReadOnlyField, "0:00", 299, 234, 60, 23},
    {Kind::Label, "degrees", 168, 16, 40, 13},
    {Kind::Label, "yards", 170, 47, 45, 13},
    {Kind::Label, "degrees", 168, 78, 40, 13},
    {Kind::Label, "kts", 170, 109, 37, 13},
    {Kind::Label, "kts", 170, 140, 37, 13},
    {Kind::Label, "degrees", 366, 208, 40, 13},
    {Kind::Label, "min:sec", 366, 239, 39, 13},
    {Kind::Label, "pct", 170, 202, 16, 13},
    {Kind::Label, "Run to enable:", 207, 270, 72, 13},
    {Kind::Label, "yards", 366, 270, 42, 13},
    {Kind::ReadOnlyField, "0", 299, 265, 60, 23},
    {Kind::Label, "yards", 168, 171, 44, 13},
    {Kind::Group, "Units for range input and output", 11, 228, 178, 63},
};
constexpr QRect kPlot(219, 15, 189, 178);
constexpr char kTitle[] = "Wakefin 1.1 by Brisemont";
constexpr char kPrompt[3][32] = {"Type in parameters,", "then press <ENTER> key",
                                 "or <Calculate> button"};

std::uint32_t LittleEndian(const unsigned char* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | at[i];
    }
    return value;
}

// An uncompressed 8-bit bitmap with its palette, rows bottom up, decoded
// straight into the image's rows: nothing is written twice.
QImage PaletteBitmap(const QString& path, double ratio) {
    const QResource resource(path);
    const unsigned char* file = resource.data();
    const int width = static_cast<int>(LittleEndian(file + 18, 4));
    const int height = static_cast<int>(LittleEndian(file + 22, 4));
    const std::uint32_t used = LittleEndian(file + 46, 4);
    const unsigned char* pixels = file + LittleEndian(file + 10, 4);
    std::uint32_t palette[256] = {};
    for (std::uint32_t i = 0; i < (used != 0 ? used : 256); ++i) {
        const unsigned char* entry = file + 54 + 4 * i;
        palette[i] =
            0xFF000000u | std::uint32_t{entry[2]} << 16 | std::uint32_t{entry[1]} << 8 | entry[0];
    }
    QImage image(width, height, QImage::Format_RGB32);
    const int stride = (width + 3) / 4 * 4;
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = pixels + static_cast<std::ptrdiff_t>(height - 1 - y) * stride;
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            out[x] = palette[in[x]];
        }
    }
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

// The window icon in its three sizes, each read only when asked for: where
// no window system shows it, nothing is read.
class IconFiles : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = size.width() <= 16 ? 16 : size.width() <= 32 ? 32 : 64;
        QPixmap& read = m_read[side == 16 ? 0 : side == 32 ? 1 : 2];
        if (read.isNull()) {
            read = QPixmap::fromImage(Png(QStringLiteral(":/res/icon_128_%1.png").arg(side)));
        }
        return side == size.width()
                   ? read
                   : read.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(64, 64), QSize(32, 32), QSize(16, 16)};
    }
    QIconEngine* clone() const override { return new IconFiles(*this); }

private:
    QPixmap m_read[3];
};

// A group box as the window system draws it: an etched outline broken by its
// title, and nothing inside.
class GroupOutline : public QWidget {
public:
    GroupOutline(const QString& title, QWidget* parent) : QWidget(parent), m_title(title) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QRect text(8, 0, metrics.horizontalAdvance(m_title) + 4, metrics.height());
        painter.setClipRegion(QRegion(rect()) - QRegion(text));
        const QRect outline = rect().adjusted(0, metrics.height() / 2, -2, -2);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(outline);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(outline.translated(1, 1));
        painter.setClipping(false);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(text, Qt::AlignCenter, m_title);
    }

private:
    QString m_title;
};

// A line of an edge a pixel wide: the top and left in one color, then the
// bottom and right in the other.
void Edge(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    painter.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
    painter.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
}

class FirstFrame : public QDialog {
public:
    // The screen's scale picks the doubled background.
    FirstFrame()
        : m_background(qApp->devicePixelRatio() > 1.0
                           ? PaletteBitmap(QStringLiteral(":/res/bitmap_135@2x.bmp"), 2.0)
                           : PaletteBitmap(QStringLiteral(":/res/bitmap_135.bmp"), 1.0)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    const QImage& Background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The picture stretched over the window as the calculator stretches
        // it: each row of device pixels shows the picture's row under its
        // middle, so a row here and there is shown twice. One copy for each
        // run of rows shown once.
        const int rows = qRound(height() * devicePixelRatio());
        const int pictureRows = m_background.height();
        const qreal ratio = m_background.devicePixelRatio();
        auto under = [&](int row) {
            return static_cast<int>((2 * std::int64_t{row} + 1) * pictureRows / (2 * rows));
        };
        for (int run = 0, end = 0; run < rows; run = end) {
            for (end = run + 1; end < rows && under(end) == under(end - 1) + 1;) {
                ++end;
            }
            painter.drawImage(QPointF(0, run / ratio), m_background,
                              QRect(0, under(run), m_background.width(), end - run));
        }
        // The plot: its fill, an etched edge inside a black outline, the prompt.
        painter.fillRect(kPlot, QColor(216, 232, 255));
        Edge(painter, kPlot.adjusted(1, 1, -1, -1), Qt::white, QColor(160, 160, 160));
        Edge(painter, kPlot, Qt::black, Qt::black);
        QFont bold(QStringLiteral("DejaVu Sans"));
        bold.setPixelSize(12);
        bold.setBold(true);
        painter.setFont(bold);
        const QFontMetrics metrics(bold);
        const QPoint middle((kPlot.left() + kPlot.right() + 1) / 2,
                            (kPlot.top() + kPlot.bottom() + 1) / 2);
        for (int line = 0; line < 3; ++line) {
            const QString text = QString::fromLatin1(kPrompt[line]);
            const int width = metrics.horizontalAdvance(text);
            const int top = middle.y() - metrics.height() / 2 + (line - 1) * metrics.height();
            painter.drawText(middle.x() - width / 2, top + metrics.ascent(), text);
        }
        // The window's sunken edge, in its outer pixels.
        Edge(painter, rect(), QColor(160, 160, 160), Qt::white);
        Edge(painter, rect().adjusted(1, 1, -1, -1), QColor(160, 160, 160), Qt::white);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    QImage m_background;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    QApplication::setFont(font);

    FirstFrame window;
    window.setWindowTitle(QString::fromLatin1(kTitle));
    window.setWindowIcon(QIcon(new IconFiles));
    window.setFixedSize(419, 335);
    // A style that fills with one color takes the brush's: the picture's
    // mean, as the calculator gives it (the same at both scales).
    QBrush picture(window.Background());
    picture.setColor(QColor(179, 196, 202));
    QLabel* label = nullptr; // waiting for the field it names
    QLineEdit* first = nullptr;
    for (const Control& c : kControls) {
        const QString text = QString::fromLatin1(c.text);
        QWidget* control = nullptr;
        QPalette::ColorRole background = QPalette::Window;
        switch (c.kind) {
        case Kind::Label:
            label = new QLabel(text, &window);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            control = label;
            break;
        case Kind::Field:
        case Kind::ReadOnlyField: {
            auto* field = new QLineEdit(text, &window);
            if (c.kind == Kind::ReadOnlyField) {
                field->setReadOnly(true);
                background = QPalette::Base;
            } else if (label != nullptr) {
                label->setBuddy(field);
            }
            if (first == nullptr) {
                first = field;
            }
            label = nullptr;
            control = field;
            break;
        }
        case Kind::Radio:
        case Kind::CheckedRadio: {
            auto* radio = new QRadioButton(text, &window);
            radio->setChecked(c.kind == Kind::CheckedRadio);
            control = radio;
            break;
        }
        case Kind::Button:
        case Kind::DefaultButton: {
            auto* button = new QPushButton(text, &window);
            button->setDefault(c.kind == Kind::DefaultButton);
            control = button;
            break;
        }
        case Kind::Group:
            control = new GroupOutline(text, &window);
            break;
        }
        control->setGeometry(c.x, c.y, c.width, c.height);
        // Labels, radio buttons and the results show the picture, tiled from
        // their own corner.
        if (c.kind == Kind::Label || c.kind == Kind::Radio || c.kind == Kind::CheckedRadio ||
            c.kind == Kind::ReadOnlyField) {
            control->setBackgroundRole(background);
            QPalette palette = control->palette();
            palette.setBrush(background, picture);
            control->setPalette(palette);
            control->setAutoFillBackground(true);
        }
    }
    first->setFocus();
    first->selectAll();
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
