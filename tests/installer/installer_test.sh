#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer, the starter and the commands under Wine, in a
# fresh prefix, with stand-ins (stand_in.cpp) for the deployed program and
# its tools, so that it needs neither Qt nor the program's Windows build:
#   - the package: the zip's layout; "setup.exe /S" installs the files, the
#     Start menu's entries, the commands' folder on PATH once, the uninstall
#     entry and the configuration, commented out;
#   - the starter: the working directory in Documents filled with copies,
#     the program started in it with every argument as given and the lab's
#     results= and lang= (a variable already set wins), its exit code given
#     back, --help and --version answered; a file missing, one of an older
#     shipped version, a user's own, a folder in a file's place, a class
#     catalogue and its change, a working directory with a Cyrillic name;
#   - the commands on PATH, each starting its tool with the installed data;
#   - an upgrade over the installation and the uninstall: the user's
#     working directory, the results folder and the changed configuration
#     kept, everything else gone; an unchanged configuration goes too.
# Usage: installer_test.sh SOURCE_DIR HOST_BUILD SCRATCH
#   HOST_BUILD  the Linux build (its windows/ manifest, data list and icon);
#               the starter is cross-built alone into HOST_BUILD/windows/test-starter
#   SCRATCH     emptied and used for the package and the Wine prefix
set -euo pipefail
src="$1"
host="$2"
scratch="$3"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
cxx=x86_64-w64-mingw32-g++-posix
cc=x86_64-w64-mingw32-gcc-posix
for tool in "$cxx" "$cc" makensis zip unzip "$wine" "$wineserver"; do
  command -v "$tool" >/dev/null ||
    { echo "installer_test: $tool is missing (scripts/deps --test installs it)" >&2; exit 1; }
done

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
expect_eq() { [ "$1" = "$2" ] || fail "$3: got [$1], expected [$2]"; }
expect_file() { [ -f "$1" ] || fail "no file $1"; }
expect_gone() { [ ! -e "$1" ] || fail "still there: $1"; }
expect_same() { cmp -s "$1" "$2" || fail "$3: $1 differs from $2"; }
expect_grep() { grep -qF -- "$1" "$2" || { fail "$3: no [$1] in $2"; sed 's/^/    /' "$2" >&2; }; }

rm -rf "$scratch"
mkdir -p "$scratch"

# The starter, the commands and the installer's helper, cross-built alone; the
# stand-ins in a folder laid out as the deployed one.
starter="$host/windows/test-starter"
cmake -S "$src/tools/commands/starter" -B "$starter" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$src/cmake/windows-x86_64.cmake" -DTRAINER_ICON="$host/windows/trigger-trainer.ico" \
  >"$scratch/starter-configure.log" 2>&1 || { cat "$scratch/starter-configure.log" >&2; exit 1; }
cmake --build "$starter" >"$scratch/starter-build.log" 2>&1 || { cat "$scratch/starter-build.log" >&2; exit 1; }
deployed="$scratch/deployed"
mkdir -p "$deployed/platforms"
"$cxx" -municode -mwindows -static -O1 "$src/tests/installer/stand_in.cpp" -o "$deployed/trainer.exe" -lshell32
"$cxx" -municode -static -O1 -DSTAND_IN_CONSOLE "$src/tests/installer/stand_in.cpp" -o "$deployed/trainer-key.exe" -lshell32
cp "$deployed/trainer-key.exe" "$deployed/trainer-class.exe"
"$cxx" -municode -static -O1 "$src/tests/installer/run_line.cpp" -o "$scratch/run_line.exe"
# An empty DLL where Qt's platform plugin goes (never loaded).
echo 'int stand_in;' | "$cc" -shared -x c - -o "$deployed/platforms/qwindows.dll"
qt="$scratch/qt"
mkdir -p "$qt"
echo "Source: Debian source package qt6-base $(dpkg-query -W -f='${Version}' qt6-base-dev) (a stand-in)" >"$qt/BUILD-INFO.txt"
"$src/scripts/windows-package" "$deployed" --host-build "$host" --starter "$starter" --qt "$qt" --out "$scratch/out" \
  >"$scratch/package.log" 2>&1 || { cat "$scratch/package.log" >&2; exit 1; }
version="$(sed -n 's/^project(TriggerTrainer VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")"
setup="$scratch/out/trigger-trainer-$version-setup.exe"
zip_file="$scratch/out/trigger-trainer-$version-windows-x86_64.zip"
expect_file "$setup"

unzip -Z1 "$zip_file" >"$scratch/zip.list"
for f in bin/trigger-trainer.exe bin/trigger-trainer-key.exe bin/trigger-trainer-class.exe lib/trainer.exe \
  lib/trigger-trainer-helper.exe lib/teacher-prompt.cmd data/TriggersInf.dat data/en/HelpPTP.rtf manifest.txt \
  trigger-trainer.conf README.txt licenses/README.txt licenses/GPL-3.0.txt licenses/Qt-copyright.txt \
  licenses/Qt-BUILD-INFO.txt licenses/GCC-runtime-copyright.txt licenses/MinGW-w64-copyright.txt \
  licenses/common-licenses/LGPL-3.txt; do
  grep -qx "trigger-trainer-$version/$f" "$scratch/zip.list" || fail "the zip has no $f"
done

# A prefix of its own, its user's folders real ones (no links into a
# home), one Wine server for every process, Wine's output into files.
export WINEPREFIX="$scratch/prefix" HOME="$scratch/home" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DISPLAY TRIGGER_TRAINER_RESULTS TRIGGER_TRAINER_LANG TRIGGER_TRAINER_DIR TRIGGER_TRAINER_CONF
mkdir -p "$HOME" "$WINEPREFIX"
# The server's children hold whatever output it was given: a file, never
# the caller's pipe. It is ended before its prefix goes.
"$wineserver" -p 60 >"$scratch/wineserver.log" 2>&1
stop_wine() { "$wineserver" -k >/dev/null 2>&1 || true; "$wineserver" -w >/dev/null 2>&1 || true; }
# A failed run keeps its logs and a listing of the prefix's parts that
# matter, not the prefix's 700 MB.
leave() {
  stop_wine
  if [ -d "$WINEPREFIX" ]; then
    (cd "$WINEPREFIX/drive_c" && find "Program Files/trigger-trainer" ProgramData users -path '*/AppData' -prune -o -print \
      2>/dev/null | LC_ALL=C sort) >"$scratch/prefix.list" || true
    rm -rf "$WINEPREFIX"
  fi
}
trap leave EXIT
"$wine" wineboot -i >"$scratch/wineboot.log" 2>&1
c="$WINEPREFIX/drive_c"
inst="$c/Program Files/trigger-trainer"
work="$c/users/$(id -un)/Documents/trigger-trainer"
conf="$c/ProgramData/trigger-trainer/trigger-trainer.conf"
menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Flip-flop synthesis"
path_key='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\trigger-trainer'

# run NAME EXE ARGS...: the exit code in $rc, the outputs in $scratch/NAME.out, .err.
run() {
  local name="$1"
  shift
  rc=0
  "$wine" "$@" >"$scratch/$name.out" 2>"$scratch/$name.err" || rc=$?
}
registry_path() {
  "$wine" reg query "$path_key" /v Path >"$scratch/path.reg" 2>&1
  sed -n 's/^ *Path *REG_EXPAND_SZ *//p' "$scratch/path.reg" | tr -d '\r'
}

# --- the silent install
run setup "$setup" /S
expect_eq "$rc" 0 "setup.exe /S"
for f in bin/trigger-trainer.exe lib/trainer.exe data/TriggersInf.dat data/en/HelpPTP.rtf manifest.txt uninstall.exe \
  licenses/README.txt; do
  expect_file "$inst/$f"
done
expect_same "$conf" "$inst/trigger-trainer.conf" "the configuration installed"
expect_grep $'#results=\\\\server\\trigger-trainer\\results\r' "$conf" "the configuration, commented out, CR LF"
for lnk in "Flip-flop synthesis.lnk" "Answer key and class register (command prompt).lnk" \
  "Configuration (administrator).lnk"; do
  expect_file "$menu/$lnk"
done
expect_eq "$(registry_path | tr ';' '\n' | grep -cxF 'C:\Program Files\trigger-trainer\bin')" 1 "the commands' folder on PATH"
"$wine" reg query "$uninstall_key" >"$scratch/uninstall.reg" 2>&1
expect_grep "QuietUninstallString    REG_SZ    \"C:\\Program Files\\trigger-trainer\\uninstall.exe\" /S" \
  "$scratch/uninstall.reg" "the uninstall entry"

# --- the starter: the lab's configuration, the working directory, the arguments
printf '\xEF\xBB\xBF# the lab\r\nresults=\\\\server\\share\\results\r\nlang=en\r\n' >"$conf"
starter_exe='C:\Program Files\trigger-trainer\bin\trigger-trainer.exe'
run start "$starter_exe" "JK / RS" 'say "hi"' "" "Иванов Иван" 'C:\dir\' --lang en
expect_eq "$rc" 7 "the program's exit code, given back"
printf '%s\n' 'folder=C:\users\'"$(id -un)"'\Documents\trigger-trainer' "arg=JK / RS" 'arg=say "hi"' "arg=" \
  "arg=Иванов Иван" 'arg=C:\dir\' "arg=--lang" "arg=en" 'TRIGGER_TRAINER_RESULTS=\\server\share\results' \
  "TRIGGER_TRAINER_LANG=en" >"$scratch/start.expected"
expect_same "$work/started.txt" "$scratch/start.expected" "where and how the program was started"
while IFS= read -r name; do
  expect_same "$work/$name" "$inst/data/$name" "the copy of $name"
  case "$(stat -c %A "$work/$name")" in *w*) fail "$name: the copy is not read-only" ;; esac
done < <(cd "$inst/data" && find . -type f | sed 's#^\./##')
expect_file "$work/.trigger-trainer-copies"

# A variable already set wins over the configuration.
TRIGGER_TRAINER_RESULTS='R:\mine' run start "$starter_exe"
expect_grep 'TRIGGER_TRAINER_RESULTS=R:\mine' "$work/started.txt" "a results variable already set"
expect_grep 'TRIGGER_TRAINER_LANG=en' "$work/started.txt" "the configuration's language beside it"

# The rule: a user's own file kept, a missing one copied, a copy of an
# older shipped version refreshed, a folder in a file's place kept, a
# file where a folder belongs told and the rest done.
chmod u+w "$work/HelpPTP.rtf" "$work/TriggerPTP.dat"
printf 'my own help\r\n' >"$work/HelpPTP.rtf"
rm -f "$work/Star.bmp"
printf 'tables of an older version\r\n' >"$work/TriggerPTP.dat"
echo "$(sha256sum "$work/TriggerPTP.dat" | cut -d' ' -f1)  TriggerPTP.dat" >>"$inst/manifest.txt"
rm -f "$work/sm_r.bmp"
mkdir "$work/sm_r.bmp"
: >"$work/sm_r.bmp/inside"
chmod -R u+w "$work/en"
rm -rf "$work/en"
printf 'a file called en\r\n' >"$work/en"
run rule "$starter_exe"
expect_eq "$rc" 7 "the start after the changes"
expect_eq "$(cat "$work/HelpPTP.rtf")" $'my own help\r' "the user's own file"
expect_same "$work/Star.bmp" "$inst/data/Star.bmp" "a missing file"
expect_same "$work/TriggerPTP.dat" "$inst/data/TriggerPTP.dat" "a copy of an older version"
expect_file "$work/sm_r.bmp/inside"
expect_eq "$(cat "$work/en")" $'a file called en\r' "a file where a folder belongs"
expect_grep 'Could not copy “en/HelpPTP.rtf”' "$scratch/rule.err" "what could not be copied"
rm -f "$work/en"

# A class's catalogue instead of the installed one, and its next list;
# without its catalogue the class gives nothing and the installed files
# come back.
mkdir -p "$c/class"
printf 'the class catalogue, week 1\r\n' >"$c/class/TriggersInf.dat"
printf 'class=C:\\class\r\nlang=en\r\n' >"$conf"
run class1 "$starter_exe"
expect_same "$work/TriggersInf.dat" "$c/class/TriggersInf.dat" "the class's catalogue"
expect_same "$work/TriggerBaseMP.dat" "$inst/data/TriggerBaseMP.dat" "tables the class does not have"
expect_grep 'TRIGGER_TRAINER_RESULTS=(unset)' "$work/started.txt" "no results= configured"
printf 'the class catalogue, week 2\r\n' >"$c/class/TriggersInf.dat"
run class2 "$starter_exe"
expect_same "$work/TriggersInf.dat" "$c/class/TriggersInf.dat" "the class's next catalogue"
rm "$c/class/TriggersInf.dat"
printf 'class tables\r\n' >"$c/class/TriggerPTP.dat"
run class3 "$starter_exe"
expect_same "$work/TriggersInf.dat" "$inst/data/TriggersInf.dat" "the installed catalogue back"
expect_same "$work/TriggerPTP.dat" "$inst/data/TriggerPTP.dat" "no class tables without its catalogue"
expect_grep 'No TriggersInf.dat in the class folder C:\class' "$scratch/class3.err" "a class without a catalogue"
expect_eq "$rc" 7 "a start with an unusable class"

# Another working directory, with a Cyrillic name.
TRIGGER_TRAINER_DIR='C:\users\Мои занятия' run cyrillic "$starter_exe"
expect_grep 'folder=C:\users\Мои занятия' "$c/users/Мои занятия/started.txt" "a working directory named by the variable"
expect_same "$c/users/Мои занятия/TriggersInf.dat" "$inst/data/TriggersInf.dat" "its copies"

# --version and --help, answered by the starter itself.
rm -f "$work/started.txt"
run version "$starter_exe" --version
expect_eq "$rc" 0 "--version"
expect_eq "$(cat "$scratch/version.out")" "trigger-trainer $version" "--version"
run help "$starter_exe" --help
expect_grep 'C:\users\'"$(id -un)"'\Documents\trigger-trainer' "$scratch/help.out" "--help names the working folder"
expect_grep 'C:\ProgramData\trigger-trainer\trigger-trainer.conf' "$scratch/help.out" "--help names the configuration"
expect_grep 'Usage: trigger-trainer' "$scratch/help.out" "--help in the configured language"
expect_gone "$work/started.txt"

# The commands on PATH start their tools on the installed data.
for command in key class; do
  run "$command" "C:\\Program Files\\trigger-trainer\\bin\\trigger-trainer-$command.exe" --html 'J*K*/D' "JK / RS"
  expect_eq "$rc" 7 "trigger-trainer-$command's exit code"
  option=--installed
  [ "$command" = class ] && option=--dir
  grep '^arg=' "$scratch/$command.out" >"$scratch/$command.args" || true
  printf '%s\n' "arg=$option" 'arg=C:\Program Files\trigger-trainer\data' "arg=--html" 'arg=J*K*/D' "arg=JK / RS" \
    >"$scratch/$command.expected"
  expect_same "$scratch/$command.args" "$scratch/$command.expected" "trigger-trainer-$command's arguments"
done

# What an uninstall must leave: the user's files, the results folder, the
# administrator's configuration.
mkdir -p "$work/Results" "$c/results"
printf 'report\r\n' >"$work/Report.txt"
printf '{}' >"$work/Results/20261226T061502Z-3f9c0a7d5e21b846.json"
printf '{}' >"$c/results/20261226T061503Z-0123456789abcdef.json"
printf 'results=C:\\results\r\n' >"$conf"
(cd "$work" && find . | LC_ALL=C sort && cat Report.txt HelpPTP.rtf) >"$scratch/work.before"

# An upgrade: the earlier installation uninstalled first, then installed again.
run upgrade "$setup" /S
expect_eq "$rc" 0 "setup.exe /S over an installation"
expect_eq "$(cat "$conf")" $'results=C:\\results\r' "the changed configuration, over an upgrade"
expect_eq "$(registry_path | tr ';' '\n' | grep -cxF 'C:\Program Files\trigger-trainer\bin')" 1 "PATH after an upgrade"
expect_file "$inst/bin/trigger-trainer.exe"

# In its folder (_?=, unquoted), so that it is waited for.
uninstall_line='"C:\Program Files\trigger-trainer\uninstall.exe" /S _?=C:\Program Files\trigger-trainer'
run uninstall "$scratch/run_line.exe" "$uninstall_line"
expect_eq "$rc" 0 "uninstall.exe /S"
# Run in its folder, the uninstaller cannot remove itself.
expect_eq "$(cd "$inst" && find . -mindepth 1)" "./uninstall.exe" "what the uninstaller leaves in its folder"
expect_gone "$menu"
expect_eq "$(registry_path | tr ';' '\n' | grep -ciF 'trigger-trainer')" 0 "the commands' folder off PATH"
expect_grep '%SystemRoot%\system32' <(registry_path) "the rest of PATH"
"$wine" reg query "$uninstall_key" >"$scratch/uninstall-after.reg" 2>&1 && fail "the uninstall entry is still there"
(cd "$work" && find . | LC_ALL=C sort && cat Report.txt HelpPTP.rtf) >"$scratch/work.after"
expect_same "$scratch/work.after" "$scratch/work.before" "the working directory after the uninstall"
expect_file "$c/results/20261226T061503Z-0123456789abcdef.json"
expect_eq "$(cat "$conf")" $'results=C:\\results\r' "the changed configuration, after the uninstall"

# Installed and uninstalled again with the configuration as installed: it goes.
rm -f "$inst/uninstall.exe" "$conf"
run setup2 "$setup" /S
run uninstall2 "$scratch/run_line.exe" "$uninstall_line"
expect_gone "$conf"
expect_gone "$c/ProgramData/trigger-trainer"
expect_file "$work/Report.txt"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed; the files are in $scratch" >&2
  exit 1
fi
leave
rm -rf "$scratch"
echo "the installer, the starter and the commands under Wine: every check passed"
