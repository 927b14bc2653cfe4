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
# 127.0.0.0/24). Nothing else in that file changes, comments included, and
# the file is replaced whole in one rename: a run stopped at any moment
# leaves the old file or the new one. A range outside loopback or a bad
# offset is refused (exit 2) before anything is written; --check only checks
# them.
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

# The five keys, one "Section<TAB>Key<TAB>value" a line. This computer's
# adapter sits on a /24 of its own beside the simulator's, five above it
# (127.0.5.x beside 127.0.0.0/24, as shipped): the re-addressing dialog
# proposes addresses there, next to this run's range rather than next to the
# default one.
third=${prefix##*.}
adapter_net=${prefix%.*}.$(((third + 5) % 256))
keys="Network	PlatformServer	$prefix.200
Network	PlatformPort	$platform_port
Network	SearchTarget	$prefix.1:$search_port
Network	LocalAddresses	$prefix.1
Network	Adapters	$adapter_net.2/255.255.255.0/$adapter_net.1"

# The settings file is replaced, never rewritten in place: the whole new
# text is written beside it (beside the file a link names) and renamed over
# it with the old file's mode and owner, so that at every moment it is the
# old file or the new one. Interrupted (Ctrl-C, a closed terminal, TERM), the
# run removes its temporary file; one that a kill -9 left is removed by the
# next run (its name holds the process number of the run that made it).
target=$(readlink -f -- "$settings") || die "The settings file $settings cannot be found."
folder=${target%/*}
folder=${folder:-/}
name=${target##*/}
temp_prefix="$folder/.$name.sim-setup"
# True while process $1 runs (a killed one may stay a zombie a while).
running() {
  local stat
  read -r stat 2>/dev/null < "/proc/$1/stat" || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ] && [ "${stat%% *}" != X ]
}
for stray in "$temp_prefix".*; do
  [ -e "$stray" ] || continue
  pid=${stray#"$temp_prefix".}
  pid=${pid%%.*}
  if [[ "$pid" =~ ^[0-9]+$ ]] && [ "$pid" != $$ ] && running "$pid"; then
    continue # a run that is still going
  fi
  rm -f -- "$stray"
done
remove_temp() {
  rm -f -- "$temp_prefix.$$".*
}
on_signal() {
  remove_temp
  trap - "$1" EXIT
  kill -s "$1" $$
}
trap remove_temp EXIT
trap 'on_signal INT' INT
trap 'on_signal TERM' TERM
trap 'on_signal HUP' HUP

# Sets each key in its section: the key's first line is replaced and its
# later ones dropped; a key the section lacks goes under the section's last
# key (or under its header and the comments right below it while it has
# none), not under the comments that introduce the next section, and at the
# end of the file's last section; a missing section is added at the end.
temp=$(mktemp "$temp_prefix.$$.XXXXXX")
input=$target
[ -e "$target" ] || input=/dev/null
SIM_SETUP_KEYS=$keys awk '
  BEGIN {
    n = split(ENVIRON["SIM_SETUP_KEYS"], rows, "\n")
    for (i = 1; i <= n; i++) {
      split(rows[i], field, "\t")
      section[i] = "[" field[1] "]"; key[i] = field[2]; value[i] = field[3]
    }
  }
  function out(line) { print line; blank = (line ~ /^[ \t\r]*$/) }
  function put_missing(name,   i) {
    for (i = 1; i <= n; i++)
      if (section[i] == name && !done[i]) { out(key[i] "=" value[i]); done[i] = 1 }
  }
  function put_held(upto,   j) { for (j = 1; j <= upto; j++) out(held[j]) }
  {
    line = $0
    gsub(/^[ \t\r]+|[ \t\r]+$/, "", line)
  }
  line ~ /^\[/ {
    if (current != "") put_missing(current)
    put_held(held_count); held_count = 0
    current = line; seen[line] = 1; under_header = 1
    out($0); next
  }
  current == "" { out($0); next }
  line == "" { under_header = 0; held[++held_count] = $0; next }
  line !~ /^[;[]/ && index(line, "=") > 1 {
    put_held(held_count); held_count = 0; under_header = 0
    for (i = 1; i <= n; i++) {
      if (section[i] == current && (index($0, key[i] "=") == 1 || index($0, key[i] " =") == 1)) {
        if (!done[i]) { out(key[i] "=" value[i]); done[i] = 1 }
        next
      }
    }
    out($0); next
  }
  under_header { out($0); next }
  { held[++held_count] = $0 }
  END {
    if (current != "") {
      last = 0
      for (j = 1; j <= held_count; j++) if (held[j] !~ /^[ \t\r]*$/) last = j
      put_held(last)
      put_missing(current)
      for (j = last + 1; j <= held_count; j++) out(held[j])
    }
    for (i = 1; i <= n; i++) {
      if (done[i] || (section[i] in seen)) continue
      if (NR > 0 && !blank) out("")
      out(section[i]); seen[section[i]] = 1
      put_missing(section[i])
    }
  }' "$input" > "$temp"
if [ -e "$target" ] && cmp -s -- "$temp" "$target"; then
  remove_temp
  exit 0
fi
if [ -e "$target" ]; then
  chmod --reference="$target" -- "$temp"
  chown --reference="$target" -- "$temp" 2>/dev/null || true
fi
sync -- "$temp"
mv -f -- "$temp" "$target"
