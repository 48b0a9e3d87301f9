#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Three students at the real program, one after the other in one working
# directory, under Xvfb with a window manager and X events: the first two
# finish their exercises, the third leaves by the exit button at stage 2.
# Then the results folder holds three result files that parse as JSON and
# name the right student, exercise, counts and stages, and Report.txt is
# byte for byte the second student's report. The keys come from the
# walkthrough.
# Usage: result_files.sh <trainer> <walkthrough> <working directory>
set -euo pipefail
trainer="$(realpath "$1")"
walkthrough="$(realpath "$2")"
source_work="$(realpath "$3")"
for tool in Xvfb xdotool xprop xwininfo xmodmap openbox iconv python3; do
  if ! command -v "$tool" >/dev/null; then echo "missing $tool"; exit 1; fi
done

work="$(mktemp -d)"
cp -r "$source_work/." "$work/"
rm -rf "$work/Results" "$work/Report.txt"
app=""
wm=""
xvfb=""
source "$(dirname "$0")/display.sh"
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; fi
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT
start_display "$work"
start_window_manager
# The Cyrillic letters of a name on keys of their own, so none is lost to
# a mapping xdotool takes back while the program reads it.
mapfile -t free < <(xmodmap -pke | awk '$NF == "=" { print $2 }')
letters=(Cyrillic_I Cyrillic_ve Cyrillic_a Cyrillic_en Cyrillic_o)
for i in "${!letters[@]}"; do xmodmap -e "keycode ${free[$i]} = ${letters[$i]}"; done
cd "$work"
# No configuration of this machine's: the results go into Results/ here.
export TRIGGER_TRAINER_CONF="$work/none.conf"
unset TRIGGER_TRAINER_RESULTS

# What went wrong, with what the program said.
fail() {
  echo "$*" >&2
  describe_display
  if [ -s "$work/.trainer-log" ]; then echo "--- the program's messages:" >&2; cat "$work/.trainer-log" >&2; fi
  exit 1
}

# The id of the program's shown window of this title, once there is one.
window() { window_with_title "$app" "$1" 30 || fail "no window '$1'"; }

# Waits until the window of this title is up and has the keyboard: the
# window manager gives it to every window the program maps, and back to
# the workbook when a message box closes.
active() {
  local w
  w=$(window "$1")
  wait_for_focus "$w" 30 || fail "the keyboard never reached '$1'"
}

keys() { xdotool key --delay 40 "$@"; }
enter_all() {  # each entry followed by Enter
  for e in "$@"; do
    xdotool type --delay 20 "$e"
    xdotool key Return
  done
}
# The message box that is up: given the keyboard, closed by Enter; the
# workbook has the keyboard again.
ok() {
  local box
  box=$(window "Триггеры")
  wait_for_focus "$box" 30 || fail "the keyboard never reached the message box"
  keys Return
  wait_for_window_gone "$box" 30 || fail "the message box stays"
  active "Таблицы"
}
# A click at (x, y) of a window.
at() {
  local x y
  x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
  xdotool mousemove $((x + $2)) $((y + $3)) click 1
}
# The accept button of tabs 1..4, where "Оптимальный" stands too: page
# origin (4, 28), the button at (350, 474), 91 x 45.
accept() { at "$(window "Таблицы")" 399 524; }
entries() { sed -n "s/^$1 //p" "$work/road"; }
results() { { find "$work/Results" -maxdepth 1 -name '*.json' 2>/dev/null || true; } | wc -l; }
# Waits until the program has ended.
ended() {
  x11_limit 30
  while kill -0 "$app" 2>/dev/null; do
    if x11_late; then fail "the program did not end within 30 s"; fi
    sleep 0.05
  done
  wait "$app" || true
  app=""
}

# Starts the program: the name, then the exercise's tile by keyboard, as
# the walkthrough places it; the workbook has the keyboard.
begin() {  # name, exercise
  "$walkthrough" "$work" "$2" >"$work/road"
  QT_QPA_PLATFORM=xcb "$trainer" 2>>"$work/.trainer-log" &
  app=$!
  local dialog
  dialog=$(window "Ввод данных")
  wait_for_focus "$dialog" 30 || fail "the keyboard never reached the name dialog"
  xdotool type --delay 60 "$1"
  keys Return
  wait_for_window_gone "$dialog" 30 || fail "the name dialog stays"
  active "Выбор триггера"
  local tab left top per step
  tab=$(entries tab)
  read -r left top _ < <(entries tile)
  if [ "$tab" = 2 ]; then per=5 step=161; keys Right; else per=7 step=111; fi
  keys Tab
  local row=$(((top - 20) / 38)) col=$(((left - 10) / step)) i
  [ "$col" -lt "$per" ] || fail "no tile place for $2"
  for ((i = 0; i < row; ++i)); do keys Down; done
  for ((i = 0; i < col; ++i)); do keys Right; done
  keys Return
  active "Таблицы"
}

# Stage 1 with `slips` empty tables accepted first, each a mistake.
full_table() {  # slips
  local i
  for ((i = 0; i < $1; ++i)); do accept; ok; done
  # shellcheck disable=SC2046
  enter_all $(entries ptp)
  accept
  ok
}

# The rest of the road, from stage 2 to the optimal claim; the results
# page is then in front and the run's result file written.
rest_of_road() {
  local before
  before=$(results)
  # shellcheck disable=SC2046
  enter_all $(entries mp)
  accept
  ok
  # shellcheck disable=SC2046
  enter_all $(entries ctp)
  accept
  ok
  local k=1
  while grep -q "^map$k " "$work/road"; do
    if [ "$k" -gt 1 ]; then keys Tab; fi
    # shellcheck disable=SC2046
    enter_all $(entries "map$k")
    k=$((k + 1))
  done
  accept
  local answers formulas
  read -r -a answers < <(entries answers) || true
  if [ ${#answers[@]} -gt 0 ]; then
    ok
    for a in "${answers[@]}"; do
      xdotool type "$a"
      keys Return
    done
  fi
  read -r -a formulas < <(entries formulas) || true
  for f in "${formulas[@]}"; do
    xdotool type --delay 30 "$f"
    keys Return
  done
  accept
  ok
  x11_limit 20
  until [ "$(results)" -gt "$before" ]; do
    if x11_late; then fail "no result file within 20 s of the claim"; fi
    sleep 0.05
  done
}

# The window closed through its frame, as a student ends a finished run.
close_window() {
  active "Таблицы"
  keys alt+F4
  ended
}

declare -A record
for exercise in "JK / D" "JK / RS" "CJK / CRS"; do
  record[$exercise]=$("$walkthrough" "$source_work" "$exercise" | sed -n 's/^record //p')
done

# The first student: one mistake in stage 1.
begin "Petrov Petr" "JK / D"
full_table 1
rest_of_road
close_window

# The second: two mistakes in stage 1, a Cyrillic name.
begin "Иванов Иван" "JK / RS"
full_table 2
rest_of_road
close_window
cp "$work/Report.txt" "$work/second-report"

# The third: stage 1 right, then away from stage 2 by tab 1's exit button.
begin "Sidorova Anna" "CJK / CRS"
full_table 0
wb=$(window "Таблицы")
# The two clicks reach the program in order, and the first has switched
# the page by the time the second is taken to the widget under it.
at "$wb" 60 12        # tab 1 of the strip
at "$wb" 715 522      # "Выход": page origin (4, 28), the button at (674, 482), 75 x 25
ended

[ "$(results)" = 3 ] || fail "$(results) result files, not 3: $(ls -A "$work/Results")"
[ -z "$(find "$work/Results" -name '.*')" ] || fail "part files left: $(ls -A "$work/Results")"

# The report the Part writes for the second student, byte for byte.
printf 'Студент: Иванов Иван\r\nКоличество допущенных ошибок  при заполнении:\r\nПТП базового триггера: 2\r\nМП базового триггера: 0\r\nКТП: 0\r\nкарт Карно: 0\r\n' \
  | iconv -f UTF-8 -t CP1251 >"$work/expected-report"
cmp -s "$work/second-report" "$work/expected-report" || { od -c "$work/second-report" >&2; fail "the second report differs"; }
cmp -s "$work/Report.txt" "$work/expected-report" || fail "Report.txt changed after the second student"

python3 - "$work/Results" "${record[JK / D]}" "${record[JK / RS]}" "${record[CJK / CRS]}" <<'PYTHON'
import json, pathlib, re, sys
folder, rec_d, rec_rs, rec_crs = sys.argv[1], *map(int, sys.argv[2:])
runs = {}
for p in sorted(pathlib.Path(folder).iterdir()):
    assert re.fullmatch(r"\d{8}T\d{6}Z-[0-9a-f]{16}\.json", p.name), p.name
    r = json.loads(p.read_bytes().decode("utf-8"))
    runs[r["student"]] = r
expected = {
    "Petrov Petr": ("JK/D", rec_d + 1, True, 5, [1, 0, 0, 0], 5),
    "Иванов Иван": ("JK/RS", rec_rs + 1, True, 5, [2, 0, 0, 0], 5),
    "Sidorova Anna": ("CJK/CRS", rec_crs + 1, False, 2, [0, 0, 0, 0], 2),
}
assert sorted(runs) == sorted(expected), sorted(runs)
stamp = re.compile(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d")
for name, (exercise, record, finished, stage, mistakes, timed) in expected.items():
    r = runs[name]
    got = (r["exercise"], r["record"], r["finished"], r["stage"], r["mistakes"])
    assert got == (exercise, record, finished, stage, mistakes), (name, got)
    assert r["format"] == "trigger-trainer-result" and r["format_version"] == 1, r
    times = r["stage_seconds"]
    assert len(times) == 5 and all(isinstance(t, (int, float)) and t >= 0 for t in times[:timed]), times
    assert all(t is None for t in times[timed:]), times
    assert stamp.fullmatch(r["started"]) and stamp.fullmatch(r["ended"]) and r["started"] <= r["ended"], r
    assert r["variants"] == (1 if finished else 0), r["variants"]
    assert r["host"] and r["login"] and r["program_version"], r
print("three result files: " + "; ".join(
    f"{n}: {runs[n]['exercise']}, stage {runs[n]['stage']}, mistakes {runs[n]['mistakes']}" for n in expected))
PYTHON
echo "two finished runs and one left at stage 2: three result files as expected, Report.txt the second's"
