#!/usr/bin/env bash
# Start-up of plenvora to its main menu shown, side by side with an empty Qt Widgets window
# (bench_empty_window) on the same X server (an Xvfb of its own): time from start to the
# first paint of the window and resident memory once it is shown, paired runs in
# alternating order, medians of each side and of the pairs' ratios. Aims: time at most
# 1.3 times the empty window's (1.5 at the very most), memory at most 1.3 times.
#
#   bench/startup_time.sh BUILD_DIR [BEFORE_DIR]
#
# BUILD_DIR holds plenvora and bench/bench_empty_window, bench/bench_startup_probe;
# BEFORE_DIR, if given, another build's plenvora measured in the same pairs.
set -euo pipefail
build=${1:?usage: bench/startup_time.sh BUILD_DIR [BEFORE_DIR]}
before=${2:-}
work=$(mktemp -d)
# A fresh home: no settings, no other program's configuration.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export LANG=C.UTF-8 TZ=UTC
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"

python3 - "$build" "$before" <<'PY'
import statistics, subprocess, sys
build, before = sys.argv[1], sys.argv[2]
probe = f"{build}/bench/bench_startup_probe"
sides = {"empty": f"{build}/bench/bench_empty_window", "plenvora": f"{build}/plenvora"}
if before:
    sides["before"] = f"{before}/plenvora"

def run(program):
    # 300 ms after the first paint: the memory of the menu as it stays.
    out = subprocess.run([probe, "300", program], capture_output=True, text=True, check=True)
    ms, _, settled_kib = out.stdout.split()
    return float(ms), int(settled_kib)

for program in sides.values():
    run(program)  # warm the page cache and the font cache
names = list(sides)
times = {name: [] for name in names}
memory = {name: [] for name in names}
for i in range(15):
    for name in (names if i % 2 == 0 else reversed(names)):
        ms, kib = run(sides[name])
        times[name].append(ms)
        memory[name].append(kib)

labels = {"empty": "empty window", "plenvora": "plenvora menu", "before": "plenvora, before"}
for name in ("empty", "before", "plenvora"):
    if name in times:
        print(f"{labels[name]:17} to first paint: median {statistics.median(times[name]):6.1f} ms;"
              f" resident: median {statistics.median(memory[name]) / 1024:5.1f} MiB")
for name in ("before", "plenvora"):
    if name in times:
        ratio = statistics.median(a / b for a, b in zip(times[name], times["empty"]))
        rss = statistics.median(memory[name]) / statistics.median(memory["empty"])
        print(f"{labels[name]} / empty window: start-up {ratio:.2f} (median of paired ratios;"
              f" aim 1.3, at most 1.5), memory {rss:.2f} (aim: 1.3 or less)")
PY
