#!/usr/bin/env bash
# Runs a screen test under a real desktop inside the X display it is given (DISPLAY; run it
# under own_display.sh):
#   on_desktop.sh none TEST...      no window manager at all; the test runs on xcb
#   on_desktop.sh openbox TEST...   the openbox window manager; the test runs on xcb
#   on_desktop.sh mutter TEST...    GNOME's window manager on X11 (mutter --x11, with a
#                                   session bus of its own); the test runs on xcb
#   on_desktop.sh weston TEST...    a weston Wayland compositor in a window of that display;
#                                   the test runs on wayland (qt6-wayland)
#   on_desktop.sh sway TEST...      a sway Wayland compositor on its headless backend, the
#                                   compositor a test can ask to close a window (swaymsg
#                                   kill, SWAYSOCK); sway refuses the superuser, so under root
#                                   sway and the test (a copy, reachable by that user) run as
#                                   nobody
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
as_user=()
# The test may tell the desktops apart (what each honours differs).
export PLENVORA_TEST_DESKTOP=$desktop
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
  sway)
    if [ "$(id -u)" = 0 ]; then
      as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
      chown "$(id -u nobody):$(id -g nobody)" "$runtime"
      # The test's own copy and its temporary files where that user reaches them.
      cp "$1" "$runtime/test"
      chmod 755 "$runtime/test"
      set -- "$runtime/test" "${@:2}"
    fi
    mkdir -p "$runtime/tmp" && chmod 700 "$runtime/tmp"
    [ "$(id -u)" = 0 ] && chown "$(id -u nobody):$(id -g nobody)" "$runtime/tmp"
    printf 'output HEADLESS-1 resolution 1280x1024\n' >"$runtime/sway.conf"
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 HOME="$runtime" \
      "${as_user[@]}" sway -c "$runtime/sway.conf" >"$desktop_log" 2>&1 &
    server=$!
    wait_for "ls '$runtime'/sway-ipc.*.sock >/dev/null 2>&1 && [ -S '$runtime/wayland-1' ]" || {
      kill "$server" 2>/dev/null; rm -rf "$runtime"; exit 1; }
    SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock)
    export SWAYSOCK WAYLAND_DISPLAY=wayland-1 QT_QPA_PLATFORM=wayland HOME="$runtime" \
      TMPDIR="$runtime/tmp"
    ;;
  *)
    echo "usage: on_desktop.sh none|openbox|mutter|weston|sway TEST..." >&2
    rm -rf "$runtime"
    exit 2
    ;;
esac

"${as_user[@]}" "$@"
status=$?
if [ -n "$server" ]; then
  # dbus-run-session leaves its program running when it is ended itself.
  children=$(pgrep -P "$server")
  kill $children "$server" 2>/dev/null
  wait "$server" 2>/dev/null
fi
rm -rf "$runtime"
exit $status
