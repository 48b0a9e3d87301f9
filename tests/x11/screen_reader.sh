#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program read over the accessibility bus (AT-SPI), as a screen
# reader reads it: under Xvfb with a window manager, a session bus of its own
# and the accessibility bus started from it.
# Usage: screen_reader.sh <trainer> <trainer-key> <walkthrough> <working directory>
set -euo pipefail
trainer="$(realpath "$1")"
key="$(realpath "$2")"
walkthrough="$(realpath "$3")"
workdir="$4"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
require_tools Xvfb xdotool xprop openbox dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher
require_python_modules pyatspi
make_scratch
cp -r "$workdir"/. "$scratch/"

start_display "$scratch"
# Activation and keyboard focus as on a desktop.
start_window_manager
# The program and the reader must find this one bus.
start_session_bus
start_accessibility_bus

cd "$scratch"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_trainer
status=0
/usr/bin/python3 "$here/screen_reader.py" "$app" "$PWD" "$key" "$walkthrough" || status=$?
stop_program
# What the bridge says of a bad interface or event goes to the log.
if grep -i "accessible\|interface" "$trainer_log" >&2; then status=1; fi
if [ "$status" != 0 ]; then x11_describe; fi
exit "$status"
