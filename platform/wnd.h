#pragma once

// Windows and controls, and the handlers the window system's events arrive at.

#include "platform/dc.h"
#include "platform/menu.h"
#include "platform/resource_loader.h"
#include "platform/win_types.h"

#include <memory>
#include <vector>

// A window. The window system's events arrive here as the classic handlers;
// a class overrides the handlers it cares about and calls the base class for
// the rest, which ends in the default processing.
class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The active top-level window, when it is one of ours; null otherwise.
    static CWnd* GetActiveWindow();
    int GetDlgCtrlID() const { return m_controlId; }

    // A borderless or captioned top-level window of our own (popup style).
    BOOL CreateEx(DWORD exStyle, const CString& title, DWORD style, int x, int y, int width,
                  int height, CWnd* owner);
    BOOL DestroyWindow();

    void UpdateWindow();
    void InvalidateRect(const CRect* rect, BOOL erase = TRUE);
    void GetClientRect(CRect* rect) const;
    void GetWindowRect(CRect* rect) const; // screen coordinates
    void ScreenToClient(CRect* rect) const;
    CWnd* GetDlgItem(int id) const;
    BOOL IsIconic() const;
    void SetIcon(const HICON& icon, BOOL big);
    CString GetWindowText() const;
    // What a screen reader says for the window, and a longer account of what
    // it shows; a change of the account is announced.
    void SetAccessibleName(const CString& name);
    void SetAccessibleDescription(const CString& description);
    // The texts that label the window for a screen reader, in reading order.
    void SetAccessibleLabels(const std::vector<CWnd*>& labels);
    // Says `text` through the screen reader once, after what it is saying,
    // without moving the focus: a notification of the window's own.
    void Announce(const CString& text);
    void SetWindowText(const CString& text);
    // An edit control forgets its undo history, keeping its text, caret and
    // selection: the history would otherwise grow with every key for as long
    // as the window lives.
    void EmptyUndoBuffer();
    // Centers over `over` (the main window when null) within the work area
    // of its screen; over the work area itself when that window is hidden or
    // minimised. No resize, no activation.
    void CenterWindow(CWnd* over = nullptr);
    // Centers the whole window, frame included, in its screen's work area.
    void CenterInWorkArea();

    // The window menu: its items, which the program may change.
    CMenu* GetSystemMenu(BOOL revert);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // A key press bound for this window or one of its controls, before the
    // control sees it; TRUE drops it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    BOOL IsChild(const CWnd* window) const;

    // A control's state, as the dialog exchange and its failures need it.
    void SetFocus();
    // Selects characters `start` to `end` of an edit control (-1: to its end).
    void SetSel(int start, int end);
    // A radio button's check: 1 checked, 0 not.
    int GetCheck() const;
    void SetCheck(int check);
    // Brings the window back to the front with the keyboard.
    void SetActiveWindow();

    // What the window system's side keeps for the window; defined by the
    // backend, which reaches the window through it.
    struct Native;
    Native& GetNative() const { return *m_native; }

    // Called by the backend.
    void DispatchCommand(UINT id) { OnCommand(id); }
    void DispatchKillFocus() { OnKillFocus(nullptr); }
    void DispatchClose() { OnSysCommand(SC_CLOSE, 0); }
    // A paint pass's erase: the background, then what the window draws on
    // it in the same pass (a dialog's group boxes).
    void DispatchEraseBackground(CDC& dc) {
        OnEraseBkgnd(&dc);
        PaintOnBackground(dc);
    }
    // The left button went up on `field`, one of the window's edit controls,
    // after the control's own handling of the press: the end of a click, of
    // a double click or of a drag.
    void DispatchFieldClick(CWnd& field) { OnFieldClick(field); }

protected:
    virtual int OnCreate();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void PaintOnBackground(CDC& dc);
    virtual void OnKillFocus(CWnd* newWindow);
    virtual void OnSysCommand(UINT id, LPARAM lParam);
    virtual void OnClose();
    virtual BOOL OnCommand(UINT id);
    virtual void OnFieldClick(CWnd& field);
    // The brush that a control's background is filled with; null leaves the
    // control in its own colors.
    virtual CBrush* OnCtlColor(CDC* pDC, CWnd* control, UINT type);
    // The screen's scale changed under the window (it moved to a screen of
    // another scale, or the user set a new one): what it made at the old
    // scale is made again.
    virtual void OnScaleChanged();
    // The last call for a window, after it is gone; may delete the object.
    virtual void PostNcDestroy();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<std::unique_ptr<CWnd>> m_children; // controls, in template order

private:
    friend class CDialog;

    int m_controlId = -1;
    std::unique_ptr<CMenu> m_systemMenu;
    HICON m_bigIcon{};
    HICON m_smallIcon{};
    std::unique_ptr<Native> m_native;
};
