#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under Xvfb in a class directory from an assignment, set
# up as the launcher does: the selection window shows exactly the listed
# tiles. Each tab is photographed from the X server; a tile's place holds a
# drawn name, the place after the last tile is bare. The screenshots are kept
# to be looked at.
# Usage: class_tiles_x11.sh <trainer> <trainer-class> <working directory> <screenshot folder>
set -euo pipefail
trainer="$1"
register="$2"
workdir="$3"
shots="$4"
here="$(cd "$(dirname "$0")" && pwd)"

for tool in Xvfb xdotool xprop openbox import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAILED: $tool is missing; scripts/deps installs it" >&2
    exit 1
  fi
done

tmp="$(mktemp -d)"
cleanup() {
  kill "${app:-}" 2>/dev/null || true
  kill "${wm:-}" 2>/dev/null || true
  kill "${xvfb:-}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# Four asynchronous exercises and two synchronous ones, out of catalogue order.
printf 'RS/JK\nCJK/CRS\nJK/D\n# week 3\nR/T\nCD/CJK\nJ*K*/D\n' >"$tmp/list.txt"
"$register" --dir "$workdir" --assign "$tmp/list.txt" --out "$tmp/class" >/dev/null
mkdir "$tmp/work"
for file in "$workdir"/*; do ln -s "$file" "$tmp/work/${file##*/}"; done
ln -sfn "$tmp/class/TriggersInf.dat" "$tmp/work/TriggersInf.dat"

source "$here/../x11/display.sh"
start_display "$tmp"
start_window_manager

cd "$tmp/work"
QT_QPA_PLATFORM=xcb "$trainer" &
app=$!

window_named() {
  for _ in $(seq 200); do
    for w in $(xdotool search --onlyvisible --pid "$app" --name '' 2>/dev/null); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  echo "no window titled '$1'" >&2
  return 1
}

window_named "Ввод данных" >/dev/null
xdotool type --delay 20 "Иванов Иван"
xdotool key Return
selection=$(window_named "Выбор триггера")
xdotool windowactivate --sync "$selection" 2>/dev/null || true
sleep 0.5

failures=0
mkdir -p "$shots"
# Colours in the place of tile `number` of a tab: tiles at (10, 20) of the
# page, the page at (4, 28) of the window; `per_row`, `width`, `step` as the
# tab lays them out.
colours() {  # shot, number, per row, width, step
  local x=$((4 + 10 + ($2 - 1) % $3 * $5)) y=$((28 + 20 + ($2 - 1) / $3 * 38))
  convert "$1" -crop "$4x26+$x+$y" +repage -format %k info:
}
check_tab() {  # name, tiles, per row, width, step
  local shot="$shots/class-$1.png"
  import -window "$selection" "$shot"
  for n in $(seq "$2"); do
    if [ "$(colours "$shot" "$n" "$3" "$4" "$5")" -lt 3 ]; then
      echo "$1: tile $n is not drawn" >&2
      failures=$((failures + 1))
    fi
  done
  if [ "$(colours "$shot" $(($2 + 1)) "$3" "$4" "$5")" -ne 1 ]; then
    echo "$1: a tile after the last one of the list" >&2
    failures=$((failures + 1))
  fi
  echo "$shot"
}
check_tab asynchronous 4 7 97 111
# Ctrl+Tab turns to the next tab from anywhere in the window.
xdotool key ctrl+Tab
sleep 0.5
check_tab synchronous 2 5 130 161

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the class directory shows exactly its tiles"
