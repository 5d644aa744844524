#pragma once
// What a window manager would send: the close request of a window's title bar (the X11
// WM_DELETE_WINDOW message). Screen tests run on the xcb platform under Xvfb, where no
// window manager runs, so the test plays its part.

class QWidget;

namespace plenvora::ui::testing {

// Sends the close request to the top-level `window` (shown). It arrives through the event
// loop, as from a window manager. false when the platform is not X11.
bool RequestCloseFromWindowManager(QWidget* window);

}  // namespace plenvora::ui::testing
