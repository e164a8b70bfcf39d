// The calculator as a user meets it, on whichever backend the build has:
// keys go to whatever has the focus, clicks to the window at a point, and
// the checks read what the window then shows. Nothing here names a toolkit.
#include "plot/tapered_line.h"
#include "res/resource_ids.h"
#include "res/resource_tables.h"
#include "tests/support/calculator_window.h"
#include "tests/support/pixel_map.h"
#include "ui/about_wnd.h"
#include "ui/solver_dlg.h"
#include "version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace platform_driver;
using wakefin::PixelPoint;

const int kUnitLabels[] = {IDC_DISTANCE_UNIT, IDC_LEAD_UNIT, IDC_RUN_UNIT};

class Calculator : public ::testing::Test, public CalculatorWindow {};

// The cases of one kind from the table the browser's suite reads too
// (tests/data/calculator_behaviours.txt): each line's columns after the
// kind, split at "|" and trimmed, `columns` of them.
std::vector<std::vector<std::string>> TableCases(const std::string& kind, std::size_t columns) {
    const std::string path = WAKEFIN_TEST_DATA "/calculator_behaviours.txt";
    std::ifstream file(path);
    if (!file) {
        ADD_FAILURE() << "cannot read " << path;
    }
    const auto trimmed = [](const std::string& text) {
        const std::size_t first = text.find_first_not_of(" \t\r");
        return first == std::string::npos
                   ? std::string()
                   : text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
    };
    std::vector<std::vector<std::string>> cases;
    std::string line;
    while (std::getline(file, line)) {
        if (trimmed(line).empty() || trimmed(line)[0] == '#') {
            continue;
        }
        std::vector<std::string> row;
        for (std::size_t from = 0;;) {
            const std::size_t bar = line.find('|', from);
            row.push_back(trimmed(line.substr(from, bar - from)));
            if (bar == std::string::npos) {
                break;
            }
            from = bar + 1;
        }
        if (row[0] == kind) {
            EXPECT_EQ(row.size(), columns + 1) << line;
            row.erase(row.begin());
            row.resize(columns);
            cases.push_back(row);
        }
    }
    EXPECT_FALSE(cases.empty()) << "no " << kind << " in " << path;
    return cases;
}

// A column of words: the inputs, the scales.
std::vector<std::string> Words(const std::string& column) {
    std::istringstream in(column);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// --- The window as it opens -------------------------------------------------

TEST_F(Calculator, StartsWithTheStartUpValues) {
    const std::map<int, std::string> texts = {
        {IDC_BEARING, "0"},       {IDC_DISTANCE, "1000"},       {IDC_HEADING, "0"},
        {IDC_TARGET_SPEED, "0"},  {IDC_WEAPON_SPEED, "0"},      {IDC_LEAD_DISTANCE, "0"},
        {IDC_ENABLE_RANGE, "50"}, {IDC_INTERCEPT_ANGLE, "0"},   {IDC_RUN_TO_ENABLE, "0"},
        {IDC_TIME, "0:00"},       {IDC_DISTANCE_UNIT, "yards"}, {IDC_RUN_UNIT, "yards"},
        {IDC_LEAD_UNIT, "yards"},
    };
    for (const auto& [id, text] : texts) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Text(id), text);
    }
    EXPECT_TRUE(Checked(IDC_YARDS));
    EXPECT_FALSE(Checked(IDC_METERS));
    EXPECT_EQ(dlg.m_nUnits, 1);
    EXPECT_TRUE(dlg.m_bYards);
    EXPECT_EQ(Focus(), IDC_BEARING);
    EXPECT_EQ(Selected(IDC_BEARING), "0");
    EXPECT_EQ(dlg.GetWindowText(), "Wakefin " WAKEFIN_VERSION " by Brisemont");
    EXPECT_TRUE(dlg.m_bShowPrompt);
    EXPECT_TRUE(ShowsPrompt());
    EXPECT_TRUE(messages.requests.empty());
}

TEST_F(Calculator, ControlsStandWhereTheTemplatePutsThem) {
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 419);
    EXPECT_EQ(client.Height(), 335);
    const DialogTemplate* dialog = FindDialogTemplate(IDD_SOLVER_DIALOG);
    ASSERT_NE(dialog, nullptr);
    for (const ControlTemplate& c : dialog->controls) {
        if (c.id == -1) {
            continue;
        }
        SCOPED_TRACE(c.id);
        const CRect place = Place(c.id);
        EXPECT_EQ(place.left, DialogUnitsToPixelsX(c.x));
        EXPECT_EQ(place.top, DialogUnitsToPixelsY(c.y));
        EXPECT_EQ(place.bottom, DialogUnitsToPixelsY(c.y + c.cy));
        // A label or a radio button may grow to its text, never shrink.
        EXPECT_GE(place.right, DialogUnitsToPixelsX(c.x + c.cx));
    }
}

// --- Keys and clicks ---------------------------------------------------------

TEST_F(Calculator, TabWalksTheInputsAndNeverTheResults) {
    // The template's tab stops, entering the units at the checked button.
    const int order[] = {IDC_DISTANCE,      IDC_HEADING,      IDC_TARGET_SPEED, IDC_WEAPON_SPEED,
                         IDC_LEAD_DISTANCE, IDC_ENABLE_RANGE, IDC_YARDS,        IDC_CALCULATE,
                         IDC_EXIT,          IDC_BEARING};
    for (int id : order) {
        PressKey(VK_TAB);
        EXPECT_EQ(Focus(), id);
    }
    PressKey(VK_TAB, true);
    EXPECT_EQ(Focus(), IDC_EXIT);
    // A result takes the focus from a click, to be copied, but is never typed into.
    Click(IDC_INTERCEPT_ANGLE);
    EXPECT_EQ(Focus(), IDC_INTERCEPT_ANGLE);
    Type("12");
    EXPECT_EQ(Text(IDC_INTERCEPT_ANGLE), "0");
    // With Meters checked the group is entered at Meters.
    Control(IDC_METERS).SetCheck(1);
    Control(IDC_YARDS).SetCheck(0);
    Control(IDC_ENABLE_RANGE).SetFocus();
    PressKey(VK_TAB);
    EXPECT_EQ(Focus(), IDC_METERS);
}

TEST_F(Calculator, EachFieldAndButtonTakesTheClickOnIt) {
    for (int id : {IDC_LEAD_DISTANCE, IDC_DISTANCE, IDC_ENABLE_RANGE, IDC_BEARING}) {
        Click(id);
        EXPECT_EQ(Focus(), id);
    }
    Click(IDC_METERS);
    EXPECT_TRUE(Checked(IDC_METERS));
    EXPECT_EQ(Text(IDC_RUN_UNIT), "meters");
    Click(IDC_YARDS);
    EXPECT_TRUE(Checked(IDC_YARDS));
    EXPECT_EQ(Text(IDC_RUN_UNIT), "yards");
    Click(IDC_CALCULATE);
    EXPECT_FALSE(dlg.m_bShowPrompt);
    EXPECT_FALSE(dlg.IsEnded());
    Click(IDC_EXIT);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_TRUE(messages.requests.empty());
}

TEST_F(Calculator, LabelMnemonicsFocusTheirFieldsWithTheTextSelected) {
    const struct {
        char letter;
        int field;
    } mnemonics[] = {{'D', IDC_DISTANCE},     {'H', IDC_HEADING},       {'S', IDC_TARGET_SPEED},
                     {'W', IDC_WEAPON_SPEED}, {'L', IDC_LEAD_DISTANCE}, {'E', IDC_ENABLE_RANGE},
                     {'B', IDC_BEARING}};
    for (const auto& m : mnemonics) {
        SCOPED_TRACE(m.letter);
        PressKey(static_cast<UINT>(m.letter), false, true);
        EXPECT_EQ(Focus(), m.field);
        EXPECT_EQ(Selected(m.field), Text(m.field)); // all of it, to be typed over
    }
    // Into the field that has the focus already, after a calculation.
    PressKey(VK_RETURN);
    PressKey('B', false, true);
    Type("7");
    EXPECT_EQ(Text(IDC_BEARING), "7");
}

TEST_F(Calculator, AltLettersAreNeverTypedAndNumberFieldsRefuseLetters) {
    // Alt+Q is no mnemonic here, and it is no text either, in any field.
    for (int id : {IDC_BEARING, IDC_LEAD_DISTANCE}) {
        Control(id).SetFocus();
        PressKey('Q', false, true);
        EXPECT_EQ(Text(id), "0");
    }
    // The digits-only fields refuse typed letters; the signed lead takes them.
    TypeInputs({"1x2", "5", "5", "5", "5", "-x"});
    EXPECT_EQ(Text(IDC_BEARING), "12");
    EXPECT_EQ(Text(IDC_LEAD_DISTANCE), "-x");
}

TEST_F(Calculator, ButtonMnemonicsPressTheirButtonsAndTakeTheFocus) {
    PressKey('M', false, true);
    Settle();
    EXPECT_TRUE(Checked(IDC_METERS));
    EXPECT_EQ(Text(IDC_RUN_UNIT), "meters");
    PressKey('Y', false, true);
    Settle();
    EXPECT_EQ(Text(IDC_RUN_UNIT), "yards");
    PressKey('C', false, true);
    Settle();
    EXPECT_FALSE(dlg.m_bShowPrompt);
    // The focus goes where the system's dialog manager puts it: on the button.
    EXPECT_EQ(Focus(), IDC_CALCULATE);
    PressKey('X', false, true);
    Settle();
    EXPECT_TRUE(dlg.IsEnded());
}

TEST_F(Calculator, EscapeAndExitCloseAtOnceWhateverTheFieldsHold) {
    SetText(IDC_LEAD_DISTANCE, "not a number");
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(dlg.IsEnded());
    CalculatorWindow second;
    second.SetText(IDC_BEARING, "999");
    second.Click(IDC_EXIT);
    EXPECT_TRUE(second.dlg.IsEnded());
    EXPECT_TRUE(messages.requests.empty());
    EXPECT_TRUE(second.messages.requests.empty());
}

TEST_F(Calculator, PastedTextEndsAtItsFirstLineBreak) {
    // As in the system's single-line field: the first line goes in where the
    // caret is, over the selection; the rest is dropped.
    const struct {
        const char* name;
        const char* clipboard;
        int caret; // -1: the whole text selected
        const char* shown;
    } cases[] = {
        {"over_the_selection", "12\n34", -1, "12"},
        {"carriage_return", "7\r\n8", -1, "7"},
        {"at_the_caret", "12\n34", 1, "112000"},
        {"one_line", "456", -1, "456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetClipboardText(c.clipboard);
        SetText(IDC_DISTANCE, "1000");
        PressKey('D', false, true); // the distance, all of it selected
        if (c.caret >= 0) {
            Control(IDC_DISTANCE).SetSel(c.caret, c.caret);
        }
        PressKey('V', false, false, true);
        EXPECT_EQ(Text(IDC_DISTANCE), c.shown);
    }
}

TEST_F(Calculator, AClickOrADoubleClickOnAResultSelectsItWholeForCtrlC) {
    ChooseUnits(true);
    TypeInputs({"0", "5000", "90", "20", "40", "300", "25"});
    PressKey(VK_RETURN);
    ASSERT_EQ(Text(IDC_TIME), "4:50");
    // Wherever the pointer lands on the field: on "4", on ":" or "50", past
    // the text; a double click there would select a word of "4:50".
    const struct {
        const char* name;
        bool twice;
    } clicks[] = {{"click", false}, {"double_click", true}};
    for (const auto& click : clicks) {
        for (int id : {IDC_TIME, IDC_INTERCEPT_ANGLE, IDC_RUN_TO_ENABLE}) {
            const CRect place = Place(id);
            for (int eighths : {1, 4, 7}) {
                SCOPED_TRACE(std::string(click.name) + " on field " + std::to_string(id) + " at " +
                             std::to_string(eighths) + "/8");
                const int x = place.left + place.Width() * eighths / 8;
                const int y = (place.top + place.bottom) / 2;
                SetClipboardText("before");
                if (click.twice) {
                    DoubleClickAt(dlg, x, y);
                } else {
                    ClickAt(dlg, x, y);
                }
                EXPECT_EQ(Focus(), id);
                EXPECT_EQ(Selected(id), Text(id));
                PressKey('C', false, false, true);
                EXPECT_EQ(ClipboardText(), Text(id));
                Control(IDC_BEARING).SetFocus(); // the next click comes from elsewhere
                platform_driver::Settle();       // and not as the second of a double click
            }
        }
    }
    // An input field keeps the toolkit's own clicks: the caret goes where the
    // click is, and nothing is selected.
    const CRect distance = Place(IDC_DISTANCE);
    ClickAt(dlg, distance.left + 4, (distance.top + distance.bottom) / 2);
    EXPECT_EQ(Focus(), IDC_DISTANCE);
    EXPECT_EQ(Selected(IDC_DISTANCE), "");
}

TEST_F(Calculator, WritingBackLeavesTheCaretAlone) {
    TypeInputs({"45"});
    PressKey(VK_RETURN);
    Type("5");
    EXPECT_EQ(Text(IDC_BEARING), "455");
    // A unit switch writes the form back too: the field keeps its caret.
    PressKey(VK_BACK);
    PressKey(VK_LEFT);
    ASSERT_EQ(CaretPosition(Control(IDC_BEARING)), 1);
    Click(IDC_METERS);
    EXPECT_TRUE(messages.requests.empty());
    EXPECT_EQ(Text(IDC_BEARING), "45");
    EXPECT_EQ(CaretPosition(Control(IDC_BEARING)), 1);
}

// --- Reading the form ---------------------------------------------------------

// Each row starts as a new window: the texts are put in, the form read, then
// written back.
TEST(CalculatorForm, ReadingRefusesBadFieldsOneAtATime) {
    const struct {
        const char* name;
        std::vector<std::pair<int, std::string>> typed;
        const char* message; // null: the read succeeds
        int focus;
        std::map<int, std::string> shownAfter; // field texts after the write-back
    } cases[] = {
        {"bearing_360",
         {{IDC_BEARING, "360"}},
         "Please enter an integer between 0 and 359.",
         IDC_BEARING,
         {{IDC_BEARING, "360"}}},
        {"bearing_359", {{IDC_BEARING, "359"}}, nullptr, 0, {{IDC_BEARING, "359"}}},
        {"distance_99",
         {{IDC_DISTANCE, "99"}},
         "Please enter an integer between 100 and 99999.",
         IDC_DISTANCE,
         {{IDC_DISTANCE, "99"}}},
        {"distance_100000",
         {{IDC_DISTANCE, "100000"}},
         "Please enter an integer between 100 and 99999.",
         IDC_DISTANCE,
         {{IDC_DISTANCE, "100000"}}},
        {"distance_beyond_32_bits",
         {{IDC_DISTANCE, "99999999999"}},
         "Please enter an integer between 100 and 99999.",
         IDC_DISTANCE,
         {{IDC_DISTANCE, "2147483647"}}},
        {"lead_minus_99999",
         {{IDC_LEAD_DISTANCE, "-99999"}},
         nullptr,
         0,
         {{IDC_LEAD_DISTANCE, "-99999"}}},
        {"lead_minus_100000",
         {{IDC_LEAD_DISTANCE, "-100000"}},
         "Please enter an integer between -99999 and 99999.",
         IDC_LEAD_DISTANCE,
         {{IDC_LEAD_DISTANCE, "-100000"}}},
        {"empty_heading",
         {{IDC_HEADING, ""}},
         "Please enter an integer.",
         IDC_HEADING,
         {{IDC_HEADING, "0"}}},
        {"lone_sign",
         {{IDC_LEAD_DISTANCE, "-"}},
         "Please enter an integer.",
         IDC_LEAD_DISTANCE,
         {{IDC_LEAD_DISTANCE, "0"}}},
        {"fraction",
         {{IDC_ENABLE_RANGE, "1.5"}},
         "Please enter an integer.",
         IDC_ENABLE_RANGE,
         {{IDC_ENABLE_RANGE, "50"}}},
        {"letters_after_digits",
         {{IDC_TARGET_SPEED, "12abc"}},
         "Please enter an integer.",
         IDC_TARGET_SPEED,
         {{IDC_TARGET_SPEED, "0"}}},
        {"minus_zero",
         {{IDC_LEAD_DISTANCE, "-0"}},
         "Please enter an integer.",
         IDC_LEAD_DISTANCE,
         {{IDC_LEAD_DISTANCE, "0"}}},
        {"blanks_around", {{IDC_ENABLE_RANGE, " 12 "}}, nullptr, 0, {{IDC_ENABLE_RANGE, "12"}}},
        {"plus_sign", {{IDC_LEAD_DISTANCE, "+7"}}, nullptr, 0, {{IDC_LEAD_DISTANCE, "7"}}},
        {"leading_zeros", {{IDC_BEARING, "007"}}, nullptr, 0, {{IDC_BEARING, "7"}}},
        {"enable_before_lead",
         {{IDC_ENABLE_RANGE, "101"}, {IDC_LEAD_DISTANCE, "abc"}},
         "Please enter an integer between 0 and 100.",
         IDC_ENABLE_RANGE,
         {{IDC_ENABLE_RANGE, "101"}, {IDC_LEAD_DISTANCE, "0"}}},
        {"bearing_before_weapon_speed",
         {{IDC_WEAPON_SPEED, "1000"}, {IDC_BEARING, "400"}},
         "Please enter an integer between 0 and 359.",
         IDC_BEARING,
         {{IDC_BEARING, "400"}, {IDC_WEAPON_SPEED, "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalculatorWindow window;
        for (const auto& [id, text] : c.typed) {
            window.SetText(id, text);
        }
        EXPECT_EQ(window.dlg.UpdateData(TRUE), c.message == nullptr);
        const auto& requests = window.messages.requests;
        if (c.message != nullptr) {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].text, c.message);
            EXPECT_EQ(requests[0].caption, ApplicationTitle());
            EXPECT_EQ(window.Focus(), c.focus);
            EXPECT_EQ(window.Selected(c.focus), window.Text(c.focus));
        } else {
            EXPECT_TRUE(requests.empty());
        }
        window.dlg.UpdateData(FALSE);
        for (const auto& [id, text] : c.shownAfter) {
            EXPECT_EQ(window.Text(id), text) << "field " << id;
        }
    }
}

TEST_F(Calculator, RefusedReadKeepsEarlierStepsAndLeavesLaterOnes) {
    dlg.m_nTargetSpeed = 5;
    dlg.m_nLeadDistance = 3;
    SetText(IDC_BEARING, "12");
    SetText(IDC_DISTANCE, "2000");
    SetText(IDC_HEADING, "x");
    SetText(IDC_TARGET_SPEED, "9");
    SetText(IDC_LEAD_DISTANCE, "44");
    Control(IDC_METERS).SetCheck(1);
    Control(IDC_YARDS).SetCheck(0);
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nBearing, 12);
    EXPECT_EQ(dlg.m_nDistance, 2000);
    EXPECT_EQ(dlg.m_nHeading, 0);     // refused: keeps its value
    EXPECT_EQ(dlg.m_nTargetSpeed, 5); // later steps untouched
    EXPECT_EQ(dlg.m_nUnits, 1);
    EXPECT_EQ(dlg.m_nLeadDistance, 3);

    // With only the lead wrong, the unit choice before it is stored.
    SetText(IDC_HEADING, "0");
    SetText(IDC_LEAD_DISTANCE, "x");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nUnits, 0);
}

// Enter with a refused value: the message says why, the field gets the focus
// with its whole text selected, to be typed over, whether the message box
// took the activation away or not. A number out of range stays as typed;
// text that is no number gives way to the value the form last read.
TEST(CalculatorForm, EachRefusedValueSaysWhyAndSelectsItsField) {
    const auto cases = TableCases("refusal", 4);
    for (const bool boxTakesActivation : {false, true}) {
        // A new window each time: a refused number stays in the form's
        // values and would be written back by the next row's Enter.
        CalculatorWindow window;
        window.messages.boxTakesActivation = boxTakesActivation;
        for (const auto& row : cases) {
            const struct {
                int field;
                const std::string& typed;
                const std::string& message;
                const std::string& shown;
            } c{std::stoi(row[0]), row[1], row[2], row[3]};
            SCOPED_TRACE(testing::Message()
                         << c.field << " " << c.typed << (boxTakesActivation ? " with a box" : ""));
            window.messages.requests.clear();
            const std::string before = window.Text(c.field);
            window.Control(c.field).SetFocus();
            window.SetText(c.field, c.typed);
            PressKey(VK_RETURN);
            Settle();
            const auto& requests = window.messages.requests;
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].text, c.message);
            EXPECT_EQ(requests[0].caption, ApplicationTitle());
            EXPECT_EQ(window.Focus(), c.field);
            EXPECT_EQ(window.Text(c.field), c.shown);
            EXPECT_EQ(window.Selected(c.field), c.shown);
            Type("7"); // replaces the selection
            EXPECT_EQ(window.Text(c.field), "7");
            window.SetText(c.field, before);
        }
    }
}

// --- Units -------------------------------------------------------------------

TEST_F(Calculator, UnitsChangeByKeyAndByClickAndOnlyTheThreeLabelsChange) {
    TypeInputs({"45", "1234", "270", "10", "30", "-50", "75"});
    std::map<int, std::string> before;
    for (const auto& field : CSolverDlg::kFormMembers) {
        before[field.controlId] = Text(field.controlId);
    }
    PressKey('M', false, true);
    Settle();
    EXPECT_TRUE(Checked(IDC_METERS));
    EXPECT_FALSE(dlg.m_bYards);
    for (int unit : kUnitLabels) {
        EXPECT_EQ(Text(unit), "meters");
    }
    for (const auto& [id, text] : before) {
        EXPECT_EQ(Text(id), text) << "field " << id; // relabelled, never converted
    }
    // Clicking the checked button again changes nothing.
    Click(IDC_METERS);
    EXPECT_TRUE(Checked(IDC_METERS));
    EXPECT_EQ(Text(IDC_DISTANCE_UNIT), "meters");
    Click(IDC_YARDS);
    EXPECT_TRUE(Checked(IDC_YARDS));
    for (int unit : kUnitLabels) {
        EXPECT_EQ(Text(unit), "yards");
    }
    EXPECT_TRUE(messages.requests.empty());
}

TEST_F(Calculator, UnitSwitchWithABadBearingKeepsYards) {
    SetText(IDC_BEARING, "400");
    Click(IDC_METERS);
    EXPECT_EQ(messages.Texts(), std::vector<CString>{"Please enter an integer between 0 and 359."});
    EXPECT_EQ(Focus(), IDC_BEARING);
    EXPECT_TRUE(Checked(IDC_YARDS));
    EXPECT_FALSE(Checked(IDC_METERS));
    EXPECT_EQ(Text(IDC_DISTANCE_UNIT), "yards");
    EXPECT_EQ(Text(IDC_BEARING), "400");
    EXPECT_TRUE(dlg.m_bYards);
}

TEST_F(Calculator, UnitSwitchWithLettersInTheLeadStillSwitches) {
    SetText(IDC_LEAD_DISTANCE, "abc");
    Click(IDC_METERS);
    EXPECT_EQ(messages.Texts(), std::vector<CString>{"Please enter an integer."});
    EXPECT_FALSE(dlg.m_bYards);
    for (int unit : kUnitLabels) {
        EXPECT_EQ(Text(unit), "meters");
    }
    EXPECT_EQ(Text(IDC_LEAD_DISTANCE), "0");
}

// --- Enter and the plot ------------------------------------------------------

TEST_F(Calculator, WorkedExamplesTypedAndEntered) {
    for (const auto& e : TableCases("example", 6)) {
        SCOPED_TRACE(e[0]);
        ASSERT_TRUE(e[2] == "meters" || e[2] == "yards") << e[2];
        ChooseUnits(e[2] == "meters");
        TypeInputs(Words(e[1]));
        PressKey(VK_RETURN);
        EXPECT_EQ(Text(IDC_INTERCEPT_ANGLE), e[3]);
        EXPECT_EQ(Text(IDC_TIME), e[4]);
        EXPECT_EQ(Text(IDC_RUN_TO_ENABLE), e[5]);
        EXPECT_EQ(Focus(), IDC_ENABLE_RANGE);
    }
    EXPECT_TRUE(messages.requests.empty());
}

TEST_F(Calculator, PromptUntilTheFirstEnterEvenWhenItFails) {
    TypeInputs({"30", "4000", "0", "30", "20", "0", "50"});
    EXPECT_TRUE(ShowsPrompt());
    PressKey(VK_RETURN);
    EXPECT_FALSE(dlg.m_bShowPrompt);
    EXPECT_EQ(Text(IDC_TIME), "N/A");
    EXPECT_FALSE(ShowsPrompt());
}

TEST_F(Calculator, ValidThenImpossibleKeepsTheEarlierRunAndPlot) {
    TypeInputs({"0", "5000", "90", "20", "40", "300", "25"});
    Click(IDC_METERS);
    Click(IDC_CALCULATE);
    EXPECT_EQ(Text(IDC_RUN_TO_ENABLE), "1496");
    const wakefin::PlotLayout layout = dlg.m_layout;
    TypeInputs({"30", "4000", "0", "30", "20", "0", "50"});
    PressKey(VK_RETURN);
    EXPECT_EQ(Text(IDC_INTERCEPT_ANGLE), "0");
    EXPECT_EQ(Text(IDC_TIME), "N/A");
    EXPECT_EQ(Text(IDC_RUN_TO_ENABLE), "1496");
    EXPECT_EQ(dlg.m_layout.intercept.x, layout.intercept.x); // no new layout
    EXPECT_FALSE(dlg.m_bSolutionValid);
    // The failure text alone: no marker colors left from the plot before.
    const ShownPixels frame = PlotFrame();
    int colored = 0;
    for (std::uint32_t c : frame.words) {
        const int red = c >> 16 & 0xFF;
        const int green = c >> 8 & 0xFF;
        const int blue = c & 0xFF;
        colored += green > red + 60 || red > blue + 60;
    }
    EXPECT_EQ(colored, 0);
}

TEST_F(Calculator, RefusedBearingIsStillCalculatedAndShownAgain) {
    Click(IDC_METERS);
    TypeInputs({"40", "5000", "90", "20", "40", "0", "50"});
    PressKey(VK_RETURN);
    // The read stops at the bearing: the other members keep these values.
    TypeInputs({"400"});
    PressKey(VK_RETURN);
    EXPECT_EQ(messages.Texts(), std::vector<CString>{"Please enter an integer between 0 and 359."});
    EXPECT_EQ(Text(IDC_BEARING), "400");
    // 400 folds to 40 on the grid; 400 - 90 as typed still passes the gate.
    EXPECT_EQ(Text(IDC_INTERCEPT_ANGLE), "63");
    EXPECT_EQ(Text(IDC_TIME), "6:43");
    EXPECT_EQ(Focus(), IDC_BEARING);
}

TEST_F(Calculator, SwitchingUnitsWaitsForTheNextEnter) {
    TypeInputs({"45", "1000", "270", "10", "30", "0", "50"});
    PressKey(VK_RETURN);
    EXPECT_EQ(Text(IDC_TIME), "0:49"); // 1000 yd
    Click(IDC_METERS);
    EXPECT_EQ(Text(IDC_TIME), "0:49");
    EXPECT_EQ(Text(IDC_DISTANCE), "1000");
    PressKey('B', false, true);
    PressKey(VK_RETURN);
    // The same numbers now read as meters: 1000 m instead of 914 m.
    EXPECT_EQ(Text(IDC_TIME), "0:53");
}

// A picture kept in tests/data, or nothing (and a failure) where it is not.
ShownPixels FrozenPicture(const std::string& name) {
    std::optional<ShownPixels> picture = ReadPixelMap(WAKEFIN_TEST_DATA "/" + name + ".ppm");
    if (!picture) {
        ADD_FAILURE() << "no frozen picture " << name;
        return {};
    }
    return *picture;
}

// The pixels of a plot checked by eye once and frozen, at the screen's scale:
// tracks and markers stay exactly as they are, on every backend.
TEST_F(Calculator, EnterDrawsTheFrozenPlotPixelForPixel) {
    const auto rows = TableCases("plot", 4);
    // Whether a row, or any row, has a picture frozen at a scale in percent.
    const auto frozenAt = [](const std::vector<std::string>& row, int percent) {
        for (const std::string& scale : Words(row[3])) {
            if (std::lround(std::stod(scale) * 100) == percent) {
                return true;
            }
        }
        return false;
    };
    Click(IDC_METERS);
    for (const auto& row : rows) {
        const std::string& frozenName = row[0];
        SCOPED_TRACE(frozenName);
        ASSERT_TRUE(row[2] == "lead" || row[2] == "no lead") << row[2];
        TypeInputs(Words(row[1]));
        PressKey(VK_RETURN);
        ASSERT_TRUE(dlg.m_bSolutionValid);
        EXPECT_EQ(dlg.m_bNoLead, row[2] == "no lead");
        const ShownPixels frame = PlotFrame();
        // "@1.5x", "@2x": the screen's scale, from the frame's width.
        const int percent = static_cast<int>(
            std::lround(100.0 * frame.width / Place(IDC_PLOT_FRAME).Width() / 25) * 25);
        // A row is left out at a scale it has no picture for, unless no
        // row has one there: a new scale has its pictures frozen.
        const bool anyAtThisScale = std::any_of(
            rows.begin(), rows.end(), [&](const auto& r) { return frozenAt(r, percent); });
        if (!frozenAt(row, percent) && anyAtThisScale) {
            continue;
        }
        std::string suffix;
        if (percent != 100) {
            std::ostringstream scale;
            scale << "@" << percent / 100.0 << "x";
            suffix = scale.str();
        }
        if (RewritingPictures()) {
            const std::string name = frozenName + suffix + ".ppm";
            WritePixelMap(frame, WAKEFIN_TEST_DATA "/" + name);
            std::printf("wrote tests/data/%s\n", name.c_str());
            continue;
        }
        const ShownPixels frozen = FrozenPicture(frozenName + suffix);
        if (frozen.words.empty()) {
            // For a look, and to be kept once it looks right.
            WritePixelMap(frame, "/tmp/" + frozenName + suffix + ".ppm");
        }
        ASSERT_EQ(frame.width, frozen.width);
        ASSERT_EQ(frame.height, frozen.height);
        int different = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                different += frame.At(x, y) != frozen.At(x, y);
            }
        }
        EXPECT_EQ(different, 0);
    }
}

// What the frozen pictures show, checked apart: the markers' colors over the
// plot and tracks that stop short of the markers.
class PaintedPlot : public Calculator {
protected:
    ShownPixels PlotInMeters(const std::vector<std::string>& inputs) {
        Click(IDC_METERS);
        TypeInputs(inputs);
        PressKey(VK_RETURN);
        EXPECT_TRUE(dlg.m_bSolutionValid);
        return PlotFrame();
    }
    // A pixel of the frame at a point of the plot (client coordinates), moved by dx, dy.
    std::uint32_t At(const ShownPixels& frame, PixelPoint p, int dx = 0, int dy = 0) {
        const CRect place = Place(IDC_PLOT_FRAME);
        return frame.At(p.x - place.left + dx, p.y - place.top + dy);
    }
    // No track pixel may fall in the 11 x 11 square of a marker at either end.
    static void ExpectTrackClearOfMarkers(PixelPoint from, PixelPoint to, double w0, double w1,
                                          int gap0, int gap1) {
        struct Sink {
            std::vector<PixelPoint> pixels;
            void SetPixelV(int x, int y, std::uint32_t) { pixels.push_back({x, y}); }
        } sink;
        wakefin::RenderTaperedLine(sink, from.x, from.y, to.x, to.y, w0, w1, 0, 0, 0, gap0, gap1);
        ASSERT_FALSE(sink.pixels.empty());
        for (PixelPoint p : sink.pixels) {
            for (PixelPoint end : {from, to}) {
                EXPECT_FALSE(std::abs(p.x - end.x) <= 5 && std::abs(p.y - end.y) <= 5);
            }
        }
    }
};

// The plot's pale blue, and a marker's color ANDed onto it.
constexpr std::uint32_t kPlotColor = 0xD8E8FF;
constexpr std::uint32_t OverThePlot(std::uint32_t marker) {
    return marker & kPlotColor;
}

TEST_F(PaintedPlot, WithLeadFourMarkersAndTheTargetTrackToItsLaterPosition) {
    const ShownPixels frame = PlotInMeters({"0", "5000", "90", "20", "40", "300", "25"});
    if (frame.width != Place(IDC_PLOT_FRAME).Width()) {
        GTEST_SKIP() << "the colors are read at scale 1";
    }
    EXPECT_EQ(At(frame, dlg.m_layout.own, 0, -5), OverThePlot(0x008C00)); // the green ring
    EXPECT_EQ(At(frame, dlg.m_layout.intercept), kPlotColor); // the grey ring's open center
    // The target at intercept gets the pale diamond, not the burst.
    EXPECT_EQ(At(frame, dlg.m_layout.targetAtIntercept, 0, -4), OverThePlot(0xE88080));
    ExpectTrackClearOfMarkers(dlg.m_layout.target, dlg.m_layout.targetAtIntercept, 7.5, 0.1, 6, 7);
    ExpectTrackClearOfMarkers(dlg.m_layout.own, dlg.m_layout.intercept, 5.5, 0.5, 7, 7);
}

TEST_F(PaintedPlot, WithoutLeadThreeMarkersAndTheTracksFadeIn) {
    const ShownPixels frame = PlotInMeters({"45", "3000", "250", "10", "30", "0", "50"});
    if (frame.width != Place(IDC_PLOT_FRAME).Width()) {
        GTEST_SKIP() << "the colors are read at scale 1";
    }
    // The orange burst's center pixel.
    EXPECT_EQ(At(frame, dlg.m_layout.intercept), OverThePlot(0xFF7F01));
    // The weapon's track fades in from the plot color and reddens toward its end.
    const PixelPoint own = dlg.m_layout.own;
    const PixelPoint hit = dlg.m_layout.intercept;
    auto redness = [&](double t) {
        const PixelPoint p{own.x + int((hit.x - own.x) * t), own.y + int((hit.y - own.y) * t)};
        int best = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const std::uint32_t c = At(frame, p, dx, dy);
                best = std::max(best, int(c >> 16 & 0xFF) - int(c & 0xFF));
            }
        }
        return best;
    };
    EXPECT_LT(redness(0.2), redness(0.5));
    EXPECT_LT(redness(0.5), redness(0.8));
    ExpectTrackClearOfMarkers(dlg.m_layout.target, dlg.m_layout.intercept, 7.5, 0.1, 6, 7);
}

// --- Keys typed ahead --------------------------------------------------------

// The strokes that type the inputs in form order from the bearing.
std::vector<Stroke> InputStrokes(const std::vector<std::string>& values) {
    std::vector<Stroke> strokes{{'B', false, true}};
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            strokes.push_back({VK_TAB});
        }
        for (char digit : values[i]) {
            strokes.push_back({static_cast<UINT>(digit)});
        }
    }
    return strokes;
}

TEST_F(Calculator, KeysTypedAheadAreHandledInTheirOrder) {
    // The first worked example, every key queued before any is handled.
    std::vector<Stroke> strokes = InputStrokes({"45", "10000", "270", "20", "40", "1000", "50"});
    strokes.push_back({VK_RETURN});
    TypeAhead(strokes);
    EXPECT_TRUE(messages.requests.empty());
    EXPECT_EQ(Text(IDC_INTERCEPT_ANGLE), "18");
    EXPECT_EQ(Text(IDC_TIME), "5:31");
    EXPECT_EQ(Text(IDC_RUN_TO_ENABLE), "3725");
    EXPECT_EQ(Text(IDC_RUN_UNIT), "yards");
    EXPECT_EQ(Focus(), IDC_ENABLE_RANGE);

    // The second typed in yards, then Alt+M and Enter: the result is
    // computed in meters, under the label "meters"; then back to yards and
    // Alt+C, Alt+X.
    strokes = InputStrokes({"0", "5000", "90", "20", "40", "300", "25"});
    strokes.push_back({'M', false, true});
    strokes.push_back({VK_RETURN});
    TypeAhead(strokes);
    EXPECT_EQ(Text(IDC_TIME), "4:50");
    EXPECT_EQ(Text(IDC_RUN_TO_ENABLE), "1496");
    EXPECT_EQ(Text(IDC_RUN_UNIT), "meters");
    TypeAhead({{'Y', false, true}, {'C', false, true}});
    EXPECT_EQ(Text(IDC_RUN_UNIT), "yards");
    EXPECT_EQ(Text(IDC_TIME), "4:25");
    TypeAhead({{'X', false, true}});
    EXPECT_TRUE(dlg.IsEnded());
}

// --- The window menu, About and Help ---------------------------------------

TEST_F(Calculator, WindowMenuHasAboutBeforeClose) {
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    const struct {
        UINT id;
        bool enabled;
    } expected[] = {{SC_RESTORE, true},   {SC_MOVE, true},      {SC_SIZE, false},
                    {SC_MINIMIZE, true},  {SC_MAXIMIZE, false}, {0, true},
                    {IDM_ABOUTBOX, true}, {SC_CLOSE, true}};
    // The system may add items of its own after Close (Wine adds its about).
    ASSERT_GE(menu->GetMenuItemCount(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(menu->GetItem(i).id & 0xFFF0, expected[i].id & 0xFFF0);
        if (!menu->GetItem(i).separator) {
            EXPECT_EQ(menu->GetItem(i).enabled, expected[i].enabled);
        }
    }
    EXPECT_TRUE(menu->GetItem(5).separator);
    EXPECT_EQ(menu->GetItem(6).text, "&About...");
}

TEST_F(Calculator, AboutOpensOnceAndEnterClosesItWithoutCalculating) {
    ASSERT_TRUE(OpenAbout());
    CAboutWnd* first = g_pAboutWnd;
    CWnd::Native* firstWindow = &first->GetNative();
    dlg.OnSysCommand(IDM_ABOUTBOX, 0); // a second request changes nothing
    EXPECT_EQ(g_pAboutWnd, first);
    EXPECT_EQ(&g_pAboutWnd->GetNative(), firstWindow);
    PressKey(VK_RETURN);
    EXPECT_EQ(g_pAboutWnd, nullptr);
    Settle();
    EXPECT_TRUE(dlg.m_bShowPrompt);
    EXPECT_EQ(Focus(), IDC_BEARING);
    PressKey(VK_RETURN); // now the calculator's
    EXPECT_FALSE(dlg.m_bShowPrompt);

    ASSERT_TRUE(OpenAbout());
    ClickAt(*g_pAboutWnd, 160, 100); // on the picture
    EXPECT_EQ(g_pAboutWnd, nullptr);
}

// A key or click bound for the calculator while the about window is open
// closes it and goes no further; the next one is the user's own.
TEST_F(Calculator, PressesBoundForTheCalculatorCloseAboutAndGoNoFurther) {
    const struct {
        const char* name;
        std::function<void()> press;
    } presses[] = {
        {"escape", [] { PressKey(VK_ESCAPE); }},
        {"digit", [] { PressKey('7'); }},
        // Alt+C on a keyboard starts with the Alt press: that press closes it.
        {"alt", [] { PressKey(VK_MENU); }},
        {"enter", [] { PressKey(VK_RETURN); }},
        {"click_on_meters", [this] { Click(IDC_METERS); }},
        {"right_click_on_calculate", [this] { Click(IDC_CALCULATE, MouseButton::Right); }},
        {"middle_click_on_exit", [this] { Click(IDC_EXIT, MouseButton::Middle); }},
        {"click_on_calculate", [this] { Click(IDC_CALCULATE); }},
        {"click_on_exit", [this] { Click(IDC_EXIT); }},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(OpenAbout());
        p.press();
        EXPECT_EQ(g_pAboutWnd, nullptr);
        Settle();
        EXPECT_FALSE(dlg.IsEnded());
        EXPECT_TRUE(dlg.m_bShowPrompt);
        EXPECT_TRUE(Checked(IDC_YARDS));
        EXPECT_EQ(Text(IDC_DISTANCE_UNIT), "yards");
        EXPECT_EQ(Text(IDC_BEARING), "0");
    }
    EXPECT_TRUE(messages.requests.empty());
    PressKey('7');
    EXPECT_EQ(Text(IDC_BEARING), "7");
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(dlg.IsEnded());
}

// F1 asks for the help file, which the test run does not have.
TEST_F(Calculator, HelpSaysWhenItCannotBeShown) {
    Control(IDC_HEADING).SetFocus();
    PressKey(VK_F1);
    EXPECT_EQ(messages.Texts(), std::vector<CString>{"Failed to launch help."});
    EXPECT_EQ(messages.requests[0].caption, ApplicationTitle());
    EXPECT_EQ(Focus(), IDC_HEADING);
    PressKey(VK_F1, true); // Shift+F1 asks for nothing
    EXPECT_EQ(messages.requests.size(), 1u);
}

} // namespace
