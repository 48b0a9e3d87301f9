# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the X11 tests: a virtual X server of its own, and a window
# manager where the test needs activation and keyboard focus as on a desktop.
#
#   start_display DIR       Xvfb on a free display, named by the server itself
#                           (-displayfd), or on $TEST_DISPLAY (":7") when that
#                           is set; exports DISPLAY once the server answers.
#                           Its pid in $xvfb, its messages in DIR/.xvfb-log.
#   start_window_manager    openbox; returns once it manages windows, so that
#                           a window mapped from then on gets the focus. Its
#                           pid in $wm, its messages (focus decisions
#                           included) in DIR/.wm-log.
#   wait_for_window_mapped ID [SECONDS]   until the window is viewable.
#   wait_for_window_gone ID [SECONDS]     until it is no longer viewable
#                           (unmapped or destroyed).
#   wait_for_focus ID [SECONDS]           until the window has the keyboard:
#                           the X input focus and, under the window manager,
#                           the active window too.
#   window_with_title PID TITLE [SECONDS] prints the id of the viewable window
#                           of process PID with this title (window_titled),
#                           once there.
#   window_owner TITLE [SECONDS]          prints the process id a viewable
#                           window of this title names (_NET_WM_PID), once
#                           one is there: the process that shows a program's
#                           windows where it is not the one started (Wine's).
#   wait_for_title_gone PID TITLE [SECONDS]   until process PID shows no
#                           window of this title.
#   window_titled ID TITLE  whether the window's title is TITLE, or TITLE
#                           naming something after a dash (the workbook's
#                           "Таблицы — JK / RS"): the one comparison of
#                           titles, which every search makes.
#   x11_start_wait SECONDS PID LOG ENDED LATE PROBE...   runs PROBE until
#                           it succeeds while process PID runs; where the
#                           process ends first says ENDED, where SECONDS
#                           pass says LATE, each with the process's LOG,
#                           and returns 1.
#   x11_has_line FILE       whether FILE holds a whole line.
#   describe_display        what the server shows (windows, focus) and the
#                           server's and window manager's logs, for a failure.
#   stop_display            ends $wm, then $xvfb, and waits for both.
#
# A function that fails says why on stderr (with describe_display) and
# returns 1; the tests run under set -e and end there. Limits are in seconds
# of wall time (20 unless given), not in rounds, so a loaded machine gets the
# same time as a quiet one.

x11_dir=""

# Milliseconds since the epoch, in $x11_now (no subshell, no date process).
x11_clock() {
  local t=${EPOCHREALTIME/[.,]/}
  x11_now=$((t / 1000))
}

# Sets $x11_deadline to now plus $1 seconds (20 when empty).
x11_limit() {
  x11_clock
  x11_deadline=$((x11_now + ${1:-20} * 1000))
}

# Whether $x11_deadline has passed.
x11_late() {
  x11_clock
  [ "$x11_now" -gt "$x11_deadline" ]
}

start_display() {
  x11_dir="$1"
  local number="$x11_dir/.display"
  : >"$number"
  # -noreset: the server would otherwise reset when its last client leaves
  # (the probe below, a tool between two steps) and drop a client that is
  # connecting at that moment, as the window manager or the program may be.
  # With a display given, the server still writes its number once ready,
  # and ends if another server has that display.
  local given=()
  if [ -n "${TEST_DISPLAY:-}" ]; then given=("$TEST_DISPLAY"); fi
  Xvfb "${given[@]}" -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp \
    3>"$number" 2>"$x11_dir/.xvfb-log" &
  xvfb=$!
  # The server writes the number, then a newline, once it is ready.
  x11_start_wait 30 "$xvfb" "$x11_dir/.xvfb-log" "Xvfb ended before it named a display" \
    "Xvfb named no display within 30 s" x11_has_line "$number" || return 1
  if ! grep -qx '[0-9][0-9]*' "$number"; then
    echo "Xvfb named no display number: '$(cat "$number")'" >&2
    return 1
  fi
  DISPLAY=":$(cat "$number")"
  export DISPLAY
  # Whether clients reach it.
  x11_start_wait 30 "$xvfb" "$x11_dir/.xvfb-log" "the X server on $DISPLAY does not answer" \
    "the X server on $DISPLAY does not answer" x11_answers || return 1
}

x11_answers() { xprop -root >/dev/null 2>&1; }

x11_has_line() { [ "$(wc -l <"$1")" -ge 1 ]; }

x11_start_wait() {
  local seconds="$1" pid="$2" log="$3" ended="$4" late="$5"
  shift 5
  x11_limit "$seconds"
  until "$@"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "$ended:" >&2
      cat "$log" >&2
      return 1
    fi
    if x11_late; then
      echo "$late:" >&2
      cat "$log" >&2
      return 1
    fi
    sleep 0.05
  done
}

start_window_manager() {
  if [ -z "$x11_dir" ] || [ -z "${DISPLAY:-}" ]; then
    echo "start_window_manager: no display (start_display first)" >&2
    return 1
  fi
  local ready="$x11_dir/.wm-ready"
  rm -f "$ready"
  # The system's own settings, not a user's (whose may not focus new
  # windows); no session manager of the desktop this may run in. The
  # startup command runs once openbox has left its start: a window it
  # manages before then never gets the focus.
  local config=()
  if [ -f /etc/xdg/openbox/rc.xml ]; then config=(--config-file /etc/xdg/openbox/rc.xml); fi
  openbox "${config[@]}" --sm-disable --debug-focus --startup "touch $(printf '%q' "$ready")" \
    >"$x11_dir/.wm-log" 2>&1 &
  wm=$!
  x11_start_wait 30 "$wm" "$x11_dir/.wm-log" "openbox ended while starting" \
    "openbox did not finish starting within 30 s" test -e "$ready" || return 1
  if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    echo "openbox started but does not name itself on the root window" >&2
    describe_display
    return 1
  fi
}

wait_for_window_mapped() {
  x11_limit "${2:-}"
  until xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; do
    if x11_late; then
      echo "window $1 is not viewable after ${2:-20} s" >&2
      describe_display
      return 1
    fi
    sleep 0.05
  done
}

wait_for_window_gone() {
  x11_limit "${2:-}"
  while xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; do
    if x11_late; then
      echo "window $1 ('$(xdotool getwindowname "$1" 2>/dev/null)') is still viewable after ${2:-20} s" >&2
      describe_display
      return 1
    fi
    sleep 0.05
  done
}

# The X focus is where the keys go; the active window is what the window
# manager made of it (set once it has seen the focus arrive), so with one
# running both must name the window before a key is sent.
x11_has_focus() {
  local focus
  focus=$(xdotool getwindowfocus -f 2>/dev/null) || return 1
  [ "$focus" = "$1" ] || return 1
  if [ -n "${wm:-}" ]; then
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] || return 1
  fi
}

wait_for_focus() {
  x11_limit "${2:-}"
  until x11_has_focus "$1"; do
    if x11_late; then
      echo "window $1 ('$(xdotool getwindowname "$1" 2>/dev/null)') did not get the keyboard within ${2:-20} s" >&2
      describe_display
      return 1
    fi
    sleep 0.05
  done
}

window_titled() {
  local name
  name=$(xdotool getwindowname "$1" 2>/dev/null) || return 1
  [ "$name" = "$2" ] || [[ "$name" == "$2 — "* ]]
}

# The id of process $1's viewable window titled $2, now.
x11_window_titled() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$1" --name '' 2>/dev/null); do
    if window_titled "$w" "$2"; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

window_with_title() {
  local pid="$1" title="$2"
  x11_limit "${3:-}"
  until x11_window_titled "$pid" "$title"; do
    if x11_late; then
      echo "no viewable window titled '$title' after ${3:-20} s" >&2
      describe_display
      return 1
    fi
    sleep 0.05
  done
}

# The owner of a viewable window titled $1, now.
x11_owner_of_title() {
  local w
  for w in $(xdotool search --all --onlyvisible --name '' 2>/dev/null); do
    if window_titled "$w" "$1" && xdotool getwindowpid "$w" 2>/dev/null; then return 0; fi
  done
  return 1
}

window_owner() {
  x11_limit "${2:-}"
  until x11_owner_of_title "$1"; do
    if x11_late; then
      echo "no viewable window titled '$1' naming its process after ${2:-20} s" >&2
      describe_display
      return 1
    fi
    sleep 0.05
  done
}

wait_for_title_gone() {
  x11_limit "${3:-}"
  while x11_window_titled "$1" "$2" >/dev/null; do
    if x11_late; then
      echo "a window titled '$2' is still viewable after ${3:-20} s" >&2
      describe_display
      return 1
    fi
    sleep 0.05
  done
}

describe_display() {
  {
    echo "--- display ${DISPLAY:-(none)}: Xvfb ${xvfb:-(none)}$(kill -0 "${xvfb:-0}" 2>/dev/null || echo ' (not running)')," \
      "openbox ${wm:-(none)}$([ -z "${wm:-}" ] || kill -0 "$wm" 2>/dev/null || echo ' (not running)')"
    echo "focus: $(xdotool getwindowfocus -f 2>/dev/null || echo '?')," \
      "active: $(xdotool getactivewindow 2>/dev/null || echo none)"
    local w name
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      name=$(xdotool getwindowname "$w" 2>/dev/null) || continue
      echo "viewable: $w '$name'"
    done
    if [ -n "$x11_dir" ]; then
      echo "--- Xvfb's log:"
      tail -n 20 "$x11_dir/.xvfb-log" 2>/dev/null
      if [ -n "${wm:-}" ]; then
        echo "--- openbox's log:"
        tail -n 40 "$x11_dir/.wm-log" 2>/dev/null
      fi
    fi
    echo "---"
  } >&2
}

stop_display() {
  if [ -n "${wm:-}" ]; then
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
  fi
  if [ -n "${xvfb:-}" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
}
