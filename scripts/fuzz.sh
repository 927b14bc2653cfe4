#!/usr/bin/env bash
# Builds the fuzz targets (clang, ASan+UBSan, libFuzzer: the "fuzz" preset)
# and runs each for a given time, then prints executions and crashes per
# target. A crash does not end a target's run: the fuzzer starts again on the
# time left, and every crash input is kept under <build>/fuzz/crashes/<target>/.
#
#   scripts/fuzz.sh [-t seconds per target] [-j targets at once] [-n] [target ...]
#
#   -t  seconds per target (default 60)
#   -j  targets run at the same time (default 1); each uses one core
#   -n  do not build (the targets are built already)
#   targets: default all (the names in <build>/fuzz/targets.txt)
#
# KORVANE_FUZZ_BUILD_DIR: the build folder (default <source>/build-fuzz).
# Exit status: 0 when no target crashed, 1 otherwise.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_FUZZ_BUILD_DIR:-$top/build-fuzz}
seconds=60
jobs=1
make=1
while getopts "t:j:n" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    n) make=0 ;;
    *) sed -n '2,17p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if [ "$make" = 1 ]; then
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$build" --preset fuzz >/dev/null
  fi
  cmake -S "$top" -B "$build" >/dev/null
  mapfile -t all < <(awk '{print $1}' "$build/fuzz/targets.txt")
  cmake --build "$build" -j "${KORVANE_JOBS:-$(nproc)}" --target "${all[@]}"
fi
mapfile -t listed < "$build/fuzz/targets.txt"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for line in "${listed[@]}"; do targets+=("${line%% *}"); done
fi

results=$build/fuzz/results
mkdir -p "$results"

# Runs one target for $seconds; writes "<executions> <crashes>" to its result file.
run_target() {
  local name=$1 seeds="" line
  for line in "${listed[@]}"; do
    [ "${line%% *}" = "$name" ] && seeds=${line#* }
  done
  local bin=$build/fuzz/$name
  local corpus=$build/fuzz/corpus/$name
  local crashes=$build/fuzz/crashes/$name
  local log=$results/$name.log
  mkdir -p "$corpus" "$crashes"
  : > "$log"
  local left=$seconds executions=0 crashed=0 rounds=0
  while [ "$left" -gt 0 ] && [ "$rounds" -lt 50 ]; do
    rounds=$((rounds + 1))
    local start=$SECONDS before
    before=$(find "$crashes" -type f | wc -l)
    set +e
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
      "$bin" -max_total_time="$left" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$crashes/" "$corpus" ${seeds:+"$seeds"} >>"$log" 2>&1
    local status=$?
    set -e
    local ran
    ran=$(grep -a 'stat::number_of_executed_units:' "$log" | tail -1 | awk '{print $2}')
    # The final stats are printed on a clean end and on a crash alike.
    executions=$((executions + ${ran:-0}))
    sed -i 's/stat::number_of_executed_units:/stat::counted_executed_units:/' "$log"
    if [ "$status" -ne 0 ] || [ "$(find "$crashes" -type f | wc -l)" -gt "$before" ]; then
      crashed=$((crashed + 1))
    fi
    left=$((left - (SECONDS - start)))
    [ "$status" -eq 0 ] && break
  done
  echo "$executions $crashed" > "$results/$name.result"
}

running=0
for name in "${targets[@]}"; do
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
printf '%-24s %10s %14s %8s\n' target seconds executions crashes
for name in "${targets[@]}"; do
  read -r executions crashed < "$results/$name.result"
  printf '%-24s %10s %14s %8s\n' "$name" "$seconds" "$executions" "$crashed"
  [ "$crashed" -eq 0 ] || failed=1
done
[ "$failed" -eq 0 ] || echo "crash inputs: $build/fuzz/crashes/<target>/ (logs: $results/<target>.log)"
exit "$failed"
