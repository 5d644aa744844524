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
// The 32-bit items of a property of `window` (empty when unset or not on X11), and the
// atom of `name` (0 when not on X11).
std::vector<unsigned long> WindowProperty(QWidget* window, const char* name);
unsigned long Atom(const char* name);
// Whether the program runs under sway (SWAYSOCK set), a Wayland compositor a test can ask.
bool SwayRuns();
// Whether AskWindowManagerToClose can reach a desktop: a window manager on X11, or sway.
bool CanAskToClose();
// What a task bar or the title bar's boxes ask the window manager: close `window` (the
// manager then sends the close request; under sway `swaymsg kill` on the window with its
// caption, which sends xdg_toplevel.close), or maximize it (X11 only). false when no desktop
// can be asked.
bool AskWindowManagerToClose(QWidget* window);
bool AskWindowManagerToMaximize(QWidget* window);
// What a minimize box or a pager asks the window manager (WM_CHANGE_STATE to IconicState);
// false when the platform is not X11.
bool AskWindowManagerToMinimize(QWidget* window);

}  // namespace plenvora::ui::testing
