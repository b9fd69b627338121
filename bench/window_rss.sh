#!/usr/bin/env bash
# Memory of the real window under Xvfb (software GL) while random keys play
# it: the arrows and Enter, one key every 0.2 s. Prints the resident set size
# (VmRSS) every 30 s, then the figures at start, at the end and the peak.
# Usage: bench/window_rss.sh [build dir] [minutes] [display number]
# Goal: <= 150 MiB after 10 minutes of play, and flat.
set -euo pipefail
build=${1:-build}
minutes=${2:-10}
display=${3:-15}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

if [ ! -e "/tmp/.X11-unix/X$display" ]; then
    # The shape of a phone screen: the window opens at 547x972.
    Xvfb ":$display" -screen 0 800x1080x24 -nolisten tcp >/dev/null 2>&1 &
    sleep 1
fi

DISPLAY=":$display" "$build/tarnel" --windowed --data-dir "$work" --seed 1 >/dev/null 2>&1 &
pid=$!
sleep 5
rss() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }
hwm() { awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }
start=$(rss)
echo "start        RSS $start MiB"
window=$(DISPLAY=":$display" xdotool search --pid "$pid" | head -n 1)
keys=(Up Down Left Right Return)
end=$((SECONDS + minutes * 60))
next=$((SECONDS + 30))
RANDOM=1
while [ $SECONDS -lt $end ]; do
    DISPLAY=":$display" xdotool key --window "$window" "${keys[RANDOM % ${#keys[@]}]}" 2>/dev/null || true
    sleep 0.2
    if [ $SECONDS -ge $next ]; then
        echo "$(( (SECONDS - end + minutes * 60) / 60 )) min $(( (SECONDS - end + minutes * 60) % 60 )) s  RSS $(rss) MiB"
        next=$((SECONDS + 30))
    fi
done
echo "end          RSS $(rss) MiB   peak $(hwm) MiB   (start $start MiB)"
kill "$pid"
wait "$pid" 2>/dev/null || true
