// What a screen reader learns of the windows, through the system's own
// accessibility interfaces. Each window keeps the system's standard
// accessible object; where the layer has told more of a window (a field's
// name with its unit, the plot as a graphic with its description, the about
// window's text alternative), the window answers a screen reader's request
// for its object with one that says so and leaves the rest to the standard
// one. An announcement goes out through UI Automation's notification where
// the system has it, and as an alert WinEvent for the readers that listen
// for those.

#include "platform/win32/native.h"

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>
#include <oleacc.h>

#include <map>
#include <optional>
#include <string>

namespace {

// What the layer told of one window.
struct Told {
    std::optional<std::wstring> name;
    std::optional<std::wstring> description;
    long role = 0; // 0: the standard object's
};

std::map<HWND, Told>& TellingWindows() {
    static std::map<HWND, Told> windows;
    return windows;
}

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// (The interface's id is taken from the interface itself: the one the
// cross compiler's import library gives for IID_IAccessible is not it.)
// The standard object of a window with what the layer told of it. COM ends
// it through Release, never through a pointer to its interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class ToldAccessible final : public IAccessible {
public:
    ToldAccessible(HWND window, IAccessible* standard) : m_window(window), m_standard(standard) {}
    ToldAccessible(const ToldAccessible&) = delete;
    ToldAccessible& operator=(const ToldAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return m_standard->QueryInterface(iid, out); // the window, enumeration, ...
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_references); }
    ULONG STDMETHODCALLTYPE Release() override {
        const long left = --m_references;
        if (left == 0) {
            m_standard->Release();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch: none of its own, as the standard object has none either.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible: what the layer told, else the standard object's answer.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (const std::optional<HRESULT> told = ToldText(&Told::name, child, name)) {
            return *told;
        }
        return m_standard->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (const std::optional<HRESULT> told = ToldText(&Told::description, child, description)) {
            return *told;
        }
        return m_standard->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        const Told* told = Find();
        if (IsSelf(child) && told != nullptr && told->role != 0) {
            role->vt = VT_I4;
            role->lVal = told->role;
            return S_OK;
        }
        return m_standard->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return m_standard->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return m_standard->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return m_standard->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return m_standard->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return m_standard->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return m_standard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return m_standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return m_standard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return m_standard->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return m_standard->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return m_standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return m_standard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return m_standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return m_standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return m_standard->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return m_standard->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return m_standard->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return m_standard->put_accValue(child, value);
    }

private:
    ~ToldAccessible() = default;
    // The answer, where the layer told this text of the window itself.
    std::optional<HRESULT> ToldText(std::optional<std::wstring> Told::*text, const VARIANT& child,
                                    BSTR* answer) const {
        const Told* told = Find();
        if (!IsSelf(child) || told == nullptr || !(told->*text)) {
            return std::nullopt;
        }
        *answer = SysAllocString((told->*text)->c_str());
        return *answer != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    const Told* Find() const {
        const auto found = TellingWindows().find(m_window);
        return found != TellingWindows().end() ? &found->second : nullptr;
    }

    long m_references = 1;
    HWND m_window;
    IAccessible* m_standard;
};
#pragma GCC diagnostic pop

void RaiseNotification(HWND window, const std::wstring& text);

// An alert window's cue to say its name: posted, so that it is said once
// what the announcing handler set off (the focus moved to a refused field,
// the window active again after a message box) has been handled, and a
// reader hears the focus first and then the whole alert.
constexpr UINT kSayNow = WM_APP + 0x5A1;

// Answers a screen reader's request for a window's object, for the windows
// the layer told something of; forgets the window when it goes.
LRESULT CALLBACK TellingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                             DWORD_PTR) {
    if (message == kSayNow) {
        const auto told = TellingWindows().find(window);
        if (told != TellingWindows().end() && told->second.name) {
            RaiseNotification(GetParent(window), *told->second.name);
            NotifyWinEvent(EVENT_SYSTEM_ALERT, window, OBJID_CLIENT, CHILDID_SELF);
        }
        return 0;
    }
    if (message == WM_GETOBJECT && static_cast<long>(lParam) == OBJID_CLIENT) {
        IAccessible* standard = nullptr;
        if (SUCCEEDED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&standard)))) {
            auto* told = new ToldAccessible(window, standard);
            const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, told);
            told->Release();
            if (result > 0) {
                return result;
            }
        }
    }
    if (message == WM_NCDESTROY) {
        TellingWindows().erase(window);
        RemoveWindowSubclass(window, TellingProc, id);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// What the layer tells of `window`, which from now on answers with it.
Told& TellOf(HWND window) {
    auto [told, added] = TellingWindows().try_emplace(window);
    if (added) {
        SetWindowSubclass(window, TellingProc, 1, 0);
    }
    return told->second;
}

// Tells `text` of the window as its name or its description, and announces
// it when it is not what the window already said.
void Tell(HWND window, std::optional<std::wstring> Told::*what, const CString& text,
          DWORD changed) {
    if (window == nullptr) {
        return;
    }
    std::optional<std::wstring>& told = TellOf(window).*what;
    const std::wstring wide = ToWide(text);
    if (told != wide) {
        told = wide;
        NotifyWinEvent(changed, window, OBJID_CLIENT, CHILDID_SELF);
    }
}

// UI Automation's notification, looked up where the system has it (Windows
// 10 1709 and later); the provider is the window's own.
void RaiseNotification(HWND window, const std::wstring& text) {
    using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);
    using Notification = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
    static HMODULE automation = LoadLibraryW(L"uiautomationcore.dll");
    static const auto host = automation != nullptr
                                 ? reinterpret_cast<HostProvider>(reinterpret_cast<void*>(
                                       GetProcAddress(automation, "UiaHostProviderFromHwnd")))
                                 : nullptr;
    static const auto raise = automation != nullptr
                                  ? reinterpret_cast<Notification>(reinterpret_cast<void*>(
                                        GetProcAddress(automation, "UiaRaiseNotificationEvent")))
                                  : nullptr;
    IUnknown* provider = nullptr;
    if (host == nullptr || raise == nullptr || FAILED(host(window, &provider))) {
        return;
    }
    constexpr int kActionCompleted = 2;     // NotificationKind_ActionCompleted
    constexpr int kImportantMostRecent = 1; // NotificationProcessing_ImportantMostRecent
    BSTR said = SysAllocString(text.c_str());
    BSTR activity = SysAllocString(L"Wakefin.Outcome");
    raise(provider, kActionCompleted, kImportantMostRecent, said, activity);
    SysFreeString(said);
    SysFreeString(activity);
    provider->Release();
}

} // namespace

void SetAccessibleRole(HWND window, long role) {
    TellOf(window).role = role;
}

void CWnd::SetAccessibleName(const CString& name) {
    Tell(m_native->hwnd, &Told::name, name, EVENT_OBJECT_NAMECHANGE);
}

void CWnd::SetAccessibleDescription(const CString& description) {
    Tell(m_native->hwnd, &Told::description, description, EVENT_OBJECT_DESCRIPTIONCHANGE);
}

// Windows names a field by the label before it, which the name set here
// replaces with the label and the unit together.
void CWnd::SetAccessibleLabels(const std::vector<CWnd*>&) {}

void CWnd::Announce(const CString& text) {
    HWND window = m_native->hwnd;
    if (window == nullptr) {
        return;
    }
    const std::wstring said = ToWide(text);
    // An alert of the window's own, hidden and never focused, named the
    // text: a reader that listens for alerts reads its name; UI Automation's
    // notification says the same.
    constexpr int kNoticeId = 0xFFFE;
    HWND notice = ::GetDlgItem(window, kNoticeId);
    if (notice == nullptr) {
        notice = CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 0, 0, window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kNoticeId)),
                                 GetModuleHandleW(nullptr), nullptr);
        if (notice == nullptr) {
            return;
        }
        SetAccessibleRole(notice, ROLE_SYSTEM_ALERT);
    }
    TellOf(notice).name = said;
    PostMessageW(notice, kSayNow, 0, 0);
}
