#!/usr/bin/env bash
# Installs the packages, builds, starts the device simulator on loopback and
# then the client.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_BUILD_DIR:-$top/build}
bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh"
bin="$build/bin"
if [ -x "$bin/korvane-devsim" ]; then
  "$bin/korvane-devsim" --config "$top/devsim/default.json" &
  sim=$!
  trap 'kill $sim 2>/dev/null || true' EXIT
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Run the client in a virtual X server instead:"
  echo "  xvfb-run -a bash scripts/run.sh"
  exit 1
fi
"$bin/Korvane"
