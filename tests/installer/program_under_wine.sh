#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real Windows program, installed by the real installer, walked by keys
# under Wine, against the Linux program walked the same way:
#   - the package made by scripts/windows-package from the Windows build;
#     "setup.exe /S" into a fresh prefix (fonts as tests/windows has them,
#     one Wine server, Wine's output into files); the lab's configuration
#     naming a results folder on a mapped drive, R:\results;
#   - on Xvfb with openbox (Wine's windows managed, as on a desktop) and the
#     keyboard layouts us,ru: the Start menu's shortcut started as Explorer
#     starts it ("start" on the .lnk: the shell reads its target, arguments
#     and folder), a Cyrillic name typed, the walkthrough's road of a
#     two-base-input exercise driven by xdotool keys alone with one mistake
#     at every stage (lib.sh's walk_with_mistakes) to the results page, a
#     screenshot at every stage; the window closed by Alt+F4;
#   - the Linux program first, on the same display, by the same walk:
#     Report.txt byte for byte the same and as expected, and the result file
#     of each, read by the Linux register, with the same student, exercise,
#     stage, finished and mistakes;
#   - a silent uninstall: the user's working directory, the results folder
#     and the changed configuration kept, the program's files gone.
# Usage: program_under_wine.sh SOURCE_DIR HOST_BUILD WINDOWS_BUILD SHOTS
#   HOST_BUILD     the Linux build: its trainer, trainer-class, walkthrough,
#                  work/ and windows/ (the package's data list and manifest)
#   WINDOWS_BUILD  the Windows build (scripts/windows-build): deploy/ and
#                  the starter's windows/
#   SHOTS          emptied; the screenshots go to its linux/ and wine/
set -euo pipefail
src="$(realpath "$1")"
host="$(realpath "$2")"
win="$(realpath "$3")"
out="$4"
exercise="JK / RS"
student="Иванов Иван"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
source "$src/tests/x11/lib.sh"
require_tools Xvfb xdotool xprop xwininfo openbox setxkbmap import iconv makensis zip x86_64-w64-mingw32-g++-posix \
  "$wine" "$wineserver"
# The Linux side, where the Windows build alone was made (a no-op after
# scripts/build).
cmake --build "$host" --target trainer trainer-class walkthrough runtime >"$host/wine-walk-host-build.log" 2>&1 ||
  { cat "$host/wine-walk-host-build.log" >&2; echo "FAIL  the Linux build $host could not be made" >&2; exit 1; }
trainer="$host/trainer"
walkthrough="$host/tests/walkthrough/walkthrough"
register="$host/trainer-class"
for f in "$trainer" "$walkthrough" "$register" "$host/work/TriggersInf.dat" "$win/deploy/trigger-trainer/trainer.exe" \
  "$win/windows/bin/trigger-trainer.exe"; do
  [ -e "$f" ] || { echo "FAIL  no $f: build both (scripts/build, scripts/windows-build)" >&2; exit 1; }
done
started=$SECONDS
make_scratch
rm -rf "$out"
mkdir -p "$out/linux" "$out/wine"
out="$(realpath "$out")"

"$src/scripts/windows-package" "$win/deploy/trigger-trainer" --host-build "$host" --starter "$win" \
  --out "$scratch/package" >"$scratch/package.log" 2>&1 || { cat "$scratch/package.log" >&2; exit 1; }
setup="$(find "$scratch/package" -maxdepth 1 -name 'trigger-trainer-*-setup.exe')"
# The uninstaller takes its folder unquoted, which no argument list through
# Wine gives: run_line passes one command line as it stands.
x86_64-w64-mingw32-g++-posix -municode -static -O1 "$src/tests/installer/run_line.cpp" -o "$scratch/run_line.exe"

start_display "$scratch"
start_window_manager
# Both layouts, so that xdotool finds the Cyrillic letters on the keyboard
# (in the second group) instead of mapping a key for each.
setxkbmap -layout us,ru
unset TRIGGER_TRAINER_RESULTS TRIGGER_TRAINER_LANG TRIGGER_TRAINER_DIR

# "Принять" after the stage's table, "Оптимальный" past "Добавить".
accept() { keys Tab space; }
claim() { keys Tab Tab space; }

# The name typed, the tile by keys, the road with its mistakes, then the
# results page closed by its frame's Alt+F4; the program has ended.
walk() {
  active "$title_name_dialog"
  xdotool type --delay 60 "$student"
  shoot name
  keys Return
  wait_for_title_gone "${shown_by:-$app}" "$title_name_dialog" 30 || x11_fail "the name dialog stays"
  shoot selection
  choose_tile_by_keys
  walk_with_mistakes accept claim
  active "$title_workbook"
  keys alt+F4
  wait_until 30 x11_ended "$app" || x11_fail "the program did not end within 30 s of Alt+F4"
  wait "$app" || x11_fail "the program ended with status $?"
  app="" shown_by=""
}

# --- The Linux program
linux="$scratch/linux"
mkdir -p "$linux"
cp -r "$host/work/." "$linux/"
rm -rf "$linux/Results" "$linux/Report.txt"
make_road "$linux" "$exercise"
shot_folder="$out/linux" x11_shot_number=0
cd "$linux"
# No configuration of this machine's: the results go into Results/ here.
export TRIGGER_TRAINER_CONF="$linux/none.conf"
# shellcheck disable=SC2119  # no arguments
start_trainer
walk
cd "$scratch"

# --- The Windows program: a prefix of its own, its user's folders real ones
# (no links into a home), one Wine server, Wine's output into files.
export WINEPREFIX="$scratch/prefix" HOME="$scratch/home" WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM QT_PLUGIN_PATH TRIGGER_TRAINER_CONF
mkdir -p "$HOME" "$WINEPREFIX"
"$wineserver" -p >"$scratch/wineserver.log" 2>&1
# Ended before its prefix goes with the scratch folder.
# shellcheck disable=SC2016  # evaluated at the exit
at_cleanup '"$wineserver" -k >/dev/null 2>&1; "$wineserver" -w >/dev/null 2>&1'
"$wine" wineboot -i >"$scratch/wineboot.log" 2>&1 || x11_fail "wineboot failed: $(cat "$scratch/wineboot.log")"
fonts="$src/tests/windows/fonts.reg"
"$wine" reg import "Z:${fonts//\//\\}" >"$scratch/reg.log" 2>&1 || x11_fail "the fonts were not imported"
# Wine's windows as the window manager's, as on a desktop (Wine's default,
# said here so that a changed default shows).
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d Y /f >>"$scratch/reg.log" 2>&1 ||
  x11_fail "Managed=Y was not set"
prefix_ready=$SECONDS

"$wine" "$setup" /S >"$scratch/setup.out" 2>"$scratch/setup.err" || x11_fail "setup.exe /S failed"
c="$WINEPREFIX/drive_c"
inst="$c/Program Files/trigger-trainer"
work="$c/users/$(id -un)/Documents/trigger-trainer"
conf="$c/ProgramData/trigger-trainer/trigger-trainer.conf"
shortcut="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Flip-flop synthesis/Flip-flop synthesis.lnk"
[ -f "$shortcut" ] || x11_fail "no Start menu entry $shortcut"
# The results on a mapped drive, as a lab maps its share; the folder made
# by the administrator, as the program never makes a configured one.
mkdir -p "$scratch/share/results"
ln -s "$scratch/share" "$WINEPREFIX/dosdevices/r:"
printf '# the lab\r\nresults=R:\\results\r\n' >"$conf"

shot_folder="$out/wine" x11_shot_number=0
"$wine" start /wait /unix "$shortcut" >"$scratch/program.out" 2>"$scratch/program.err" &
app=$!
shown_by=$(window_owner "$title_name_dialog" 60) || x11_fail "the program showed no name dialog"
walk

# --- The two runs
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
printf 'Студент: %s\r\nКоличество допущенных ошибок  при заполнении:\r\nПТП базового триггера: 1\r\nМП базового триггера: 1\r\nКТП: 1\r\nкарт Карно: 1\r\n' \
  "$student" | iconv -f UTF-8 -t CP1251 >"$scratch/expected-report"
cmp "$linux/Report.txt" "$scratch/expected-report" >&2 || fail "the Linux program's Report.txt is not as expected"
cmp "$work/Report.txt" "$linux/Report.txt" >&2 || fail "the Windows program's Report.txt differs from the Linux one's"

# What the register reads from the one result file in a folder: its CSV's
# student, exercise, catalogue number, finished, stage, the four mistake
# counts and their sum, the variants and the program's version (not the
# clock, the times spent or the machine).
fields() {
  "$register" --lang en --csv --dir "$host/work" "$1" >"$scratch/$2.csv" 2>"$scratch/$2.err" ||
    { cat "$scratch/$2.err" >&2; return 1; }
  python3 - "$scratch/$2.csv" <<'PYTHON'
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8-sig", newline="")))
assert len(rows) == 2, f"{len(rows) - 1} runs, not one: {rows}"
print(" | ".join(rows[1][i] for i in (0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 18, 21)))
PYTHON
}
linux_fields="$(fields "$linux/Results" linux-register)" || fail "the register could not read the Linux run's result"
wine_fields="$(fields "$scratch/share/results" wine-register)" || fail "the register could not read the Windows run's result"
echo "the register, Linux:   $linux_fields" >&2
echo "the register, Windows: $wine_fields" >&2
if [ -z "$wine_fields" ] || [ "$wine_fields" != "$linux_fields" ]; then fail "the result files differ"; fi
case "$linux_fields" in
  "$student | JK/RS | "*" | 5 | 1 | 1 | 1 | 1 | 4 | 1 | "*) ;;
  *) fail "the Linux run's result is not the walk's: $linux_fields" ;;
esac

# --- The uninstall: the user's files, the results and the changed
# configuration stay.
(cd "$work" && find . -type f | LC_ALL=C sort | xargs -d '\n' sha256sum) >"$scratch/work.before"
(cd "$scratch/share" && find . -type f | LC_ALL=C sort | xargs -d '\n' sha256sum) >"$scratch/results.before"
uninstall_line='"C:\Program Files\trigger-trainer\uninstall.exe" /S _?=C:\Program Files\trigger-trainer'
"$wine" "$scratch/run_line.exe" "$uninstall_line" >"$scratch/uninstall.out" 2>"$scratch/uninstall.err" ||
  fail "uninstall.exe /S failed"
# Run in its folder, the uninstaller cannot remove itself.
[ "$(cd "$inst" && find . -mindepth 1)" = "./uninstall.exe" ] || fail "left in $inst: $(cd "$inst" && find . -mindepth 1)"
(cd "$work" && find . -type f | LC_ALL=C sort | xargs -d '\n' sha256sum) >"$scratch/work.after"
(cd "$scratch/share" && find . -type f | LC_ALL=C sort | xargs -d '\n' sha256sum) >"$scratch/results.after"
cmp -s "$scratch/work.before" "$scratch/work.after" || fail "the working directory changed with the uninstall"
cmp -s "$scratch/results.before" "$scratch/results.after" || fail "the results changed with the uninstall"
[ "$(cat "$conf" 2>/dev/null)" = $'# the lab\r\nresults=R:\\results\r' ] || fail "the changed configuration went"

echo "prefix ready in $((prefix_ready - started)) s; $(du -sh "$WINEPREFIX" | cut -f1) in the prefix, $((SECONDS - started)) s in all" >&2
if [ "$failures" -gt 0 ]; then x11_fail "$failures check(s) failed"; fi
echo "$exercise by keys under Wine, installed by setup.exe: Report.txt and the result as the Linux program's"
