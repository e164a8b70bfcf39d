// The calculator in each language it ships: every text looked up, each
// mnemonic once, every text inside its control, the plot's texts inside the
// plot; and English, which has no catalogue, exactly as written.

#include "platform/app.h"
#include "platform/qt/native.h"
#include "tests/support/live_dialog.h"
#include "tests/support/text_fit.h"

#include <QMenu>

#include <map>
#include <string>

namespace {

// The letter after a text's single '&', upper-cased; null when there is none.
QChar MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&')) {
                return text[i + 1].toUpper();
            }
            ++i;
        }
    }
    return {};
}

// Each mnemonic of a set of texts leads to one of them only.
void ExpectUniqueMnemonics(const QStringList& texts, const char* where) {
    std::map<QChar, QString> seen;
    for (const QString& text : texts) {
        const QChar letter = MnemonicOf(text);
        if (letter.isNull()) {
            continue;
        }
        const auto [it, inserted] = seen.emplace(letter, text);
        EXPECT_TRUE(inserted) << where << ": \"" << text.toStdString() << "\" and \""
                              << it->second.toStdString() << "\" share Alt+"
                              << QString(letter).toStdString();
    }
}

class Language : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(InstallTranslation(QLocale(QLatin1String(GetParam())))); }
    void TearDown() override { InstallTranslation(QLocale(QLocale::English)); }
};

TEST_P(Language, EveryTextIsLookedUp) {
    LiveWindow live;
    // The form, the string table and the window menu speak the language.
    EXPECT_NE(live.Text(IDC_CALCULATE), "&Calculate");
    EXPECT_NE(live.Text(IDC_EXIT), "E&xit");
    EXPECT_NE(live.dlg.GetSystemMenu(FALSE)->GetItem(6).text, "&About...");
    EXPECT_NE(live.dlg.GetSystemMenu(FALSE)->GetItem(7).text, "&Close\tAlt+F4");
    live.Click(IDC_METERS);
    EXPECT_NE(live.Text(IDC_DISTANCE_UNIT), "meters");
    EXPECT_NE(live.Widget(IDC_PLOT_FRAME)->accessibleName(), "Tactical plot");
    // So do the messages.
    live.TypeInputs({"400"});
    live.Key(Qt::Key_Return);
    ASSERT_EQ(live.messages.Texts().size(), 1u);
    EXPECT_NE(live.messages.Texts()[0], "Please enter an integer between 0 and 359.");
    EXPECT_NE(live.messages.Texts()[0].Utf8().find("359"), std::string::npos);
}

TEST_P(Language, EachMnemonicLeadsToOneControl) {
    LiveWindow live;
    QStringList form;
    for (QWidget* control : live.dlg.GetNative().Widget()->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(control)) {
            form << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            form << button->text();
        }
    }
    ExpectUniqueMnemonics(form, "the form");
    QStringList menu;
    CMenu* systemMenu = live.dlg.GetSystemMenu(FALSE);
    for (int i = 0; i < systemMenu->GetMenuItemCount(); ++i) {
        menu << ToQString(systemMenu->GetItem(i).text);
    }
    ExpectUniqueMnemonics(menu, "the window menu");
}

TEST_P(Language, EveryTextFitsItsControl) {
    LiveWindow live;
    ExpectEveryTextFits(live.dlg.GetNative().Widget());
}

// The plot's prompt and its failure text keep clear of the frame: the
// columns along its sides stay the plot's own color.
TEST_P(Language, PlotTextsStayInsideThePlot) {
    LiveWindow live;
    const QRect frame = live.Widget(IDC_PLOT_FRAME)->geometry();
    const auto expectClearSides = [&](const char* what) {
        const QImage plot = ScreenPicture(live.dlg.GetNative().Widget(), frame);
        const double ratio = double(plot.width()) / frame.width();
        const int margin = int(3 * ratio);
        const int edge = int(2 * ratio); // the etched edge
        for (int y = edge; y < plot.height() - edge; ++y) {
            for (int x :
                 {edge, edge + margin - 1, plot.width() - edge - margin, plot.width() - edge - 1}) {
                ASSERT_EQ(plot.pixel(x, y), qRgb(216, 232, 255))
                    << what << " touches the frame at " << x << "," << y;
            }
        }
    };
    expectClearSides("the prompt");
    // A target running away faster than the weapon.
    live.TypeInputs({"0", "1000", "0", "30", "10", "0", "50"});
    live.Key(Qt::Key_Return);
    ASSERT_EQ(live.Text(IDC_INTERCEPT_ANGLE), "0");
    expectClearSides("the failure text");
}

// The words a user of the language would use: the enable terms speak of the
// seeker switching on, not of arming; the prompt is grammatical; a field is
// named without the space French sets before a colon; no meeting is said in
// the language too.
TEST_P(Language, SpeaksAsItsUsersDo) {
    const struct {
        const char* language;
        const char* bearingName;
        const char* enableName;
        const char* prompt;
        const char* noMeeting;
    } words[] = {
        {"de", "Zielpeilung, Grad", "Suchkopf ein bei, %",
         "Werte eingeben, dann <Eingabe> drücken oder <Berechnen> klicken", "k. A."},
        {"fr", "Relèvement but, degrés", "Activation, %",
         "Entrez les paramètres, puis tapez <Entrée> ou cliquez <Calculer>", "N/D"},
    };
    for (const auto& w : words) {
        if (std::string(GetParam()) != w.language) {
            continue;
        }
        LiveWindow live;
        EXPECT_EQ(live.Widget(IDC_BEARING)->accessibleName(), QString::fromUtf8(w.bearingName));
        EXPECT_EQ(live.Widget(IDC_ENABLE_RANGE)->accessibleName(), QString::fromUtf8(w.enableName));
        EXPECT_EQ(live.Widget(IDC_PLOT_FRAME)->accessibleDescription(),
                  QString::fromUtf8(w.prompt));
        live.TypeInputs({"30", "4000", "0", "30", "20", "0", "50"}); // the target runs away
        live.Key(Qt::Key_Return);
        EXPECT_EQ(live.Text(IDC_TIME), w.noMeeting);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, Language, ::testing::Values("de", "fr"),
                         [](const auto& language) { return std::string(language.param); });

// English is the code's own text: no catalogue, nothing looked up changes it.
TEST(English, HasNoCatalogueAndKeepsTheTexts) {
    EXPECT_FALSE(InstallTranslation(QLocale(QLocale::English)));
    LiveWindow live;
    EXPECT_EQ(live.Text(IDC_CALCULATE), "&Calculate");
    EXPECT_EQ(live.Text(IDC_DISTANCE_UNIT), "yards");
    EXPECT_EQ(live.dlg.GetSystemMenu(FALSE)->GetItem(6).text, "&About...");
}

} // namespace
