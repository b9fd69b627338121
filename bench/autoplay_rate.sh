#!/usr/bin/env bash
# Headless --autoplay turns per second, with the data folder on disk and on
# tmpfs (/dev/shm), plus achievements.json writes and fsyncs per 1,000 turns
# and the peak memory of the run.
# Usage: bench/autoplay_rate.sh [build dir] [turns]
# Goal: >= 20,000 turns per second either way; at most one achievements write per record save.
set -euo pipefail
build=${1:-build}
turns=${2:-2000}

run() {
    local where=$1 data
    data=$(mktemp -d -p "$where")
    local start end
    start=$(date +%s.%N)
    /usr/bin/time -f "%M" -o "$data.rss" "$build/tarnel" --headless --data-dir "$data" --seed 1 \
        --autoplay "$turns" 2>/dev/null
    end=$(date +%s.%N)
    awk -v w="$where" -v n="$turns" -v s="$start" -v e="$end" -v kb="$(cat "$data.rss")" \
        'BEGIN { printf "%-9s %9.0f turns/s   peak RSS %6.1f MiB\n", w, n / (e - s), kb / 1024 }'
    rm -rf "$data" "$data.rss"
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
