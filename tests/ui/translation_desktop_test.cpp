// What the Linux desktop shows and reads of each language the program
// ships: every text inside its control in the toolkit's fonts, and the
// names a screen reader hears.

#include "platform/qt/native.h"
#include "platform/resource_loader.h"
#include "tests/support/language_fixture.h"
#include "tests/support/live_dialog.h"
#include "tests/support/text_fit.h"

#include <string>
#include <vector>

namespace {

TEST_P(Language, EveryTextFitsItsControl) {
    LiveWindow live;
    ExpectEveryTextFits(live.dlg.GetNative().Widget());
}

// The words a user of the language would use: the enable terms speak of the
// seeker switching on, not of arming; the prompt is grammatical; a field is
// named without the space French sets before a colon.
TEST_P(Language, SpeaksAsItsUsersDo) {
    const struct {
        const char* language;
        const char* bearingName;
        const char* enableName;
        const char* prompt;
    } words[] = {
        {"de", "Zielpeilung, Grad", "Suchkopf ein bei, %",
         "Werte eingeben, dann <Eingabe> oder <Berechnen> drücken"},
        {"fr", "Relèvement but, degrés", "Activation, %",
         "Entrez les paramètres, puis tapez <Entrée> ou cliquez <Calculer>"},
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
    }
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
        LiveWindow live;
        live.TypeInputs(c.inputs);
        live.Key(Qt::Key_Return);
        EXPECT_EQ(live.Widget(IDC_PLOT_FRAME)->accessibleDescription(), QString::fromUtf8(c.said));
    }
    InstallTranslation("en");
}

INSTANTIATE_TEST_SUITE_P(Shipped, Language, ::testing::Values("de", "fr"),
                         [](const auto& language) { return std::string(language.param); });

} // namespace
