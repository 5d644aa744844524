#include "support/ui/window_manager.h"

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace plenvora::ui::testing {
namespace {

// libxcb is already loaded by Qt's platform plugin; its functions are looked up at run time
// so that the tests need not link it.
struct Xcb {
  decltype(&xcb_intern_atom) intern_atom = nullptr;
  decltype(&xcb_intern_atom_reply) intern_atom_reply = nullptr;
  decltype(&xcb_send_event) send_event = nullptr;
  decltype(&xcb_flush) flush = nullptr;

  bool Load() {
    void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!library) library = dlopen("libxcb.so.1", RTLD_NOW);
    if (!library) return false;
    intern_atom = reinterpret_cast<decltype(intern_atom)>(dlsym(library, "xcb_intern_atom"));
    intern_atom_reply =
        reinterpret_cast<decltype(intern_atom_reply)>(dlsym(library, "xcb_intern_atom_reply"));
    send_event = reinterpret_cast<decltype(send_event)>(dlsym(library, "xcb_send_event"));
    flush = reinterpret_cast<decltype(flush)>(dlsym(library, "xcb_flush"));
    return intern_atom && intern_atom_reply && send_event && flush;
  }

  xcb_atom_t Atom(xcb_connection_t* connection, const char* name) const {
    xcb_intern_atom_reply_t* reply = intern_atom_reply(
        connection,
        intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
  }
};

}  // namespace

bool RequestCloseFromWindowManager(QWidget* window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !window || !window->isWindow()) return false;
  Xcb xcb;
  if (!xcb.Load()) return false;
  xcb_connection_t* connection = x11->connection();

  xcb_client_message_event_t message;
  std::memset(&message, 0, sizeof message);
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window->winId());
  message.type = xcb.Atom(connection, "WM_PROTOCOLS");
  message.data.data32[0] = xcb.Atom(connection, "WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb.send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&message));
  xcb.flush(connection);
  return true;
}

}  // namespace plenvora::ui::testing
