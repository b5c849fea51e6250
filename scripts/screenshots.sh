#!/bin/sh
# SPDX-License-Identifier: MIT
# Saves a PNG of each of Korvan's tabs, drawn under a virtual X display (Xvfb).
# Usage: scripts/screenshots.sh [build-dir] [output-dir]   (defaults: build/release, shots)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
out=${2:-$root/shots}
mkdir -p "$out" && out=$(cd "$out" && pwd)
command -v xvfb-run >/dev/null || { echo "screenshots.sh: xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }
cmake --build "$build" --target korvan_shots -j2
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" "$build/app/korvan_shots" "$out"
