#!/usr/bin/env bash
# Whole-process time of `plenvora-calc loan --term 40 --frequency 1-week --view all --days 362
# --format csv` (2,080 payment rows: at 362 days a year the 52-week payment does not pay the
# loan off before the row limit) against a bare C++ program that only starts and writes 2,080
# lines of the same length; median of 10 runs each. Aim: within 2x of the bare program.
#
#   bench/loan_process_time.sh BUILD_DIR      (BUILD_DIR holds plenvora-calc)
set -euo pipefail
build=${1:?usage: bench/loan_process_time.sh BUILD_DIR}
calc="$build/plenvora-calc"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/bare.cpp" <<'CPP'
#include <cstdio>
#include <string>
int main() {
  std::string out = "number,plan_year,date,interest,principal,balance,cum_interest,cum_principal\n";
  char line[128];
  for (int i = 1; i <= 2080; ++i) {
    std::snprintf(line, sizeof line, "%d,%d,,%d.1234,%d.5678,%d.9012,%d.3456,%d.7890\n", i,
                  (i - 1) / 52 + 1, 400 + i, 100 + i, 200000 - i, 100000 + i, 50000 + i);
    out += line;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
}
CPP
"${CXX:-c++}" -O2 -std=c++20 -o "$work/bare" "$work/bare.cpp"

# Median wall time in microseconds of 10 runs of "$@", output to /dev/null (a few warm-up
# runs first, so both start from a warm page cache).
median_us() {
  python3 - "$@" <<'PY'
import statistics, subprocess, sys, time
for _ in range(3):
    subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
runs = []
for _ in range(10):
    start = time.perf_counter()
    subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
    runs.append(time.perf_counter() - start)
print(round(statistics.median(runs) * 1e6))
PY
}

rows=$("$calc" loan --term 40 --frequency 1-week --view all --days 362 --format csv | wc -l)
calc_us=$(median_us "$calc" loan --term 40 --frequency 1-week --view all --days 362 --format csv)
bare_us=$(median_us "$work/bare")
echo "plenvora-calc loan (csv, $((rows - 1)) rows): median ${calc_us} us"
echo "bare program (2,080 lines):           median ${bare_us} us"
awk -v c="$calc_us" -v b="$bare_us" 'BEGIN { printf "ratio: %.2f (aim: 2 or less)\n", c / b }'
