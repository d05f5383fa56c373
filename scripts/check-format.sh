#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as .clang-format says; lists the files that are
# not and exits 1. `scripts/check-format.sh --fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format -i
  exit 0
fi
bad=$(printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run 2>&1 | grep -oE '^[^:]+\.(cpp|h):' | sort -u | tr -d ':' || true)
if [ -n "$bad" ]; then
  echo "These files are not formatted as .clang-format says (scripts/check-format.sh --fix formats them):"
  echo "$bad"
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"
