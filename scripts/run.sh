#!/usr/bin/env bash
# Installs the packages, builds, starts the device simulator on loopback and,
# once it has bound its ports, the client.
#
#   bash scripts/run.sh [--sim-range 127.A.B.0/24] [--port-offset N]
#
# The simulator's devices, platform and search answer in the loopback /24
# given by --sim-range (or KORVANE_SIM_RANGE; default 127.0.0.0/24), each on
# its usual host number, and every device port and the platform port are
# moved up by --port-offset (or KORVANE_PORT_OFFSET; default 0 as root, where
# the simulator takes the devices' own ports 80, 554, 555, 8091, and 20000
# otherwise). A range outside 127.0.0.0/8 is refused. The client is pointed
# at the simulator through its device library's environment and the five
# simulator keys of its settings file (scripts/sim-setup.sh); the rest of
# that file stays as it is. KORVANE_SKIP_BUILD=1 skips the packages and the
# build. The build makes only what runs here: the client, the watchdog, the
# simulator, the translations and the skin images (no tests), through the
# same "ci" preset the test script builds with (optimised, files of a
# library compiled together, warnings are errors; KORVANE_PRESET names
# another), so that a later scripts/test.sh goes on in the same build.
#
# The script (and the simulator with it) stays until no copy of the client
# from the program folder runs any more: after "Change user" a fresh copy goes
# on, and the watchdog may have restarted one.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_BUILD_DIR:-$top/build}

usage() {
  echo "usage: bash scripts/run.sh [--sim-range 127.A.B.0/24] [--port-offset N]"
}
args=("$@")
sim_range=${KORVANE_SIM_RANGE:-127.0.0.0/24}
if [ "$(id -u)" = 0 ]; then
  port_offset=${KORVANE_PORT_OFFSET:-0}
else
  port_offset=${KORVANE_PORT_OFFSET:-20000}
fi
while [ $# -gt 0 ]; do
  case "$1" in
    --sim-range) [ $# -ge 2 ] || { usage >&2; exit 2; }; sim_range=$2; shift 2 ;;
    --sim-range=*) sim_range=${1#*=}; shift ;;
    --port-offset) [ $# -ge 2 ] || { usage >&2; exit 2; }; port_offset=$2; shift 2 ;;
    --port-offset=*) port_offset=${1#*=}; shift ;;
    -h|--help) usage; exit 0 ;;
    *) echo "Unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
done
# Refused before anything is installed or built.
bash "$top/scripts/sim-setup.sh" --check "$sim_range" "$port_offset"
if [ "${KORVANE_SKIP_BUILD:-0}" != 1 ]; then
  bash "$top/scripts/install-deps.sh"
  KORVANE_PRESET=${KORVANE_PRESET:-ci} \
    KORVANE_TARGETS="Korvane Wendrel korvane-devsim korvane_translations korvane_skin" \
    bash "$top/scripts/build.sh"
fi
bin="$build/bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Run the client in a virtual X server instead:"
  echo "  xvfb-run -a -s \"-screen 0 1920x1080x24\" bash scripts/run.sh${args[*]:+ ${args[*]}}"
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
  settings=${KORVANE_INI:-$bin/korvane.ini}
  bash "$top/scripts/sim-setup.sh" "$sim_range" "$port_offset" "$top/devsim/default.json" \
    "$work" "$settings"
  config="$work/devsim.json"
  set -a
  # shellcheck disable=SC1091
  . "$work/client.env"
  set +a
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
    # The same file (no process started per entry: quick on a busy machine).
    if [ "$proc/exe" -ef "$exe" ]; then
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
