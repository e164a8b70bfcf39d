// A dialog's keyboard, walked over its template on every window system: the Tab order, the
// mnemonics, and the labels linked to the controls their letters reach.

#include "platform/dialog.h"

#include "platform/app.h"
#include "platform/backend.h"

#include <algorithm>

namespace {

// The letter after the single '&' of a control's text as the window shows it,
// upper case where it is a Latin one; 0 where there is none. A letter outside
// ASCII is returned as its first byte, which no key matches.
char MnemonicOf(const char* templateText) {
    const std::string text = TranslateText(templateText).Utf8();
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') {
            continue;
        }
        if (text[i + 1] != '&') {
            const char letter = text[i + 1];
            return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
        }
        ++i; // "&&" is a plain ampersand
    }
    return 0;
}

} // namespace

std::size_t CDialog::IndexOf(const CWnd* control) const {
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == control) {
            return i;
        }
    }
    return m_children.size();
}

CWnd* CDialog::TabStopAfter(std::size_t index) const {
    const auto& controls = m_template->controls;
    for (std::size_t j = index + 1; j < controls.size() && j < m_children.size(); ++j) {
        if (controls[j].style & WS_TABSTOP) {
            return m_children[j].get();
        }
    }
    return nullptr;
}

void CDialog::LinkMnemonicLabels() {
    // A label's letter reaches the next tab stop after it: the toolkit that
    // links the two underlines the letter and names the control by it.
    const auto& controls = m_template->controls;
    for (std::size_t i = 0; i < controls.size() && i < m_children.size(); ++i) {
        CWnd* target = TabStopAfter(i);
        if (IsLabel(controls[i]) && target != nullptr && MnemonicOf(controls[i].text) != 0) {
            dialog_backend::LinkLabel(*m_children[i], *target);
        }
    }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (m_template == nullptr) {
        return FALSE;
    }
    if (dialog_backend::DropsKey(*this, *msg)) {
        return TRUE;
    }
    const CWnd* target = window_backend::WindowOf(*msg);
    if (msg->message != WM_SYSKEYDOWN || (target != this && !IsChild(target)) ||
        (GetKeyState(VK_CONTROL) & 0x8000)) {
        return FALSE;
    }
    const UINT key = static_cast<UINT>(msg->wParam);
    const bool letterOrDigit = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    return letterOrDigit ? OnMnemonic(static_cast<char>(key)) : FALSE;
}

BOOL CDialog::OnMnemonic(char letter) {
    const auto& controls = m_template->controls;
    for (std::size_t i = 0; i < controls.size() && i < m_children.size(); ++i) {
        const ControlTemplate& c = controls[i];
        if (MnemonicOf(c.text) != letter) {
            continue;
        }
        CWnd* control = m_children[i].get();
        if (c.controlClass == ControlClass::Button && !IsGroupBox(c)) {
            if (!window_backend::TakesInput(*control)) {
                continue;
            }
            // Focused and clicked now, as the system's dialog manager does
            // (its click is a press and release, and a press takes the
            // focus), not after a toolkit's press animation: keys typed after
            // the mnemonic must find its effect done.
            control->SetFocus();
            if (IsRadioButton(c)) {
                for (CWnd* radio : RadioGroup(c.id)) {
                    radio->SetCheck(radio == control ? 1 : 0);
                }
            }
            DispatchCommand(static_cast<UINT>(c.id));
            return TRUE;
        }
        // A label's (or a group box's) letter: the next tab stop after it,
        // its text selected, also when it already had the focus.
        CWnd* field = TabStopAfter(i);
        if (field == nullptr || !window_backend::TakesInput(*field)) {
            continue;
        }
        field->SetFocus();
        field->SetSel(0, -1);
        return TRUE;
    }
    return FALSE;
}

CWnd* CDialog::NextTabStop(const CWnd* from, bool forward) const {
    if (m_template == nullptr || m_children.empty()) {
        return nullptr;
    }
    const auto& controls = m_template->controls;
    // The group's checked radio button stands for a tab stop on a radio button.
    auto stopAt = [&](std::size_t i) -> CWnd* {
        if (!window_backend::TakesInput(*m_children[i])) {
            return nullptr;
        }
        if (IsRadioButton(controls[i])) {
            for (CWnd* radio : RadioGroup(controls[i].id)) {
                if (radio->GetCheck() != 0) {
                    return radio;
                }
            }
        }
        return m_children[i].get();
    };
    // Where `from` stands: a radio button counts as its group's tab stop.
    std::size_t index = IndexOf(from);
    if (index < controls.size() && IsRadioButton(controls[index])) {
        while (index > 0 && !(controls[index].style & WS_GROUP)) {
            --index;
        }
    }
    // The template's tab stops in template order. A read-only result is not
    // one: a screen reader hears the results in the announcement after Enter.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < controls.size() && i < m_children.size(); ++i) {
        if (controls[i].style & WS_TABSTOP) {
            order.push_back(i);
        }
    }
    const std::size_t count = order.size();
    const auto found = std::find(order.begin(), order.end(), index);
    const bool known = found != order.end();
    const std::size_t position = known ? static_cast<std::size_t>(found - order.begin()) : 0;
    for (std::size_t step = 1; step <= count; ++step) {
        std::size_t k;
        if (!known) {
            k = forward ? step - 1 : count - step;
        } else if (forward) {
            k = (position + step) % count;
        } else {
            k = (position + count - step) % count;
        }
        if (CWnd* stop = stopAt(order[k])) {
            return stop;
        }
    }
    return nullptr;
}

void CDialog::ApplyControlColors() {
    // Each control asks once for the brush it is filled with, as the system
    // asks for it with WM_CTLCOLOR*: an editable field as an edit, a push
    // button as a button, everything else as a static text. A black frame
    // draws only its outline and asks for none.
    const auto& controls = m_template->controls;
    for (std::size_t i = 0; i < controls.size() && i < m_children.size(); ++i) {
        const ControlTemplate& c = controls[i];
        if (IsBlackFrame(c)) {
            continue;
        }
        const bool editable = c.controlClass == ControlClass::Edit && !(c.style & ES_READONLY);
        const UINT type = editable          ? CTLCOLOR_EDIT
                          : IsPushButton(c) ? CTLCOLOR_BTN
                                            : CTLCOLOR_STATIC;
        CDC dc;
        CBrush* brush = OnCtlColor(&dc, m_children[i].get(), type);
        dialog_backend::UseControlBrush(*m_children[i], c,
                                        brush != nullptr && !brush->IsNull() ? brush : nullptr);
    }
}
