#!/usr/bin/env bash
# Installs the packages, builds, starts the device simulator on loopback and,
# once it has bound its ports, the client.
#
# As root the simulator takes the devices' own ports (80, 554, 555, 8091);
# otherwise every device port and the platform port are moved up by
# KORVANE_PORT_OFFSET (default 20000) and the client's device library is told
# so through its environment. KORVANE_SKIP_BUILD=1 skips the packages and the
# build. The build makes only what runs here: the client, the watchdog, the
# simulator, the translations and the skin images (no tests).
#
# The script (and the simulator with it) stays until no copy of the client
# from the program folder runs any more: after "Change user" a fresh copy goes
# on, and the watchdog may have restarted one.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_BUILD_DIR:-$top/build}
if [ "${KORVANE_SKIP_BUILD:-0}" != 1 ]; then
  bash "$top/scripts/install-deps.sh"
  KORVANE_TARGETS="Korvane Wendrel korvane-devsim korvane_translations korvane_skin" \
    bash "$top/scripts/build.sh"
fi
bin="$build/bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Run the client in a virtual X server instead:"
  echo "  xvfb-run -a -s \"-screen 0 1920x1080x24\" bash scripts/run.sh"
  exit 1
fi

sim=
work=$(mktemp -d /tmp/korvane-run.XXXXXX)
cleanup() {
  if [ -n "$sim" ]; then
    kill "$sim" 2>/dev/null || true
    wait "$sim" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

if [ -x "$bin/korvane-devsim" ]; then
  config="$top/devsim/default.json"
  if [ "$(id -u)" != 0 ]; then
    offset=${KORVANE_PORT_OFFSET:-20000}
    platform_port=$((80 + offset))
    sed -e "s/\"address\": \"127.0.0.200\", \"port\": 80,/\"address\": \"127.0.0.200\", \"port\": $platform_port,/" \
        -e "s/\"rebootMs\":/\"portOffset\": $offset, \"rebootMs\":/" "$config" > "$work/devsim.json"
    config="$work/devsim.json"
    export ZENTRIK_PORT_OFFSET=$offset
    export ZENTRIK_PLATFORM_PORT=$platform_port
  fi
  "$bin/korvane-devsim" --config "$config" --ready-file "$work/ready" &
  sim=$!
  # The ready file appears once every port is bound.
  for _ in $(seq 1 200); do
    if [ -s "$work/ready" ] && grep -q '^control=' "$work/ready"; then
      break
    fi
    if ! kill -0 "$sim" 2>/dev/null; then
      wait "$sim" || true
      sim=
      echo "The device simulator did not start (ports taken by another copy?)." >&2
      exit 1
    fi
    sleep 0.1
  done
  if ! grep -q '^control=' "$work/ready" 2>/dev/null; then
    echo "The device simulator is not ready after 20 s." >&2
    exit 1
  fi
else
  echo "No device simulator in $bin; the client starts alone." >&2
fi

# True while a process of this user runs the client from the program folder.
client_running() {
  local exe proc
  exe=$(cd "$bin" && pwd -P)/Korvane
  for proc in /proc/[0-9]*; do
    [ -O "$proc" ] || continue
    if [ "$(readlink "$proc/exe" 2>/dev/null)" = "$exe" ]; then
      return 0
    fi
  done
  return 1
}

status=0
"$bin/Korvane" || status=$?
while client_running; do
  sleep 1
done
exit "$status"
