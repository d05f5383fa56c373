#!/usr/bin/env bash
# Builds the app and runs its main job on the embedded defaults: the player starts at the first
# scene, runs a few seconds of app time and exits. Extra arguments go to the player.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default -DKIVRA_BUILD_TESTS=OFF -DKIVRA_BUILD_BENCH=OFF >/dev/null
cmake --build build/default --target kivra
if [ $# -eq 0 ]; then
  exec build/default/app/kivra --seconds 5
fi
exec build/default/app/kivra "$@"
