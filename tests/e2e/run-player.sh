#!/bin/sh
# Runs the kivra player once and checks its exit code and output.
#
#   run-player.sh KIVRA WORKDIR EXIT STDOUT_LINES STDERR_LINES [player arguments...]
#
# WORKDIR is this run's own folder (its data folder and captured output go there). STDOUT_LINES
# and STDERR_LINES are files of lines that must appear, whole and in that order, in what the
# player printed; a line written "~ text" only has to contain the text (for log lines whose
# times move as the app grows); "-" checks nothing. The player runs in the current folder.
# With KIVRA_E2E_KEEP=1 the run's folder is kept as it is, so a run can follow another on the
# same data folder (a second launch). With KIVRA_E2E_DATA_FILE=NAME and KIVRA_E2E_DATA_LINES=FILE
# the file NAME in the data folder must hold FILE's lines in the same way. With
# KIVRA_E2E_DATA_SETUP="FILE NAME" the file FILE is copied to NAME in the data folder before the
# run; with KIVRA_E2E_DATA_EXISTS="NAME..." those files must be in the data folder after it.
# With KIVRA_E2E_SAVE="NAME TEXT" the rest of the first output line that begins with TEXT (less
# the white space that starts it) is kept
# as saved/NAME in the run's folder; with KIVRA_E2E_SAVED=DIR every "@NAME@" in the script (the
# argument after --script) is replaced by DIR/saved/NAME, so a run can use what another printed.
set -u

if [ "$#" -lt 5 ]; then
  echo "usage: run-player.sh KIVRA WORKDIR EXIT STDOUT_LINES STDERR_LINES [args...]" >&2
  exit 2
fi
kivra=$1
work=$2
want_exit=$3
want_out=$4
want_err=$5
shift 5

if [ "${KIVRA_E2E_KEEP:-0}" != "1" ]; then
  rm -rf "$work"
fi
mkdir -p "$work" || exit 1
if [ -n "${KIVRA_E2E_DATA_SETUP:-}" ]; then
  mkdir -p "$work/data" && cp "${KIVRA_E2E_DATA_SETUP% *}" "$work/data/${KIVRA_E2E_DATA_SETUP#* }" || exit 1
fi

if [ -n "${KIVRA_E2E_SAVED:-}" ]; then
  script_next=0
  for arg do
    shift
    if [ "$script_next" = 1 ]; then
      cp "$arg" "$work/script.kvs" || exit 1
      for saved in "$KIVRA_E2E_SAVED"/saved/*; do
        [ -f "$saved" ] || continue
        value=$(sed 's/[&/\\]/\\&/g' "$saved")
        sed "s/@$(basename "$saved")@/$value/g" "$work/script.kvs" >"$work/script.tmp" && mv "$work/script.tmp" "$work/script.kvs"
      done
      arg="$work/script.kvs"
      script_next=0
    elif [ "$arg" = "--script" ]; then
      script_next=1
    fi
    set -- "$@" "$arg"
  done
fi

"$kivra" --data "$work/data" "$@" >"$work/stdout" 2>"$work/stderr"
code=$?
if [ -n "${KIVRA_E2E_SAVE:-}" ]; then
  mkdir -p "$work/saved"
  awk -v text="${KIVRA_E2E_SAVE#* }" 'index($0, text) == 1 { rest = substr($0, length(text) + 1); sub(/^[ \t]+/, "", rest); print rest; exit }' \
    "$work/stdout" >"$work/saved/${KIVRA_E2E_SAVE%% *}"
fi

failed=0
if [ "$code" -ne "$want_exit" ]; then
  echo "exit code $code, expected $want_exit"
  failed=1
fi

# Prints the first expected line that is missing, in order, from the actual output.
check_lines() {
  awk -v label="$3" '
    BEGIN { n = 0; i = 0 }
    NR == FNR { want[n++] = $0; next }
    i < n && (substr(want[i], 1, 2) == "~ " ? index($0, substr(want[i], 3)) > 0 : $0 == want[i]) { i++ }
    END {
      if (i < n) { printf "%s is missing, in order, the line:\n  %s\n", label, want[i]; exit 1 }
    }' "$1" "$2"
}

if [ "$want_out" != "-" ] && ! check_lines "$want_out" "$work/stdout" "standard output"; then failed=1; fi
if [ "$want_err" != "-" ] && ! check_lines "$want_err" "$work/stderr" "standard error"; then failed=1; fi
if [ -n "${KIVRA_E2E_DATA_FILE:-}" ]; then
  if [ ! -f "$work/data/$KIVRA_E2E_DATA_FILE" ]; then
    echo "the data folder holds no $KIVRA_E2E_DATA_FILE"
    failed=1
  elif ! check_lines "$KIVRA_E2E_DATA_LINES" "$work/data/$KIVRA_E2E_DATA_FILE" "$KIVRA_E2E_DATA_FILE"; then
    failed=1
  fi
fi

for name in ${KIVRA_E2E_DATA_EXISTS:-}; do
  if [ ! -e "$work/data/$name" ]; then
    echo "the data folder holds no $name"
    failed=1
  fi
done

if [ "$failed" -ne 0 ]; then
  echo "---- command: $kivra --data $work/data $*"
  echo "---- standard output:"
  cat "$work/stdout"
  echo "---- standard error:"
  cat "$work/stderr"
  exit 1
fi
exit 0
