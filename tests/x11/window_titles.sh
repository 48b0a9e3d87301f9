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
cleanup() {
  kill "${app:-}" "${xvfb:-}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
cp -r "$workdir"/. "$tmp/"

# A free display: Xvfb names it once it listens.
source "$(dirname "$0")/display.sh"
start_display "$tmp"

cd "$tmp"
QT_QPA_PLATFORM=xcb "$trainer" &
app=$!

failures=0
# Waits until a shown window of the program has exactly this name, then
# prints its id. Both the plain and the UTF-8 name property must agree.
window_named() {
  local want="$1"
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --pid "$app" --name '' 2>/dev/null); do
      local name utf8
      name="$(xdotool getwindowname "$w" 2>/dev/null || true)"
      utf8="$(xprop -id "$w" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')"
      if [ "$name" = "$want" ] && [ "$utf8" = "$want" ]; then echo "$w"; return 0; fi
    done
    sleep 0.1
  done
  echo "no window titled '$want'; shown:" >&2
  for w in $(xdotool search --onlyvisible --pid "$app" --name '' 2>/dev/null); do
    echo "  '$(xdotool getwindowname "$w")'" >&2
  done
  failures=$((failures + 1))
  return 1
}

click_at() {  # window, x, y in the window
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}

dialog=$(window_named "Ввод данных")
xdotool type --delay 20 "Иванов Иван"
xdotool key Return

selection=$(window_named "Выбор триггера")
# The first asynchronous tile: tab page at (4, 28), tile at (10, 20).
click_at "$selection" 50 60

workbook=$(window_named "Таблицы")
# An empty table: the accept button's check answers in a message box.
click_at "$workbook" 399 524
box=$(window_named "Триггеры")
xdotool key Return
sleep 0.3

# F1 in the table (centred on the page) opens the help window.
click_at "$workbook" 400 250
xdotool key F1
window_named "Помощь" >/dev/null

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "window titles as designed"
