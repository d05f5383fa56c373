#!/usr/bin/env bash
# Builds everything and runs every test, in parallel.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
preset="${1:-default}"
jobs="$(nproc 2>/dev/null || echo 4)"
cmake --preset "$preset" -DKIVRA_BUILD_TESTS=ON >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
