#!/usr/bin/env bash
# Copies the default 25-year mortgage schedule from the program's grid (Ctrl+A, Ctrl+C) and
# pastes it (Ctrl+V) into a running spreadsheet of the same locale, saves the sheet and counts
# how many amounts and dates arrived as numbers and dates. Needs PLENVORA_DEV=1 scripts/deps
# (xdotool, LibreOffice Calc, Gnumeric) and the locale.
#   scripts/paste_check.sh calc|gnumeric LOCALE annual|all    e.g. scripts/paste_check.sh calc fr_FR all
# "annual": the 25 year rows; "all": every payment with its date. The program is
# PLENVORA_BIN (build/test/plenvora); each run has an X display and profiles of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
sheet=${1:?usage: scripts/paste_check.sh calc|gnumeric LOCALE annual|all}
locale=${2:?locale}
view=${3:-annual}
program=$(realpath "${PLENVORA_BIN:-build/test/plenvora}")
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=$((90 + RANDOM % 400))
Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
export DISPLAY=":$display"
sleep 2

window_named() {  # waits for a visible window whose name matches, prints its id
  for _ in $(seq 100); do
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return; fi
    sleep 0.3
  done
  echo "no window '$1'" >&2
  exit 1
}

# The program: the mortgage planner, dates and every payment for "all", Calculate, then the
# grid's Select All and Copy. Without a window manager its frame stands at a fixed place;
# the points below are the grid's first cell and the "All" option.
mkdir -p "$work/app"
(cd "$work/app" && LC_ALL="$locale.UTF-8" exec "$program") >/dev/null 2>&1 & pids+=($!)
window_named 'Plenvora' >/dev/null
sleep 1
xdotool key alt+m; sleep 1.5
if [ "$view" = all ]; then
  xdotool key alt+v; sleep 1.5; xdotool key Return; sleep 0.5; xdotool key Return; sleep 1
  xdotool mousemove 21 431 click 1; sleep 1
fi
xdotool key alt+c; sleep 2
xdotool mousemove 244 116 click 1; sleep 0.5
xdotool key ctrl+a; sleep 0.3; xdotool key ctrl+c; sleep 1

out="$work/pasted"
if [ "$sheet" = calc ]; then
  mkdir -p "$work/lo/user"
  cat >"$work/lo/user/registrymodifications.xcu" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
EOF
  (LC_ALL="$locale.UTF-8" exec soffice "-env:UserInstallation=file://$work/lo" --calc --norestore --nologo) \
    >/dev/null 2>&1 & pids+=($!)
  out+=.ods
  target=$(window_named 'LibreOffice Calc')
else
  mkdir -p "$work/home"
  (HOME="$work/home" LC_ALL="$locale.UTF-8" exec gnumeric --no-splash) >/dev/null 2>&1 & pids+=($!)
  out+=.gnumeric
  target=$(window_named 'Gnumeric')
fi
sleep 3
# Dialogs are found as the windows that were not there before (their titles follow the
# spreadsheet's language).
known=$(xdotool search --onlyvisible --name . 2>/dev/null | sort || true)
focus_new_window() {
  for _ in $(seq 20); do
    local id
    id=$(comm -13 <(echo "$known") <(xdotool search --onlyvisible --name . 2>/dev/null | sort) | head -1)
    if [ -n "$id" ]; then xdotool windowfocus --sync "$id"; sleep 0.3; return 0; fi
    sleep 0.3
  done
  return 1
}
xdotool windowfocus --sync "$target"; sleep 0.5
xdotool key ctrl+v; sleep 3
# Calc asks which locale to read the HTML in: taken as it stands ("Automatic").
if focus_new_window; then xdotool key Return; sleep 3; fi
xdotool windowfocus --sync "$target"; sleep 0.5; xdotool key ctrl+shift+s; sleep 2
focus_new_window || { echo "no save dialog" >&2; exit 1; }
xdotool key ctrl+a; xdotool type --delay 10 "$out"; xdotool key Return
for _ in $(seq 100); do [ -s "$out" ] && break; sleep 0.2; done
[ -s "$out" ] || { echo "nothing was saved" >&2; exit 1; }
sleep 1
python3 scripts/paste_count.py "$out" "$locale" "$view"
