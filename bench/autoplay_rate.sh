#!/usr/bin/env bash
# Headless --autoplay turns per second, with the data folder on disk and on
# tmpfs (/dev/shm), plus achievements.json writes and fsyncs per 1,000 turns
# and the peak memory of the run.
# Usage: bench/autoplay_rate.sh [build dir] [turns]
# Goal: >= 20,000 turns per second either way; at most one achievements write per record save.
set -euo pipefail
build=${1:-build}
turns=${2:-2000}

# One run: prints its turns per second and its peak RSS in KiB.
run_once() {
    local where=$1 data start end
    data=$(mktemp -d -p "$where")
    start=$(date +%s.%N)
    /usr/bin/time -f "%M" -o "$data.rss" "$build/tarnel" --headless --data-dir "$data" --seed 1 \
        --autoplay "$turns" 2>/dev/null
    end=$(date +%s.%N)
    awk -v n="$turns" -v s="$start" -v e="$end" -v kb="$(cat "$data.rss")" \
        'BEGIN { printf "%.0f %s\n", n / (e - s), kb }'
    rm -rf "$data" "$data.rss"
}

# The median of five runs: a single run swings with what else the machine does.
run() {
    local where=$1
    for _ in 1 2 3 4 5; do run_once "$where"; done | sort -n | sed -n 3p |
        awk -v w="$where" '{ printf "%-9s %9.0f turns/s   peak RSS %6.1f MiB (median of five)\n", w, $1, $2 / 1024 }'
}

run /var/tmp
run /dev/shm

if command -v strace >/dev/null; then
    data=$(mktemp -d -p /dev/shm)
    strace -f -qq -e trace=openat,fsync,fdatasync -o "$data.trace" \
        "$build/tarnel" --headless --data-dir "$data" --seed 1 --autoplay "$turns" 2>/dev/null
    opens=$(grep -c 'achievements.json.*O_WRONLY\|achievements.*O_CREAT' "$data.trace" || true)
    syncs=$(grep -c 'fsync\|fdatasync' "$data.trace" || true)
    awk -v o="$opens" -v f="$syncs" -v n="$turns" \
        'BEGIN { printf "per 1,000 turns: %.0f achievements.json writes, %.0f fsyncs in all\n", 1000 * o / n, 1000 * f / n }'
    rm -rf "$data" "$data.trace"
fi
