#pragma once

// Dialogs built from a template in the resources, and dialog units turned into pixels.

#include "platform/data_exchange.h"
#include "platform/wnd.h"

#include <optional>

// A dialog built from a template in the resources: its controls in template
// order, which is also their stacking, Tab and mnemonic order.
class CDialog : public CWnd {
public:
    explicit CDialog(int templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Makes the window, centers it in the work area, shows it and runs until
    // EndDialog; returns the result, or -1 when the template is missing.
    virtual int DoModal();
    // Makes the window and runs OnInitDialog without showing or waiting:
    // what DoModal does first, and what tests drive.
    BOOL Create();
    void EndDialog(int result);
    bool IsEnded() const { return m_ended; }

    // Mnemonics, as the classic dialog manager gives them: Alt+letter acts at
    // once, in the order the keys come. A label's letter moves the focus to
    // the field after it and selects its text; a button's letter clicks it.
    // Disabled and hidden controls take none.
    BOOL PreTranslateMessage(MSG* msg) override;

    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();

    // Tab order: the next enabled, shown tab stop of the template, entering a
    // radio group at its checked button; from a radio button, the walk goes
    // on from its group's tab stop. Null `from`: the first (or last) one.
    CWnd* NextTabStop(const CWnd* from, bool forward) const;
    // The controls of the radio group that starts at control `id`.
    std::vector<CWnd*> RadioGroup(int id) const;
    // The label of field `id` as a screen reader reads it, and as the
    // window shows it without its mnemonic mark and colon; empty for a
    // field without one.
    CString FieldLabel(int id) const;

protected:
    BOOL OnCommand(UINT id) override;
    // A click on a read-only field selects its whole text, to be copied:
    // a result is one value, never a word of it ("4:50", not "50").
    void OnFieldClick(CWnd& field) override;
    void OnClose() override;
    void OnScaleChanged() override;
    CBrush* OnCtlColor(CDC* pDC, CWnd* control, UINT type) override;
    // The group boxes, drawn on the background with it: the etched edge,
    // broken for the title, and the title, at the same device pixels as
    // everything else the dialog draws.
    void PaintOnBackground(CDC& dc) override;

private:
    void BuildControls(const DialogTemplate& dialogTemplate);
    // The controls the template's mnemonics reach, and their colors.
    void LinkMnemonicLabels();
    void ApplyControlColors();
    BOOL OnMnemonic(char letter);
    // A control's index in template order (the control count for none), and
    // the next tab stop after index `index`, or null.
    std::size_t IndexOf(const CWnd* control) const;
    CWnd* TabStopAfter(std::size_t index) const;
    void FindFieldCaptions();
    void UpdateAccessibleNames();

    int m_templateId;
    const DialogTemplate* m_template = nullptr;
    int m_result = -1;
    bool m_ended = false;
    // For each field, the controls that name it (template indexes; the
    // control count where there is none).
    struct FieldCaption {
        std::size_t field;
        std::size_t label;
        std::size_t unit;
        std::optional<CString> unitShown; // the unit the name was made with
    };
    std::vector<FieldCaption> m_captions;
    std::string LabelText(const FieldCaption& caption) const;
};

// Dialog units to pixels, rounded to nearest like the classic mapping, at
// the dialog font's base units, worked out from it as the system does for a
// dialog: half the mean width of the 52 letters, rounded, and the height of
// a line. The dialog font of reference gives 6 x 13; a wider font makes the
// window and its controls wider, so that no text is cut.
struct DialogBaseUnits {
    int x;
    int y;
};
DialogBaseUnits BaseUnitsOf(int alphabetWidth, int lineHeight);
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
