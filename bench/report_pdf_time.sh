#!/usr/bin/env bash
# Whole-process time of the printed loan table with 2,080 payment rows (40 years, weekly,
# every payment), as PDF and as report text: median of 5 runs each after a warm-up run.
#
#   bench/report_pdf_time.sh BUILD_DIR      (BUILD_DIR holds plenvora-calc and its PDF module)
set -euo pipefail
build=${1:?usage: bench/report_pdf_time.sh BUILD_DIR}
calc="$build/plenvora-calc"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
args=(loan --term 40 --frequency 1-week --view all --currency '$' --font 0)

python3 - "$calc" "$work" "${args[@]}" <<'PY'
import statistics, subprocess, sys, time
calc, work, args = sys.argv[1], sys.argv[2], sys.argv[3:]
def median_ms(extra):
    command = [calc, *args, *extra]
    subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
    runs = []
    for _ in range(5):
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
        runs.append(time.perf_counter() - start)
    return statistics.median(runs) * 1000
pdf = f"{work}/loan.pdf"
print(f"pdf    (2,080 rows): {median_ms(['--format', 'pdf', '--output', pdf]):7.1f} ms")
pages = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
print("        " + next(l for l in pages.splitlines() if l.startswith("Pages:")))
print(f"report (2,080 rows): {median_ms(['--format', 'report']):7.1f} ms")
PY
