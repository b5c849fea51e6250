#!/bin/sh
# SPDX-License-Identifier: MIT
# Saves a PNG of each of Korvan's tabs, drawn under a virtual X display (Xvfb), and, when
# ImageMagick's import is at hand, the virtual screen with the korvan program itself on it.
# Usage: scripts/screenshots.sh [build-dir] [output-dir]   (defaults: build/release, shots)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
out=${2:-$root/shots}
mkdir -p "$out" && out=$(cd "$out" && pwd)
command -v xvfb-run >/dev/null || { echo "screenshots.sh: xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }
cmake --build "$build" --target korvan korvan_shots -j2
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1024x768x24" "$build/scripts/korvan_shots" "$out"
if command -v import >/dev/null; then
    # The program as started by a user: its window at (290, 99) on an 800 x 640 screen.
    xvfb-run -a -s "-screen 0 800x640x24" sh -c '
        "$1" & pid=$!
        sleep 2
        import -window root "$2"
        kill "$pid"' sh "$build/app/korvan" "$out/korvan-screen.png"
    echo "$out/korvan-screen.png"
fi
