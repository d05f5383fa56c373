#!/bin/sh
# Runs clang-tidy with the checks of .clang-tidy over the given files, or over every tracked
# .cpp file when none are given, in parallel, on build/default's compile_commands.json
# (configure with `cmake --preset default` first). Exits non-zero on any finding.
#   scripts/tidy.sh [-j N] [FILES...]
set -eu
cd "$(dirname "$0")/.."
jobs=8
if [ "${1:-}" = "-j" ]; then
  jobs=$2
  shift 2
fi
build=build/default
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: $build/compile_commands.json is missing; run: cmake --preset default" >&2
  exit 2
fi
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
  echo "tidy: clang-tidy is not installed (apt-get install clang-tidy)" >&2
  exit 2
fi
if [ "$#" -eq 0 ]; then
  # The fuzz targets build only in the fuzz preset, and the layer probes are meant not to compile.
  set -- $(git ls-files '*.cpp' | grep -v -e '^fuzz/' -e '^tests/layers/probes/')
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# One file per clang-tidy run, $jobs at a time; the findings of all runs go to one log.
printf '%s\n' "$@" | xargs -P "$jobs" -n 1 "$tidy" -p "$build" --quiet >"$out" 2>/dev/null || true
# A finding in a header shows once, however many files include it.
findings=$(grep ': warning: \|: error: ' "$out" | sort -u || true)
if [ -n "$findings" ]; then
  printf '%s\n' "$findings"
  echo "tidy: $(printf '%s\n' "$findings" | wc -l) findings" >&2
  exit 1
fi
echo "tidy: clean ($# files)"
