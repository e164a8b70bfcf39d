#pragma once

// The about window.

#include "platform/wnd.h"

// The about box: a borderless window that shows the about picture and closes
// at the next key or mouse-button press anywhere in the program, or when it
// loses the focus. At most one exists; it deletes itself when its window goes.
class CAboutWnd : public CWnd {
public:
    ~CAboutWnd() override;

    // Opens the about window unless one is open; a parent becomes its owner.
    static void ShowAbout(CWnd* parent);
    // Offered every queued message first: a press closes the open about
    // window and is dropped (true). So is the first press after the about
    // window lost the focus to the calculator, when it is a mouse press:
    // that press is the click which moved the focus.
    static bool FilterMessage(const MSG* msg);

    BOOL CreatePopup(CWnd* parent);
    void Close();

protected:
    int OnCreate() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnKillFocus(CWnd* newWindow) override;
    void PostNcDestroy() override;

private:
    CBitmap m_bitmap;
};

// The one about window, or null.
extern CAboutWnd* g_pAboutWnd;
