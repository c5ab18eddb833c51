#!/usr/bin/env bash
# Start-up benchmark: the program against a bare full-screen Qt Widgets program
# (bench/peers/bare_start.cpp), each started in turn on a virtual X display (Xvfb, 1280 x 1024,
# no window manager) and watched from outside by bench/peers/xwatch: the time from starting it
# to the first map and the first paint of its window, and its peak memory then. The ratios are
# the medians of the rounds' ratios.
# Usage: scripts/bench_startup.sh [ROUNDS]; BUILD_DIR names a release build (default build/rel).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BUILD_DIR:-build/rel}
rounds=${1:-15}
for t in app/korvelan bench/peers/xwatch bench/peers/peer_bare_start; do
  [ -x "$build/$t" ] || { echo "missing $build/$t (build the release benchmarks first)"; exit 1; }
done

# A display of our own; Xvfb tells its number through a pipe.
exec {fd}< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r -u "$fd" xpid_line
xpid=${xpid_line#pid }
read -r -u "$fd" display
trap 'kill "$xpid" 2>/dev/null || true' EXIT
export DISPLAY=":$display"
unset QT_QPA_PLATFORM

watch() { "$root/$build/bench/peers/xwatch" -- "$@" 2>/dev/null; }
cd "$root/examples/demo"
watch "$root/$build/app/korvelan" >/dev/null  # the first start writes the data folders
results=()
for ((r = 0; r < rounds; ++r)); do
  if ((r % 2 == 0)); then
    ours=$(watch "$root/$build/app/korvelan"); peer=$(watch "$root/$build/bench/peers/peer_bare_start")
  else
    peer=$(watch "$root/$build/bench/peers/peer_bare_start"); ours=$(watch "$root/$build/app/korvelan")
  fi
  results+=("$ours $peer")
done

printf '%s\n' "${results[@]}" | awk '
  function val(s, key) { split(s, kv, "="); return kv[2] }
  function median(a, n,   i, j, t) {
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
  function quart(a, n, q) { return a[int(q * (n - 1) + 1.5)] }
  { n++; op[n] = val($2); om[n] = val($3); pp[n] = val($5); pm[n] = val($6)
    rt[n] = op[n] / pp[n]; rm[n] = om[n] / pm[n] }
  END {
    mop = median(op, n); mpp = median(pp, n); mom = median(om, n); mpm = median(pm, n)
    mrt = median(rt, n); lrt = quart(rt, n, 0.25); hrt = quart(rt, n, 0.75)
    mrm = median(rm, n); lrm = quart(rm, n, 0.25); hrm = quart(rm, n, 0.75)
    printf "start-up to the first painted start screen: project %.0f ms, peer %.0f ms, ratio %.2fx time [%.2f-%.2f] (goal <= 1.3x time)\n", mop, mpp, mrt, lrt, hrt
    printf "@@start-up to the first painted start screen\t%.0f ms\t%.0f ms (bare Qt Widgets program)\t%.2fx time [%.2f-%.2f]\t<= 1.3x time%s\n", mop, mpp, mrt, lrt, hrt, mrt <= 1.3 ? "" : " (not met)"
    printf "start-up peak memory: project %.1f MB, peer %.1f MB, ratio %.2fx [%.2f-%.2f] (goal <= 1.5x)\n", mom / 1024, mpm / 1024, mrm, lrm, hrm
    printf "@@start-up peak memory\t%.1f MB\t%.1f MB (bare Qt Widgets program)\t%.2fx memory [%.2f-%.2f]\t<= 1.5x memory%s\n", mom / 1024, mpm / 1024, mrm, lrm, hrm, mrm <= 1.5 ? "" : " (not met)"
  }'
