#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What ties the program's windows to its desktop entry, read from the X
# server as a task bar reads it: under Xvfb with a window manager, every
# window (the name dialog, the selection window, the workbook, a message box
# and the help window) carries the icon (_NET_WM_ICON, in the sizes a task
# bar draws) and the class (WM_CLASS) that the entry names as StartupWMClass.
# Usage: desktop_identity.sh <trainer> <working directory> <desktop entry>
set -euo pipefail
trainer="$(realpath "$1")"
workdir="$2"
entry="$3"

source "$(dirname "$0")/lib.sh"
require_tools Xvfb xdotool xprop xwininfo openbox
class="$(sed -n 's/^StartupWMClass=//p' "$entry")"
if [ -z "$class" ]; then echo "$entry names no StartupWMClass"; exit 1; fi

make_scratch
cp -r "$workdir"/. "$scratch/"

start_display "$scratch"
start_window_manager

cd "$scratch"
start_trainer

failures=0
fail() { echo "$*" >&2; failures=$((failures + 1)); }

# A window is shown once the window manager has taken it on, so its
# properties are those it read. The window manager gives the keyboard to
# every window the program maps, and back to the workbook when its message
# box closes.
# The class and the icon of one window, as the window manager reads them.
identity() {
  local w="$1" title="$2" wm_class icons
  wm_class="$(xprop -id "$w" WM_CLASS)"
  # WM_CLASS(STRING) = "instance", "class"
  [[ "$wm_class" == *", \"$class\"" ]] || fail "'$title': $wm_class, the entry's StartupWMClass is '$class'"
  icons="$(xprop -id "$w" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')"
  for size in 16 32 48; do
    [[ "$icons" == *"Icon ($size x $size)"* ]] || fail "'$title': no ${size}-pixel icon in _NET_WM_ICON (${icons:-none})"
  done
}

dialog=$(window "Ввод данных")
identity "$dialog" "Ввод данных"
wait_for_focus "$dialog" 30
xdotool type --delay 20 "Иванов Иван"
xdotool key Return
wait_for_window_gone "$dialog" 30

selection=$(window "Выбор триггера")
identity "$selection" "Выбор триггера"
# The first asynchronous tile: tab page at (4, 28), tile at (10, 20).
click_at "$selection" 50 60

workbook=$(window "Таблицы")
identity "$workbook" "Таблицы"
# An empty table: the accept button's check answers in a message box.
click_at "$workbook" 399 524
box=$(window "Триггеры")
identity "$box" "Триггеры"
wait_for_focus "$box" 30
xdotool key Return
wait_for_window_gone "$box" 30

# F1 in the table (centred on the page) opens the help window.
click_at "$workbook" 400 250
wait_for_focus "$workbook" 30
xdotool key F1
help=$(window "Помощь")
identity "$help" "Помощь"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "every window carries the icon and the class '$class'"
