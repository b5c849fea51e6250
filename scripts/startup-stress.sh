#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the korvan program many times, as a desktop would, and counts the starts that crash or
# hang. The runs take turns on one core and on two (taskset), and every other pair of runs has a
# busy loop on each of those cores. A run ends once the window is mapped and painted (its face
# shows the window's grey): the script then ends it with SIGTERM. A crash is an exit by any
# other signal or any other exit before that (its output is printed); a hang is a window not
# painted within the time limit. Without a display the runs go to a virtual one (xvfb-run), and
# without a D-Bus session bus to a private one, as bench/startup.sh does.
# Usage: scripts/startup-stress.sh [program] [runs] [seconds]
#        (defaults: build/release/app/korvan, 1000, 20 seconds per run)
# Exits 1 when any run crashed or hung, 2 without the program, 77 (a skip for CTest) when a tool
# it needs is missing.
set -euo pipefail
program=${1:-build/release/app/korvan}
runs=${2:-1000}
limit=${3:-20}
[ -x "$program" ] || { echo "startup-stress.sh: $program is not a program; build the target korvan" >&2; exit 2; }
tools=(taskset xdotool import)
[ -n "${DISPLAY:-}" ] || tools+=(xvfb-run)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "startup-stress.sh: $tool is missing (apt-get install util-linux xdotool imagemagick xvfb)" >&2; exit 77; }
done
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- "$0" "$program" "$runs" "$limit"
fi
# -noreset: Xvfb otherwise starts afresh whenever its last client leaves, between two runs, and
# refuses the next run's connection meanwhile.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$program" "$runs" "$limit"
fi
export QT_QPA_PLATFORM=xcb
cores_available=$(nproc)
two_cores=0,1
[ "$cores_available" -ge 2 ] || two_cores=0

log=$(mktemp)
busy=()
stop_busy() {
    if [ "${#busy[@]}" -gt 0 ]; then
        kill "${busy[@]}" 2>/dev/null || true
        wait "${busy[@]}" 2>/dev/null || true
    fi
    busy=()
}
trap 'stop_busy; rm -f "$log"' EXIT

# The colour of the window's pixel at (3, 3) as RRGGBB; empty while the window cannot be read.
face() {
    import -window "$1" -crop 1x1+3+3 -depth 8 -format '%[hex:p{0,0}]' info: 2>/dev/null || true
}

# One start on the given cores; prints ok, crash:<what> or hang.
start_once() {
    local cores=$1 pid window='' deadline=$((SECONDS + limit)) ended status tick
    taskset -c "$cores" "$program" >"$log" 2>&1 &
    pid=$!
    while :; do
        sleep 0.05 &
        tick=$!
        if wait -n -p ended "$pid" "$tick"; then status=0; else status=$?; fi
        if [ "$ended" = "$pid" ]; then
            wait "$tick" || true
            if [ "$status" -gt 128 ]; then
                echo "crash:signal $(kill -l "$((status - 128))")"
            else
                echo "crash:exit $status before its window was painted"
            fi
            return
        fi
        [ -n "$window" ] ||
            window=$(xdotool search --onlyvisible --pid "$pid" --name '^DALO Korvan' 2>/dev/null | head -n 1) || true
        if [ -n "$window" ] && [ "$(face "$window")" = C0C0C0 ]; then
            break
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            kill -KILL "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            echo hang
            return
        fi
    done
    kill -TERM "$pid" 2>/dev/null || true
    if wait "$pid"; then status=0; else status=$?; fi
    case $status in
    143) echo ok ;;
    0) echo "crash:exit 0 before it was ended" ;;
    *) if [ "$status" -gt 128 ]; then echo "crash:signal $(kill -l "$((status - 128))")"; else echo "crash:exit $status"; fi ;;
    esac
}

crashes=0 hangs=0
for ((run = 1; run <= runs; ++run)); do
    if ((run % 2)); then cores=0; else cores=$two_cores; fi
    loaded=no
    if (((run - 1) / 2 % 2)); then
        loaded=yes
        IFS=, read -ra each <<<"$cores"
        for core in "${each[@]}"; do
            taskset -c "$core" sh -c 'while :; do :; done' &
            busy+=("$!")
        done
    fi
    result=$(start_once "$cores")
    stop_busy
    case $result in
    ok) ;;
    hang)
        hangs=$((hangs + 1))
        echo "run $run (cores $cores, busy $loaded): no painted window within $limit s" >&2
        ;;
    *)
        crashes=$((crashes + 1))
        echo "run $run (cores $cores, busy $loaded): ${result#crash:}" >&2
        sed 's/^/    /' "$log" >&2
        ;;
    esac
    if ((run % 100 == 0)); then echo "... $run runs, $crashes crashes, $hangs hangs" >&2; fi
done
echo "runs: $runs, crashes: $crashes, hangs: $hangs"
[ "$crashes" -eq 0 ] && [ "$hangs" -eq 0 ]
