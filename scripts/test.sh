#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test headless,
# then runs each fuzz target for a bounded time. Fails when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
./scripts/setup.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# intercept_tls_get_addr=0: the sanitizer runtime of GCC 12 misreads, in its __tls_get_addr
# interceptor, a dynamic-TLS block that starts at 16 mod 4096 (google/sanitizers issue 1322); the
# made-up range crashes LeakSanitizer's tracer at exit ("Tracer caught signal 11"). Drop the
# option once the toolchain carries the fix.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DKORVELAN_SANITIZE=ON -DKORVELAN_BENCH=OFF -DKORVELAN_WERROR=ON >/dev/null
cmake --build build/asan -j"$jobs"
# A hermetic GStreamer plug-in registry in the build folder, built (or brought up to date) here,
# once, under the tests' environment: no test process scans the plug-ins itself (which is what
# brought the TLS block above about) and no test depends on the user's own registry cache.
export GST_REGISTRY="$root/build/asan/gst-registry.bin"
gst-inspect-1.0 >/dev/null
test -s "$GST_REGISTRY"
(cd build/asan && ctest --output-on-failure -j"$jobs" --timeout 600)

# Fuzzing: every fuzz/*.cpp is a libFuzzer target, built with clang.
if ls fuzz/*.cpp >/dev/null 2>&1; then
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKORVELAN_FUZZ=ON -DKORVELAN_TESTS=OFF -DKORVELAN_BENCH=OFF >/dev/null
  cmake --build build/fuzz -j"$jobs"
  seconds=${KORVELAN_FUZZ_SECONDS:-45}
  pids=()
  for bin in build/fuzz/fuzz/fuzz_*; do
    [ -f "$bin" ] && [ -x "$bin" ] || continue
    name=$(basename "$bin")
    work="build/fuzz/run/$name"
    rm -rf "$work" && mkdir -p "$work/corpus" "$work/tmp"
    if [ -d "fuzz/corpus/${name#fuzz_}" ]; then cp -r "fuzz/corpus/${name#fuzz_}/." "$work/corpus/"; fi
    (cd "$work" && TMPDIR="$root/$work/tmp" "$root/$bin" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=4096 -print_final_stats=1 corpus >log.txt 2>&1 \
       && echo "fuzz $name: no crash in ${seconds}s" \
       || { echo "fuzz $name FAILED:"; tail -n 60 log.txt; exit 1; }) &
    pids+=($!)
  done
  status=0
  for p in "${pids[@]}"; do wait "$p" || status=1; done
  [ $status -eq 0 ] || exit 1
fi
