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

source "$here/../x11/lib.sh"
require_tools Xvfb xdotool xprop openbox import convert
make_scratch

# Four asynchronous exercises and two synchronous ones, out of catalogue order.
printf 'RS/JK\nCJK/CRS\nJK/D\n# week 3\nR/T\nCD/CJK\nJ*K*/D\n' >"$scratch/list.txt"
"$register" --dir "$workdir" --assign "$scratch/list.txt" --out "$scratch/class" >/dev/null
mkdir "$scratch/work"
for file in "$workdir"/*; do ln -s "$file" "$scratch/work/${file##*/}"; done
ln -sfn "$scratch/class/TriggersInf.dat" "$scratch/work/TriggersInf.dat"

start_display "$scratch"
start_window_manager

cd "$scratch/work"
start_trainer

# The name is typed once the dialog has the keyboard, which the window
# manager gives to each window the program maps.
active "$title_name_dialog"
xdotool type --delay 20 "Иванов Иван"
xdotool key Return
active "$title_selection"
selection=$(window "$title_selection")

failures=0
mkdir -p "$shots"
# Colours in the place of tile `number` of a tab: tiles at (10, 20) of the
# page, the page at (4, 28) of the window; `per_row`, `width`, `step` as the
# tab lays them out.
colours() {  # shot, number, per row, width, step
  local x=$((4 + 10 + ($2 - 1) % $3 * $5)) y=$((28 + 20 + ($2 - 1) / $3 * 38))
  convert "$1" -crop "$4x26+$x+$y" +repage -format %k info:
}
# Chooses the tab by one click on its caption (x), then photographs the
# window until the tab shows `tiles` drawn tiles and a bare place after
# them: a loaded machine may map or switch a page before it paints it.
check_tab() {  # name, tiles, per row, width, step, caption x
  local shot="$shots/class-$1.png" seen=""
  xdotool mousemove --window "$selection" "$6" 12 click 1
  x11_limit 20
  until x11_late; do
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
  echo "$1: not exactly $2 tiles within 20 s; colours in the tiles' places:$seen ($shot)" >&2
  describe_display
  failures=$((failures + 1))
}
# The tab captions: "Асинхронные" at (47, 12), "Синхронные" at (136, 12).
check_tab asynchronous 4 7 97 111 47
check_tab synchronous 2 5 130 161 136

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the class directory shows exactly its tiles"
