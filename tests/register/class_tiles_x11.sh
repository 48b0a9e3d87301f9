#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under Xvfb in a class directory from an assignment, set
# up as the launcher does: the selection window shows exactly the listed
# tiles. Each tab, chosen by a click on its caption, is photographed from the
# X server; a tile's place holds a drawn name, the place after the last tile
# is bare. The screenshots are kept
# to be looked at.
# Usage: class_tiles_x11.sh <trainer> <trainer-class> <working directory> <screenshot folder>
set -euo pipefail
trainer="$(realpath "$1")"
register="$(realpath "$2")"
workdir="$(realpath "$3")"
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

# The name is typed into the dialog once it has the keyboard: a window
# that maps while the machine is busy may be left without it.
dialog=$(window_named "Ввод данных")
for i in $(seq 100); do
  [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$dialog" ] && break
  [ $((i % 20)) = 1 ] && timeout 5 xdotool windowactivate "$dialog" 2>/dev/null || true
  sleep 0.1
done
xdotool type --delay 20 "Иванов Иван"
xdotool key Return
selection=$(window_named "Выбор триггера")

failures=0
mkdir -p "$shots"
# Colours in the place of tile `number` of a tab: tiles at (10, 20) of the
# page, the page at (4, 28) of the window; `per_row`, `width`, `step` as the
# tab lays them out.
colours() {  # shot, number, per row, width, step
  local x=$((4 + 10 + ($2 - 1) % $3 * $5)) y=$((28 + 20 + ($2 - 1) / $3 * 38))
  convert "$1" -crop "$4x26+$x+$y" +repage -format %k info:
}
# Photographs the window until the tab shows `tiles` drawn tiles and a bare
# place after them: a loaded machine may map the window before it paints.
# `select` is run before each try (a click on the tab's caption: once
# chosen, a tab stays chosen however often it is clicked).
check_tab() {  # name, tiles, per row, width, step, select
  local shot="$shots/class-$1.png" seen=""
  for _ in $(seq 100); do
    eval "$6"
    sleep 0.1
    import -window "$selection" "$shot" 2>/dev/null || continue
    seen=""
    local drawn=0
    for n in $(seq "$2"); do
      local c
      c=$(colours "$shot" "$n" "$3" "$4" "$5")
      seen="$seen $c"
      [ "$c" -ge 3 ] && drawn=$((drawn + 1))
    done
    local after
    after=$(colours "$shot" $(($2 + 1)) "$3" "$4" "$5")
    if [ "$drawn" -eq "$2" ] && [ "$after" -eq 1 ]; then echo "$shot"; return 0; fi
    seen="$seen, after them: $after"
  done
  echo "$1: not exactly $2 tiles; colours in the tiles' places:$seen ($shot)" >&2
  failures=$((failures + 1))
}
# The tab captions: "Асинхронные" at (47, 12), "Синхронные" at (136, 12).
check_tab asynchronous 4 7 97 111 "xdotool mousemove --window $selection 47 12 click 1"
check_tab synchronous 2 5 130 161 "xdotool mousemove --window $selection 136 12 click 1"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the class directory shows exactly its tiles"
