/*
 * Reads window manager state from X11 properties and asks for window changes by client messages,
 * over the connection Qt already holds. The public X11 functions fetch that connection, load a
 * table of libxcb functions and then use its helpers; without either they return an empty, zero or
 * false result. Under sway without an X11 connection, a close request goes through the swaymsg
 * tool instead. For the X11 requests true means sent, not carried out, so a test still has to wait
 * for the effect.
 */
#include "support/ui/window_manager.h"

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <QRegularExpression>
#include <QWidget>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace plenvora::ui::testing {
namespace {

// libxcb is already loaded by Qt's platform plugin; its functions are looked up at run time
// so that the tests need not link it.
struct Xcb {
  // The types come from the xcb header at compile time; the pointers stay null until Load succeeds
  // in finding them, so Load must come before any other method.
  decltype(&xcb_intern_atom) intern_atom = nullptr;
  decltype(&xcb_intern_atom_reply) intern_atom_reply = nullptr;
  decltype(&xcb_send_event) send_event = nullptr;
  decltype(&xcb_flush) flush = nullptr;
  decltype(&xcb_get_setup) get_setup = nullptr;
  decltype(&xcb_setup_roots_iterator) roots = nullptr;
  decltype(&xcb_get_property) get_property = nullptr;
  decltype(&xcb_get_property_reply) get_property_reply = nullptr;
  decltype(&xcb_get_property_value) property_value = nullptr;
  decltype(&xcb_get_property_value_length) property_length = nullptr;

  bool Load() {
    // RTLD_NOLOAD picks up the copy already mapped in the process; the second call loads the
    // library if there is none. The handle is not closed, which keeps the pointers valid.
    void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!library) library = dlopen("libxcb.so.1", RTLD_NOW);
    if (!library) return false;
    intern_atom = reinterpret_cast<decltype(intern_atom)>(dlsym(library, "xcb_intern_atom"));
    intern_atom_reply =
        reinterpret_cast<decltype(intern_atom_reply)>(dlsym(library, "xcb_intern_atom_reply"));
    send_event = reinterpret_cast<decltype(send_event)>(dlsym(library, "xcb_send_event"));
    flush = reinterpret_cast<decltype(flush)>(dlsym(library, "xcb_flush"));
    get_setup = reinterpret_cast<decltype(get_setup)>(dlsym(library, "xcb_get_setup"));
    roots = reinterpret_cast<decltype(roots)>(dlsym(library, "xcb_setup_roots_iterator"));
    get_property = reinterpret_cast<decltype(get_property)>(dlsym(library, "xcb_get_property"));
    get_property_reply =
        reinterpret_cast<decltype(get_property_reply)>(dlsym(library, "xcb_get_property_reply"));
    property_value =
        reinterpret_cast<decltype(property_value)>(dlsym(library, "xcb_get_property_value"));
    property_length = reinterpret_cast<decltype(property_length)>(
        dlsym(library, "xcb_get_property_value_length"));
    // One missing function fails the whole load, so the helpers need no null checks of their own.
    return intern_atom && intern_atom_reply && send_event && flush && get_setup && roots &&
           get_property && get_property_reply && property_value && property_length;
  }

  xcb_window_t Root(xcb_connection_t* connection) const {
    // Takes the root window of the first screen in the connection's setup data.
    return roots(get_setup(connection)).data->root;
  }

  // The 32-bit items of a window property (empty when it is not set).
  std::vector<uint32_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                 const char* name) const {
    std::vector<uint32_t> items;
    // Waits for the server's answer. The length 1024 counts 32-bit units, so at most 1024 items
    // are read.
    xcb_get_property_reply_t* reply = get_property_reply(
        connection,
        get_property(connection, 0, window, Atom(connection, name), XCB_GET_PROPERTY_TYPE_ANY,
                     0, 1024),
        nullptr);
    if (!reply) return items;
    // An unset property is reported with format 0 and text with format 8; both leave the list
    // empty.
    if (reply->format == 32) {
      const auto* values = static_cast<const uint32_t*>(property_value(reply));
      // The length is in bytes: 12 bytes make 3 items. The values lie inside the reply, so they
      // are copied before it is freed.
      items.assign(values, values + property_length(reply) / 4);
    }
    std::free(reply);
    return items;
  }

  // A message to the root window, as pagers and task bars send the window manager.
  void SendToRoot(xcb_connection_t* connection, xcb_window_t window, const char* type,
                  std::initializer_list<uint32_t> data) const {
    xcb_client_message_event_t message;
    // Clears the data fields that the caller does not fill.
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(connection, type);
    int i = 0;
    // A client message holds five 32-bit items, so `data` must not have more.
    for (uint32_t item : data) message.data.data32[i++] = item;
    // The window manager is the client that selects substructure redirection on the root window;
    // this mask makes the event reach it.
    send_event(connection, 0, Root(connection),
               XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
               reinterpret_cast<const char*>(&message));
    // Without the flush the event could sit in xcb's output buffer while the test waits for its
    // effect.
    flush(connection);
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

xcb_connection_t* X11Connection() {
  // The interface is null when Qt runs on another platform such as Wayland or offscreen. The
  // connection stays Qt's and must not be closed here.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

bool WindowManagerRuns() {
  xcb_connection_t* connection = X11Connection();
  Xcb xcb;
  if (!connection || !xcb.Load()) return false;
  // Window managers that follow EWMH set this property on the root window; one that does not set
  // it counts as absent.
  return !xcb.Property(connection, xcb.Root(connection), "_NET_SUPPORTING_WM_CHECK").empty();
}

std::optional<std::vector<unsigned long>> ManagedWindows() {
  xcb_connection_t* connection = X11Connection();
  Xcb xcb;
  // No value means that X11 could not be asked; an empty list means that the root window lists no
  // windows.
  if (!connection || !xcb.Load()) return std::nullopt;
  const std::vector<uint32_t> list =
      xcb.Property(connection, xcb.Root(connection), "_NET_CLIENT_LIST");
  return std::vector<unsigned long>(list.begin(), list.end());
}

unsigned long TransientFor(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  Xcb xcb;
  if (!connection || !window || !xcb.Load()) return 0;
  const std::vector<uint32_t> owner = xcb.Property(
      connection, static_cast<xcb_window_t>(window->winId()), "WM_TRANSIENT_FOR");
  // 0 stands for a window without an owner as well as for a failed query.
  return owner.empty() ? 0 : owner.front();
}

std::vector<unsigned long> WindowProperty(QWidget* window, const char* name) {
  xcb_connection_t* connection = X11Connection();
  Xcb xcb;
  if (!connection || !window || !xcb.Load()) return {};
  const std::vector<uint32_t> items =
      xcb.Property(connection, static_cast<xcb_window_t>(window->winId()), name);
  return {items.begin(), items.end()};
}

unsigned long Atom(const char* name) {
  xcb_connection_t* connection = X11Connection();
  Xcb xcb;
  if (!connection || !xcb.Load()) return 0;
  return xcb.Atom(connection, name);
}

// Sway sets SWAYSOCK for the programs it starts; only the variable is looked at, not whether the
// socket answers.
bool SwayRuns() { return !qEnvironmentVariableIsEmpty("SWAYSOCK"); }

bool CanAskToClose() { return WindowManagerRuns() || SwayRuns(); }

namespace {

// `swaymsg [pid=... title="^caption$"] kill`: the close request sway sends the window of this
// process with that caption. Until the caption has reached sway (the client's requests go
// out from the event loop), no window matches and swaymsg fails; it is asked again.
bool AskSwayToClose(QWidget* window) {
  // The caption is matched as a regular expression, so characters such as the parentheses in "Plan
  // (2)" need escaping. The pid keeps equally named windows of other processes out.
  const QString criteria = QStringLiteral("[pid=%1 title=\"^%2$\"]")
                               .arg(::getpid())
                               .arg(QRegularExpression::escape(window->windowTitle()));
  const QDeadlineTimer deadline(10000);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents();
    QProcess swaymsg;
    swaymsg.start(QStringLiteral("swaymsg"), {criteria + QStringLiteral(" kill")});
    // A swaymsg that cannot start or hangs ends the attempt at once; only a completed but
    // unsuccessful run is repeated.
    if (!swaymsg.waitForFinished(10000)) return false;
    if (swaymsg.exitStatus() == QProcess::NormalExit && swaymsg.exitCode() == 0) return true;
    QThread::msleep(20);
  }
  return false;
}

}  // namespace

bool AskWindowManagerToClose(QWidget* window) {
  // The X11 test comes in because a program can run under sway through Xwayland, where the message
  // path below applies. Sway knows top-level windows only, hence window->window().
  if (window && SwayRuns() && !X11Connection()) return AskSwayToClose(window->window());
  xcb_connection_t* connection = X11Connection();
  Xcb xcb;
  if (!connection || !window || !xcb.Load()) return false;
  // Source 2: a pager or task bar, which window managers obey without a user time.
  xcb.SendToRoot(connection, static_cast<xcb_window_t>(window->winId()), "_NET_CLOSE_WINDOW",
                 {XCB_CURRENT_TIME, 2});
  return true;
}

bool AskWindowManagerToMaximize(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  Xcb xcb;
  if (!connection || !window || !xcb.Load()) return false;
  // Action 1 adds states instead of removing or toggling them. Both directions go into one
  // message, followed by the source indication 2, which makes four of the five items.
  constexpr uint32_t kAdd = 1;
  xcb.SendToRoot(connection, static_cast<xcb_window_t>(window->winId()), "_NET_WM_STATE",
                 {kAdd, xcb.Atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT"),
                  xcb.Atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ"), 2});
  return true;
}

bool AskWindowManagerToMinimize(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  Xcb xcb;
  if (!connection || !window || !xcb.Load()) return false;
  // ICCCM's number for the iconic state, the only state a client asks for with WM_CHANGE_STATE.
  constexpr uint32_t kIconicState = 3;
  xcb.SendToRoot(connection, static_cast<xcb_window_t>(window->winId()), "WM_CHANGE_STATE",
                 {kIconicState});
  return true;
}

bool RequestCloseFromWindowManager(QWidget* window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // Only a top-level window is accepted, as close requests go to those and not to child widgets.
  if (!x11 || !window || !window->isWindow()) return false;
  Xcb xcb;
  if (!xcb.Load()) return false;
  xcb_connection_t* connection = x11->connection();

  // Built here because SendToRoot addresses the root window, while this message goes straight to
  // the window as a window manager would send it. It therefore works with no window manager
  // running.
  xcb_client_message_event_t message;
  std::memset(&message, 0, sizeof message);
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window->winId());
  message.type = xcb.Atom(connection, "WM_PROTOCOLS");
  message.data.data32[0] = xcb.Atom(connection, "WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the X server delivers the event to the client that created the
  // window, here Qt's own connection.
  xcb.send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&message));
  xcb.flush(connection);
  return true;
}

}  // namespace plenvora::ui::testing
