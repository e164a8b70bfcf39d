// The calculator under the desktop's own settings: a theme's fonts, dark
// styles and color schemes. What counts is what the screen shows.

#include "platform/qt/native.h"
#include "tests/support/live_dialog.h"
#include "tests/support/text_fit.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines
// define them.
double Luminance(QRgb color) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(color)) + 0.7152 * channel(qGreen(color)) +
           0.0722 * channel(qBlue(color));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A control's text, and a way to take it away and give it back.
QString TextOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        return group->title();
    }
    return {};
}

void SetTextOf(QWidget* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    }
}

// How well a control's text stands out from what is behind it: the text's
// pixels are those that change when the text is taken away; the strongest
// contrast among them is that of its strokes. 1 when no pixel changes.
double TextContrast(QWidget* window, QWidget* control) {
    const QString text = TextOf(control);
    const QImage with = ScreenPicture(window, control->geometry());
    SetTextOf(control, QString());
    const QImage without = ScreenPicture(window, control->geometry());
    SetTextOf(control, text);
    double strongest = 1.0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            strongest = std::max(strongest, Contrast(with.pixel(x, y), without.pixel(x, y)));
        }
    }
    return strongest;
}

// A scheme file of the usual Qt 6 theming tool: three lists of colors, one
// per color group, in the palette's role order.
QPalette PaletteFromScheme(const QString& path) {
    QSettings scheme(path, QSettings::IniFormat);
    QPalette palette;
    const std::pair<const char*, QPalette::ColorGroup> groups[] = {
        {"ColorScheme/active_colors", QPalette::Active},
        {"ColorScheme/inactive_colors", QPalette::Inactive},
        {"ColorScheme/disabled_colors", QPalette::Disabled}};
    for (const auto& [key, group] : groups) {
        const QStringList colors = scheme.value(QLatin1String(key)).toStringList();
        for (int role = 0; role < colors.size() && role < QPalette::NColorRoles; ++role) {
            palette.setColor(group, static_cast<QPalette::ColorRole>(role),
                             QColor(colors[role].trimmed()));
        }
    }
    return palette;
}

QPalette FusionDarkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    palette.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, QColor(53, 53, 53));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Light, QColor(90, 90, 90));
    palette.setColor(QPalette::Dark, QColor(25, 25, 25));
    return palette;
}

struct DesktopStyle {
    std::string name;
    QString style;
    std::function<QPalette(QStyle*)> palette;
};

void PrintTo(const DesktopStyle& style, std::ostream* out) {
    *out << style.name;
}

std::vector<DesktopStyle> DarkStyles() {
    std::vector<DesktopStyle> styles = {
        {"FusionDark", QStringLiteral("Fusion"), [](QStyle*) { return FusionDarkPalette(); }},
        {"AdwaitaDark", QStringLiteral("Adwaita-Dark"),
         [](QStyle* style) { return style->standardPalette(); }},
        {"AdwaitaHighContrastInverse", QStringLiteral("Adwaita-HighContrastInverse"),
         [](QStyle* style) { return style->standardPalette(); }},
    };
    const QDir schemes(QStringLiteral("/usr/share/qt6ct/colors"));
    for (const QString& file : schemes.entryList({QStringLiteral("*.conf")}, QDir::Files)) {
        const QString path = schemes.filePath(file);
        std::string name = "Scheme_" + QFileInfo(file).baseName().toStdString();
        styles.push_back(
            {name, QStringLiteral("Fusion"), [path](QStyle*) { return PaletteFromScheme(path); }});
    }
    return styles;
}

// Restores the application's style, palette and fonts after a test.
class DesktopSettings : public ::testing::Test {
protected:
    void TearDown() override {
        QApplication::setStyle(QStyleFactory::create(m_style));
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
        for (const char* className : {"QPushButton", "QLabel", "QLineEdit", "QRadioButton"}) {
            QApplication::setFont(m_font, className);
        }
    }

private:
    QString m_style = QApplication::style()->name();
    QPalette m_palette = QApplication::palette();
    QFont m_font = QApplication::font();
};

// A theme replaces the application's fonts once the program runs, for all
// widgets and per kind of widget: the window looks exactly as before.
TEST_F(DesktopSettings, ThemeFontsLeaveTheWindowAsItWas) {
    LiveWindow live;
    QWidget* window = live.dlg.GetNative().Widget();
    const QImage before = ScreenPicture(window);
    for (const auto& [family, points] : {std::pair{"DejaVu Serif", 16}, {"DejaVu Sans Mono", 10}}) {
        QApplication::setFont(QFont(QLatin1String(family), points));
        QFont bold(QLatin1String(family), points + 2, QFont::Bold);
        for (const char* className : {"QPushButton", "QLabel", "QLineEdit", "QRadioButton"}) {
            QApplication::setFont(bold, className);
        }
        window->repaint();
        EXPECT_TRUE(ScreenPicture(window) == before)
            << "under " << family << " " << points << " pt";
    }
}

class DarkStyle : public DesktopSettings, public ::testing::WithParamInterface<DesktopStyle> {};

// Every text of the window, the results included, stands out from what is
// behind it by at least 4.5 : 1 after a calculation, and is shown whole.
TEST_P(DarkStyle, EveryTextStandsOut) {
    QStyle* style = QStyleFactory::create(GetParam().style);
    if (style == nullptr) {
        GTEST_SKIP() << GetParam().style.toStdString() << " is not installed";
    }
    QApplication::setStyle(style);
    QApplication::setPalette(GetParam().palette(style));

    LiveWindow live;
    live.TypeInputs({"45", "10000", "270", "20", "40", "1000", "50"});
    live.Key(Qt::Key_Return);
    ASSERT_EQ(live.Text(IDC_INTERCEPT_ANGLE), "18");
    QApplication::focusWidget()->clearFocus(); // no caret or focus frame in the pictures

    QWidget* window = live.dlg.GetNative().Widget();
    int measured = 0;
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QString text = TextOf(control);
        if (text.isEmpty()) {
            continue;
        }
        ++measured;
        EXPECT_GE(TextContrast(window, control), 4.5) << '"' << text.toStdString() << '"';
    }
    EXPECT_GT(measured, 20);     // labels, units, fields, buttons, the group's title
    ExpectEveryTextFits(window); // and none cut off by the style's wider parts
}

INSTANTIATE_TEST_SUITE_P(Styles, DarkStyle, ::testing::ValuesIn(DarkStyles()),
                         [](const auto& style) { return style.param.name; });

// The mean color of the middle of a radio button's indicator, where a
// checked one shows its dot, as the screen shows it.
QRgb IndicatorMiddle(QWidget* window, QAbstractButton* radio) {
    QStyleOptionButton option;
    option.initFrom(radio);
    const QRect indicator =
        radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
    const QRect middle(indicator.center() - QPoint(1, 1), QSize(3, 3));
    const QImage shown = ScreenPicture(window, middle.translated(radio->pos()));
    int red = 0, green = 0, blue = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            red += qRed(shown.pixel(x, y));
            green += qGreen(shown.pixel(x, y));
            blue += qBlue(shown.pixel(x, y));
        }
    }
    const int count = std::max(1, shown.width() * shown.height());
    return qRgb(red / count, green / count, blue / count);
}

// Over the light picture, an unchecked radio button is an open ring, its
// middle as light as the picture around it, never a dark disc that reads as
// checked; the checked one shows its dot there.
TEST_P(DarkStyle, AnUncheckedRadioButtonReadsAsUnchecked) {
    QStyle* style = QStyleFactory::create(GetParam().style);
    if (style == nullptr) {
        GTEST_SKIP() << GetParam().style.toStdString() << " is not installed";
    }
    QApplication::setStyle(style);
    QApplication::setPalette(GetParam().palette(style));

    LiveWindow live;
    QApplication::focusWidget()->clearFocus();
    QWidget* window = live.dlg.GetNative().Widget();
    auto* meters = qobject_cast<QAbstractButton*>(live.Widget(IDC_METERS));
    auto* yards = qobject_cast<QAbstractButton*>(live.Widget(IDC_YARDS));
    ASSERT_TRUE(meters != nullptr && yards != nullptr && yards->isChecked());
    const QRgb unchecked = IndicatorMiddle(window, meters);
    const QRgb checked = IndicatorMiddle(window, yards);
    // The picture's own light: its mean color is about (180, 197, 203).
    EXPECT_GT(Luminance(unchecked), 0.35) << std::hex << unchecked;
    EXPECT_GE(Contrast(unchecked, checked), 3.0) << std::hex << unchecked << " " << checked;
}

} // namespace
