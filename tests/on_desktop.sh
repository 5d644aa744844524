#!/usr/bin/env bash
# Runs a screen test under a real desktop inside the X display it is given (DISPLAY; run it
# under own_display.sh):
#   on_desktop.sh none TEST...      no window manager at all; the test runs on xcb
#   on_desktop.sh openbox TEST...   the openbox window manager; the test runs on xcb
#   on_desktop.sh mutter TEST...    GNOME's window manager on X11 (mutter --x11, with a
#                                   session bus of its own); the test runs on xcb
#   on_desktop.sh weston TEST...    a weston Wayland compositor in a window of that display;
#                                   the test runs on wayland (qt6-wayland)
set -u
desktop=$1
shift
if [ -z "${DISPLAY:-}" ]; then
  echo "on_desktop: no X display" >&2
  exit 1
fi
if [ "$desktop" != none ] && ! command -v "$desktop" >/dev/null; then
  echo "on_desktop: $desktop is not installed (scripts/deps)" >&2
  exit 1
fi
runtime=$(mktemp -d)
# Wayland sockets live there; weston refuses a folder others may read.
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
desktop_log="$runtime/desktop.log"

wait_for() {
  for _ in $(seq 200); do
    if eval "$1"; then return 0; fi
    sleep 0.05
  done
  echo "on_desktop: $desktop did not start" >&2
  cat "$desktop_log" >&2
  return 1
}

server=""
case "$desktop" in
  none)
    export QT_QPA_PLATFORM=xcb
    ;;
  openbox)
    openbox --sm-disable >"$desktop_log" 2>&1 &
    server=$!
    # Ready once it has claimed the screen.
    wait_for "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" || {
      kill "$server" 2>/dev/null; rm -rf "$runtime"; exit 1; }
    export QT_QPA_PLATFORM=xcb
    ;;
  mutter)
    dbus-run-session -- mutter --x11 --replace >"$desktop_log" 2>&1 &
    server=$!
    wait_for "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" || {
      kill "$server" 2>/dev/null; rm -rf "$runtime"; exit 1; }
    export QT_QPA_PLATFORM=xcb
    ;;
  weston)
    weston --backend=x11-backend.so --socket=plenvora --width=1200 --height=960 \
      --idle-time=0 --no-config >"$desktop_log" 2>&1 &
    server=$!
    wait_for "[ -S '$runtime/plenvora' ]" || { kill "$server" 2>/dev/null; rm -rf "$runtime"; exit 1; }
    export WAYLAND_DISPLAY=plenvora QT_QPA_PLATFORM=wayland
    ;;
  *)
    echo "usage: on_desktop.sh none|openbox|mutter|weston TEST..." >&2
    rm -rf "$runtime"
    exit 2
    ;;
esac

"$@"
status=$?
if [ -n "$server" ]; then
  # dbus-run-session leaves its program running when it is ended itself.
  children=$(pgrep -P "$server")
  kill $children "$server" 2>/dev/null
  wait "$server" 2>/dev/null
fi
rm -rf "$runtime"
exit $status
