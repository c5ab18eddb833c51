#!/usr/bin/env bash
# Builds the release benchmarks, runs each of them (each measures the project against its peer
# in one process, interleaved) and prints one table of what they report: work, project, peer,
# ratio, goal. The start-up and page-turn scripts (scripts/bench_startup.sh and
# scripts/bench_pageturn.sh) run at the end when they are present and a display can be made.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKORVELAN_TESTS=OFF >/dev/null
cmake --build build/bench -j4
export QT_QPA_PLATFORM=offscreen
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for b in build/bench/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@" | tee /dev/stderr | sed -n 's/^@@//p' >>"$results"
done 2>&1
for s in scripts/bench_startup.sh scripts/bench_pageturn.sh; do
  [ -x "$s" ] || continue
  echo "== $(basename "$s")"
  BUILD_DIR=build/bench "$s" | tee /dev/stderr | sed -n 's/^@@//p' >>"$results"
done 2>&1
echo
echo "Ratios are medians of interleaved rounds, [first-third quartile]; the machine's load moves them."
{
  printf 'work\tproject\tpeer\tratio\tgoal\n'
  cat "$results"
} | awk -F '\t' '
  { for (i = 1; i <= NF; ++i) { cell[NR, i] = $i; if (length($i) > w[i]) w[i] = length($i) } n[NR] = NF }
  END { for (r = 1; r <= NR; ++r) { line = ""; for (i = 1; i <= n[r]; ++i)
          line = line sprintf(i < n[r] ? "%-" w[i] "s  " : "%s", cell[r, i]); print line } }'
