#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One whole exercise done with the keyboard alone: the real program under
# Xvfb with a window manager (openbox), driven by xdotool key events only, no
# mouse. From the name dialog through the tiles, F1 and Esc in and out of
# the help, every stage with its accept button reached by Tab, one mistake
# made on purpose, the free variables, the formulas and the optimal claim to
# the results page; Report.txt is then compared byte for byte. The keys to
# type come from the walkthrough.
# Usage: keyboard_walk.sh <trainer> <walkthrough> <working directory> ["JK / RS"]
set -euo pipefail
trainer="$(realpath "$1")"
walkthrough="$(realpath "$2")"
source_work="$3"
exercise="${4:-JK / RS}"
source "$(dirname "$0")/lib.sh"
require_tools Xvfb xdotool xprop xwininfo openbox iconv python3
make_scratch
work="$scratch"
cp -r "$source_work/." "$work/"
start_display "$work"
# Without a window manager only modal boxes would get the keyboard.
start_window_manager
cd "$work"
started=$(date +%s%N)

# Waits until no shown window of the program has this title.
gone() { wait_for_title_gone "$app" "$1" || x11_fail "window '$1' stays"; }

# "Принять" after the stage's table, "Оптимальный" past "Добавить" after
# the variant list.
accept() { keys Tab space; }
claim() { keys Tab Tab space; }

make_road "$work" "$exercise"
start_trainer

# The name, in Latin letters: xdotool types a letter outside the keyboard
# map by remapping a key, and a quick program can miss the first of them.
active "$title_name_dialog"
xdotool type --delay 40 "Ivanov Ivan"
keys Return
gone "$title_name_dialog"

# The tile: the tab strip has the keyboard; Right for the second tab, Tab
# onto the first tile, then down its rows and right along its row.
choose_tile_by_keys

# F1 in the table opens the help; Esc closes it and gives the keyboard back.
keys F1
active "$title_help"
keys Escape
gone "$title_help"
active "$title_workbook"

# Stage 1: the empty table accepted once, a mistake on purpose; then the
# table, Tab to "Принять", Space. Each grid has the keyboard when its tab
# opens; after the last map, Tab reaches "Принять".
accept
close_box
walk_full_table accept
walk_from_matrix accept claim

# The report: six lines, CR LF, Windows-1251, written with the results page.
wait_until 20 test -s "$work/Report.txt" || x11_fail "no Report.txt"
printf 'Студент: Ivanov Ivan\r\nКоличество допущенных ошибок  при заполнении:\r\nПТП базового триггера: 1\r\nМП базового триггера: 0\r\nКТП: 0\r\nкарт Карно: 0\r\n' \
  | iconv -f UTF-8 -t CP1251 >"$work/expected-report"
elapsed=$((($(date +%s%N) - started) / 1000000))
if cmp -s "$work/Report.txt" "$work/expected-report"; then
  echo "$exercise by keyboard alone: Report.txt as expected ($((elapsed / 1000)).$((elapsed % 1000 / 100)) s)"
else
  od -c "$work/Report.txt" >&2 || true
  x11_fail "$exercise by keyboard alone: Report.txt differs"
fi
