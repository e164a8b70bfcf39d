// What the Linux desktop shows and reads of each language the program
// ships: every text inside its control in the toolkit's fonts, and the
// names a screen reader hears.

#include "platform/qt/native.h"
#include "platform/resource_loader.h"
#include "tests/support/language_fixture.h"
#include "tests/support/live_dialog.h"
#include "tests/support/text_fit.h"

#include <string>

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

INSTANTIATE_TEST_SUITE_P(Shipped, Language, ::testing::Values("de", "fr"),
                         [](const auto& language) { return std::string(language.param); });

} // namespace
