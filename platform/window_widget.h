#pragma once

// The Qt widgets behind the layer's own windows: they turn Qt events into the
// window's handlers. Internal to platform/.

#include "platform/wnd.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEvent>
#include <QPaintEvent>

template <class Base> class EventForwarder : public Base {
public:
    using Base::Base;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (CWnd* wnd = CWnd::FromWidget(this)) {
            QPoint offset;
            QPaintDevice* target = this->redirected(&offset);
            wnd->DispatchPaint(event->region(), offset.isNull() ? target : nullptr);
        }
    }

    void closeEvent(QCloseEvent* event) override {
        // The window manager's close button and Alt+F4 arrive as the Close
        // command; the window decides itself whether it goes.
        event->ignore();
        if (CWnd* wnd = CWnd::FromWidget(this)) {
            wnd->DispatchClose();
        }
    }

    void changeEvent(QEvent* event) override {
        Base::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && !this->isActiveWindow()) {
            if (CWnd* wnd = CWnd::FromWidget(this)) {
                wnd->DispatchKillFocus();
            }
        }
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        CWnd* wnd = CWnd::FromWidget(this);
        if (wnd != nullptr && (this->windowFlags() & Qt::WindowSystemMenuHint)) {
            wnd->ShowSystemMenu(event->globalPos());
        }
    }
};
