#!/usr/bin/env bash
# Close requests on sway: COUNT times, plenvora is started on its main menu, sway sends its
# window the close request (swaymsg kill, xdg_toplevel.close), and keys are typed into it
# right after (wtype), as a user hammering the keyboard would. Each time the program must
# end within 2 s of the request, with exit status 0. Prints each run's time to the end, then
# the count of runs, the slowest, the median and the runs over the limit or failed; exits 1
# when there was any.
#
#   bench/close_requests.sh BUILD_DIR [COUNT]       (COUNT: 100)
#
# sway runs headless in an X display of its own, as tests/on_desktop.sh starts it (under
# root, as nobody, which is why the program is copied where that user reaches it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --inside ]; then
  programs=$2
  count=$3
  limit_ms=2000
  over=0
  times=()
  for run in $(seq "$count"); do
    "$programs/plenvora" >"$programs/run.log" 2>&1 &
    program=$!
    # On the menu once sway shows the window.
    shown=0
    for _ in $(seq 400); do
      if swaymsg -t get_tree 2>/dev/null | grep -q "\"pid\": $program,"; then shown=1; break; fi
      sleep 0.025
    done
    if [ $shown = 0 ]; then
      echo "run $run: the window never showed" >&2
      cat "$programs/run.log" >&2
      exit 1
    fi
    # The keys go on while the request arrives and the program ends.
    wtype -k Tab -s 20 -k Return -s 20 -k Escape -s 20 -k space -s 20 -k x -s 20 -k Tab \
      -s 20 -k Return >/dev/null 2>&1 &
    typing=$!
    sleep 0.03
    start=$(date +%s%N)
    swaymsg "[pid=$program] kill" >/dev/null
    ended=0
    while [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 5000 ]; do
      if ! kill -0 "$program" 2>/dev/null; then ended=1; break; fi
      sleep 0.005
    done
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    wait "$typing" 2>/dev/null || true
    if [ $ended = 0 ]; then
      kill -9 "$program" 2>/dev/null || true
      echo "run $run: still running after $ms ms" >&2
    fi
    status=0
    wait "$program" 2>/dev/null || status=$?
    [ $ended = 1 ] && [ "$ms" -le $limit_ms ] && [ $status = 0 ] || over=$((over + 1))
    times+=("$ms")
    echo "run $run: $ms ms, exit status $status"
  done
  sorted=$(printf '%s\n' "${times[@]}" | sort -n)
  median=$(echo "$sorted" | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}')
  echo "runs: $count, slowest: $(echo "$sorted" | tail -n1) ms, median: $median ms, over $limit_ms ms or failed: $over"
  [ $over = 0 ]
  exit
fi

build=${1:?usage: bench/close_requests.sh BUILD_DIR [COUNT]}
count=${2:-100}
programs=$(mktemp -d)
trap 'rm -rf "$programs"' EXIT
cp "$build/plenvora" "$build"/plenvora_*.so "$programs/"
chmod 755 "$programs"
chmod 755 "$programs"/*
chmod 777 "$programs"  # the run's log, written by that user
export LANG=C.UTF-8 TZ=UTC
"$here/../tests/own_display.sh" "$here/../tests/on_desktop.sh" sway \
  "$here/close_requests.sh" --inside "$programs" "$count"
