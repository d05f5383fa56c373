#!/bin/sh
# Runs several kivra players at once, each as run-player.sh runs one, and fails when any fails.
#
#   run-players-together.sh KIVRA WORKDIR COUNT SCRIPT EXIT STDOUT_LINES STDERR_LINES [player arguments...]
#
# Player i (1..COUNT) runs in WORKDIR/player-i on its own data folder, on a copy of SCRIPT in
# which every "@N@" reads i; the player arguments are the same for all (say one --backend file).
set -u

if [ "$#" -lt 7 ]; then
  echo "usage: run-players-together.sh KIVRA WORKDIR COUNT SCRIPT EXIT STDOUT_LINES STDERR_LINES [args...]" >&2
  exit 2
fi
kivra=$1
work=$2
count=$3
script=$4
want_exit=$5
want_out=$6
want_err=$7
shift 7
here=$(dirname "$0")

rm -rf "$work"
mkdir -p "$work" || exit 1
i=1
pids=""
while [ "$i" -le "$count" ]; do
  sed "s/@N@/$i/g" "$script" >"$work/script-$i.kvs" || exit 1
  sh "$here/run-player.sh" "$kivra" "$work/player-$i" "$want_exit" "$want_out" "$want_err" "$@" \
    --script "$work/script-$i.kvs" >"$work/check-$i" 2>&1 &
  pids="$pids $!"
  i=$((i + 1))
done

failed=0
i=1
for pid in $pids; do
  if ! wait "$pid"; then
    echo "player $i:"
    cat "$work/check-$i"
    failed=1
  fi
  i=$((i + 1))
done
exit "$failed"
