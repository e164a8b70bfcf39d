// A dialog of three controls from a template of its own: a number field with
// its label, a radio pair and a default button, driven with keys only.
#include "platform/dialog.h"
#include "tests/support/message_recorder.h"
#include "tests/support/platform_driver.h"

#include <gtest/gtest.h>

namespace {

using namespace platform_driver;

constexpr int IDD_TINY = 7;
constexpr int IDC_COUNT = 101;
constexpr int IDC_RED = 201;
constexpr int IDC_BLUE = 202;

constexpr ControlTemplate kControls[] = {
    {-1, ControlClass::Static, "&Count:", 4, 6, 30, 8, SS_LEFT | WS_GROUP},
    {IDC_COUNT, ControlClass::Edit, "", 36, 4, 30, 14, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {IDC_RED, ControlClass::Button, "&Red", 4, 24, 40, 10,
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {IDC_BLUE, ControlClass::Button, "&Blue", 4, 36, 40, 10, BS_AUTORADIOBUTTON},
    {static_cast<int>(IDOK), ControlClass::Button, "&Go", 50, 50, 40, 14,
     BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
};
constexpr DialogTemplate kDialogs[] = {
    {IDD_TINY, "Tiny", 0, 0, 100, 70, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, kControls}};
constexpr ResourceTable kResources{kDialogs, {}, {}};

class TinyDialog : public CDialog {
public:
    TinyDialog() : CDialog(IDD_TINY) {}

    int m_nCount = 5;
    int m_nColor = 1; // Blue
    int okCount = 0;
    int cancelCount = 0;

    void OnOK() override {
        ++okCount;
        CDialog::OnOK();
    }
    void OnCancel() override {
        ++cancelCount;
        CDialog::OnCancel();
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_COUNT, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 0, 9);
        DDX_Radio(pDX, IDC_RED, m_nColor);
    }
};

class Dialog : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourceTable(&kResources);
        ASSERT_TRUE(dialog.Create());
        AfxGetApp()->m_pMainWnd = &dialog; // its mnemonics come through the application
        ASSERT_TRUE(ShowActive(dialog));
    }
    void TearDown() override {
        AfxGetApp()->m_pMainWnd = nullptr;
        SetResourceTable(nullptr);
    }

    CWnd& Control(int id) const { return *dialog.GetDlgItem(id); }
    std::string Text(int id) const { return Control(id).GetWindowText().Utf8(); }
    int Focus() const { return FocusedControlId(dialog); }

    TinyDialog dialog;
    MessageRecorder messages;
};

TEST_F(Dialog, StartsInTheFirstTabStopWithTheMembersShown) {
    EXPECT_EQ(Focus(), IDC_COUNT);
    EXPECT_EQ(Text(IDC_COUNT), "5");
    EXPECT_FALSE(IsChecked(Control(IDC_RED)));
    EXPECT_TRUE(IsChecked(Control(IDC_BLUE)));
}

TEST_F(Dialog, TabWalksTheTemplateAndEntersTheRadioGroupAtItsCheckedButton) {
    const struct {
        UINT key;
        bool shift;
        int focus;
    } steps[] = {
        {VK_TAB, false, IDC_BLUE}, // the checked one, not the first
        {VK_TAB, false, static_cast<int>(IDOK)},
        {VK_TAB, false, IDC_COUNT}, // round again
        {VK_TAB, true, static_cast<int>(IDOK)},
        {VK_TAB, true, IDC_BLUE},
        {VK_UP, false, IDC_RED}, // arrows move within the group and check
        {VK_TAB, true, IDC_COUNT},
        {VK_TAB, false, IDC_RED}, // now the checked one
    };
    for (const auto& step : steps) {
        PressKey(step.key, step.shift);
        EXPECT_EQ(Focus(), step.focus);
    }
    EXPECT_TRUE(IsChecked(Control(IDC_RED)));
    EXPECT_FALSE(IsChecked(Control(IDC_BLUE)));
}

// The same walk asked for directly, as the first focus and a toolkit without
// a dialog manager ask for it: from inside the radio group it goes on from
// the group's tab stop, and into the group at its checked button.
TEST_F(Dialog, NextTabStopEntersTheGroupAtItsCheckedButtonAndLeavesItFromItsStop) {
    const struct {
        const char* name;
        int from; // 0: no control
        bool forward;
        int next;
    } cases[] = {
        {"first", 0, true, IDC_COUNT},
        {"last", 0, false, static_cast<int>(IDOK)},
        {"into_the_group", IDC_COUNT, true, IDC_BLUE},
        {"back_into_the_group", static_cast<int>(IDOK), false, IDC_BLUE},
        {"back_out_of_the_checked", IDC_BLUE, false, IDC_COUNT},
        {"on_from_the_unchecked", IDC_RED, true, static_cast<int>(IDOK)},
        {"back_from_the_unchecked", IDC_RED, false, IDC_COUNT},
        {"round_again", static_cast<int>(IDOK), true, IDC_COUNT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CWnd* next = dialog.NextTabStop(c.from != 0 ? &Control(c.from) : nullptr, c.forward);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next, &Control(c.next));
    }
}

TEST_F(Dialog, MnemonicsFocusTheFieldCheckTheRadioAndPressTheButton) {
    PressKey('R', false, true);
    Settle();
    EXPECT_TRUE(IsChecked(Control(IDC_RED)));
    EXPECT_FALSE(IsChecked(Control(IDC_BLUE)));
    PressKey('C', false, true); // the label's letter: the field after it, all selected
    EXPECT_EQ(Focus(), IDC_COUNT);
    EXPECT_EQ(SelectedText(Control(IDC_COUNT)), "5");
    Type("8");
    EXPECT_EQ(Text(IDC_COUNT), "8");
    EXPECT_EQ(dialog.okCount, 0);
    PressKey('G', false, true);
    Settle();
    EXPECT_EQ(dialog.okCount, 1);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.m_nCount, 8);
    EXPECT_EQ(dialog.m_nColor, 0);
}

// Clicks come through the screen to whatever lies there: a radio button
// checks, a push button presses.
TEST_F(Dialog, ClicksCheckTheRadioAndPressTheButton) {
    const int x = DialogUnitsToPixelsX(4) + 6;
    ClickAt(dialog, x, DialogUnitsToPixelsY(24) + 6); // on "Red"
    Settle();
    EXPECT_TRUE(IsChecked(Control(IDC_RED)));
    EXPECT_FALSE(IsChecked(Control(IDC_BLUE)));
    EXPECT_EQ(dialog.okCount, 0);
    ClickAt(dialog, DialogUnitsToPixelsX(50) + 10, DialogUnitsToPixelsY(50) + 10); // on "Go"
    Settle();
    EXPECT_EQ(dialog.okCount, 1);
    EXPECT_EQ(dialog.m_nColor, 0);
}

TEST_F(Dialog, EnterPressesTheDefaultButton) {
    PressKey('C', false, true);
    Type("3");
    PressKey(VK_RETURN);
    EXPECT_EQ(dialog.okCount, 1);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.m_nCount, 3);
    EXPECT_TRUE(messages.requests.empty());
}

TEST_F(Dialog, EscapeCancelsWithoutReadingTheForm) {
    PressKey('C', false, true);
    Type("x");
    PressKey(VK_ESCAPE);
    EXPECT_EQ(dialog.cancelCount, 1);
    EXPECT_EQ(dialog.okCount, 0);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.m_nCount, 5);
    EXPECT_TRUE(messages.requests.empty());
}

// One field refused: its message, the focus back in it with its whole text
// selected, the steps after it not run and the dialog still open.
TEST_F(Dialog, RefusedFieldStopsTheExchangeAndIsSelectedForCorrection) {
    const struct {
        const char* name;
        const char* typed;
        const char* message;
    } cases[] = {
        {"out_of_range", "12", "Please enter an integer between 0 and 9."},
        {"not_an_integer", "4x", "Please enter an integer."},
        {"empty", "", "Please enter an integer."},
    };
    PressKey('R', false, true); // checked, but not read: the exchange stops before it
    Settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.requests.clear();
        PressKey('C', false, true);
        if (*c.typed == '\0') {
            PressKey(VK_DELETE);
        }
        Type(c.typed);
        PressKey(VK_RETURN);
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(messages.requests[0].text.Utf8(), c.message);
        EXPECT_FALSE(dialog.IsEnded());
        EXPECT_EQ(Focus(), IDC_COUNT);
        EXPECT_EQ(SelectedText(Control(IDC_COUNT)), Text(IDC_COUNT));
        EXPECT_EQ(dialog.m_nColor, 1);
    }
}

// Every key typed into a field would stay in its undo history for as long as
// the window lives; the form's reading it ends that history. What the user
// sees stays as it was: the text, the caret, a selection and its direction.
TEST_F(Dialog, ReadingAFieldEndsItsUndoHistoryAndKeepsCaretAndSelection) {
    PressKey('C', false, true);
    Type("12");
    PressKey(VK_RETURN); // refused and read: 12 is out of range
    ASSERT_EQ(messages.requests.size(), 1u);
    PressKey('Z', false, false, true); // undo: nothing left to undo
    EXPECT_EQ(Text(IDC_COUNT), "12");
    EXPECT_EQ(SelectedText(Control(IDC_COUNT)), "12");

    // The caret where it was: "3" goes between the two digits.
    PressKey(VK_RIGHT);
    PressKey(VK_LEFT);
    Control(IDC_COUNT).EmptyUndoBuffer();
    Type("3");
    EXPECT_EQ(Text(IDC_COUNT), "132");
    // A selection made toward the start is still one: Shift+Left widens it.
    PressKey(VK_LEFT, true);
    Control(IDC_COUNT).EmptyUndoBuffer();
    EXPECT_EQ(SelectedText(Control(IDC_COUNT)), "3");
    PressKey(VK_LEFT, true);
    EXPECT_EQ(SelectedText(Control(IDC_COUNT)), "13");
}

// Every message box's caption: the program file's name, here this test's,
// without its folder or extension (".exe" on Windows).
TEST(ApplicationTitle, IsTheProgramFilesNameWithoutFolderOrExtension) {
    EXPECT_EQ(ApplicationTitle(), "dialog_test");
}

} // namespace
