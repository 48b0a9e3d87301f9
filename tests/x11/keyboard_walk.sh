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
for tool in Xvfb xdotool xprop openbox iconv; do
  if ! command -v "$tool" >/dev/null; then echo "missing $tool"; exit 1; fi
done

work="$(mktemp -d)"
cp -r "$source_work/." "$work/"
app=""
wm=""
xvfb=""
source "$(dirname "$0")/display.sh"
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; fi
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT
start_display "$work"
# Without a window manager only modal boxes would get the keyboard.
start_window_manager
cd "$work"
started=$(date +%s%N)

title_of() { xdotool getwindowname "$1" 2>/dev/null || true; }

# What went wrong, with what the program said.
fail() {
  echo "$1" >&2
  describe_display
  if [ -s "$work/.trainer-log" ]; then echo "--- the program's messages:" >&2; cat "$work/.trainer-log" >&2; fi
  exit 1
}

# Waits until the program's window of this title is up and has the keyboard
# (the window manager gives it to every window the program maps), so the
# keys typed next reach it.
active() {
  local w
  w=$(window_with_title "$app" "$1" 30) || fail "no window '$1'"
  wait_for_focus "$w" 30 || fail "the keyboard never reached '$1'"
}

# Waits until no shown window of the program has this title.
gone() {
  x11_limit 20
  while :; do
    local left=0
    for w in $(xdotool search --all --onlyvisible --pid "$app" --name '' 2>/dev/null); do
      if [ "$(title_of "$w")" = "$1" ]; then left=1; fi
    done
    [ "$left" = 0 ] && return
    if x11_late; then fail "window '$1' stays"; fi
    sleep 0.05
  done
}

keys() { xdotool key --delay 40 "$@"; }
# Each entry followed by Enter.
enter_all() {
  for e in "$@"; do
    xdotool type --delay 20 "$e"
    xdotool key Return
  done
}
# The message box that is up: read by the keyboard's owner, closed by Enter.
ok() {
  active "Триггеры"
  keys Return
  gone "Триггеры"
  active "Таблицы"
}
entries() { sed -n "s/^$1 //p" "$work/road"; }

"$walkthrough" "$work" "$exercise" >"$work/road"

QT_QPA_PLATFORM=xcb "$trainer" 2>"$work/.trainer-log" &
app=$!

# The name, in Latin letters: xdotool types a letter outside the keyboard
# map by remapping a key, and a quick program can miss the first of them.
active "Ввод данных"
xdotool type --delay 40 "Ivanov Ivan"
keys Return
gone "Ввод данных"

# The tile: the tab strip has the keyboard; Right for the second tab, Tab
# onto the first tile, then down its rows and right along its row.
active "Выбор триггера"
tab=$(entries tab)
read -r left top _ < <(entries tile)
if [ "$tab" = 2 ]; then per=5 step=161; keys Right; else per=7 step=111; fi
keys Tab
row=$(((top - 20) / 38))
col=$(((left - 10) / step))
[ "$col" -lt "$per" ]
for ((i = 0; i < row; ++i)); do keys Down; done
for ((i = 0; i < col; ++i)); do keys Right; done
keys Return
active "Таблицы"

# F1 in the table opens the help; Esc closes it and gives the keyboard back.
keys F1
active "Помощь"
keys Escape
gone "Помощь"
active "Таблицы"

# Stage 1: the empty table accepted once, a mistake on purpose; then the
# table, Tab to "Принять", Space.
keys Tab space
ok
# shellcheck disable=SC2046
enter_all $(entries ptp)
keys Tab space
ok
# Stages 2 and 3: each grid has the keyboard when its tab opens.
# shellcheck disable=SC2046
enter_all $(entries mp)
keys Tab space
ok
# shellcheck disable=SC2046
enter_all $(entries ctp)
keys Tab space
ok

# The maps: the first has the keyboard, Tab leads to the next; after the
# last, Tab reaches "Принять".
k=1
while grep -q "^map$k " "$work/road"; do
  if [ "$k" -gt 1 ]; then keys Tab; fi
  # shellcheck disable=SC2046
  enter_all $(entries "map$k")
  k=$((k + 1))
done
keys Tab space

# The free variables in the entry field, which has the keyboard after the
# box that asks for them; the maps then fill in with their two waits.
read -r -a answers < <(entries answers) || true
if [ ${#answers[@]} -gt 0 ]; then
  ok
  for a in "${answers[@]}"; do
    xdotool type "$a"
    keys Return
  done
fi

# The formulas on the formula line, which has the keyboard; then the
# variant list has it: Tab past "Добавить" to "Оптимальный".
read -r -a formulas < <(entries formulas) || true
for f in "${formulas[@]}"; do
  xdotool type --delay 30 "$f"
  keys Return
done
keys Tab Tab space
ok

# The report: six lines, CR LF, Windows-1251, written with the results page.
x11_limit 20
until [ -s "$work/Report.txt" ]; do
  if x11_late; then fail "no Report.txt"; fi
  sleep 0.05
done
printf 'Студент: Ivanov Ivan\r\nКоличество допущенных ошибок  при заполнении:\r\nПТП базового триггера: 1\r\nМП базового триггера: 0\r\nКТП: 0\r\nкарт Карно: 0\r\n' \
  | iconv -f UTF-8 -t CP1251 >"$work/expected-report"
elapsed=$((($(date +%s%N) - started) / 1000000))
if cmp -s "$work/Report.txt" "$work/expected-report"; then
  echo "$exercise by keyboard alone: Report.txt as expected ($((elapsed / 1000)).$((elapsed % 1000 / 100)) s)"
else
  od -c "$work/Report.txt" >&2 || true
  fail "$exercise by keyboard alone: Report.txt differs"
fi
