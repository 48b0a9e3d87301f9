#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The captions the window system shows for every window of the program, read
# from the X server itself: the real program under Xvfb, driven by X events.
# Usage: window_titles.sh <trainer> <working directory>
set -euo pipefail
trainer="$1"
workdir="$2"

for tool in Xvfb xdotool xprop; do
  if ! command -v "$tool" >/dev/null; then echo "missing $tool"; exit 1; fi
done

tmp="$(mktemp -d)"
source "$(dirname "$0")/display.sh"
cleanup() {
  if [ -n "${app:-}" ]; then kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; fi
  stop_display
  rm -rf "$tmp"
}
trap cleanup EXIT
cp -r "$workdir"/. "$tmp/"

# A free display: Xvfb names it once it listens.
start_display "$tmp"

cd "$tmp"
QT_QPA_PLATFORM=xcb "$trainer" &
app=$!

failures=0
# Waits until a shown window of the program has exactly this name, then
# prints its id. Both the plain and the UTF-8 name property must agree.
window_named() {
  local want="$1"
  x11_limit 20
  until x11_late; do
    for w in $(xdotool search --all --onlyvisible --pid "$app" --name '' 2>/dev/null); do
      local name utf8
      name="$(xdotool getwindowname "$w" 2>/dev/null || true)"
      utf8="$(xprop -id "$w" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')"
      if [ "$name" = "$want" ] && [ "$utf8" = "$want" ]; then echo "$w"; return 0; fi
    done
    sleep 0.05
  done
  echo "no window titled '$want'; shown:" >&2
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

click_at() {  # window, x, y in the window
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}

dialog=$(window_named "Ввод данных")
keyboard_to "$dialog"
xdotool type --delay 20 "Иванов Иван"
xdotool key Return

selection=$(window_named "Выбор триггера")
# The first asynchronous tile: tab page at (4, 28), tile at (10, 20).
click_at "$selection" 50 60

workbook=$(window_named "Таблицы")
# An empty table: the accept button's check answers in a message box.
click_at "$workbook" 399 524
box=$(window_named "Триггеры")
keyboard_to "$box"
xdotool key Return
# Gone: the focus falls back to the root window, and keys go to the
# window under the pointer.
x11_limit 20
while xwininfo -id "$box" 2>/dev/null | grep -q IsViewable; do
  if x11_late; then echo "the message box stays" >&2; describe_display; exit 1; fi
  sleep 0.05
done

# F1 in the table (centred on the page) opens the help window.
click_at "$workbook" 400 250
xdotool key F1
window_named "Помощь" >/dev/null

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "window titles as designed"
