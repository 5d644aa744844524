#!/usr/bin/env bash
# Runs the program on an X server and an accessibility bus of their own, presses keys as a
# keyboard user would, and prints the accessible tree a screen reader reads at each "dump".
#
#   scripts/accessible_tree.sh build/plenvora alt+m dump Tab Tab dump alt+x dump
#
# Steps: "dump" prints the shown windows (scripts/read_accessible_tree.py); "wait" pauses a
# second; "focus=TITLE" gives the keyboard to the window of that title (a window manager
# gives it back to the window under a closed dialog; Xvfb runs none); anything else is an
# xdotool key name ("alt+m", "Return", "Tab", "shift+Tab", "1 5 0"). Needs the PLENVORA_DEV
# tools of scripts/deps (Xvfb, dbus-launch, at-spi2-core, xdotool, python3-pyatspi). The
# program runs from a copy of its folder, so its settings file is not touched.
set -euo pipefail
program=$(readlink -f "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
cp -r "$(dirname "$program")/plenvora" "$(dirname "$program")/help" "$work"/ 2>/dev/null || true
cp "$(dirname "$program")"/Sample.BGT "$work"/ 2>/dev/null || true

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
server=$!
for _ in $(seq 200); do [ -s "$display_file" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$display_file")"
rm -f "$display_file"

eval "$(dbus-launch --sh-syntax)"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
sleep 0.5

cleanup() {
  kill "${app:-}" "$launcher" "$DBUS_SESSION_BUS_PID" "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Qt talks to the bus only when asked to, or when a screen reader has switched it on.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 "$work/plenvora" >/dev/null 2>&1 &
app=$!
sleep 2

for step in "$@"; do
  case "$step" in
    dump) /usr/bin/python3 "$here/read_accessible_tree.py" --showing; echo "----" ;;
    wait) sleep 1 ;;
    focus=*) xdotool search --name "^${step#focus=}\$" windowfocus; sleep 0.5 ;;
    *) xdotool key --delay 80 $step; sleep 0.8 ;;
  esac
done
