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

# No skipping: a machine without the reader fails here, loudly.
for tool in Xvfb xdotool xprop openbox dbus-run-session /usr/libexec/at-spi-bus-launcher orca speech-dispatcher; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL  missing $tool: install orca and speech-dispatcher (scripts/deps)" >&2
    exit 1
  fi
done
version="$(orca --version 2>/dev/null || true)"
case "$version" in
  43.*) ;;
  *)
    echo "FAIL  this test is written against Orca 43; found '${version:-no version}'" >&2
    exit 1
    ;;
esac

tmp="$(mktemp -d)"
source "$here/display.sh"
cleanup() {
  stop_display
  if [ -n "${KEEP_SPEECH:-}" ]; then cp "$tmp/orca.log" "$KEEP_SPEECH" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT INT TERM
mkdir -p "$tmp/work" "$tmp/work-en" "$tmp/home" "$tmp/config/speech-dispatcher" "$tmp/data/orca" "$tmp/cache" "$tmp/run"
chmod 700 "$tmp/run"
cp -r "$source_work"/. "$tmp/work/"
cp -r "$source_work"/. "$tmp/work-en/"
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_CACHE_HOME="$tmp/cache" \
  XDG_RUNTIME_DIR="$tmp/run"
# The dummy module says nothing; without a sound server it needs a device
# that takes the sound.
cat >"$tmp/config/speech-dispatcher/speechd.conf" <<'EOF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "null"
LogLevel 3
LogDir "default"
EOF
# Orca's own settings: speech on, key echo off, so the record holds what
# the program made Orca say and the keys' names do not crowd it.
cat >"$tmp/data/orca/user-settings.conf" <<'EOF'
{
  "general": {"enableSpeech": true, "enableKeyEcho": false, "enableEchoByCharacter": false,
              "enableEchoByWord": false, "enableBraille": false, "enableBrailleMonitor": false,
              "orcaModifierKeys": ["Insert", "KP_Insert"], "keyboardLayout": 1, "firstStart": false},
  "keybindings": {}, "pronunciations": {}, "profiles": {"default": {"profile": ["Default", "default"]}}
}
EOF

# Orca's own hook for user code, run as it starts: the test reads the debug
# file while Orca runs, so every line is written out as it is finished.
cat >"$tmp/data/orca/orca-customizations.py" <<'EOF'
import orca.debug

if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
EOF

# Orca will not start while any other Orca of the same user runs, on any
# display or bus (it asks pgrep). This one runs in a session of its own, on
# buses and folders of its own: its check looks at that session only.
mkdir -p "$tmp/bin"
cat >"$tmp/bin/pgrep" <<'EOF'
#!/bin/sh
exec /usr/bin/pgrep -s 0 "$@"
EOF
chmod +x "$tmp/bin/pgrep"

"$walkthrough" "$tmp/work" "$exercise" >"$tmp/road"

start_display "$tmp"
start_window_manager

cd "$tmp/work"
status=0
export TRAINER="$trainer" DRIVER="$here/orca_speech.py" TMPDIR_OF_TEST="$tmp"
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  bus=$!
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" && break
    sleep 0.05
  done
  # Settings in memory: no settings service on this bus.
  GSETTINGS_BACKEND=memory PATH="$TMPDIR_OF_TEST/bin:$PATH" setsid orca --debug-file "$TMPDIR_OF_TEST/orca.log" >"$TMPDIR_OF_TEST/orca.out" 2>&1 &
  reader=$!
  status=0
  echo "--- in Russian"
  /usr/bin/python3 -u "$DRIVER" "$TRAINER" "$TMPDIR_OF_TEST" || status=$?
  echo "--- in English"
  /usr/bin/python3 -u "$DRIVER" "$TRAINER" "$TMPDIR_OF_TEST" en "$TMPDIR_OF_TEST/work-en" || status=$?
  kill "$reader" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$reader" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$reader" 2>/dev/null || true
  wait "$reader" 2>/dev/null || true
  # The speech server Orca started ends with it; its pid file names it.
  pidfile="$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid"
  if [ -s "$pidfile" ]; then kill "$(cat "$pidfile")" 2>/dev/null || true; fi
  kill "$bus" 2>/dev/null || true
  exit "$status"
' 2>"$tmp/session-log" || status=$?
# The session's messages go to a file and are filtered once it has ended: a
# filter in a process substitution left this shell waiting after a passed
# run, until the test's time ran out.
grep -v "Failed to set fd limit\|Activating service\|Successfully activated\|SpiRegistry daemon" "$tmp/session-log" >&2 || true
exit "$status"
