// The browser backend's part for screen readers: a window's name, description and labels as the
// page element's ARIA attributes, and announcements through the page's live region.

#include "platform/wnd.h"

#include "platform/web/native.h"

#include <emscripten.h>

#include <vector>

namespace {

EM_JS(void, js_set_name, (int element, const char* name),
      { Module.wf.setName(element, UTF8ToString(name)); });
EM_JS(void, js_set_description, (int element, const char* text),
      { Module.wf.setDescription(element, UTF8ToString(text)); });
EM_JS(void, js_labelled_by, (int element, const int* labels, int count), {
    Module.wf.labelledBy(element, Array.from(HEAP32.subarray(labels >> 2, (labels >> 2) + count)));
});
EM_JS(void, js_announce, (const char* text), { Module.wf.announce(UTF8ToString(text)); });

} // namespace

void CWnd::SetAccessibleName(const CString& name) {
    if (m_native->element != 0) {
        js_set_name(m_native->element, name.c_str());
    }
}

void CWnd::SetAccessibleDescription(const CString& description) {
    if (m_native->element != 0) {
        js_set_description(m_native->element, description.c_str());
    }
}

void CWnd::SetAccessibleLabels(const std::vector<CWnd*>& labels) {
    std::vector<int> elements;
    for (const CWnd* label : labels) {
        elements.push_back(label->m_native->element);
    }
    js_labelled_by(m_native->element, elements.data(), static_cast<int>(elements.size()));
}

void CWnd::Announce(const CString& text) {
    js_announce(text.c_str());
}
