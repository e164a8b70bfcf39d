// The calculator in each language it ships, on either window system: every
// text looked up, each mnemonic once and leading where it says, the plot's
// texts inside the plot, no meeting said in the language, the outcome said
// by the window's labels with each count in its form; and English,
// which has no catalogue, exactly as written.

#include "platform/resource_loader.h"
#include "tests/support/calculator_window.h"
#include "tests/support/language_fixture.h"

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace {

using platform_driver::PressKey;

// The letter after a text's single '&', upper-cased; 0 when there is none.
char MnemonicOf(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] != '&') {
                return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
            }
            ++i;
        }
    }
    return 0;
}

// Each mnemonic of a set of texts leads to one of them only.
void ExpectUniqueMnemonics(const std::vector<std::string>& texts, const char* where) {
    std::map<char, std::string> seen;
    for (const std::string& text : texts) {
        const char letter = MnemonicOf(text);
        if (letter == 0) {
            continue;
        }
        const auto [it, inserted] = seen.emplace(letter, text);
        EXPECT_TRUE(inserted) << where << ": \"" << text << "\" and \"" << it->second
                              << "\" share Alt+" << letter;
    }
}

const DialogTemplate& Form() {
    return *FindDialogTemplate(IDD_SOLVER_DIALOG);
}

TEST_P(Language, EveryTextIsLookedUp) {
    CalculatorWindow window;
    // The form, the string table and the window menu's own item speak the
    // language.
    EXPECT_NE(window.Text(IDC_CALCULATE), "&Calculate");
    EXPECT_NE(window.Text(IDC_EXIT), "E&xit");
    CMenu* menu = window.dlg.GetSystemMenu(FALSE);
    bool aboutSeen = false;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        if (menu->GetItem(i).id == IDM_ABOUTBOX) {
            aboutSeen = true;
            EXPECT_NE(menu->GetItem(i).text, "&About...");
        }
    }
    EXPECT_TRUE(aboutSeen);
    window.Click(IDC_METERS);
    EXPECT_NE(window.Text(IDC_DISTANCE_UNIT), "meters");
    // So do the messages.
    window.TypeInputs({"400"});
    PressKey(VK_RETURN);
    ASSERT_EQ(window.messages.Texts().size(), 1u);
    EXPECT_NE(window.messages.Texts()[0], "Please enter an integer between 0 and 359.");
    EXPECT_NE(window.messages.Texts()[0].Utf8().find("359"), std::string::npos);
}

// Alt with a label's letter goes to the field after it, with a unit
// button's letter checks the button; no letter is taken twice, in the form
// or in the window menu.
TEST_P(Language, EachMnemonicLeadsToItsControl) {
    CalculatorWindow window;
    const auto& controls = Form().controls;
    std::vector<std::string> form;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const std::string text = TranslateText(controls[i].text).Utf8();
        form.push_back(text);
        const char letter = MnemonicOf(text);
        if (letter == 0 || IsPushButton(controls[i])) {
            continue; // the buttons' letters act: the calculator's own test presses them
        }
        SCOPED_TRACE(text);
        PressKey(static_cast<UINT>(letter), false, true);
        if (IsRadioButton(controls[i])) {
            EXPECT_TRUE(window.Checked(controls[i].id));
            continue;
        }
        int next = -1;
        for (std::size_t j = i + 1; j < controls.size() && next == -1; ++j) {
            if (controls[j].style & WS_TABSTOP) {
                next = controls[j].id;
            }
        }
        EXPECT_EQ(window.Focus(), next);
    }
    ExpectUniqueMnemonics(form, "the form");
    std::vector<std::string> menu;
    CMenu* systemMenu = window.dlg.GetSystemMenu(FALSE);
    for (int i = 0; i < systemMenu->GetMenuItemCount(); ++i) {
        menu.push_back(systemMenu->GetItem(i).text.Utf8());
    }
    ExpectUniqueMnemonics(menu, "the window menu");
}

// The plot's prompt and its failure text keep clear of the frame: the
// columns along its sides stay the plot's own color.
TEST_P(Language, PlotTextsStayInsideThePlot) {
    CalculatorWindow window;
    const auto expectClearSides = [&](const char* what) {
        const platform_driver::ShownPixels plot = window.PlotFrame();
        const int ratio = plot.width / window.Place(IDC_PLOT_FRAME).Width();
        const int margin = 3 * ratio;
        const int edge = 2 * ratio; // the etched edge
        for (int y = edge; y < plot.height - edge; ++y) {
            for (int x :
                 {edge, edge + margin - 1, plot.width - edge - margin, plot.width - edge - 1}) {
                ASSERT_EQ(plot.At(x, y) & 0xFFFFFFu, 0xD8E8FFu)
                    << what << " touches the frame at " << x << "," << y;
            }
        }
    };
    expectClearSides("the prompt");
    // A target running away faster than the weapon.
    window.TypeInputs({"0", "1000", "0", "30", "10", "0", "50"});
    PressKey(VK_RETURN);
    ASSERT_EQ(window.Text(IDC_INTERCEPT_ANGLE), "0");
    expectClearSides("the failure text");
}

// No meeting is said in the language too.
TEST_P(Language, SaysNoMeetingInTheLanguage) {
    const std::map<std::string, std::string> noMeeting = {{"de", "k. A."}, {"fr", "N/D"}};
    CalculatorWindow window;
    window.TypeInputs({"30", "4000", "0", "30", "20", "0", "50"}); // the target runs away
    PressKey(VK_RETURN);
    EXPECT_EQ(window.Text(IDC_TIME), noMeeting.at(GetParam()));
}

// The outcome of Enter, as a screen reader says it: each result under the
// label the window shows it by, and each count with its noun in the form
// the language gives that count (French says "0 minute" too).
TEST(Announcement, SaysEachResultByItsLabelAndEachCountInItsForm) {
    // Yards; heading 90, 10 kts, weapon 40 kts, no lead, enable at 50 %.
    const std::vector<std::string> oneMinuteOneSecond = {"5", "1300", "90", "10", "40", "0", "50"};
    const std::vector<std::string> oneDegreeNoMinute = {"347", "1000", "90", "10", "40", "0", "50"};
    const struct {
        const char* language;
        const std::vector<std::string>& inputs;
        const char* said;
    } cases[] = {
        {"en", oneMinuteOneSecond,
         "Intercept angle 19 degrees, Time to intercept 1 minute 1 second, Run to enable 686 "
         "yards"},
        {"en", oneDegreeNoMinute,
         "Intercept angle 1 degree, Time to intercept 0 minutes 43 seconds, Run to enable 487 "
         "yards"},
        {"de", oneMinuteOneSecond,
         "Abfangkurs 19 Grad, Abfangzeit 1 Minute 1 Sekunde, Lauf bis Suchkopf 686 Yards"},
        {"de", oneDegreeNoMinute,
         "Abfangkurs 1 Grad, Abfangzeit 0 Minuten 43 Sekunden, Lauf bis Suchkopf 487 Yards"},
        {"fr", oneMinuteOneSecond,
         "Cap à suivre 19 degrés, Durée de course 1 minute 1 seconde, Avant activation 686 yards"},
        {"fr", oneDegreeNoMinute,
         "Cap à suivre 1 degré, Durée de course 0 minute 43 secondes, Avant activation 487 yards"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        InstallTranslation(c.language);
        CalculatorWindow window;
        window.TypeInputs(c.inputs);
        PressKey(VK_RETURN);
        EXPECT_EQ(platform_driver::LastAnnouncement(window.Control(IDC_PLOT_FRAME)), c.said);
    }
    InstallTranslation("en");
}

INSTANTIATE_TEST_SUITE_P(Shipped, Language, ::testing::Values("de", "fr"),
                         [](const auto& language) { return std::string(language.param); });

// The user's language chooses the catalogue: the first of theirs the
// program has, whatever the region or the encoding says.
TEST(Catalogue, FollowsTheLanguageAsTheSystemNamesIt) {
    const struct {
        const char* language;
        bool has;
        const char* calculate;
    } cases[] = {
        {"de", true, "&Berechnen"},          {"de-AT", true, "&Berechnen"},
        {"de_CH.UTF-8", true, "&Berechnen"}, {"fr-CA", true, "Ca&lculer"},
        {"FR", true, "Ca&lculer"},           {"en-GB", false, "&Calculate"},
        {"C", false, "&Calculate"},          {"", false, "&Calculate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(InstallTranslation(c.language), c.has);
        EXPECT_EQ(TranslateText("&Calculate"), c.calculate);
        EXPECT_EQ(TranslateText("a text no catalogue has"), "a text no catalogue has");
    }
    InstallTranslation("en");
}

// English is the code's own text: no catalogue, nothing looked up changes it.
TEST(English, HasNoCatalogueAndKeepsTheTexts) {
    EXPECT_FALSE(InstallTranslation("en"));
    CalculatorWindow window;
    EXPECT_EQ(window.Text(IDC_CALCULATE), "&Calculate");
    EXPECT_EQ(window.Text(IDC_DISTANCE_UNIT), "yards");
}

} // namespace
