#!/usr/bin/env bash
# Builds the fuzz targets (cmake --preset fuzz: clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs every one on its seeds and kept inputs.
#
#   scripts/fuzz.sh              the short run CI makes: 5,000 runs of each target
#   scripts/fuzz.sh --long       the long run: 1,000,000 runs of each target
#   RUNS=N scripts/fuzz.sh       N runs of each target
#   scripts/fuzz.sh NAME...      only those targets (services_file, scene_document, ...), in order
#   MAX_TIME=S scripts/fuzz.sh   stop each target after S seconds even if its runs are not done
#
# JOBS targets run at once (default 4). A crash, a sanitizer report, a time-out (10 s for one
# input) or running out of memory (2 GB) fails the run; the input that did it is written to
# build/fuzz/fuzz/findings/<target>/ (keep it in fuzz/corpus/<target>/ once the fault is mended).
# Inputs that reach new code go to build/fuzz/fuzz/work/<target>/, never into the sources.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${RUNS:-5000}"
targets=()
for arg in "$@"; do
  case "$arg" in
    --long) runs="${RUNS:-1000000}" ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) targets+=("$arg") ;;
  esac
done
jobs="${JOBS:-4}"

scripts/setup.sh
need=()
for p in clang libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${need[@]}" >/dev/null
fi

# A compiler cache, where there is one, keyed on paths relative to this checkout.
if command -v ccache >/dev/null 2>&1 && [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$PWD"
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${BUILD_JOBS:-$(nproc 2>/dev/null || echo 6)}"

out=build/fuzz/fuzz
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$out"/fuzz_*; do
    [ -x "$exe" ] && targets+=("$(basename "$exe" | sed 's/^fuzz_//')")
  done
fi

run_one() {
  local name=$1 runs=$2 out=$3
  local work="$out/work/$name" findings="$out/findings/$name" log="$out/logs/$name.log"
  mkdir -p "$work" "$findings" "$out/logs"
  local dirs=("$work" "$out/seeds/$name")
  [ -d "fuzz/corpus/$name" ] && dirs+=("fuzz/corpus/$name")
  local start end code=0
  start=$(date +%s)
  ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}" \
  UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
    "$out/fuzz_$name" -runs="$runs" -max_total_time="${MAX_TIME:-0}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" "${dirs[@]}" >"$log" 2>&1 || code=$?
  end=$(date +%s)
  local done_runs
  done_runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  if [ "$code" -eq 0 ]; then
    printf '%-18s %9s runs %6s s  ok\n' "$name" "$done_runs" "$((end - start))"
  else
    printf '%-18s %9s runs %6s s  FAILED (exit %s): see %s\n' "$name" "$done_runs" "$((end - start))" "$code" "$log"
    grep -m 3 -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" | sed 's/^/    /' || true
    return 1
  fi
}
export -f run_one
export MAX_TIME

echo "== fuzzing ${#targets[@]} targets, $runs runs each, $jobs at a time"
status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$runs" "$out" || status=1
[ "$status" -eq 0 ] && echo "== fuzzing done: no crash, sanitizer report, time-out or out-of-memory" || echo "== fuzzing FAILED"
exit "$status"
