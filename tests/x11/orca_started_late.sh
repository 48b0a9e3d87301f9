#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Orca started once the program is up, as when a student starts the reader
# after the program: Orca reads every window the program has, and keeps
# what it reads of each. The program runs in English under Xvfb with
# openbox, on a session bus and accessibility bus of its own; the name is
# given before Orca starts, then orca_started_late.py chooses the tile by
# keys and reads the workbook by flat review. Orca has a home and XDG
# folders of its own, as in orca_speech.sh.
# Usage: orca_started_late.sh <trainer> <walkthrough> <working directory> <translations folder> ["JK / RS"]
set -euo pipefail
trainer="$(realpath "$1")"
walkthrough="$(realpath "$2")"
source_work="$3"
ts="$(realpath "$4")"
exercise="${5:-JK / RS}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
require_orca 43
make_scratch
keep_speech "$scratch/orca.log" late
mkdir -p "$scratch/work"
cp -r "$source_work"/. "$scratch/work/"
road="$scratch/road"
make_road "$scratch/work" "$exercise"
use_titles en "$ts"

orca_home
start_display "$scratch"
start_window_manager
start_session_bus
start_accessibility_bus

cd "$scratch/work"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_trainer --lang en
active "$title_name_dialog"
xdotool type --delay 40 "Ivanov Ivan"
keys Return
active "$title_selection"
start_orca "$scratch/orca.log"
/usr/bin/python3 -u "$here/orca_started_late.py" "$scratch" "$ts"
