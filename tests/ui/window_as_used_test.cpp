// What only the Qt build shows of the calculator driven as a person drives
// it: which widget lies under a click, the pictures under its controls, the
// desktop's message box and window-menu keys, its colors under a dark scheme
// and what the toolkit hands a screen reader. The behaviour both builds
// share is the shared suite's (calculator_test).
#include "platform/qt/native.h"
#include "tests/support/live_dialog.h"

#include "platform/resource_loader.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

using WindowAsUsed = LiveDialog;

// A point on the text of a radio button: past its indicator, inside its label.
QPoint OnRadioText(QRadioButton* radio) {
    return radio->geometry().topLeft() + QPoint(radio->height() + 8, radio->height() / 2);
}

TEST_F(WindowAsUsed, EveryClickableControlGetsTheClickOnItsVisibleArea) {
    const struct {
        const char* name;
        int id;
    } controls[] = {
        {"bearing", IDC_BEARING},
        {"distance", IDC_DISTANCE},
        {"heading", IDC_HEADING},
        {"target_speed", IDC_TARGET_SPEED},
        {"weapon_speed", IDC_WEAPON_SPEED},
        {"lead", IDC_LEAD_DISTANCE},
        {"enable", IDC_ENABLE_RANGE},
        {"meters", IDC_METERS},
        {"yards", IDC_YARDS},
        {"calculate", IDC_CALCULATE},
        {"exit", IDC_EXIT},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        std::vector<QPoint> points{CenterOf(c.id)};
        if (QRadioButton* radio = Radio(c.id)) {
            points.push_back(OnRadioText(radio));
        }
        for (QPoint p : points) {
            EXPECT_EQ(dlg.GetNative().Widget()->childAt(p), Widget(c.id)) << p.x() << ", " << p.y();
        }
    }

    // A click on a radio button's text checks it.
    ClickAt(OnRadioText(Radio(IDC_METERS)));
    EXPECT_TRUE(Radio(IDC_METERS)->isChecked());
    EXPECT_EQ(Text(IDC_RUN_UNIT), "meters");
}

TEST_F(WindowAsUsed, UnitButtonsShowThePictureNotABox) {
    // Above and below their text the unit buttons show the background
    // pattern, tiled from the button's own corner, like the labels.
    const QImage shown = ScreenPicture(dlg.GetNative().Widget());
    const QImage picture = LoadBitmapResource(IDB_BACKGROUND);
    for (int id : {IDC_METERS, IDC_YARDS}) {
        const QRect r = Widget(id)->geometry();
        int checked = 0;
        for (int y : {r.top(), r.bottom()}) {
            for (int x = r.left() + r.height() + 4; x <= r.right(); ++x) {
                const QPoint local = QPoint(x, y) - r.topLeft();
                EXPECT_EQ(shown.pixel(x, y),
                          picture.pixel(local.x() % picture.width(), local.y() % picture.height()))
                    << id << " at " << local.x() << ", " << local.y();
                ++checked;
            }
        }
        EXPECT_GT(checked, 20);
    }
}

TEST_F(WindowAsUsed, FocusComesBackAfterTheHelpMessageBox) {
    SetMessageService({}); // the real message box, answered below
    Edit(IDC_HEADING)->setFocus();
    QTimer::singleShot(50, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    Key(Qt::Key_F1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Focus() == IDC_HEADING; }));
    EXPECT_TRUE(dlg.GetNative().Widget()->isActiveWindow());
}

// The items of the menu that is open, if one is.
QStringList PopupMenuItems() {
    QStringList items;
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* action : menu->actions()) {
            items << action->text();
        }
    }
    return items;
}

// The window menu opens from the desktop's keys, in a field too. On X11 the
// Menu key comes first as a keyboard context-menu event, which the window
// hands its focused control, and then as the key press: the field's own edit
// menu must not open.
TEST_F(WindowAsUsed, WindowMenuOpensFromTheDesktopsKeysAlone) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"alt_space", Qt::Key_Space, Qt::AltModifier},
                {"menu_key", Qt::Key_Menu, Qt::NoModifier},
                {"shift_f10", Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& k : keys) {
        for (const bool inField : {false, true}) {
            SCOPED_TRACE(testing::Message() << k.name << (inField ? " in a field" : ""));
            if (inField) {
                Edit(IDC_DISTANCE)->setFocus();
                QWindow* window = dlg.GetNative().Widget()->windowHandle();
                const QPoint caret = Edit(IDC_DISTANCE)->geometry().center();
                QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, caret,
                                               window->mapToGlobal(caret), k.modifiers);
                QApplication::sendEvent(window, &fromKeyboard);
            }
            Key(k.key, k.modifiers);
            ASSERT_TRUE(
                QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
            QTest::qWait(20); // time for a second menu to open over it
            EXPECT_TRUE(PopupMenuItems().contains("&About..."))
                << PopupMenuItems().join(", ").toStdString();
            while (QApplication::activePopupWidget() != nullptr) {
                QApplication::activePopupWidget()->close();
            }
        }
    }
    // The right-click on the background, through the window.
    ClickAt(QPoint(5, 330), Qt::RightButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QApplication::activePopupWidget()->close();
}

// WCAG relative luminance of a color.
double Luminance(QRgb c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The contrast of the text in `area` against what lies around it: the pixel
// furthest from the area's median luminance against that median.
double TextContrast(const QImage& image, const QRect& area) {
    std::vector<double> lum;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            lum.push_back(Luminance(image.pixel(x, y)));
        }
    }
    std::vector<double> sorted = lum;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double background = sorted[sorted.size() / 2];
    double text = background;
    for (double l : lum) {
        if (std::fabs(l - background) > std::fabs(text - background)) {
            text = l;
        }
    }
    return (std::max(text, background) + 0.05) / (std::min(text, background) + 0.05);
}

QPalette DarkScheme() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(49, 54, 59));
    dark.setColor(QPalette::WindowText, QColor(252, 252, 252));
    dark.setColor(QPalette::Base, QColor(35, 38, 41));
    dark.setColor(QPalette::Text, QColor(252, 252, 252));
    dark.setColor(QPalette::Button, QColor(49, 54, 59));
    dark.setColor(QPalette::ButtonText, QColor(252, 252, 252));
    return dark;
}

TEST(WindowUnderADarkScheme, TextOverThePictureStaysReadable) {
    const QPalette before = QApplication::palette();
    QApplication::setPalette(DarkScheme());
    {
        LiveWindow window;
        window.Key(Qt::Key_Return); // results in the result fields
        const QImage shown = ScreenPicture(window.dlg.GetNative().Widget());
        for (const auto& child : window.dlg.GetNative().Widget()->findChildren<QWidget*>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            CWnd* control = CWnd::Native::FromWidget(child);
            const bool picture = qobject_cast<QLabel*>(child) != nullptr ||
                                 qobject_cast<QRadioButton*>(child) != nullptr ||
                                 (qobject_cast<QLineEdit*>(child) != nullptr &&
                                  qobject_cast<QLineEdit*>(child)->isReadOnly());
            if (!picture || control == nullptr || child->geometry().height() < 8) {
                continue;
            }
            const QString name = ToQString(control->GetWindowText());
            // Inside the border of a result field, the whole of a label.
            QRect area = child->geometry();
            if (qobject_cast<QLineEdit*>(child) != nullptr) {
                area = area.adjusted(3, 3, -3, -3);
            }
            SCOPED_TRACE(name.toStdString());
            EXPECT_GE(TextContrast(shown, area), 4.5);
        }
        // The editable fields keep the scheme's own colors.
        EXPECT_EQ(window.Edit(IDC_BEARING)->palette().color(QPalette::Base), QColor(35, 38, 41));
    }
    QApplication::setPalette(before);
}

} // namespace

namespace {

QString AccessibleText(QWidget* widget, QAccessible::Text which) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    return a != nullptr ? a->text(which) : QString();
}

TEST_F(WindowAsUsed, ScreenReadersHearEveryFieldAndThePlot) {
    const struct {
        int id;
        const char* name;
    } fields[] = {
        {IDC_BEARING, "Target bearing, degrees"},
        {IDC_DISTANCE, "Target distance, yards"},
        {IDC_HEADING, "Target heading, degrees"},
        {IDC_TARGET_SPEED, "Target speed, kts"},
        {IDC_WEAPON_SPEED, "Weapon speed, kts"},
        {IDC_LEAD_DISTANCE, "Lead distance, yards"},
        {IDC_ENABLE_RANGE, "Enable range, pct"},
        {IDC_INTERCEPT_ANGLE, "Intercept angle, degrees"},
        {IDC_TIME, "Time to intercept, min:sec"},
        {IDC_RUN_TO_ENABLE, "Run to enable, yards"},
        {IDC_RUN_UNIT, "yards"},
        {IDC_METERS, "Meters"},
    };
    for (const auto& f : fields) {
        EXPECT_EQ(AccessibleText(Widget(f.id), QAccessible::Name), f.name);
    }
    QWidget* plot = Widget(IDC_PLOT_FRAME);
    EXPECT_EQ(AccessibleText(plot, QAccessible::Name), "Tactical plot");
    EXPECT_EQ(AccessibleText(plot, QAccessible::Description),
              "Type in parameters, then press <ENTER> key or <Calculate> button");

    // Every calculation tells what the plot shows: its tracks, not the
    // outcome that is said aloud. (The offscreen platform has no
    // accessibility bridge, so the change event that goes with it cannot be
    // observed here.)
    Key(Qt::Key_M, Qt::AltModifier);
    TypeInputs({"0", "5000", "90", "20", "40", "300", "25"});
    Key(Qt::Key_Return);
    EXPECT_EQ(AccessibleText(plot, QAccessible::Description).toStdString(),
              "The weapon's track runs on 33 degrees from your own position to its aim point, "
              "300 meters ahead of the target; the target's track runs on 90 degrees to where "
              "the target is when the weapon arrives");
    TypeInputs({"0", "5000", "90", "20", "40", "-300", "25"});
    Key(Qt::Key_Return);
    EXPECT_NE(
        AccessibleText(plot, QAccessible::Description).indexOf("300 meters behind the target"), -1);
    TypeInputs({"45", "3000", "250", "10", "30", "0", "50"});
    Key(Qt::Key_Return);
    EXPECT_EQ(AccessibleText(plot, QAccessible::Description).toStdString(),
              "The weapon's track runs on 37 degrees from your own position to where it meets the "
              "target; the target's track runs on 250 degrees to the same point");
    EXPECT_EQ(AccessibleText(Widget(IDC_DISTANCE), QAccessible::Name), "Target distance, meters");
    TypeInputs({"30", "4000", "0", "30", "20", "0", "50"});
    Key(Qt::Key_Return);
    EXPECT_EQ(AccessibleText(plot, QAccessible::Description), "Intercept not possible");
}

} // namespace
