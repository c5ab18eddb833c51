#!/usr/bin/env bash
# Starts the program under a virtual display, waits, and saves a screenshot as PNG.
# Usage: scripts/screenshot.sh OUT.png [WIDTHxHEIGHT] [SECONDS]
# Needs a built release program (scripts/run.sh builds it); installs xvfb and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "$1"); size=${2:-1280x1024}; wait=${3:-5}
for p in xvfb xauth imagemagick; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need="${need:-} $p"
done
if [ -n "${need:-}" ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $need
fi
root=$(pwd)
xvfb-run -a -s "-screen 0 ${size}x24" bash -c "
  cd '$root/examples/demo' && '$root/build/release/app/korvelan' & pid=\$!
  sleep $wait; import -window root '$out'; kill \$pid"
echo "saved $out"
