#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it
# (the style is .clang-format at the top). Run it before committing; to mend:
#   clang-format -i <file>
set -euo pipefail
top=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$top"
if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed" >&2
  exit 1
fi
out=$(git ls-files -z '*.cpp' '*.h' |
  xargs -0 -P "$(nproc)" -n 40 clang-format --dry-run --Werror 2>&1 || true)
if [ -n "$out" ]; then
  echo "$out" | grep -E '^[^ ].*(error|warning):' | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  exit 1
fi
echo "check-format: every C++ file is formatted"
