#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The captions the window system shows for every window of the program, read
# from the X server itself: the real program under Xvfb, driven by X events.
# Usage: window_titles.sh <trainer> <working directory>
set -euo pipefail
trainer="$1"
workdir="$2"

source "$(dirname "$0")/lib.sh"
require_tools Xvfb xdotool xprop xwininfo
make_scratch
# The program's messages where they always went.
trainer_log=/dev/stderr
cp -r "$workdir"/. "$scratch/"

# A free display: Xvfb names it once it listens.
start_display "$scratch"

cd "$scratch"
start_trainer

failures=0
# Waits until a shown window of the program has exactly this name, then
# prints its id. Both the plain and the UTF-8 name property must agree.
utf8_name() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
named_alike() { [ "$(utf8_name "$1")" = "$2" ]; }
window_named() {
  local w
  if w=$(window_with_title "$app" "$1") && wait_until 20 named_alike "$w" "$1"; then
    echo "$w"
    return 0
  fi
  echo "no window titled '$1' in both name properties ('$(utf8_name "${w:-0}")'); shown:" >&2
  for w in $(xdotool search --all --onlyvisible --pid "$app" --name '' 2>/dev/null); do
    echo "  '$(xdotool getwindowname "$w")'" >&2
  done
  describe_display
  failures=$((failures + 1))
  return 1
}

# With no window manager the program gives the keyboard to a window itself,
# once the window is mapped: keys sent before then would go astray.
keyboard_to() {
  if ! wait_for_focus "$1"; then failures=$((failures + 1)); exit 1; fi
}

dialog=$(window_named "Ввод данных")
keyboard_to "$dialog"
xdotool type --delay 20 "Иванов Иван"
xdotool key Return

selection=$(window_named "Выбор триггера")
# The first asynchronous tile: tab page at (4, 28), tile at (10, 20).
click_at "$selection" 50 60

# The workbook names the exercise of that tile.
workbook=$(window_named "Таблицы — RS / R")
# An empty table: the accept button's check answers in a message box.
click_at "$workbook" 399 524
box=$(window_named "Триггеры")
keyboard_to "$box"
xdotool key Return
# Gone: the focus falls back to the root window, and keys go to the
# window under the pointer.
wait_for_window_gone "$box"

# F1 in the table (centred on the page) opens the help window.
click_at "$workbook" 400 250
xdotool key F1
window_named "Помощь" >/dev/null

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "window titles as designed"
