#!/usr/bin/env bash
# Sets up, builds the release program and starts it in the demo show folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
./scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKORVELAN_TESTS=OFF -DKORVELAN_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
if [ -x build/release/tools/rsdpack ] && [ -f examples/demo/archiv.txt ]; then
  build/release/tools/rsdpack examples/demo examples/demo/show.rsd
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: KORVELAN needs an X11 display. Without one, run it under a virtual display:"
  echo "  xvfb-run -s '-screen 0 1920x1080x24' scripts/run.sh"
  exit 1
fi
cd examples/demo
exec "$root/build/release/app/korvelan"
