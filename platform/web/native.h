#pragma once

// The browser backend's side of the window layer: what it keeps for each
// window, picture, brush and context. A window is an element of the page
// (page.js keeps them in a table and hands out their numbers); a top-level
// window also has a canvas its pixels go to, in the screen's own pixels.
// Nothing outside platform/web/ includes this.

#include "platform/app.h"
#include "platform/backend.h"
#include "platform/dc.h"
#include "platform/wnd.h"

#include <cstdint>
#include <vector>

// 32-bit words at a scale: a picture, a brush's pattern, a window's pixels.
struct WordPicture {
    std::vector<std::uint32_t> words;
    int width = 0; // device pixels
    int height = 0;
    double scale = 1.0; // device pixels to a window pixel

    bool Create(int deviceWidth, int deviceHeight, double ratio) {
        if (deviceWidth <= 0 || deviceHeight <= 0) {
            return false;
        }
        width = deviceWidth;
        height = deviceHeight;
        scale = ratio;
        words.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                     0xFFFFFFFFu);
        return true;
    }
};

struct CBitmap::Native {
    WordPicture picture;
};

struct CBrush::Native {
    WordPicture pattern; // empty: no brush
};

struct CDC::Native {
    explicit Native(CDC* owner) : self(owner) {}
    // Draws into `target`, clipped to `clip` in the window's pixels.
    void Attach(WordPicture* target, const CRect& clip);
    void Detach();

    CDC* self;
    WordPicture* surface = nullptr;
};

struct HICON::Native {
    int id = 0;
};

struct CWnd::Native {
    explicit Native(CWnd* owner) : self(owner) {}

    static CWnd* FromElement(int element);
    // Known by its element (and canvas), for the page's events.
    void Register();
    void SetControlId(int id) { self->m_controlId = id; }
    void ScaleChanged() { self->OnScaleChanged(); }
    // The dialog or popup a control belongs to (itself for a top-level one).
    CWnd* TopLevel() const { return parent != nullptr ? parent : self; }

    // The pass that draws the whole client area and hands it to the canvas.
    void Paint();
    void SchedulePaint();
    // The window's box and canvas on the page, of `w` x `h` window pixels and
    // `dw` x `dh` device pixels; centred over its window once it has a size.
    void PlaceOnPage(int w, int h, int dw, int dh);
    void OpenSystemMenu(int x, int y);
    void SystemCommand(UINT id) { self->OnSysCommand(id, 0); }
    void PaintPass() { self->OnPaint(); }
    CBrush* ControlColors(CDC& dc, CWnd* control, UINT type) {
        return self->OnCtlColor(&dc, control, type);
    }

    CWnd* self;
    CWnd* parent = nullptr; // the top-level window of a control
    int element = 0;        // the page's number for its element; 0: none
    int canvas = 0;         // a top-level window's canvas
    CRect place;            // in the parent's client area (a top-level: on the page)
    DWORD style = 0;
    bool edit = false;
    bool radio = false;
    bool controlColors = false; // filled with the dialog's control brush
    bool blackFrame = false;
    WordPicture back; // the client area as last painted
    CRect paintRect;  // the pass in progress, in the window's pixels
    bool paintPending = false;
    bool destroying = false;
    int defaultCommand = IDOK; // a dialog's: what Enter does
    int centreOver = 0;        // the element a popup is centred over, once sized
};

// How many device pixels the page has to one of its CSS pixels, and how many
// CSS pixels a window pixel takes (below 1 where the dialog is scaled to fit
// a phone's width).
double PagePixelRatio();
double PageZoom();
// The width of `text` in the dialog font, in window pixels.
double DialogTextWidth(const char* text);
// Runs every pending paint pass now.
void PaintPendingWindows();
