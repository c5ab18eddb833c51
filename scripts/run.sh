#!/usr/bin/env bash
# Sets up, builds the release program and starts it in a demo show folder: examples/demo, or
# the example named as the argument ("scripts/run.sh chess"). Examples whose pictures are drawn
# at build time (chess) are played from their folder in the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
example=${1:-demo}
case "$example" in
  *[!a-z0-9]* | "") echo "Unknown example: $example"; exit 2 ;;
esac
if [ ! -d "examples/$example" ]; then
  echo "Unknown example: $example (examples: $(ls examples | tr '\n' ' '))"
  exit 2
fi
./scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKORVELAN_TESTS=OFF -DKORVELAN_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
show="examples/$example"
if [ -d "build/release/examples/$example" ]; then show="build/release/examples/$example"; fi
if [ -x build/release/tools/rsdpack ] && [ -f "$show/archiv.txt" ]; then
  build/release/tools/rsdpack "$show" "$show/show.rsd"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: KORVELAN needs an X11 display. Without one, run it under a virtual display:"
  echo "  xvfb-run -s '-screen 0 1920x1080x24' scripts/run.sh"
  exit 1
fi
cd "$show"
exec "$root/build/release/app/korvelan"
