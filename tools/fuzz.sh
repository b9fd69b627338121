#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each, starting from the seed corpus in
# fuzz/corpus/<target>; new inputs go to a scratch folder, not the repo.
# Usage: tools/fuzz.sh SECONDS [BUILD_DIR]   (BUILD_DIR must hold a TARNEL_FUZZ build)
# Build one: cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTARNEL_FUZZ=ON \
#            -DTARNEL_SANITIZE=ON -DBUILD_TESTING=OFF && cmake --build build-fuzz
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_EACH="${1:?usage: tools/fuzz.sh SECONDS [BUILD_DIR]}"
BUILD="${2:-$ROOT/build-fuzz}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
status=0
for target in SaveReaderFuzz TableLoaderFuzz; do
    scratch="$(mktemp -d)"
    seeds="$ROOT/fuzz/corpus/$target"
    echo "== $target for ${SECONDS_EACH}s"
    if ! "$BUILD/fuzz/$target" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
            -artifact_prefix="$BUILD/fuzz/$target-" "$scratch" "$seeds" 2>&1 | tail -n 12; then
        status=1
    fi
    rm -rf "$scratch"
done
exit $status
