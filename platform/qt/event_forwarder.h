#pragma once

// The Qt widgets behind the layer's own windows: they turn Qt events into the
// window's handlers. Internal to platform/.

#include "platform/qt/native.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEvent>
#include <QPaintEvent>

// Gives a widget the role a screen reader knows it by, where the toolkit's
// own guess is wrong (a frame that shows a picture, a notification). Set
// before the widget is first reached through accessibility.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);
// Puts the layer's own accessible objects in place of the toolkit's where
// those tell a screen reader less than the truth (qt_accessible.cpp).
void InstallAccessibleInterfaces();

template <class Base> class EventForwarder : public Base {
public:
    using Base::Base;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (CWnd* wnd = CWnd::Native::FromWidget(this)) {
            QPoint offset;
            QPaintDevice* target = this->redirected(&offset);
            wnd->GetNative().DispatchPaint(event->region(), target, offset);
        }
    }

    void closeEvent(QCloseEvent* event) override {
        // The window manager's close button and Alt+F4 arrive as the Close
        // command; the window decides itself whether it goes.
        event->ignore();
        if (CWnd* wnd = CWnd::Native::FromWidget(this)) {
            wnd->DispatchClose();
        }
    }

    void changeEvent(QEvent* event) override {
        Base::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && !this->isActiveWindow()) {
            if (CWnd* wnd = CWnd::Native::FromWidget(this)) {
                wnd->DispatchKillFocus();
            }
        }
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        CWnd* wnd = CWnd::Native::FromWidget(this);
        if (wnd != nullptr && (this->windowFlags() & Qt::WindowSystemMenuHint)) {
            wnd->GetNative().ShowSystemMenu(event->globalPos(),
                                            event->reason() == QContextMenuEvent::Keyboard);
        }
    }
};
