// Start-up of a desktop program to its first window shown, as the X server sees it: from
// just before the program is started to the first drawing into a window of it (the DAMAGE
// extension reports it), and the program's resident memory then and a moment later.
//
//   bench_startup_probe SETTLE_MS PROGRAM [ARGS...]
//
// Prints "<ms to first paint> <resident KiB at first paint> <resident KiB SETTLE_MS later>"
// and ends the program. Needs DISPLAY (an X server without a window manager, like Xvfb).

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

// The DAMAGE requests used, written out: the extension's own headers are not needed then.
xcb_extension_t damage_extension = {"DAMAGE", 0};
constexpr std::uint8_t kDamageQueryVersion = 0, kDamageCreate = 1;
constexpr std::uint8_t kReportNonEmpty = 3;  // one event when the window is first drawn on

struct QueryVersionRequest {
  std::uint8_t major, minor;
  std::uint16_t length;
  std::uint32_t client_major, client_minor;
};
struct CreateRequest {
  std::uint8_t major, minor;
  std::uint16_t length;
  std::uint32_t damage, drawable;
  std::uint8_t level, pad[3];
};

template <typename Request>
unsigned int Send(xcb_connection_t* c, std::uint8_t minor, Request& request, bool has_reply) {
  const xcb_protocol_request_t header = {1, &damage_extension, minor, static_cast<std::uint8_t>(has_reply ? 0 : 1)};
  struct iovec parts[4];
  parts[2].iov_base = &request;
  parts[2].iov_len = sizeof request;
  parts[3].iov_base = nullptr;
  parts[3].iov_len = 0;
  return xcb_send_request(c, 0, parts + 2, &header);
}

long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_startup_probe SETTLE_MS PROGRAM [ARGS...]\n");
    return 2;
  }
  const int settle_ms = std::atoi(argv[1]);
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "bench_startup_probe: no X server\n");
    return 1;
  }
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &damage_extension);
  if (!damage || !damage->present) {
    std::fprintf(stderr, "bench_startup_probe: the X server has no DAMAGE extension\n");
    return 1;
  }
  QueryVersionRequest version{0, 0, sizeof(QueryVersionRequest) / 4, 1, 1};
  const xcb_void_cookie_t version_cookie{Send(c, kDamageQueryVersion, version, true)};
  std::free(xcb_wait_for_reply(c, version_cookie.sequence, nullptr));

  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // in effect now

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror(argv[2]);
    _exit(127);
  }
  std::set<xcb_window_t> mapped;
  double first_paint_ms = -1;
  // Events as they come; a program that ends or shows nothing within a minute is given up.
  const auto next_event = [&]() -> xcb_generic_event_t* {
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
      if (xcb_generic_event_t* event = xcb_poll_for_event(c)) return event;
      if (xcb_connection_has_error(c) || waitpid(child, nullptr, WNOHANG) == child) return nullptr;
      pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
      poll(&fd, 1, 100);
    }
    return nullptr;
  };
  while (xcb_generic_event_t* event = next_event()) {
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
      // Watched from its creation, so that no drawing is missed.
      const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
      CreateRequest create{0, 0, sizeof(CreateRequest) / 4, xcb_generate_id(c), created->window,
                           kReportNonEmpty, {0, 0, 0}};
      Send(c, kDamageCreate, create, false);
      xcb_flush(c);
    } else if (type == XCB_MAP_NOTIFY) {
      mapped.insert(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
    } else if (type == damage->first_event) {
      std::uint32_t drawable;
      std::memcpy(&drawable, reinterpret_cast<const char*>(event) + 4, sizeof drawable);
      if (mapped.count(drawable)) {
        first_paint_ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::free(event);
        break;
      }
    }
    std::free(event);
  }
  const long at_paint = ResidentKiB(child);
  std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
  const long settled = ResidentKiB(child);
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  xcb_disconnect(c);
  if (first_paint_ms < 0) {
    std::fprintf(stderr, "bench_startup_probe: %s showed no window\n", argv[2]);
    return 1;
  }
  std::printf("%.2f %ld %ld\n", first_paint_ms, at_paint, settled);
  return 0;
}
