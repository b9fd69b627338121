#!/usr/bin/env bash
# Installs what is missing, builds in build/ and runs every test with CTest.
# The exit status is the result.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
build "$ROOT/build" -DCMAKE_BUILD_TYPE=Release
cd "$ROOT/build"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
