#!/usr/bin/env bash
# Points the simulator and the client at one loopback range and port offset
# (scripts/run.sh calls it before it starts them):
#
#   bash scripts/sim-setup.sh RANGE OFFSET CONFIG_IN WORK_DIR SETTINGS_FILE
#   bash scripts/sim-setup.sh --check RANGE OFFSET
#
# RANGE is a /24 inside 127.0.0.0/8, written 127.A.B.0/24, 127.A.B.0 or
# 127.A.B; OFFSET (0 to 57444) is added to every device port and the
# platform port. It writes
# - WORK_DIR/devsim.json: CONFIG_IN with every address moved into the range
#   (host numbers kept), the platform port moved up by the offset and the
#   offset as "portOffset";
# - WORK_DIR/client.env: the device library's environment for the client
#   (ZENTRIK_PORT_OFFSET, ZENTRIK_PLATFORM_PORT, ZENTRIK_SEARCH_TARGET), one
#   NAME=value a line;
# and sets in SETTINGS_FILE (the client's korvane.ini) the five keys that
# name the simulator's network: Network/PlatformServer, Network/PlatformPort,
# Network/SearchTarget, Network/LocalAddresses and Network/Adapters (this
# computer's adapter on the /24 five above the range's: 127.0.5.2 for
# 127.0.0.0/24). Nothing else in that file changes, comments included. A range outside loopback or a bad offset is refused (exit 2)
# before anything is written; --check only checks them.
set -euo pipefail

die() {
  echo "$1" >&2
  exit 2
}

check_only=0
if [ "${1:-}" = --check ] && [ $# -eq 3 ]; then
  check_only=1
  shift
elif [ $# -ne 5 ]; then
  die "usage: sim-setup.sh RANGE OFFSET CONFIG_IN WORK_DIR SETTINGS_FILE | --check RANGE OFFSET"
fi
range=$1
offset=$2

octet='(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])'
if ! [[ "$range" =~ ^$octet\.$octet\.$octet(\.0)?(/24)?$ ]]; then
  die "The simulator's range \"$range\" is not a /24 written 127.A.B.0/24 (for example 127.3.0.0/24)."
fi
prefix=${range%/24}
if [[ "$prefix" =~ ^[^.]+\.[^.]+\.[^.]+\.0$ ]]; then
  prefix=${prefix%.0}
fi
if [ "${prefix%%.*}" != 127 ]; then
  die "The simulator stays on loopback: $prefix.0/24 is not inside 127.0.0.0/8."
fi
# The highest device port is 8091.
if ! [[ "$offset" =~ ^(0|[1-9][0-9]{0,4})$ ]] || [ "$offset" -gt 57444 ]; then
  die "The port offset \"$offset\" is not a number from 0 to 57444."
fi
[ "$check_only" = 0 ] || exit 0
config_in=$3
work=$4
settings=$5
[ -r "$config_in" ] || die "The simulator's config $config_in cannot be read."
[ -d "$work" ] || die "The folder $work does not exist."

# The port of the config's "platform" or "search" object.
port_of() {
  sed -n "s/.*\"$1\": *{[^}]*\"port\": *\([0-9][0-9]*\).*/\1/p" "$config_in" | head -n 1
}
platform_base=$(port_of platform)
search_port=$(port_of search)
[ -n "$platform_base" ] && [ "$platform_base" != 0 ] && [ -n "$search_port" ] \
  && [ "$search_port" != 0 ] \
  || die "The simulator's config $config_in names no fixed platform and search ports."
platform_port=$((platform_base + offset))
[ "$platform_port" -le 65535 ] || die "The port offset $offset moves the platform port past 65535."

# Every address of the config is a loopback address of the default range.
sed -e "s/\(\"platform\": *{[^}]*\"port\": *\)$platform_base\([,} ]\)/\1$platform_port\2/" \
    -e "s/\"127\.0\.0\.\([0-9][0-9]*\)\"/\"$prefix.\1\"/g" \
    -e "s/\"rebootMs\":/\"portOffset\": $offset, \"rebootMs\":/" \
    "$config_in" > "$work/devsim.json"
grep -q "\"portOffset\": $offset," "$work/devsim.json" \
  || die "The simulator's config $config_in has no \"rebootMs\" to put the port offset beside."

cat > "$work/client.env" <<EOF
ZENTRIK_PORT_OFFSET=$offset
ZENTRIK_PLATFORM_PORT=$platform_port
ZENTRIK_SEARCH_TARGET=$prefix.1:$search_port
EOF

# Sets key=value in [section] of an ini file: the key's line is replaced, or
# added at the end of the section, or the section is added at the end.
set_setting() {
  local file=$1 section=$2 key=$3 value=$4 out
  out=$(mktemp "$file.XXXXXX")
  awk -v section="[$section]" -v key="$key" -v value="$value" '
    function emit() { if (!done) { print key "=" value; done = 1 } }
    /^\[/ {
      if (inside) emit()
      inside = ($0 == section)
      if (inside) seen = 1
    }
    inside && index($0, key "=") == 1 { emit(); next }
    inside && index($0, key " =") == 1 { emit(); next }
    { print }
    END {
      if (inside) emit()
      if (!seen) { print ""; print section; emit() }
    }' "$file" > "$out"
  cat "$out" > "$file"
  rm -f "$out"
}

[ -e "$settings" ] || : > "$settings"
set_setting "$settings" Network PlatformServer "$prefix.200"
set_setting "$settings" Network PlatformPort "$platform_port"
set_setting "$settings" Network SearchTarget "$prefix.1:$search_port"
set_setting "$settings" Network LocalAddresses "$prefix.1"
# This computer's adapter sits on a /24 of its own beside the simulator's,
# five above it (127.0.5.x beside 127.0.0.0/24, as shipped): the
# re-addressing dialog proposes addresses there, next to this run's range
# rather than next to the default one.
third=${prefix##*.}
adapter_net=${prefix%.*}.$(((third + 5) % 256))
set_setting "$settings" Network Adapters "$adapter_net.2/255.255.255.0/$adapter_net.1"
