#!/usr/bin/env bash
# Idle cost of the real window under Xvfb: CPU share of one core (from
# /proc/PID/stat) and presents per second, for the board at rest and the
# title screen (--open home), over SECONDS seconds without input.
# Usage: bench/idle_cpu.sh [build dir] [seconds] [display number]
# Goal: board at rest <= 5 % of a core, title <= 1 %.
set -euo pipefail
build=${1:-build}
seconds=${2:-30}
display=${3:-14}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

gcc -shared -fPIC -O2 -o "$work/present_count.so" "$(dirname "$0")/present_count.c" -ldl
if [ ! -e "/tmp/.X11-unix/X$display" ]; then
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    sleep 1
fi

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
presents() { kill -USR1 "$1"; sleep 0.2; tail -n 1 "$2"; }

measure() {
    local name=$1; shift
    local data="$work/$name" counts="$work/$name.presents"
    mkdir -p "$data"
    DISPLAY=":$display" PRESENT_COUNT_FILE="$counts" LD_PRELOAD="$work/present_count.so" \
        "$build/tarnel" --windowed --data-dir "$data" --seed 1 "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 5  # start-up, the board landing, the --open screen settling
    local c0 p0 c1 p1
    c0=$(cpu_ticks "$pid"); p0=$(presents "$pid" "$counts")
    sleep "$seconds"
    c1=$(cpu_ticks "$pid"); p1=$(presents "$pid" "$counts")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    awk -v n="$name" -v c=$((c1 - c0)) -v p=$((p1 - p0)) -v s="$seconds" -v t="$ticks" \
        'BEGIN { printf "%-12s CPU %6.2f %% of a core   %6.2f presents/s\n", n, 100 * c / t / s, p / s }'
}

measure board
measure home --open home
