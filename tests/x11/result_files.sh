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
source "$(dirname "$0")/lib.sh"
require_tools Xvfb xdotool xprop xwininfo xmodmap openbox iconv python3
make_scratch
work="$scratch"
cp -r "$source_work/." "$work/"
rm -rf "$work/Results" "$work/Report.txt"
start_display "$work"
start_window_manager
# The Cyrillic letters of a name on keys of their own.
own_keys Cyrillic_I Cyrillic_ve Cyrillic_a Cyrillic_en Cyrillic_o
cd "$work"
# No configuration of this machine's: the results go into Results/ here.
export TRIGGER_TRAINER_CONF="$work/none.conf"
unset TRIGGER_TRAINER_RESULTS

# The accept button of tabs 1..4, where "Оптимальный" stands too: page
# origin (4, 28), the button at (350, 474), 91 x 45.
accept() { click_at "$(window "$title_workbook")" 399 524; }
results() { { find "$work/Results" -maxdepth 1 -name '*.json' 2>/dev/null || true; } | wc -l; }
more_results() { [ "$(results)" -gt "$1" ]; }
# Waits until the program has ended.
ended() {
  wait_until 30 x11_ended "$app" || x11_x11_fail "the program did not end within 30 s"
  wait "$app" || true
  app=""
}

# Starts the program: the name, then the exercise's tile by keyboard, as
# the walkthrough places it; the workbook has the keyboard.
begin() {  # name, exercise
  make_road "$work" "$2"
  start_trainer
  local dialog
  dialog=$(window "$title_name_dialog")
  wait_for_focus "$dialog" 30 || x11_x11_fail "the keyboard never reached the name dialog"
  xdotool type --delay 60 "$1"
  keys Return
  wait_for_window_gone "$dialog" 30 || x11_x11_fail "the name dialog stays"
  choose_tile_by_keys
}

# Stage 1 with `slips` empty tables accepted first, each a mistake.
full_table() {  # slips
  local i
  for ((i = 0; i < $1; ++i)); do accept; close_box; done
  walk_full_table accept
}

# The rest of the road, from stage 2 to the optimal claim; the results
# page is then in front and the run's result file written.
rest_of_road() {
  local before
  before=$(results)
  walk_from_matrix accept accept
  wait_until 20 more_results "$before" || x11_x11_fail "no result file within 20 s of the claim"
}

# The window closed through its frame, as a student ends a finished run.
close_window() {
  active "$title_workbook"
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
wb=$(window "$title_workbook")
# The two clicks reach the program in order, and the first has switched
# the page by the time the second is taken to the widget under it.
click_at "$wb" 60 12        # tab 1 of the strip
click_at "$wb" 715 522      # "Выход": page origin (4, 28), the button at (674, 482), 75 x 25
ended

[ "$(results)" = 3 ] || x11_fail "$(results) result files, not 3: $(ls -A "$work/Results")"
[ -z "$(find "$work/Results" -name '.*')" ] || x11_fail "part files left: $(ls -A "$work/Results")"

# The report the program writes for the second student, byte for byte.
printf 'Студент: Иванов Иван\r\nКоличество допущенных ошибок  при заполнении:\r\nПТП базового триггера: 2\r\nМП базового триггера: 0\r\nКТП: 0\r\nкарт Карно: 0\r\n' \
  | iconv -f UTF-8 -t CP1251 >"$work/expected-report"
cmp -s "$work/second-report" "$work/expected-report" || { od -c "$work/second-report" >&2; x11_fail "the second report differs"; }
cmp -s "$work/Report.txt" "$work/expected-report" || x11_fail "Report.txt changed after the second student"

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
