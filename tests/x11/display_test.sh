#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The helper the X11 tests start their display with: a server or window
# manager that does not come up ends the start with a message and a non-zero
# status, never with DISPLAY left empty or pointing elsewhere; the waits end
# at their limit with a message; the real pair starts and is ready.
# Usage: display_test.sh
# The cases' bodies expand in the shell that runs them.
# shellcheck disable=SC2016
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
for tool in Xvfb openbox xprop xdotool xwininfo; do
  if ! command -v "$tool" >/dev/null; then echo "missing $tool"; exit 1; fi
done

tmp="$(mktemp -d)"
others=()
cleanup() {
  for p in "${others[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -p "$tmp/fake"
failures=0

# case NAME EXPECTED-STATUS MESSAGE-PATTERN PATH-PREFIX BODY: runs BODY in a
# shell of its own that has sourced the helper, with PATH-PREFIX (fake tools)
# first on PATH; checks its status, that stderr matches the pattern, and that
# a failed start left DISPLAY as it was.
case_of() {
  local name="$1" want="$2" pattern="$3" prefix="$4" body="$5" status=0 dir="$tmp/$1"
  mkdir -p "$dir"
  PATH="$prefix${prefix:+:}$PATH" DISPLAY=":before" dir="$dir" bash -c "
    set -euo pipefail
    source '$here/display.sh'
    trap stop_display EXIT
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
printf '#!/bin/sh\necho "(EE) Fatal server error: no screens found" >&2\nexit 1\n' >"$tmp/fake/Xvfb"
printf '#!/bin/sh\necho "Openbox-Message: a window manager is already running" >&2\nexit 1\n' >"$tmp/fake/openbox"
chmod +x "$tmp/fake/Xvfb" "$tmp/fake/openbox"
mkdir -p "$tmp/fake-xvfb" "$tmp/fake-wm"
cp "$tmp/fake/Xvfb" "$tmp/fake-xvfb/"
cp "$tmp/fake/openbox" "$tmp/fake-wm/"

case_of "a server that ends: a message, status 1, DISPLAY untouched" 1 "Xvfb ended before it named a display" \
  "$tmp/fake-xvfb" 'start_display "$dir"'
case_of "… with the server's own words" 1 "no screens found" "$tmp/fake-xvfb" 'start_display "$dir"'
case_of "… and DISPLAY as it was" 1 "DISPLAY=:before" "$tmp/fake-xvfb" 'start_display "$dir" || { echo "DISPLAY=$DISPLAY" >&2; exit 1; }'
case_of "a window manager that ends: a message, status 1" 1 "openbox ended while starting" \
  "$tmp/fake-wm" 'start_display "$dir"; start_window_manager'
case_of "… with its own words" 1 "already running" "$tmp/fake-wm" 'start_display "$dir"; start_window_manager'
case_of "a window manager without a display" 1 "no display (start_display first)" "" 'start_window_manager'

# A display another server holds is refused, not shared.
Xvfb -displayfd 3 -nolisten tcp 3>"$tmp/held" 2>/dev/null &
others+=($!)
for _ in $(seq 200); do [ "$(wc -l <"$tmp/held")" -ge 1 ] && break; sleep 0.05; done
held=":$(cat "$tmp/held")"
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

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the display helper fails loudly and waits to its limits"
