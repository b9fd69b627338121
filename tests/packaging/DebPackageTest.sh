#!/usr/bin/env bash
# Builds the Debian package with CPack and checks what it holds.
# Arguments: BUILD_DIR
set -euo pipefail
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null) || { echo "FAIL: cpack" >&2; exit 1; }
deb="$(ls "$out"/*.deb)"
files="$(dpkg-deb -c "$deb")"
for wanted in ./usr/bin/tarnel ./usr/share/tarnel/sprites.json ./usr/share/tarnel/config/ \
    ./usr/share/applications/org.tarnel.Tarnel.desktop ./usr/share/metainfo/org.tarnel.Tarnel.metainfo.xml \
    ./usr/share/icons/hicolor/16x16/apps/org.tarnel.Tarnel.png \
    ./usr/share/icons/hicolor/512x512/apps/org.tarnel.Tarnel.png ./usr/share/man/man6/tarnel.6; do
    grep -qF " $wanted" <<<"$files" || { echo "FAIL: the package lacks $wanted" >&2; exit 1; }
done
depends="$(dpkg-deb -f "$deb" Depends)"
for wanted in libsdl2 libsdl2-ttf fonts-noto-cjk; do
    grep -q "$wanted" <<<"$depends" || { echo "FAIL: Depends lacks $wanted: $depends" >&2; exit 1; }
done
# Unpacked anywhere, the packaged program finds its own content and runs.
dpkg-deb -x "$deb" "$out/root"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$out/root/usr/bin/tarnel" --headless --frames 10 \
    --data-dir "$out/data" --screenshot "$out/shot.png" >/dev/null 2>&1 ||
    { echo "FAIL: the unpacked program did not run" >&2; exit 1; }
[ "$(stat -c %s "$out/shot.png")" -gt 10000 ] || { echo "FAIL: blank screenshot" >&2; exit 1; }
echo "$(basename "$deb"): $(wc -l <<<"$files") entries; Depends: $depends"
