# Phase timing for the CI scripts (sourced). Each phase's wall time is printed
# when it ends and appended to $KORVANE_PHASE_LOG as "<phase> <seconds> [failed]";
# phase_summary prints them all. A script that sources this file and exits in
# the middle of a phase (a failure) records that phase as failed.
korvane_phase=""
korvane_phase_start=$SECONDS

phase_begin() {
  korvane_phase=$1
  korvane_phase_start=$SECONDS
  echo "== phase $korvane_phase"
}

phase_end() {
  local took=$((SECONDS - korvane_phase_start))
  echo "== phase $korvane_phase: ${took} s"
  [ -z "${KORVANE_PHASE_LOG:-}" ] || printf '%s %s\n' "$korvane_phase" "$took" >> "$KORVANE_PHASE_LOG"
  korvane_phase=""
}

# For the EXIT trap: a phase still open did not end well.
phase_abort() {
  if [ -n "$korvane_phase" ] && [ -n "${KORVANE_PHASE_LOG:-}" ]; then
    printf '%s %s failed\n' "$korvane_phase" $((SECONDS - korvane_phase_start)) >> "$KORVANE_PHASE_LOG"
    korvane_phase=""
  fi
}

phase_summary() {
  [ -n "${KORVANE_PHASE_LOG:-}" ] && [ -f "$KORVANE_PHASE_LOG" ] || return 0
  echo "== wall time per phase"
  local total=0 name took note
  while read -r name took note; do
    printf '   %-18s %6d s  (%2d min %02d s) %s\n' "$name" "$took" $((took / 60)) $((took % 60)) "${note:-}"
    total=$((total + took))
  done < "$KORVANE_PHASE_LOG"
  printf '   %-18s %6d s  (%2d min %02d s)\n' total "$total" $((total / 60)) $((total % 60))
}
