#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time and memory of the program beside a bare Qt window of the same
# size, each run as a whole process under its own Xvfb, in turn (A B A B ...):
#   start-up: from the start of the process to the X server mapping the
#             selection window (the bare program: its window);
#   memory:   VmRSS once the name dialog is up (the bare program: once its
#             window is up), read after a short settling time.
# Usage: bench/startup/measure.sh [runs]      (runs: 7 by default)
# A third run per pair, the bare window with Qt's own input dialog up,
# shows what any dialog with a text box costs on top of the bare window.
# BUILD_DIR names the build (build/ by default); the program's working
# directory is copied from its work/ folder. The medians and the ratio of
# the start-up times, pair by pair, are printed at the end.
# TRAINER_LANG=en measures the program in English (--lang en).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$root/build}"
runs="${1:-7}"
lang="${TRAINER_LANG:-ru}"
if [ "$lang" = en ]; then
  mapfile -t titles < <(/usr/bin/python3 "$root/tests/x11/translated.py" "$root/translations" en "Выбор триггера" "Ввод данных")
  selection_title="${titles[0]}" dialog_title="${titles[1]}" lang_args=(--lang en)
else
  selection_title="Выбор триггера" dialog_title="Ввод данных" lang_args=()
fi
settle="${SETTLE:-1.0}"

"$root/scripts/deps" xvfb x11-utils
trainer="$build/trainer"
bare="$build/bench/startup/bare_window"
for f in "$trainer" "$bare"; do
  [ -x "$f" ] || { echo "missing $f: build first" >&2; exit 1; }
done

source "$root/tests/x11/lib.sh"
require_tools Xvfb xev xprop xdotool stdbuf
make_scratch
watcher=""
# The program, the watcher, the server: one run's.
stop() {
  stop_program
  if [ -n "$watcher" ]; then kill "$watcher" 2>/dev/null || true; wait "$watcher" 2>/dev/null || true; fi
  stop_display
  watcher="" xvfb=""
}
at_cleanup stop

# Microseconds since the epoch, without starting a process.
now_us() { local t="$EPOCHREALTIME"; echo "${t/./}"; }

# measure <window to time> <window up when memory is read> <command...>
# Prints "<start-up ms> <ms until the second window> <VmRSS kB>".
measure() {
  local first="$1" second="$2"
  shift 2
  local run="$scratch/run"
  rm -rf "$run" && mkdir -p "$run" && cp -r "$build/work/." "$run/"

  start_display "$scratch"

  # Every window mapped on the root, as the X server reports it.
  coproc WATCH { exec stdbuf -oL xev -root -event substructure 2>/dev/null; }
  watcher=$WATCH_PID
  local fd=${WATCH[0]}
  sleep 0.3

  local t0 line id mapped="" second_ms="" wanted="$first"
  t0=$(now_us)
  (cd "$run" && exec env QT_QPA_PLATFORM=xcb "$@" >/dev/null 2>&1) &
  app=$!
  while read -r -t 30 -u "$fd" line; do
    [[ "$line" == MapNotify* ]] || continue
    local t=$(now_us)
    read -r -t 5 -u "$fd" line
    id="${line##*window }"
    id="${id%%,*}"
    if [ -z "$mapped" ] && window_titled "$id" "$first"; then
      mapped=$(( (t - t0) / 1000 ))
      wanted="$second"
    fi
    if [ -n "$mapped" ] && window_titled "$id" "$wanted"; then
      second_ms=$(( (t - t0) / 1000 ))
      break
    fi
  done
  [ -n "$second_ms" ] || { echo "no window '$first' then '$second' mapped" >&2; stop; exit 1; }
  sleep "$settle"
  local rss
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$app/status")
  stop
  echo "$mapped $second_ms $rss"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%4s %10s %9s %7s %10s %10s %9s %9s %13s\n' run program_ms bare_ms ratio dialog_ms program_kB bare_kB diff_kB bare+dialog_kB
: >"$scratch/rows"
for i in $(seq "$runs"); do
  read -r a_ms a_dialog a_kb < <(measure "$selection_title" "$dialog_title" "$trainer" "${lang_args[@]}")
  read -r b_ms _ b_kb < <(measure "Bare window" "Bare window" "$bare")
  read -r _ _ d_kb < <(measure "Bare window" "Ввод данных" "$bare" --name-dialog)
  echo "$a_ms $b_ms $a_kb $b_kb $a_dialog $d_kb" >>"$scratch/rows"
  awk -v i="$i" -v am="$a_ms" -v bm="$b_ms" -v ad="$a_dialog" -v ak="$a_kb" -v bk="$b_kb" -v dk="$d_kb" \
    'BEGIN { printf "%4d %10d %9d %7.2f %10d %10d %9d %9d %13d\n", i, am, bm, am / bm, ad, ak, bk, ak - bk, dk }'
done
col() { awk -v c="$1" '{ print $c }' "$scratch/rows" | median; }
ratio=$(awk '{ print $1 / $2 }' "$scratch/rows" | median)
diff=$(awk '{ print $3 - $4 }' "$scratch/rows" | median)
awk -v am="$(col 1)" -v bm="$(col 2)" -v r="$ratio" -v ad="$(col 5)" -v ak="$(col 3)" -v bk="$(col 4)" -v d="$diff" \
  -v dk="$(col 6)" 'BEGIN { printf "%4s %10.1f %9.1f %7.2f %10.1f %10.1f %9.1f %9.1f %13.1f\n", "med", am, bm, r, ad, ak, bk, d, dk }'
echo "program_ms, bare_ms: start to the window mapped; dialog_ms: the program's start to the name dialog mapped."
echo "ratio: median of the pairs' start-up ratios; diff_kB: median of the pairs' memory differences;"
echo "bare+dialog_kB: the bare window with a stock input dialog up."
