#pragma once
// What a window manager would send: the close request of a window's title bar (the X11
// WM_DELETE_WINDOW message). Screen tests run on the xcb platform under Xvfb, where no
// window manager runs, so the test plays its part. The desktop tests (tests/desktop) run
// under a real window manager and ask it instead.

#include <optional>
#include <vector>

class QWidget;

namespace plenvora::ui::testing {

// Sends the close request to the top-level `window` (shown). It arrives through the event
// loop, as from a window manager. false when the platform is not X11.
bool RequestCloseFromWindowManager(QWidget* window);

// Whether a window manager runs on the X11 display (false on other platforms).
bool WindowManagerRuns();
// With a window manager running (X11 only):
// The windows it manages (_NET_CLIENT_LIST), nullopt when the platform is not X11.
std::optional<std::vector<unsigned long>> ManagedWindows();
// The window `window` is transient for (WM_TRANSIENT_FOR), 0 for none.
unsigned long TransientFor(QWidget* window);
// What a task bar or the title bar's boxes ask the window manager: close `window` (the
// manager then sends the close request), or maximize it. false when the platform is not X11.
bool AskWindowManagerToClose(QWidget* window);
bool AskWindowManagerToMaximize(QWidget* window);

}  // namespace plenvora::ui::testing
