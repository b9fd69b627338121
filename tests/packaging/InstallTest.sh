#!/usr/bin/env bash
# Installs the build into a temporary prefix, runs the installed program from
# there without a display, and validates the desktop entry and the metainfo.
# Arguments: BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1" source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
id=org.tarnel.Tarnel
[ -x "$prefix/bin/tarnel" ] || fail "no program in bin/"
[ -f "$prefix/share/tarnel/sprites.json" ] || fail "no content in share/tarnel/"
[ -f "$prefix/share/man/man6/tarnel.6" ] || fail "no man page in section 6"
for size in 16 22 24 32 48 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -s "$icon" ] || fail "no ${size}px icon"
done
# The content must come from the prefix, not from the tree it was built in.
if grep -qaF "$source/content" "$prefix/bin/tarnel"; then fail "the program names the source tree"; fi

"$prefix/bin/tarnel" --version | grep -qx "tarnel [0-9.]*" || fail "--version"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$prefix/bin/tarnel" --headless --frames 60 \
    --data-dir "$work/data" --screenshot "$work/shot.png" >/dev/null 2>&1 || fail "the installed program did not run"
[ "$(stat -c %s "$work/shot.png")" -gt 10000 ] || fail "the screenshot is blank"
content_errors="sprite catalogue|sounds file|configuration (folder|file)|Sprite not found"
if grep -E "$content_errors" "$work/data/tarnel.log" >&2; then fail "the installed program misses content"; fi

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo"
man -l "$prefix/share/man/man6/tarnel.6" >/dev/null 2>&1 || fail "the man page does not format"
echo "installed and validated"
