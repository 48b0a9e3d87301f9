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
source "$here/lib.sh"
require_tools Xvfb xdotool xprop openbox import iconv dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher
require_python_modules pyatspi
make_scratch
cp -r "$workdir"/. "$scratch/"
rm -rf "$shots"
mkdir -p "$shots"
shots="$(realpath "$shots")"

start_display "$scratch"
start_window_manager
start_session_bus
start_accessibility_bus
cd "$scratch"
make_road "$scratch" "$exercise"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_trainer --lang "$language"
walked=0
/usr/bin/python3 "$here/english_walk.py" "$app" "$road" "$ts" "$language" "$shots" || walked=$?
# The program ends with the results page left open: it is closed here.
stop_program
if [ "$walked" != 0 ]; then x11_describe; fi

# The report stays Russian in every language: six lines, CR LF, Windows-1251,
# one mistake in each of the four counted stages.
printf 'Студент: Ivanov Ivan\r\nКоличество допущенных ошибок  при заполнении:\r\nПТП базового триггера: 1\r\nМП базового триггера: 1\r\nКТП: 1\r\nкарт Карно: 1\r\n' \
  | iconv -f UTF-8 -t CP1251 >"$scratch/expected-report"
# Compared also when a step met Russian, as long as the walk got to the end.
if [ -e "$scratch/Report.txt" ] && ! cmp -s "$scratch/Report.txt" "$scratch/expected-report"; then
  od -c "$scratch/Report.txt" >&2 || true
  echo "Report.txt differs" >&2
  exit 1
fi
if [ ! -e "$scratch/Report.txt" ]; then echo "no Report.txt" >&2; walked=1; fi
if [ "$walked" != 0 ]; then echo "screenshots in $shots"; exit "$walked"; fi
echo "$exercise in $language: Report.txt Russian as ever; screenshots in $shots"
