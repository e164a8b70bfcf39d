#pragma once

// The Qt 6 Widgets backend (Linux): what it keeps for each window, picture,
// brush, context, menu and icon, and the Qt-facing services the rest of the
// backend, the program's start and the Qt tests use. Nothing outside
// platform/qt/, the start-up and the tests includes this.
//
// It implements what platform/backend.h lists, and only what the toolkit
// must:
//   qt_app.cpp       the application: events offered to PreTranslateMessage,
//                    the modal loop's start, message boxes, help, the font
//   qt_wnd.cpp       windows: the widget behind each, making and showing a
//                    top-level one, its place, size and icon, centring
//   qt_paint.cpp     paint passes, into the backing store or a buffer
//   qt_dialog.cpp    the dialog's window, its font's measures, the modal run
//   qt_controls.cpp  the template's controls, their colors, pasting into a
//                    field; a control's text, selection, check and focus
//   qt_menu.cpp      the window menu and its commands
//   qt_dc.cpp        surfaces, their clip and text; fills and copies at
//                    fractional scales (the shared layer writes the rest)
//   qt_pictures.cpp  resource bytes, pictures and icons
//   title_bar.cpp    the title bar of our own on Wayland, where the toolkit's
//                    would offer to maximise a window of fixed size
//   qt_accessible.cpp  names, descriptions and announcements; accessible
//                    objects where the toolkit's say less than the truth: a
//                    field's text, a radio button's Toggle
// What it still does differently from Windows, and why:
//   - the window menu is the layer's own, opened on the background, the Menu
//     key or Shift+F10: X11 and Wayland let no program add to the window
//     manager's menu;
//   - the menu's Move asks the X window manager for its keyboard move; on
//     Wayland it is greyed, as no compositor moves a window from a menu;
//   - on Wayland the about window is a popup of the calculator, the one kind
//     of window a compositor places where the program asks;
//   - the sunken client edge takes the client area's two outer pixels: on
//     Windows it is drawn around the client area, in a frame X11 and Wayland
//     keep for the window manager;
//   - the group box draws its own edge and title (group_box.h): its corners
//     and, at 200 %, its rows differ from the shared edge the other
//     backends draw, and the pictures the suite holds are of this one.

#include "platform/app.h"
#include "platform/backend.h"
#include "platform/dc.h"
#include "platform/menu.h"
#include "platform/wnd.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QMenu;

inline QString ToQString(const CString& text) {
    return QString::fromStdString(text.Utf8());
}
inline CString FromQString(const QString& text) {
    return CString(text.toStdString());
}

struct CWnd::Native {
    explicit Native(CWnd* owner) : self(owner) {}

    // The widget behind a window of ours, and back; null when there is none.
    QWidget* Widget() const { return widget; }
    static CWnd* FromWidget(const QWidget* widget);

    // Wraps a widget made elsewhere (a dialog's control), or takes a
    // top-level widget made for the window.
    void AttachWidget(QWidget* control, int controlId);
    void SetWidget(QWidget* topLevel);

    // Called by the layer's widgets. `target` is where the toolkit sends
    // this paint event's drawing, `offset` how far it moves it there (minus
    // the widget's place in its window); null for a pass outside a paint
    // event.
    void DispatchPaint(const QRegion& region, QPaintDevice* target = nullptr, QPoint offset = {});
    // The pixels the paint pass in progress draws into (after it, the last
    // pass's), and the area of that pass, for CPaintDC.
    QImage* Surface();
    QRegion PaintRegion() const;
    // Opens the window menu at a point in screen coordinates.
    QMenu* ShowSystemMenu(QPoint screenPos, bool byKeyboard);

    // The window's pixels in its backing store, when the store takes our
    // 32-bit words at our scale: the store's picture itself for a top-level
    // window, and for one inside a frame (ours, with its title bar) a
    // picture on the frame's store's own pixels at the window's place there.
    QImage* BackingStoreImage();

    CWnd* self;
    QPointer<QWidget> widget;
    bool ownsWidget = false;
    QImage backBuffer;           // for passes that do not go to the backing store
    QImage storeView;            // the frame's store at this window's place
    bool onBackingStore = false; // the last pass went to the backing store
    bool clientEdge = false;     // a sunken edge drawn in the client area's outer pixels
    // Which of the store's pictures it was: its pixels' memory and size. (At
    // scale 2 the toolkit hands out a new picture object on the same pixels
    // for every pass, so the picture's own key tells nothing.)
    const uchar* storeBits = nullptr;
    QSize storeSize;
    QRegion paintRegion;
    bool painting = false;
    QRegion invalidRegion;    // invalidated, not painted yet
    QRegion noEraseRegion;    // the part of it invalidated with erase off
    QPointer<QWidget> notice; // what Announce shows; its window owns it
};

struct CBitmap::Native {
    QImage image; // always RGB32
};

struct CBrush::Native {
    QBrush brush;
};

struct CDC::Native {
    explicit Native(CDC* owner) : self(owner) {}

    // Draws into `surface`, clipped to `clip`.
    void Attach(QImage* surface, const QRegion& clip);
    void Detach();
    QPainter& Painter();

    CDC* self;
    QImage* surface = nullptr;
    QRegion clipRegion;
    std::unique_ptr<QPainter> painter;
};

struct HICON::Native {
    QIcon icon;
};

// A context on any image, clipped to `clip`: what a window's erase pass and
// its icon-erase message draw through.
class CImageDC : public CDC {
public:
    CImageDC(QImage* surface, const QRegion& clip) { GetNative().Attach(surface, clip); }
};

// Whether a picture's pixels are the 32-bit words contexts write, 0xFFRRGGBB:
// RGB32, or premultiplied ARGB32, which holds the same words for opaque
// colors.
bool HoldsOpaqueWords(const QImage& image);

// Whether the windows are a Wayland compositor's.
bool OnWayland();

// The font a context draws text in when none is selected, and its measures,
// worked out once.
QFont DefaultFont();
const QFontMetrics& DefaultFontMetrics();

// Bitmap n is :/res/bitmap_n.bmp, or :/res/bitmap_n@2x.bmp at twice the
// resolution on a screen that scales (its device-pixel ratio is then 2); a
// null image when there is none.
QImage LoadBitmapResource(int id);

// The controls' font. Each dialog's window carries it itself: a desktop
// theme replaces the application's font once the program runs.
QFont DialogFont();

// The Qt application: offers every press to the application object first.
class PlatformApplication : public QApplication {
public:
    PlatformApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool OfferKey(QObject* receiver, QEvent* event);
    // Whether `window`, one of ours, loses the focus to a menu opening.
    static bool OpensPopup(QObject* window);
};
