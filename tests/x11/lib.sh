# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The titles and $road are set here for the tests that source this.
# shellcheck disable=SC2034
# The prologue of every test and script that runs a real client: the X11
# tests, the other parts' "...OnX11" tests, the chromium and LibreOffice
# checks, scripts/screenshots and the start-up bench source it, so that a
# test holds only what it checks. It sources display.sh: the X server, the
# window manager and the waits on windows (its top comment lists them).
#
# Tools, scratch folder, limits
#   require_tools TOOL...        each a command on PATH or an executable
#                                file; a missing one ends the test with
#                                "FAIL  missing TOOL" and status 1, never a
#                                skip.
#   require_python_modules MODULE...   the same for /usr/bin/python3.
#   make_scratch                 a folder of its own in $scratch, and the exit
#                                trap: at exit (INT and TERM end the shell)
#                                the steps of at_cleanup run, then the
#                                program, Orca, the buses, the window manager
#                                and Xvfb are ended and the folder removed.
#   at_cleanup COMMAND           a step (a string, evaluated) for the exit.
#   wait_until SECONDS COMMAND...   runs COMMAND every 50 ms until it
#                                succeeds; 1 once SECONDS have passed.
#   x11_describe                 what the display shows (describe_display)
#                                and the program's messages ($trainer_log,
#                                where it is a file).
#   x11_fail MESSAGE...          says it, then x11_describe, and ends the
#                                shell with 1; where $SNAP names a file, a
#                                screenshot goes there first.
#
# The program and its windows (titles in $title_name_dialog,
# $title_selection, $title_workbook, $title_help, $title_box)
#   use_titles LANGUAGE TRANSLATIONS   those titles as the .ts files of the
#                                folder TRANSLATIONS have them in LANGUAGE.
#   start_trainer ARG...         $trainer under xcb in the current folder,
#                                its messages added to $trainer_log; pid in
#                                $app.
#   stop_program                 ends $app (x11_end) and waits for it.
#   x11_end PID [SECONDS]        ends a process this shell started: TERM,
#                                sent again every 50 ms until it has ended,
#                                KILL at the limit (5 s unless given); then
#                                waits for it. A TERM that reaches a child
#                                between its fork and its exec is taken by
#                                the shell's copy of this shell's TERM trap
#                                and lost at the exec.
#   window TITLE                 prints the id of the shown window of that
#                                title of $shown_by, or of $app where that
#                                is empty (display.sh's window_with_title,
#                                the one way windows are found), else
#                                x11_fail. A program under Wine shows its
#                                windows from a process of its own, not the
#                                one started: the test sets $shown_by to it
#                                (display.sh's window_owner).
#   active TITLE                 waits until that window has the keyboard.
#   click_at WINDOW X Y [BUTTON] a click at (X, Y) of the window's own area.
#   keys KEY...                  xdotool keys, 40 ms apart.
#   own_keys KEYSYM...           each letter (Cyrillic_a...) on a spare key of
#                                its own, so that none is lost: xdotool would
#                                map a letter onto a spare key just for the
#                                press, and one the program reads after the
#                                mapping is taken back is lost.
#   enter_all ENTRY...           each typed, then Enter.
#   close_box                    the message box up: Enter once it has the
#                                keyboard; waits until it has gone and the
#                                workbook has the keyboard again.
#
# The walk of an exercise, from the walkthrough's output ($road)
#   make_road WORKDIR EXERCISE   runs $walkthrough into $road.
#   entries LINE                 the entries of one of its lines ("ptp",
#                                "map2", "tile"...).
#   choose_tile_by_keys          once the selection window has the keyboard,
#                                from its tab strip to the exercise's tile by
#                                keys (x11lib.py tile-keys), then Enter; the
#                                workbook has the keyboard.
#   walk_full_table ACCEPT       stage 1's entries, then the command ACCEPT
#                                and the box closed.
#   walk_from_matrix ACCEPT CLAIM   stages 2 to 4 the same way, the free
#                                variables after their box, the formulas,
#                                then CLAIM (the optimal claim) and its box.
#   walk_with_mistakes ACCEPT CLAIM   the whole road from stage 1 to the
#                                results page with one mistake at every
#                                stage: stages 1 to 3 each accepted empty
#                                first, the first cell of the first map
#                                wrong and put right, a free variable of 2,
#                                a formula "1"; a screenshot (shoot) as each
#                                stage opens and of every message box.
#                                Report.txt counts 1, 1, 1, 1.
#   shoot NAME                   where $shot_folder names a folder, a
#                                screenshot of the screen there, numbered
#                                in order (03-NAME.png).
#
# Buses and Orca
#   start_session_bus            a D-Bus session bus of its own, and a
#                                runtime folder of its own ($scratch/run,
#                                XDG_RUNTIME_DIR); both exported.
#   start_accessibility_bus      the AT-SPI bus launcher on it; returns once
#                                it owns org.a11y.Bus.
#   require_orca VERSION         Orca and speech-dispatcher there, Orca of
#                                that major version, else FAIL and exit 1;
#                                with them what a test with Orca needs
#                                besides: the X server, xdotool, xprop,
#                                openbox, the buses and pyatspi.
#   orca_home                    HOME and the XDG folders in the scratch
#                                folder with Orca's and speech-dispatcher's
#                                settings (speech on, key echo off, the dummy
#                                voice); before the buses, which put their
#                                sockets there.
#   start_orca LOG               Orca with its debug file LOG, in a session
#                                of its own (setsid); pid in $orca.
#   keep_speech LOG [NAME]       where KEEP_SPEECH names a file, LOG is
#                                copied there at exit; a second Orca test
#                                gives NAME, which goes before the file's
#                                ending (KEEP_SPEECH=a.log, NAME late:
#                                a-late.log), so each test keeps its own.
#
# The test sets $trainer (the program to start) and, for a walk,
# $walkthrough. Limits are in seconds of wall time, not in rounds. A
# function that fails says why on stderr and returns 1 (the tests run under
# set -e); those of the program, its windows and the walk end the shell
# through x11_fail instead.

x11_lib_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/x11/display.sh
source "$x11_lib_dir/display.sh"

scratch=""
trainer_log=/dev/null
app=""
orca=""
session_bus=""
a11y_bus=""
x11_cleanups=()
title_name_dialog="Ввод данных"
title_selection="Выбор триггера"
title_workbook="Таблицы"
title_help="Помощь"
title_box="Триггеры"

require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "FAIL  missing $tool: scripts/deps --test installs it" >&2
      exit 1
    fi
  done
}

require_python_modules() {
  local module
  for module in "$@"; do
    if ! /usr/bin/python3 -c "import $module" 2>/dev/null; then
      echo "FAIL  missing the Python module $module (python3-$module): scripts/deps --test installs it" >&2
      exit 1
    fi
  done
}

make_scratch() {
  scratch="$(mktemp -d)"
  trainer_log="$scratch/.trainer-log"
  trap x11_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

at_cleanup() { x11_cleanups+=("$1"); }

# Every step even where one fails: the trap runs under set -e.
x11_cleanup() {
  local step
  for step in "${x11_cleanups[@]}"; do eval "$step" || true; done
  stop_program || true
  stop_orca || true
  stop_buses || true
  stop_display || true
  if [ -n "$scratch" ]; then rm -rf "$scratch" || true; fi
}

wait_until() {
  local seconds="$1" end
  shift
  x11_clock
  end=$((x11_now + seconds * 1000))
  until "$@"; do
    x11_clock
    if [ "$x11_now" -gt "$end" ]; then return 1; fi
    sleep 0.05
  done
}

x11_describe() {
  describe_display
  if [ -f "$trainer_log" ] && [ -s "$trainer_log" ]; then
    echo "--- the program's messages:" >&2
    cat "$trainer_log" >&2
  fi
}

x11_fail() {
  echo "$*" >&2
  if [ -n "${SNAP:-}" ]; then import -window root "$SNAP" || true; fi
  x11_describe
  exit 1
}

use_titles() {
  {
    read -r title_name_dialog
    read -r title_selection
    read -r title_workbook
    read -r title_help
    read -r title_box
  } < <(/usr/bin/python3 "$x11_lib_dir/translated.py" "$2" "$1" \
    "Ввод данных" "Выбор триггера" "Таблицы" "Помощь" "Триггеры")
}

# shellcheck disable=SC2154  # the test's
start_trainer() {
  QT_QPA_PLATFORM=xcb "$trainer" "$@" 2>>"$trainer_log" &
  app=$!
}

stop_program() {
  if [ -n "$app" ]; then x11_end "$app"; fi
  app=""
}

# Whether the process runs: neither gone nor ended and waiting to be reaped.
x11_running() {
  local state
  state="$(ps -o stat= -p "$1" 2>/dev/null)" || return 1
  [[ "$state" != Z* ]]
}

x11_end() {
  x11_limit "${2:-5}"
  while x11_running "$1"; do
    if x11_late; then
      kill -KILL "$1" 2>/dev/null || true
      break
    fi
    kill "$1" 2>/dev/null || true
    sleep 0.05
  done
  wait "$1" 2>/dev/null || true
}

shown_by=""
window() { window_with_title "${shown_by:-$app}" "$1" 30 || x11_fail "no window '$1'"; }

# The window manager gives the keyboard to every window the program maps,
# and back to the workbook when a message box closes.
active() {
  local w
  w=$(window "$1") || exit 1
  wait_for_focus "$w" 30 || x11_fail "the keyboard never reached '$1'"
}

# From the window's own origin on the screen: xdotool's geometry counts the
# frame's offset twice under a window manager.
click_at() {
  local x y
  x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
  xdotool mousemove $((x + $2)) $((y + $3)) click "${4:-1}"
}

keys() { xdotool key --delay 40 "$@"; }

own_keys() {
  local free i letters=("$@")
  mapfile -t free < <(xmodmap -pke | awk '$NF == "=" { print $2 }')
  [ "${#free[@]}" -ge "${#letters[@]}" ] || x11_fail "no ${#letters[@]} spare keys for ${letters[*]}"
  for i in "${!letters[@]}"; do xmodmap -e "keycode ${free[$i]} = ${letters[$i]}"; done
}

enter_all() {
  local e
  for e in "$@"; do
    xdotool type --delay 20 "$e"
    xdotool key Return
  done
}

close_box() {
  local box
  box=$(window "$title_box") || exit 1
  wait_for_focus "$box" 30 || x11_fail "the keyboard never reached the message box"
  keys Return
  wait_for_window_gone "$box" 30 || x11_fail "the message box stays"
  active "$title_workbook"
}

# shellcheck disable=SC2154  # the test's
make_road() {
  road="${road:-$scratch/.road}"
  "$walkthrough" "$1" "$2" >"$road"
}

entries() { sed -n "s/^$1 //p" "$road"; }

choose_tile_by_keys() {
  local walk
  active "$title_selection"
  walk=$(/usr/bin/python3 "$x11_lib_dir/x11lib.py" tile-keys "$road") || x11_fail "no keys to the tile"
  # shellcheck disable=SC2086  # one key a word
  keys $walk
  active "$title_workbook"
}

# Word splitting makes each entry of a line an argument.
# shellcheck disable=SC2046
walk_full_table() {
  enter_all $(entries ptp)
  "$1"
  close_box
}

# shellcheck disable=SC2046
walk_from_matrix() {
  local accept="$1" claim="$2" k=1 a f
  enter_all $(entries mp)
  "$accept"
  close_box
  enter_all $(entries ctp)
  "$accept"
  close_box
  # The first map has the keyboard; Tab leads to the next.
  while grep -q "^map$k " "$road"; do
    if [ "$k" -gt 1 ]; then keys Tab; fi
    enter_all $(entries "map$k")
    k=$((k + 1))
  done
  "$accept"
  # The free variables in the entry field, which has the keyboard after the
  # box that asks for them.
  local answers formulas
  read -r -a answers < <(entries answers) || true
  if [ ${#answers[@]} -gt 0 ]; then
    close_box
    for a in "${answers[@]}"; do
      xdotool type "$a"
      keys Return
    done
  fi
  # The formulas on the formula line, which has the keyboard.
  read -r -a formulas < <(entries formulas) || true
  for f in "${formulas[@]}"; do
    xdotool type --delay 30 "$f"
    keys Return
  done
  "$claim"
  close_box
}

shot_folder=""
x11_shot_number=0
shoot() {
  if [ -z "$shot_folder" ]; then return 0; fi
  x11_shot_number=$((x11_shot_number + 1))
  import -window root "$shot_folder/$(printf '%02d' "$x11_shot_number")-$1.png"
}

# The box that is up after a mistake: shot, then closed.
x11_mistake_box() {
  local box
  box=$(window "$title_box") || exit 1
  wait_for_focus "$box" 30 || x11_fail "the keyboard never reached the message box"
  shoot "$1"
  close_box
}

# shellcheck disable=SC2046
walk_with_mistakes() {
  local accept="$1" claim="$2" stage k maps=0 first wrong i
  for stage in ptp mp ctp; do
    shoot "$stage"
    "$accept"
    x11_mistake_box "$stage-mistake"
    enter_all $(entries "$stage")
    "$accept"
    close_box
  done
  shoot maps
  # The first map has the keyboard; Tab leads to the next. Its first cell
  # is typed wrong.
  while grep -q "^map$((maps + 1)) " "$road"; do maps=$((maps + 1)); done
  read -r -a first < <(entries map1)
  wrong=1
  if [ "${first[0]}" = 1 ]; then wrong=0; fi
  enter_all "$wrong" "${first[@]:1}"
  for ((k = 2; k <= maps; ++k)); do
    keys Tab
    enter_all $(entries "map$k")
  done
  "$accept"
  x11_mistake_box maps-mistake
  # The check leaves the keyboard on the wrong cell.
  keys BackSpace
  xdotool type "${first[0]}"
  for ((i = 0; i < maps; ++i)); do keys Tab; done
  keys space
  local answers formulas a f
  read -r -a answers < <(entries answers) || true
  if [ ${#answers[@]} -gt 0 ]; then
    close_box
    shoot free-variables
    # Neither 0 nor 1.
    xdotool type 2
    keys Return
    x11_mistake_box free-variable-mistake
    for a in "${answers[@]}"; do
      xdotool type "$a"
      keys Return
    done
  fi
  read -r -a formulas < <(entries formulas) || true
  shoot formulas
  xdotool type 1
  keys Return
  x11_mistake_box formula-mistake
  for f in "${formulas[@]}"; do
    xdotool type --delay 30 "$f"
    keys Return
  done
  shoot variant
  "$claim"
  close_box
  shoot results
}

x11_bus_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q "boolean true"
}

start_session_bus() {
  # The accessibility bus puts its socket in the runtime folder; without one
  # it takes ~/.cache/at-spi/bus, one path for every test at once, and the
  # bus of a test started later answers there for all.
  if [ "${XDG_RUNTIME_DIR:-}" != "$scratch/run" ]; then
    mkdir -p "$scratch/run"
    chmod 700 "$scratch/run"
    export XDG_RUNTIME_DIR="$scratch/run"
  fi
  local address="$scratch/.session-bus"
  : >"$address"
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$address" >"$scratch/.session-bus-log" 2>&1 &
  session_bus=$!
  x11_start_wait 30 "$session_bus" "$scratch/.session-bus-log" "the session bus ended while starting" \
    "the session bus named no address within 30 s" x11_has_line "$address" || return 1
  DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$address")"
  export DBUS_SESSION_BUS_ADDRESS
}

start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/.a11y-bus-log" 2>&1 &
  a11y_bus=$!
  x11_start_wait 30 "$a11y_bus" "$scratch/.a11y-bus-log" "the accessibility bus launcher ended while starting" \
    "the accessibility bus launcher did not own org.a11y.Bus within 30 s" x11_bus_owned org.a11y.Bus
}

stop_buses() {
  local p
  for p in "$a11y_bus" "$session_bus"; do
    if [ -n "$p" ]; then
      kill "$p" 2>/dev/null || true
      wait "$p" 2>/dev/null || true
    fi
  done
  a11y_bus="" session_bus=""
}

require_orca() {
  require_tools Xvfb xdotool xprop openbox dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher orca speech-dispatcher
  require_python_modules pyatspi
  local version
  version="$(orca --version 2>/dev/null || true)"
  case "$version" in
    "$1".*) ;;
    *)
      echo "FAIL  this test is written against Orca $1; found '${version:-no version}'" >&2
      exit 1
      ;;
  esac
}

orca_home() {
  mkdir -p "$scratch/home" "$scratch/config/speech-dispatcher" "$scratch/data/orca" "$scratch/cache" "$scratch/run" \
    "$scratch/bin"
  chmod 700 "$scratch/run"
  export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
    XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/run"
  # The dummy module says nothing; without a sound server it needs a device
  # that takes the sound.
  cat >"$scratch/config/speech-dispatcher/speechd.conf" <<'EOF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "null"
LogLevel 3
LogDir "default"
EOF
  # Speech on, key echo off, so the record holds what the program made Orca
  # say and the keys' names do not crowd it.
  cat >"$scratch/data/orca/user-settings.conf" <<'EOF'
{
  "general": {"enableSpeech": true, "enableKeyEcho": false, "enableEchoByCharacter": false,
              "enableEchoByWord": false, "enableBraille": false, "enableBrailleMonitor": false,
              "orcaModifierKeys": ["Insert", "KP_Insert"], "keyboardLayout": 1, "firstStart": false},
  "keybindings": {}, "pronunciations": {}, "profiles": {"default": {"profile": ["Default", "default"]}}
}
EOF
  # Orca's own hook for user code, run as it starts: the debug file is read
  # while Orca runs, so every line is written out as it is finished.
  cat >"$scratch/data/orca/orca-customizations.py" <<'EOF'
import orca.debug

if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
EOF
  # Orca will not start while any other Orca of the same user runs, on any
  # display or bus (it asks pgrep). This one runs in a session of its own:
  # its check looks at that session only.
  cat >"$scratch/bin/pgrep" <<'EOF'
#!/bin/sh
exec /usr/bin/pgrep -s 0 "$@"
EOF
  chmod +x "$scratch/bin/pgrep"
}

start_orca() {
  # Settings in memory: no settings service on this bus.
  GSETTINGS_BACKEND=memory PATH="$scratch/bin:$PATH" setsid orca --debug-file "$1" >"$scratch/.orca-out" 2>&1 &
  orca=$!
}

keep_speech() {
  if [ -z "${KEEP_SPEECH:-}" ]; then return 0; fi
  local kept="$KEEP_SPEECH"
  if [ -n "${2:-}" ]; then kept="${KEEP_SPEECH%.log}-$2.log"; fi
  at_cleanup "cp '$1' '$kept' 2>/dev/null"
}

# Orca, then the speech server it started, which its pid file names.
stop_orca() {
  if [ -z "$orca" ]; then return 0; fi
  kill "$orca" 2>/dev/null || true
  if ! wait_until 5 x11_ended "$orca"; then kill -KILL "$orca" 2>/dev/null || true; fi
  wait "$orca" 2>/dev/null || true
  orca=""
  local pidfile="${XDG_RUNTIME_DIR:-}/speech-dispatcher/pid/speech-dispatcher.pid"
  if [ -s "$pidfile" ]; then kill "$(cat "$pidfile")" 2>/dev/null || true; fi
}

x11_ended() { ! kill -0 "$1" 2>/dev/null; }
