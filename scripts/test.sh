#!/usr/bin/env bash
# Installs the packages, checks the include direction between folders and
# that every text is translated, builds
# everything through the "ci" preset (warnings are errors) and runs every test
# suite. Tests that draw with OpenGL run under the X server started here. Then
# the sanitizer pass (scripts/sanitize.sh): the suites that read outside bytes,
# record and run threads again under ASan+UBSan, and a short run of every fuzz
# target. KORVANE_SANITIZER_PASS=0 leaves it out.
#
# The wall time of each phase is printed as it ends and again, as a table, when
# the script ends (also when a phase fails).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_BUILD_DIR:-$top/build}
export KORVANE_PHASE_LOG=${KORVANE_PHASE_LOG:-$(mktemp -t korvane-phases.XXXXXX)}
: > "$KORVANE_PHASE_LOG"
source "$top/scripts/phases.sh"
trap 'status=$?; phase_abort; phase_summary; exit $status' EXIT

phase_begin install
bash "$top/scripts/install-deps.sh"
phase_end

phase_begin checks
python3 "$top/tools/check-folder-cycles.py" "$top"
# The client calls the libraries only through the core's call tables.
python3 "$top/tools/check-library-door.py" "$top"
# Every text the operator sees has its Chinese and Turkish translation.
python3 "$top/tools/check-translations.py"
# Every C++ file keeps the formatting of .clang-format.
bash "$top/tools/check-format.sh" "$top"
phase_end

phase_begin build
KORVANE_BUILD_DIR="$build" KORVANE_PRESET=${KORVANE_PRESET:-ci} bash "$top/scripts/build.sh"
phase_end

phase_begin suites
cd "$build"
xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --output-on-failure -j "${KORVANE_TEST_JOBS:-$(nproc)}" --timeout 600 "$@"
# The screenshots the tests took, in one folder.
shots="$build/artifacts/screenshots"
rm -rf "$shots" && mkdir -p "$shots"
find "$build/tests" -name '*.png' -exec cp -t "$shots" {} +
echo "screenshots: $(find "$shots" -name '*.png' | wc -l) in $shots"
phase_end

if [ "${KORVANE_SANITIZER_PASS:-1}" != 0 ]; then
  bash "$top/scripts/sanitize.sh"
fi
