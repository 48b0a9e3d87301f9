#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program read over the accessibility bus (AT-SPI), as a screen
# reader reads it: under Xvfb with a window manager, a session bus of its own
# and the accessibility bus started from it.
# Usage: screen_reader.sh <trainer> <working directory>
set -euo pipefail
trainer="$(realpath "$1")"
workdir="$2"
here="$(cd "$(dirname "$0")" && pwd)"

for tool in Xvfb xdotool xprop openbox dbus-run-session /usr/libexec/at-spi-bus-launcher; do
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

start_display "$tmp"
# Activation and keyboard focus as on a desktop.
start_window_manager

cd "$tmp"
# A session bus of its own, and on it the accessibility bus (whose registry
# starts when first asked for); both end with the session.
export TRAINER="$trainer" READER="$here/screen_reader.py"
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  bus=$!
  # The program and the reader must find this one bus.
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" && break
    sleep 0.05
  done
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$TRAINER" 2>"$PWD/.trainer-log" &
  app=$!
  status=0
  /usr/bin/python3 "$READER" "$app" "$PWD" || status=$?
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  kill "$bus" 2>/dev/null || true
  # What the bridge says of a bad interface or event goes to the log.
  if grep -i "accessible\|interface" "$PWD/.trainer-log" >&2; then status=1; fi
  exit "$status"
' 2>"$tmp/session-log" || {
  status=$?
  # Filtered once the session has ended, not by a process substitution,
  # which once left the Orca test's shell waiting after a passed run.
  grep -v "Failed to set fd limit\|Activating service\|Successfully activated\|SpiRegistry daemon" "$tmp/session-log" >&2 || true
  describe_display
  if [ -s "$tmp/.trainer-log" ]; then echo "--- the program's messages:" >&2; cat "$tmp/.trainer-log" >&2; fi
  exit "$status"
}
