#!/usr/bin/env bash
# Builds everything and runs every test, in parallel: `scripts/test.sh [PRESET] [CTEST ARGS...]`
# (presets: default, debug, clang, sanitize, tsan; see CMakePresets.json).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
preset="${1:-default}"
shift || true
jobs="$(nproc 2>/dev/null || echo 4)"
# A compiler cache, where there is one, keyed on paths relative to this checkout.
if command -v ccache >/dev/null 2>&1 && [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$PWD"
fi
cmake --preset "$preset" -DKIVRA_BUILD_TESTS=ON >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs" "$@"
