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

for tool in Xvfb xdotool xprop openbox; do
  if ! command -v "$tool" >/dev/null; then echo "missing $tool"; exit 1; fi
done
class="$(sed -n 's/^StartupWMClass=//p' "$entry")"
if [ -z "$class" ]; then echo "$entry names no StartupWMClass"; exit 1; fi

tmp="$(mktemp -d)"
source "$(dirname "$0")/display.sh"
cleanup() {
  if [ -n "${app:-}" ]; then kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; fi
  stop_display
  rm -rf "$tmp"
}
trap cleanup EXIT
cp -r "$workdir"/. "$tmp/"

start_display "$tmp"
start_window_manager

cd "$tmp"
QT_QPA_PLATFORM=xcb "$trainer" 2>"$tmp/.trainer-log" &
app=$!

failures=0
fail() { echo "$*" >&2; failures=$((failures + 1)); }

# The program's shown window of this name; a window is shown once the
# window manager has taken it on, so its properties are those it read.
window_named() {
  window_with_title "$app" "$1" 30 || {
    [ -n "${SNAP:-}" ] && import -window root "$SNAP"
    exit 1
  }
}

# The window manager gives the keyboard to every window the program maps,
# and back to the workbook when its message box closes.
focus() { wait_for_focus "$1" 30; }

click_at() {  # window, x, y in the window
  xdotool mousemove --sync --window "$1" "$2" "$3" click 1
}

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

dialog=$(window_named "Ввод данных")
identity "$dialog" "Ввод данных"
focus "$dialog"
xdotool type --delay 20 "Иванов Иван"
xdotool key Return
wait_for_window_gone "$dialog" 30

selection=$(window_named "Выбор триггера")
identity "$selection" "Выбор триггера"
# The first asynchronous tile: tab page at (4, 28), tile at (10, 20).
click_at "$selection" 50 60

workbook=$(window_named "Таблицы")
identity "$workbook" "Таблицы"
# An empty table: the accept button's check answers in a message box.
click_at "$workbook" 399 524
box=$(window_named "Триггеры")
identity "$box" "Триггеры"
focus "$box"
xdotool key Return
wait_for_window_gone "$box" 30

# F1 in the table (centred on the page) opens the help window.
click_at "$workbook" 400 250
focus "$workbook"
xdotool key F1
help=$(window_named "Помощь")
identity "$help" "Помощь"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "every window carries the icon and the class '$class'"
