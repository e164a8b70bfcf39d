#pragma once

#include "platform/dc.h"
#include "platform/menu.h"
#include "platform/resource_loader.h"
#include "platform/win_types.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <vector>

class QMenu;

// A window. Qt events arrive here as the classic handlers; a class overrides
// the handlers it cares about and calls the base class for the rest, which
// ends in the default processing.
class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The Qt side, for the layer and for tests; null before creation.
    QWidget* Widget() const { return m_widget; }
    static CWnd* FromWidget(QWidget* widget);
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

    // The window menu stand-in (see ShowSystemMenu).
    CMenu* GetSystemMenu(BOOL revert);
    // Opens the window menu at a point in screen coordinates.
    QMenu* ShowSystemMenu(QPoint screenPos);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // A key press bound for this window or one of its controls, before the
    // control sees it; TRUE drops it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    BOOL IsChild(const CWnd* window) const;

    // The pixels the paint pass in progress draws into (after it, the last
    // pass's), and the area of that pass, for CPaintDC.
    QImage* Surface();
    QRegion PaintRegion() const;

    // Called by the layer's Qt widgets. `target` is where the toolkit sends
    // this paint event's drawing; null for a pass outside a paint event.
    void DispatchPaint(const QRegion& region, QPaintDevice* target = nullptr);
    void DispatchCommand(UINT id) { OnCommand(id); }
    void DispatchKillFocus() { OnKillFocus(nullptr); }
    void DispatchClose() { OnSysCommand(SC_CLOSE, 0); }

protected:
    virtual int OnCreate();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnKillFocus(CWnd* newWindow);
    virtual void OnSysCommand(UINT id, LPARAM lParam);
    virtual void OnClose();
    virtual BOOL OnCommand(UINT id);
    // The brush that a control's background is filled with; null leaves the
    // control in its own colors.
    virtual CBrush* OnCtlColor(CDC* pDC, CWnd* control, UINT type);
    // The last call for a window, after it is gone; may delete the object.
    virtual void PostNcDestroy();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Wraps a widget made elsewhere (a dialog's control).
    void AttachWidget(QWidget* widget, int controlId);
    void SetWidget(QWidget* widget); // takes a top-level widget made by a subclass

    std::vector<std::unique_ptr<CWnd>> m_children; // controls, in template order

private:
    friend class CDialog;

    void CenterFrameOn(const QRect& target, const QRect& workArea);
    // The window's backing store when it takes our 32-bit words at our scale.
    QImage* BackingStoreImage() const;

    QPointer<QWidget> m_widget;
    bool m_ownsWidget = false;
    int m_controlId = -1;
    QImage m_backBuffer;           // for passes that do not go to the backing store
    bool m_onBackingStore = false; // the last pass went to the backing store
    qint64 m_storeSerial = 0;      // which of the store's pictures it was
    QRegion m_paintRegion;
    bool m_painting = false;
    QRegion m_invalidRegion; // invalidated, not painted yet
    QRegion m_noEraseRegion; // the part of it invalidated with erase off
    std::unique_ptr<CMenu> m_systemMenu;
    QPointer<QWidget> m_notice; // what Announce shows; its window owns it
    HICON m_bigIcon;
    HICON m_smallIcon;
};

// The size of the icon that a minimised window shows (SM_CXICON, SM_CYICON).
int GetSystemMetrics(int index);
