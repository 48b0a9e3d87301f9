#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The helper the X11 tests start their display with: a server or window
# manager that does not come up ends the start with a message and a non-zero
# status, never with DISPLAY left empty or pointing elsewhere; the waits end
# at their limit with a message; the real pair starts and is ready. And the
# prologue around it (lib.sh): a missing tool fails, never skips; a wait
# ends at its limit; the buses come up; at exit everything a test started
# has ended and its scratch folder is gone.
# Usage: display_test.sh
# The cases' bodies expand in the shell that runs them.
# shellcheck disable=SC2016
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
require_tools Xvfb openbox xprop xdotool xwininfo dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher
make_scratch
others=()
at_cleanup 'for p in "${others[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done'
mkdir -p "$scratch/fake"
failures=0

# case NAME EXPECTED-STATUS MESSAGE-PATTERN PATH-PREFIX BODY: runs BODY in a
# shell of its own that has sourced the helper (display.sh, or lib.sh where
# $helper says so), with PATH-PREFIX (fake tools) first on PATH; checks its
# status, that stderr matches the pattern, and that a failed start left
# DISPLAY as it was. A shell that has not ended, its exit included, within
# 30 s is ended there (status 124): a wait without a limit fails here.
helper=display.sh
case_of() {
  local name="$1" want="$2" pattern="$3" prefix="$4" body="$5" status=0 dir="$scratch/$1"
  mkdir -p "$dir"
  PATH="$prefix${prefix:+:}$PATH" DISPLAY=":before" dir="$dir" timeout 30 bash -c "
    set -euo pipefail
    source '$here/$helper'
    if [ '$helper' = display.sh ]; then trap stop_display EXIT; fi
    $body
    echo \"DISPLAY=\$DISPLAY\" >&2
  " >"$dir/out" 2>&1 || status=$?
  if [ "$status" != "$want" ]; then
    echo "FAIL  $name: status $status, not $want"; failures=$((failures + 1))
  elif ! grep -q -- "$pattern" "$dir/out"; then
    echo "FAIL  $name: no '$pattern' in what it said:"; sed 's/^/      /' "$dir/out"; failures=$((failures + 1))
  else
    echo "ok    $name"
  fi
}

# Fakes: a server that fails as Xvfb does, a window manager that ends at once.
printf '#!/bin/sh\necho "(EE) Fatal server error: no screens found" >&2\nexit 1\n' >"$scratch/fake/Xvfb"
printf '#!/bin/sh\necho "Openbox-Message: a window manager is already running" >&2\nexit 1\n' >"$scratch/fake/openbox"
chmod +x "$scratch/fake/Xvfb" "$scratch/fake/openbox"
mkdir -p "$scratch/fake-xvfb" "$scratch/fake-wm"
cp "$scratch/fake/Xvfb" "$scratch/fake-xvfb/"
cp "$scratch/fake/openbox" "$scratch/fake-wm/"

case_of "a server that ends: a message, status 1, DISPLAY untouched" 1 "Xvfb ended before it named a display" \
  "$scratch/fake-xvfb" 'start_display "$dir"'
case_of "… with the server's own words" 1 "no screens found" "$scratch/fake-xvfb" 'start_display "$dir"'
case_of "… and DISPLAY as it was" 1 "DISPLAY=:before" "$scratch/fake-xvfb" 'start_display "$dir" || { echo "DISPLAY=$DISPLAY" >&2; exit 1; }'
case_of "a window manager that ends: a message, status 1" 1 "openbox ended while starting" \
  "$scratch/fake-wm" 'start_display "$dir"; start_window_manager'
case_of "… with its own words" 1 "already running" "$scratch/fake-wm" 'start_display "$dir"; start_window_manager'
case_of "a window manager without a display" 1 "no display (start_display first)" "" 'start_window_manager'

# A display another server holds is refused, not shared.
Xvfb -displayfd 3 -nolisten tcp 3>"$scratch/held" 2>/dev/null &
others+=($!)
wait_until 10 x11_has_line "$scratch/held" || { echo "FAIL  a server of its own named no display within 10 s"; exit 1; }
held=":$(cat "$scratch/held")"
case_of "a given display that is taken" 1 "Xvfb ended before it named a display" \
  "" "TEST_DISPLAY=$held start_display \"\$dir\""

case_of "the real pair: DISPLAY set, openbox managing" 0 "managing" "" '
  start_display "$dir"
  [ -n "$DISPLAY" ] && [ "$DISPLAY" != ":before" ]
  kill -0 "$xvfb"
  start_window_manager
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"
  echo managing >&2'
case_of "a window that never maps: the wait ends at its limit" 1 "window 12345 is not viewable after 1 s" "" '
  start_display "$dir"
  wait_for_window_mapped 12345 1'
case_of "a window that stays (the root): the wait for it to go ends at its limit" 1 "is still viewable after 1 s" "" '
  start_display "$dir"
  wait_for_window_gone "$(xwininfo -root | sed -n "s/.*Window id: \(0x[0-9a-f]*\).*/\1/p")" 1'
case_of "a window that is not there has gone" 0 "gone" "" '
  start_display "$dir"
  wait_for_window_gone 12345 1
  echo gone >&2'
case_of "a window that never gets the keyboard" 1 "did not get the keyboard within 1 s" "" '
  start_display "$dir"
  start_window_manager
  wait_for_focus 12345 1'
case_of "no window of that title" 1 "no viewable window titled 'Таблицы' after 1 s" "" '
  start_display "$dir"
  window_with_title $$ "Таблицы" 1'
case_of "the server ends with stop_display" 0 "ended" "" '
  start_display "$dir"
  stop_display
  if kill -0 "$xvfb" 2>/dev/null; then exit 1; fi
  echo ended >&2'

case_of "no window of that title goes: at once" 0 "gone" "" '
  start_display "$dir"
  wait_for_title_gone $$ "Таблицы" 1
  echo gone >&2'

# The prologue.
helper=lib.sh
case_of "a missing tool fails, naming it" 1 "FAIL  missing no-such-tool" "" 'require_tools sh no-such-tool; echo ran on >&2'
case_of "a missing Python module fails" 1 "FAIL  missing the Python module no_such_module" "" \
  'require_python_modules no_such_module'
case_of "a wait for what never comes ends at its limit" 1 "gave up" "" 'wait_until 1 false || { echo "gave up" >&2; exit 1; }'
case_of "a wait ends once its command succeeds" 0 "done" "" 'wait_until 1 true; echo done >&2'
# Its socket in the test's own runtime folder: the one path the bus takes
# without one is shared by every test at once, and the last to start
# answers there for all.
case_of "the buses: a session bus of its own, the accessibility bus on it, in the test's folder" 0 "bus in the folder" "" '
  make_scratch
  start_display "$scratch"
  start_session_bus
  start_accessibility_bus
  x11_bus_owned org.a11y.Bus
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >"$dir/address"
  grep -q "unix:path=$scratch/run/" "$dir/address" && echo "bus in the folder" >&2'
# At exit: the scratch folder gone, and the program, the buses, the window
# manager and the server ended.
case_of "at exit, what the test started" 0 "started" "" '
  make_scratch
  echo "$scratch" >"$dir/scratch"
  start_display "$scratch"
  start_window_manager
  start_session_bus
  start_accessibility_bus
  sleep 300 & app=$!
  echo "$app $xvfb $wm $session_bus $a11y_bus" >"$dir/pids"
  echo started >&2'
left=""
read -r -a pids <"$scratch/at exit, what the test started/pids"
for p in "${pids[@]}"; do
  if kill -0 "$p" 2>/dev/null; then left="$left $p ($(ps -o comm= -p "$p"))"; fi
done
if [ -n "$left" ]; then echo "FAIL  … still running:$left"; failures=$((failures + 1)); else echo "ok    … has ended"; fi
if [ -e "$(cat "$scratch/at exit, what the test started/scratch")" ]; then
  echo "FAIL  … the scratch folder is left"; failures=$((failures + 1))
else
  echo "ok    … and the scratch folder is gone"
fi
# A TERM sent to a child just after its fork, before its exec, is taken by
# the child's copy of the shell's trap and lost: the exit trap ended such a
# program only when it ended itself. This one misses every TERM for its
# first second (from when it says so), then is the program.
case_of "at exit, a program that missed the first TERM" 0 "started" "" '
  make_scratch
  ( trap "" TERM; : >"$dir/deaf"; sleep 1; trap - TERM; exec sleep 300 ) & app=$!
  echo "$app" >"$dir/pid"
  wait_until 5 test -e "$dir/deaf"
  echo started >&2'
missed="$(cat "$scratch/at exit, a program that missed the first TERM/pid")"
if kill -0 "$missed" 2>/dev/null; then
  echo "FAIL  … it still runs"; failures=$((failures + 1))
  others+=("$missed")
else
  echo "ok    … has ended"
fi

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the display helper and the prologue fail loudly and wait to their limits"
