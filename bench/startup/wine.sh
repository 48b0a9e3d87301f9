#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up under Wine of the Windows build's program beside the bare window
# of the same cross build, in turn (A B A B ...), from the start of the
# process to the X server mapping the selection window (the bare program:
# its window). One Xvfb and one warm Wine server for every run (wineserver
# -p, one wineboot, then one run of each not counted), in the build's
# prefix as scripts/windows-test made it, on Qt's Windows platform with
# FreeType as the tests run. Both programs start from one copy of the
# deployed folder (the bare window put beside trainer.exe), so they load
# the same DLLs and plugins; the program in a fresh copy of its data.
# Usage: bench/startup/wine.sh [runs]      (runs: 9 by default)
# WINDOWS_BUILD_DIR names the build (build-windows/ by default). The medians
# and the ratio of the medians are printed at the end. Not beside a running
# scripts/windows-test, whose Wine server it would share.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
win="${WINDOWS_BUILD_DIR:-$root/build-windows}"
runs="${1:-9}"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
deploy="$win/deploy/trigger-trainer"
bare="$win/bench/startup/bare_window.exe"
for f in "$deploy/trainer.exe" "$bare"; do
  [ -f "$f" ] || { echo "missing $f: scripts/windows-build first" >&2; exit 1; }
done
export WINEPREFIX="$win/wine"
[ -f "$WINEPREFIX/.trigger-trainer-prefix" ] || { echo "no prefix $WINEPREFIX: scripts/windows-test makes it" >&2; exit 1; }
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"

"$root/scripts/deps" xvfb x11-utils xdotool wine64 >&2
# shellcheck source=tests/x11/lib.sh
source "$root/tests/x11/lib.sh"
require_tools Xvfb xev xdotool stdbuf "$wine" "$wineserver"
make_scratch
watcher=""
stop_watcher() {
  if [ -n "$watcher" ]; then kill "$watcher" 2>/dev/null || true; wait "$watcher" 2>/dev/null || true; fi
  watcher=""
}
at_cleanup stop_watcher
at_cleanup "$wineserver -k >/dev/null 2>&1"

app_dir="$scratch/app"
cp -r "$deploy" "$app_dir"
x86_64-w64-mingw32-strip -o "$app_dir/bare_window.exe" "$bare"
start_display "$scratch"
"$wineserver" -p >"$scratch/wineserver.log" 2>&1
"$wine" wineboot >"$scratch/wineboot.log" 2>&1

now_us() { local t="$EPOCHREALTIME"; echo "${t/./}"; }

# measure <title> <program>: the milliseconds until its window is mapped.
measure() {
  local title="$1" program="$2"
  local run="$scratch/run"
  rm -rf "$run" && mkdir -p "$run" && cp -r "$deploy/data/." "$run/"
  coproc WATCH { exec stdbuf -oL xev -root -event substructure 2>/dev/null; }
  watcher=$WATCH_PID
  local fd=${WATCH[0]}
  sleep 0.3
  local t0 t line id mapped=""
  t0=$(now_us)
  (cd "$run" && exec env QT_QPA_PLATFORM=windows:fontengine=freetype "$wine" "$app_dir/$program" \
    >>"$scratch/programs.log" 2>&1) &
  app=$!
  while read -r -t 60 -u "$fd" line; do
    [[ "$line" == MapNotify* ]] || continue
    t=$(now_us)
    read -r -t 5 -u "$fd" line
    id="${line##*window }"
    id="${id%%,*}"
    if window_titled "$id" "$title"; then
      mapped=$(( (t - t0) / 1000 ))
      break
    fi
  done
  stop_program
  stop_watcher
  [ -n "$mapped" ] || { echo "no window '$title' mapped (see $scratch/programs.log)" >&2; exit 1; }
  echo "$mapped"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The first start of each reads its DLLs from the disk: not counted.
measure "Выбор триггера" trainer.exe >/dev/null
measure "Bare window" bare_window.exe >/dev/null
printf '%4s %10s %9s %7s\n' run program_ms bare_ms ratio
: >"$scratch/rows"
for i in $(seq "$runs"); do
  a=$(measure "Выбор триггера" trainer.exe)
  b=$(measure "Bare window" bare_window.exe)
  echo "$a $b" >>"$scratch/rows"
  awk -v i="$i" -v a="$a" -v b="$b" 'BEGIN { printf "%4d %10d %9d %7.2f\n", i, a, b, a / b }'
done
am=$(awk '{ print $1 }' "$scratch/rows" | median)
bm=$(awk '{ print $2 }' "$scratch/rows" | median)
awk -v a="$am" -v b="$bm" 'BEGIN { printf "%4s %10.1f %9.1f %7.2f\n", "med", a, b, a / b }'
echo "program_ms, bare_ms: start to the window mapped under Wine; ratio (last line): of the medians."
