#!/usr/bin/env bash
# The sanitizer pass of CI: the library, store, record, record engine and
# playback suites that read outside bytes, write record files and run threads,
# built with clang under ASan+UBSan (the "fuzz" preset, its own build folder
# with only these targets), then every fuzz target for a few seconds.
#
# KORVANE_SANITIZER_BUILD_DIR: the build folder (default <source>/build-fuzz).
# KORVANE_FUZZ_SECONDS: seconds per fuzz target (default 5).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_SANITIZER_BUILD_DIR:-$top/build-fuzz}
jobs=${KORVANE_JOBS:-$(nproc)}
source "$top/scripts/phases.sh"
trap 'status=$?; phase_abort; exit $status' EXIT

suites=(
  # the device library: wire readers, sessions, streams, platform, search, recording, threads
  tst_zk_login tst_zk_live tst_zk_search tst_zk_platform tst_zk_ptz_talk tst_zk_peer tst_zk_archive
  tst_zk_transfer tst_zk_recordwriter
  # the client's events: payloads freed when an event is never delivered
  tst_KorvaneEvent
  # the guard every device reply passes before its XML parser
  tst_DeviceReply
  # the record container
  tst_RecordFile
  # the record engine: device threads, queues, writers, folders and minute maps
  tst_RecordEngine tst_RecordIndex tst_RecordFolders tst_RecordEngineSim
  # the store: page codec, codec file layer, the client's database
  tst_PageCodec tst_SQLiteCodec tst_CodecFileFormat tst_CmsDb
  # playback: local files through the pump thread, device replay through the library,
  # the playback renderer's picture checks (short and malformed pictures)
  tst_LocalReplay tst_DeviceReplaySim tst_OpenglRender2
  # the configuration preview: callbacks into views that come and go, page switches against the simulator
  tst_PreviewView tst_AlarmPagesSim tst_VideoPagesSim
)

phase_begin sanitizer-build
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" --preset fuzz >/dev/null
fi
cmake -S "$top" -B "$build" >/dev/null
mapfile -t fuzzers < <(awk '{print $1}' "$build/fuzz/targets.txt")
cmake --build "$build" -j "$jobs" --target korvane-devsim "${suites[@]}" "${fuzzers[@]}"
phase_end

regex="^($(IFS='|'; echo "${suites[*]}"))\$"
# Drawing suites leave the OpenGL path out here (the software driver's own
# allocations outlive its unloading, out of the leak checker's sight).
export KORVANE_SANITIZER_RUN=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$top/tests/sanitizer/lsan.supp:print_suppressions=0
phase_begin sanitizer-suites
(cd "$build" && xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --output-on-failure -j "${KORVANE_TEST_JOBS:-$jobs}" --timeout 600 -R "$regex")
phase_end

phase_begin fuzz
KORVANE_FUZZ_BUILD_DIR=$build bash "$top/scripts/fuzz.sh" -n -t "${KORVANE_FUZZ_SECONDS:-5}" -j "$jobs"
phase_end
