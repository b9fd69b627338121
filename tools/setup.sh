#!/usr/bin/env bash
# Shared by play.sh and test.sh: installs the Debian packages the game needs
# when any is missing (with sudo when not root), then configures and builds.
set -euo pipefail

PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
          libsdl2-mixer-dev fonts-noto-cjk fonts-noto-color-emoji nlohmann-json3-dev
          libgtest-dev libgmock-dev libbenchmark-dev libcurl4-openssl-dev libssl-dev libmimalloc-dev python3
          apache2 apache2-utils clang libclang-rt-14-dev xvfb xdotool
          desktop-file-utils appstream dpkg-dev file man-db)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# A unity build compiles each folder's sources in a few batches: a cold build
# takes less than half the time, which two-core machines need.
build() {
    local dir="$1"; shift
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_UNITY_BUILD=ON "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
install_missing
