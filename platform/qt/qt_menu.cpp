// Qt backend: the window menu, the layer's own (X11 and Wayland let no program add to the window
// manager's), its commands, and the window manager's keyboard move for its Move.

#include "platform/wnd.h"

#include "platform/qt/native.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

CMenu* window_backend::SystemMenuOf(CWnd&, bool revert, std::unique_ptr<CMenu>& kept) {
    return KeptWindowMenu(kept, revert);
}

void window_backend::OpenWindowMenuFromKey(CWnd& window, const MSG&) {
    CWnd::Native& native = window.GetNative();
    native.ShowSystemMenu(native.Widget()->mapToGlobal(QPoint(0, 0)), true);
}

QMenu* CWnd::Native::ShowSystemMenu(QPoint screenPos, bool byKeyboard) {
    if (!widget) {
        return nullptr;
    }
    CMenu* items = self->GetSystemMenu(FALSE);
    auto* menu = new QMenu(widget);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < items->GetMenuItemCount(); ++i) {
        const CMenu::Item& item = items->GetItem(i);
        if (item.separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(ToQString(item.text));
        // Restore only means something while minimised. A Wayland
        // compositor moves a window only while a mouse button is held on it
        // (the title bar's drag), never from a menu.
        const bool useless = (item.id == SC_RESTORE && !widget->window()->isMinimized()) ||
                             (item.id == SC_MOVE && OnWayland());
        action->setEnabled(item.enabled && !useless);
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, widget,
                         [this, id] { self->OnSysCommand(id, 0); });
    }
    menu->popup(screenPos);
    // Opened from the keyboard, it starts on its first item, which a screen
    // reader then reads: the arrows go on from there.
    if (byKeyboard) {
        const QList<QAction*> actions = menu->actions();
        const auto first = std::find_if(actions.begin(), actions.end(), [](QAction* a) {
            return a->isEnabled() && !a->isSeparator();
        });
        if (first != actions.end()) {
            menu->setActiveAction(*first);
        }
    }
    return menu;
}

namespace {

// The window manager's own move from the keyboard, as the system's Move
// does: the arrow keys move the window, Enter leaves it there, Escape puts
// it back. The toolkit's system move asks for a move that follows a held
// mouse button, which no one holds after choosing Move from a menu.
void StartKeyboardMove(QWindow* window) {
    // Wayland moves a window only while a button is held on it.
    auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return;
    }
    static constexpr char kMoveResize[] = "_NET_WM_MOVERESIZE";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kMoveResize - 1, kMoveResize), nullptr);
    if (atom == nullptr) {
        return;
    }
    constexpr std::uint32_t kMoveByKeyboard = 10; // _NET_WM_MOVERESIZE_MOVE_KEYBOARD
    constexpr std::uint32_t kFromApplication = 1;
    const QPoint pointer = QCursor::pos(window->screen()) * window->devicePixelRatio();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = atom->atom;
    message.data.data32[0] = static_cast<std::uint32_t>(pointer.x());
    message.data.data32[1] = static_cast<std::uint32_t>(pointer.y());
    message.data.data32[2] = kMoveByKeyboard;
    message.data.data32[3] = 0; // no button
    message.data.data32[4] = kFromApplication;
    std::free(atom);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace

void window_backend::DefaultSysCommand(CWnd& window, UINT id, LPARAM) {
    QWidget* widget = window.GetNative().Widget();
    if (widget == nullptr) {
        return;
    }
    switch (id) {
    case SC_MINIMIZE:
        widget->window()->showMinimized();
        break;
    case SC_RESTORE:
        widget->window()->showNormal();
        break;
    case SC_MOVE:
        if (QWindow* handle = widget->window()->windowHandle()) {
            StartKeyboardMove(handle);
        }
        break;
    default:
        break; // Size and Maximize do not apply to a fixed-size window
    }
}
