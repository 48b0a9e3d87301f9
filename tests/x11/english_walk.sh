#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One exercise in English in the real program: started with --lang en under
# Xvfb with a window manager, a session bus and the accessibility bus of its
# own; walked by xdotool keys with a mistake at every stage, and every shown
# window read over AT-SPI at each step for Cyrillic letters, with a
# screenshot of each step. Report.txt stays Russian and is compared.
# Usage: english_walk.sh <trainer> <walkthrough> <working directory> <translations folder> <shots folder> ["JK / RS"]
# TRAINER_LANG=xx walks in another language than en (ru shows what is read).
set -euo pipefail
trainer="$(realpath "$1")"
walkthrough="$(realpath "$2")"
workdir="$3"
ts="$(realpath "$4")"
shots="$5"
exercise="${6:-JK / RS}"
language="${TRAINER_LANG:-en}"
here="$(cd "$(dirname "$0")" && pwd)"

for tool in Xvfb xdotool xprop openbox import iconv dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  if ! command -v "$tool" >/dev/null; then echo "missing $tool"; exit 1; fi
done
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then echo "missing python3-pyatspi"; exit 1; fi

tmp="$(mktemp -d)"
source "$here/display.sh"
cleanup() {
  stop_display
  rm -rf "$tmp"
}
trap cleanup EXIT
cp -r "$workdir"/. "$tmp/"
rm -rf "$shots"
mkdir -p "$shots"
shots="$(realpath "$shots")"

start_display "$tmp"
start_window_manager
cd "$tmp"
"$walkthrough" "$tmp" "$exercise" >"$tmp/.road"

walked=0
export TRAINER="$trainer" WALK="$here/english_walk.py" TS="$ts" LANGUAGE_CODE="$language" SHOTS="$shots"
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  bus=$!
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" && break
    sleep 0.05
  done
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$TRAINER" --lang "$LANGUAGE_CODE" 2>"$PWD/.trainer-log" &
  app=$!
  status=0
  PYTHONPATH="$(dirname "$WALK")" /usr/bin/python3 "$WALK" "$app" "$PWD/.road" "$TS" "$LANGUAGE_CODE" "$SHOTS" || status=$?
  # The program ends with the results page left open: it is closed here.
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  kill "$bus" 2>/dev/null || true
  exit "$status"
' 2>"$tmp/session-log" || {
  walked=$?
  grep -v "Failed to set fd limit\|Activating service\|Successfully activated\|SpiRegistry daemon" "$tmp/session-log" >&2 || true
  describe_display
  if [ -s "$tmp/.trainer-log" ]; then echo "--- the program's messages:" >&2; cat "$tmp/.trainer-log" >&2; fi
}

# The report stays Russian in every language: six lines, CR LF, Windows-1251,
# one mistake in each of the four counted stages.
printf 'Студент: Ivanov Ivan\r\nКоличество допущенных ошибок  при заполнении:\r\nПТП базового триггера: 1\r\nМП базового триггера: 1\r\nКТП: 1\r\nкарт Карно: 1\r\n' \
  | iconv -f UTF-8 -t CP1251 >"$tmp/expected-report"
# Compared also when a step met Russian, as long as the walk got to the end.
if [ -e "$tmp/Report.txt" ] && ! cmp -s "$tmp/Report.txt" "$tmp/expected-report"; then
  od -c "$tmp/Report.txt" >&2 || true
  echo "Report.txt differs" >&2
  exit 1
fi
if [ ! -e "$tmp/Report.txt" ]; then echo "no Report.txt" >&2; walked=1; fi
if [ "$walked" != 0 ]; then echo "screenshots in $shots"; exit "$walked"; fi
echo "$exercise in $language: Report.txt Russian as ever; screenshots in $shots"
