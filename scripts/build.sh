#!/usr/bin/env bash
# Configures and builds everything into ./build (or $KORVANE_BUILD_DIR).
# KORVANE_PRESET names a configure preset of CMakePresets.json (the test
# script uses "ci": warnings are errors, no debug information, files of a
# library compiled together). KORVANE_TARGETS (blank
# separated) builds only those targets instead of everything.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_BUILD_DIR:-$top/build}
jobs=${KORVANE_JOBS:-$(nproc)}
if [ -n "${KORVANE_PRESET:-}" ]; then
  # The preset names its build type; KORVANE_BUILD_TYPE overrides it.
  (cd "$top" && cmake --preset "$KORVANE_PRESET" -B "$build" \
     ${KORVANE_BUILD_TYPE:+-DCMAKE_BUILD_TYPE=$KORVANE_BUILD_TYPE} "$@")
else
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KORVANE_BUILD_TYPE:-RelWithDebInfo} "$@"
fi
targets=()
for target in ${KORVANE_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$build" -j "$jobs" "${targets[@]}"
