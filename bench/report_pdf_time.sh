#!/usr/bin/env bash
# Whole-process time of the printed loan table with 2,080 payment rows (40 years, weekly,
# every payment, 362 days a year: the 52-week payment does not pay the loan off before the
# row limit) as PDF, side by side with the least work that makes the same pages: the same
# report as text (`--format report`) and bench_minimal_pdf writing it as a PDF (base-14
# Courier, one deflated stream per page). Paired runs in alternating order; medians of each
# side and of the pairs' ratios. Aim: the PDF within 2 times the minimal writer's time.
#
#   bench/report_pdf_time.sh BUILD_DIR [BEFORE_DIR]
#
# BUILD_DIR holds plenvora-calc, its PDF module and bench/bench_minimal_pdf; BEFORE_DIR, if
# given, another build's plenvora-calc (and module) measured in the same pairs.
set -euo pipefail
build=${1:?usage: bench/report_pdf_time.sh BUILD_DIR [BEFORE_DIR]}
before=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANG=C.UTF-8 TZ=UTC

python3 - "$build" "$before" "$work" <<'PY'
import statistics, subprocess, sys, time
build, before, work = sys.argv[1], sys.argv[2], sys.argv[3]
args = ["loan", "--term", "40", "--frequency", "1-week", "--view", "all", "--days", "362",
        "--currency", "$", "--font", "0"]
calc = f"{build}/plenvora-calc"
minimal = f"{build}/bench/bench_minimal_pdf"

def run(command, stdin=None, stdout=subprocess.DEVNULL):
    start = time.perf_counter()
    subprocess.run(command, stdin=stdin, stdout=stdout, check=True)
    return time.perf_counter() - start

def pdf(program, out):
    return run([program, *args, "--format", "pdf", "--output", out])

def least_work():
    spent = run([calc, *args, "--format", "report", "--output", f"{work}/report.txt"])
    with open(f"{work}/report.txt", "rb") as text, open(f"{work}/minimal.pdf", "wb") as out:
        spent += run([minimal], stdin=text, stdout=out)
    return spent

sides = {"pdf": lambda: pdf(calc, f"{work}/loan.pdf"), "minimal": least_work}
if before:
    sides["before"] = lambda: pdf(f"{before}/plenvora-calc", f"{work}/before.pdf")
for side in sides.values():
    side()  # warm the page cache and the font cache
times = {name: [] for name in sides}
names = list(sides)
for i in range(21):
    for name in (names if i % 2 == 0 else reversed(names)):
        times[name].append(sides[name]())

def pages(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
    return next(l.split()[1] for l in info.splitlines() if l.startswith("Pages:"))

rows = subprocess.run([calc, *args, "--format", "csv"], capture_output=True, text=True).stdout
print(f"loan table: {rows.count(chr(10)) - 1} rows, {pages(work + '/loan.pdf')} pages "
      f"(minimal writer: {pages(work + '/minimal.pdf')})")
for name, label in (("before", "PDF, before"), ("pdf", "PDF"), ("minimal", "minimal writer")):
    if name in times:
        print(f"{label:16} median {statistics.median(times[name]) * 1000:7.1f} ms")
for name, label in (("before", "PDF before"), ("pdf", "PDF")):
    if name in times:
        ratios = [a / b for a, b in zip(times[name], times["minimal"])]
        print(f"{label} / minimal writer: median of paired ratios {statistics.median(ratios):.2f}"
              " (aim: 2 or less)")
PY
