#!/usr/bin/env bash
# Installs what is missing, builds in build/ and starts the game in a window.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
build "$ROOT/build" -DCMAKE_BUILD_TYPE=Release
exec "$ROOT/build/tarnel" "$@"
