#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What Orca says while one exercise is done by keyboard alone: the real
# program and Debian's Orca 43 with speech-dispatcher (its dummy module,
# sound into ALSA's null device) under Xvfb with openbox, on a session bus
# of their own with the accessibility bus started from it. Orca's debug file
# is the record of speech; orca_speech.py drives the keys and reads it, once
# with the program in Russian, then once more in English (--lang en), each
# in a working directory of its own, before the same Orca.
# Orca runs with a home and XDG folders of its own, so it meets no other.
# Usage: orca_speech.sh <trainer> <walkthrough> <working directory> ["JK / RS"]
set -euo pipefail
trainer="$(realpath "$1")"
walkthrough="$(realpath "$2")"
source_work="$3"
exercise="${4:-JK / RS}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
# No skipping: a machine without the reader fails here, loudly.
require_orca 43
make_scratch
keep_speech "$scratch/orca.log"
mkdir -p "$scratch/work" "$scratch/work-en"
cp -r "$source_work"/. "$scratch/work/"
cp -r "$source_work"/. "$scratch/work-en/"
road="$scratch/road"
make_road "$scratch/work" "$exercise"

orca_home
start_display "$scratch"
start_window_manager
start_session_bus
start_accessibility_bus
start_orca "$scratch/orca.log"

cd "$scratch/work"
status=0
echo "--- in Russian"
/usr/bin/python3 -u "$here/orca_speech.py" "$trainer" "$scratch" || status=$?
echo "--- in English"
/usr/bin/python3 -u "$here/orca_speech.py" "$trainer" "$scratch" en "$scratch/work-en" || status=$?
exit "$status"
