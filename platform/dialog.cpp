// A dialog built from its template: the sequence of making it, its controls in template order,
// data exchange and the fields' accessible names.

#include "platform/dialog.h"

#include "platform/app.h"
#include "platform/backend.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

// What a dialog does the same on every window system: its making from the
// template, its groups, tab stops and field names, the exchange and the
// standard commands.

namespace {

// a * b / c rounded half away from zero, as the classic MulDiv.
int MulDivRounded(int a, int b, int c) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

} // namespace

CDialog::CDialog(int templateId, CWnd*) : m_templateId(templateId) {}

CDialog::~CDialog() = default;

BOOL CDialog::Create() {
    if (dialog_backend::HasWindow(*this)) {
        return TRUE;
    }
    const DialogTemplate* dialogTemplate = FindDialogTemplate(m_templateId);
    if (dialogTemplate == nullptr) {
        ReportStartupFailure(CString("dialog template %1 is missing").Arg(m_templateId));
        return FALSE;
    }
    if (!dialog_backend::MakeWindow(*this, *dialogTemplate)) {
        return FALSE;
    }
    m_template = dialogTemplate;
    BuildControls(*m_template);
    const BOOL focusFirst = OnInitDialog();
    ApplyControlColors();
    dialog_backend::Initialised(*this);
    UpdateAccessibleNames();
    if (focusFirst) {
        if (CWnd* first = NextTabStop(nullptr, true)) {
            first->SetFocus();
        }
    }
    return TRUE;
}

namespace {

CRect TemplatePlace(const ControlTemplate& c) {
    return {DialogUnitsToPixelsX(c.x), DialogUnitsToPixelsY(c.y), DialogUnitsToPixelsX(c.x + c.cx),
            DialogUnitsToPixelsY(c.y + c.cy)};
}

// Where the font runs wider than the one the template was laid out in, a
// label or a radio button grows to its text rather than cut it: the template
// leaves room to its right.
void FitToText(const ControlTemplate& c, const CRect& place, CWnd& control) {
    if (IsLabel(c) || IsRadioButton(c)) {
        const int needed = dialog_backend::WidthForText(control);
        if (needed > place.Width()) {
            dialog_backend::SetWidth(control, needed);
        }
    }
}

} // namespace

void CDialog::BuildControls(const DialogTemplate& dialogTemplate) {
    for (const ControlTemplate& c : dialogTemplate.controls) {
        const CRect place = TemplatePlace(c);
        std::unique_ptr<CWnd> control = dialog_backend::MakeControl(*this, c, place);
        FitToText(c, place, *control);
        m_children.push_back(std::move(control));
    }
    LinkMnemonicLabels();
    FindFieldCaptions();
    // A field's label and unit tell a screen reader which field they label:
    // heard with the field (its name says them both), they are not read out
    // again as loose text.
    for (const FieldCaption& caption : m_captions) {
        std::vector<CWnd*> labels;
        for (const std::size_t label : {caption.label, caption.unit}) {
            if (label < m_children.size()) {
                labels.push_back(m_children[label].get());
            }
        }
        m_children[caption.field]->SetAccessibleLabels(labels);
    }
}

void CDialog::OnScaleChanged() {
    // Laid out again from the template, as a dialog made at the new scale is.
    if (m_template == nullptr) {
        return;
    }
    dialog_backend::PlaceWindow(*this, *m_template);
    for (std::size_t i = 0; i < m_template->controls.size() && i < m_children.size(); ++i) {
        const ControlTemplate& c = m_template->controls[i];
        const CRect place = TemplatePlace(c);
        dialog_backend::SetPlace(*m_children[i], place);
        FitToText(c, place, *m_children[i]);
    }
}

std::vector<CWnd*> CDialog::RadioGroup(int id) const {
    std::vector<CWnd*> group;
    if (m_template == nullptr) {
        return group;
    }
    const auto& controls = m_template->controls;
    std::size_t i = 0;
    while (i < controls.size() && controls[i].id != id) {
        ++i;
    }
    for (std::size_t j = i; j < controls.size(); ++j) {
        if (j > i && (controls[j].style & WS_GROUP)) {
            break;
        }
        if (IsRadioButton(controls[j])) {
            group.push_back(m_children[j].get());
        }
    }
    return group;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    if (!saveAndValidate) {
        UpdateAccessibleNames(); // a unit label may have changed; reading changes none
    }
    return exchange.Failed() ? FALSE : TRUE;
}

void CDialog::FindFieldCaptions() {
    // A field is named for a screen reader by the label left of it on its row
    // and the unit right of it: "Target distance, yards". Where they stand is
    // fixed by the template; their texts are read at every exchange.
    const auto& controls = m_template->controls;
    const std::size_t none = controls.size();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& field = controls[i];
        if (field.controlClass != ControlClass::Edit) {
            continue;
        }
        FieldCaption caption{i, none, none, std::nullopt};
        for (std::size_t j = 0; j < controls.size(); ++j) {
            const int middle = controls[j].y + controls[j].cy / 2;
            if (!IsLabel(controls[j]) || middle < field.y || middle > field.y + field.cy) {
                continue;
            }
            if (controls[j].x + controls[j].cx <= field.x + 2 &&
                (caption.label == none || controls[j].x > controls[caption.label].x)) {
                caption.label = j;
            } else if (controls[j].x >= field.x + field.cx - 2 &&
                       (caption.unit == none || controls[j].x < controls[caption.unit].x)) {
                caption.unit = j;
            }
        }
        m_captions.push_back(caption);
    }
}

std::string CDialog::LabelText(const FieldCaption& caption) const {
    if (caption.label >= m_children.size()) {
        return {};
    }
    // The label as read out: no mnemonic mark, no colon, nor the space
    // French puts before one (plain, no-break or narrow).
    std::string name = m_children[caption.label]->GetWindowText().Utf8();
    std::erase(name, '&');
    if (!name.empty() && name.back() == ':') {
        name.pop_back();
    }
    for (const std::string_view space : {" ", "\u00A0", "\u202F"}) {
        while (name.ends_with(space)) {
            // erase, not resize: the optimiser cannot tell that this size
            // never grows the string and warns of a huge fill.
            name.erase(name.size() - space.size());
        }
    }
    return name;
}

CString CDialog::FieldLabel(int id) const {
    for (const FieldCaption& caption : m_captions) {
        if (m_template->controls[caption.field].id == id) {
            return CString(LabelText(caption));
        }
    }
    return {};
}

void CDialog::UpdateAccessibleNames() {
    for (FieldCaption& caption : m_captions) {
        // Labels keep their text; a unit may change (meters, yards). The name
        // is made again only then: this runs after every exchange.
        const CString unit = caption.unit < m_children.size()
                                 ? m_children[caption.unit]->GetWindowText()
                                 : CString();
        if (caption.unitShown == unit) {
            continue;
        }
        caption.unitShown = unit;
        std::string name = LabelText(caption);
        if (caption.unit < m_children.size()) {
            name += ", " + unit.Utf8();
        }
        m_children[caption.field]->SetAccessibleName(name);
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCommand(UINT id) {
    if (id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

void CDialog::OnFieldClick(CWnd& field) {
    if (m_template == nullptr) {
        return;
    }
    const auto& controls = m_template->controls;
    for (std::size_t i = 0; i < m_children.size() && i < controls.size(); ++i) {
        if (m_children[i].get() == &field && controls[i].controlClass == ControlClass::Edit &&
            (controls[i].style & ES_READONLY)) {
            field.SetSel(0, -1);
        }
    }
}

void CDialog::OnClose() {
    OnCommand(IDCANCEL);
}

void CDialog::PaintOnBackground(CDC& dc) {
    if (m_template == nullptr || dialog_backend::GroupBoxesDrawThemselves()) {
        return;
    }
    const auto& controls = m_template->controls;
    for (std::size_t i = 0; i < controls.size() && i < m_children.size(); ++i) {
        CWnd& box = *m_children[i];
        if (!IsGroupBox(controls[i]) || !window_backend::IsShown(box)) {
            continue;
        }
        CRect place;
        box.GetWindowRect(&place);
        ScreenToClient(&place);
        const CString title = box.GetWindowText();
        std::string shown = title.Utf8();
        std::erase(shown, '&');
        const CRect titleRect =
            dc.DrawGroupBoxEdge(place, window_backend::TextSize(box, CString(shown)),
                                window_backend::EdgeColorsOf(box));
        window_backend::DrawControlText(dc, box, title, titleRect);
    }
}

CBrush* CDialog::OnCtlColor(CDC*, CWnd*, UINT) {
    return nullptr; // the controls' own colors
}

DialogBaseUnits BaseUnitsOf(int alphabetWidth, int lineHeight) {
    return {(alphabetWidth / 26 + 1) / 2, lineHeight};
}

namespace {

// Measured once: the window is laid out in the dialog font at 100 %, on
// every screen (a screen that scales scales the whole window).
const DialogBaseUnits& BaseUnits() {
    static const DialogBaseUnits units = [] {
        const dialog_backend::FontMeasures font = dialog_backend::DialogFontMeasures();
        return BaseUnitsOf(font.alphabetWidth, font.lineHeight);
    }();
    return units;
}

} // namespace

int DialogUnitsToPixelsX(int units) {
    return MulDivRounded(units, BaseUnits().x, 4);
}

int DialogUnitsToPixelsY(int units) {
    return MulDivRounded(units, BaseUnits().y, 8);
}

void CDialog::DoDataExchange(CDataExchange*) {}

int CDialog::DoModal() {
    if (!Create()) {
        return -1;
    }
    // No owner and no centring style: centered in the work area.
    dialog_backend::PrepareFrame(*this);
    CenterInWorkArea();
    dialog_backend::RunModal(*this);
    DestroyWindow();
    return m_result;
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    dialog_backend::EndModal(*this);
}
