#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up to the first paint: Korvan's window against a Qt "hello world" window built the same
# way, each run as a whole process. The two programs take turns, one run each, so that a machine
# that slows down or speeds up during the measurement affects both alike; the medians are
# compared. Without a display the runs go to a virtual one (xvfb-run), and without a D-Bus
# session bus to a private one (dbus-run-session): a desktop session always has one, and
# without it every Qt program waits, at its first accessibility event, for a bus that fails to
# start.
# Usage: bench/startup.sh [build-dir] [rounds]   (defaults: build/release, 200)
set -euo pipefail
build=${1:-build/release}
rounds=${2:-200}
hello=$build/bench/startup_hello
korvan=$build/bench/startup_korvan
for program in "$hello" "$korvan"; do
    [ -x "$program" ] || { echo "startup.sh: $program is missing; build the targets startup_hello and startup_korvan" >&2; exit 1; }
done
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- "$0" "$build" "$rounds"
fi
if [ -z "${DISPLAY:-}" ]; then
    # -noreset: Xvfb otherwise starts afresh whenever its last client leaves, between two runs,
    # and refuses the next run's connection meanwhile.
    exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$build" "$rounds"
fi

# Microseconds of one run, from bash's own clock: no process is started to read it.
run() {
    local start=$EPOCHREALTIME
    "$1" >/dev/null 2>&1
    local end=$EPOCHREALTIME
    echo $((${end/./} - ${start/./}))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

times_hello=$(mktemp) times_korvan=$(mktemp)
trap 'rm -f "$times_hello" "$times_korvan"' EXIT
for _ in 1 2 3 4 5; do run "$hello" >/dev/null; run "$korvan" >/dev/null; done # warm-up
for _ in $(seq "$rounds"); do
    run "$hello" >>"$times_hello"
    run "$korvan" >>"$times_korvan"
done
h=$(median <"$times_hello")
k=$(median <"$times_korvan")
awk -v h="$h" -v k="$k" -v n="$rounds" 'BEGIN {
    printf "median of %d runs each: hello world %.1f ms, Korvan %.1f ms, ratio %.3f\n", n, h / 1000, k / 1000, k / h }'
