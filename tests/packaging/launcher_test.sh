#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher prepares the working directory and starts the program in it.
# A stand-in program records where it ran and what it found there.
# Usage: launcher_test.sh <launcher> <package> <program dir> <data dir> <version> <trainer-setting>
set -euo pipefail
launcher="$1"
package="$2"
program_dir="$3"
data_dir="$4"
version="$5"
setting="$6"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
mkdir -p "$prefix/bin" "$prefix/$program_dir" "$prefix/$data_dir"
cp "$launcher" "$prefix/bin/$package"
cp "$setting" "$prefix/$program_dir/trainer-setting"
printf 'catalogue\n' >"$prefix/$data_dir/TriggersInf.dat"
printf 'glyph\n' >"$prefix/$data_dir/&.bmp"
printf 'tables\n' >"$prefix/$data_dir/TriggerPTP.dat"
printf 'matrices\n' >"$prefix/$data_dir/TriggerBaseMP.dat"
# A language folder of help texts is linked as a whole.
mkdir -p "$prefix/$data_dir/en"
printf 'english help\n' >"$prefix/$data_dir/en/HelpPTP.rtf"
cat >"$prefix/$program_dir/trainer" <<'PROGRAM'
#!/bin/sh
{ pwd; cat TriggersInf.dat '&.bmp'; } >"$TRAINER_RECORD"
# What else the program is given: the results folder and the tables.
{ printf '%s\n' "${TRIGGER_TRAINER_RESULTS-unset}"; cat TriggerPTP.dat TriggerBaseMP.dat; } >"$TRAINER_RECORD.more"
# The interface language it is given, and its arguments one a line.
{ printf '%s\n' "${TRIGGER_TRAINER_LANG-unset}"; for a in "$@"; do printf '[%s]\n' "$a"; done; } >"$TRAINER_RECORD.lang"
PROGRAM
chmod +x "$prefix/bin/$package" "$prefix/$program_dir/trainer"

failures=0
check() {  # what, expected, actual
  if [ "$2" != "$3" ]; then
    echo "$1: expected '$2', got '$3'" >&2
    failures=$((failures + 1))
  fi
}
# No configuration unless a test writes one: the machine's own stays out.
conf="$tmp/none.conf"
run() {  # home, working directory or "", command -> stand-in's record
  rm -f "$tmp/record" "$tmp/record.more"
  (cd "$tmp" && env -u TRIGGER_TRAINER_DIR -u TRIGGER_TRAINER_RESULTS HOME="$1" ${2:+TRIGGER_TRAINER_DIR="$2"} \
     TRIGGER_TRAINER_CONF="$conf" TRAINER_RECORD="$tmp/record" "$3") >"$tmp/launcher.out" 2>&1 || true
  cat "$tmp/record" 2>/dev/null || true
}
more() { cat "$tmp/record.more" 2>/dev/null || true; }
expect_record() {  # what, directory, catalogue text
  check "$1" "$(printf '%s\n%s\nglyph' "$2" "$3")" "$4"
}

# A first start: the directory in the home, the files linked in.
mkdir -p "$tmp/home"
expect_record "first start" "$tmp/home/$package" catalogue "$(run "$tmp/home" "" "$prefix/bin/$package")"
check "link" "$prefix/$data_dir/TriggersInf.dat" "$(readlink "$tmp/home/$package/TriggersInf.dat")"

# A report of an earlier run stays; a stale link is renewed; a file of the
# user's own is kept.
printf 'report' >"$tmp/home/$package/Report.txt"
ln -sfn "$tmp/nowhere/&.bmp" "$tmp/home/$package/&.bmp"
rm "$tmp/home/$package/TriggersInf.dat"
printf 'own catalogue\n' >"$tmp/home/$package/TriggersInf.dat"
expect_record "second start" "$tmp/home/$package" "own catalogue" "$(run "$tmp/home" "" "$prefix/bin/$package")"
check "report kept" report "$(cat "$tmp/home/$package/Report.txt")"
check "stale link renewed" "$prefix/$data_dir/&.bmp" "$(readlink "$tmp/home/$package/&.bmp")"

# The language folder: linked, read through the link; a link left to
# another folder (an older installation's) is replaced, not followed into;
# a folder of the user's own is kept with what it holds.
w="$tmp/home/$package"
check "language folder linked" "$prefix/$data_dir/en" "$(readlink "$w/en")"
check "help read through the link" "english help" "$(cat "$w/en/HelpPTP.rtf")"
mkdir -p "$tmp/old/en"
ln -sfn "$tmp/old/en" "$w/en"
run "$tmp/home" "" "$prefix/bin/$package" >/dev/null
check "language folder link renewed" "$prefix/$data_dir/en" "$(readlink "$w/en")"
check "nothing put into the old folder" "" "$(ls -A "$tmp/old/en")"
rm "$w/en"
mkdir "$w/en"
printf 'own help\n' >"$w/en/HelpPTP.rtf"
run "$tmp/home" "" "$prefix/bin/$package" >/dev/null
check "own language folder kept" "own help" "$([ -L "$w/en" ] || cat "$w/en/HelpPTP.rtf")"
check "nothing linked into it" "HelpPTP.rtf" "$(ls -A "$w/en")"
rm -r "$w/en"

# A directory named in the environment, and a command reached through a link.
ln -s "$prefix/bin/$package" "$tmp/command"
expect_record "named directory" "$tmp/chosen" catalogue "$(run "$tmp/home" "$tmp/chosen" "$tmp/command")"

# Without a home nothing starts and nothing is made in the current directory.
check "no home" "" "$(run "" "" "$prefix/bin/$package")"
check "nothing made" "" "$(ls "$tmp" | grep -x "$package" || true)"

# The administrator's configuration: the results folder and a class's
# catalogue. Values are taken as they stand: nothing in them is run.
check "no configuration: no results folder given" "$(printf 'unset\ntables\nmatrices')" \
  "$(run "$tmp/home" "$tmp/w0" "$prefix/bin/$package" >/dev/null; more)"

mkdir -p "$tmp/class"
printf 'class catalogue\n' >"$tmp/class/TriggersInf.dat"
printf 'class tables\n' >"$tmp/class/TriggerPTP.dat"
conf="$tmp/admin.conf"
cat >"$conf" <<CONF
# the lab's settings
   results  =  $tmp/share/results \$(touch $tmp/pwned) "quoted" 'single' \`touch $tmp/pwned2\`
class=$tmp/class
unknown=\$(touch $tmp/pwned3)
a line without a sign
  # an indented comment
results
CONF
printf 'class = %s\r\n' "$tmp/class" >>"$conf"  # a line from a Windows editor
expect_record "class catalogue" "$tmp/w1" "class catalogue" "$(run "$tmp/home" "$tmp/w1" "$prefix/bin/$package")"
check "results folder and class tables" \
  "$(printf '%s\n%s\n%s' "$tmp/share/results \$(touch $tmp/pwned) \"quoted\" 'single' \`touch $tmp/pwned2\`" \
     "class tables" matrices)" "$(more)"
check "class catalogue linked" "$tmp/class/TriggersInf.dat" "$(readlink "$tmp/w1/TriggersInf.dat")"
check "installed matrices where the class has none" "$prefix/$data_dir/TriggerBaseMP.dat" \
  "$(readlink "$tmp/w1/TriggerBaseMP.dat")"
for f in pwned pwned2 pwned3; do check "nothing run ($f)" "" "$(ls "$tmp" | grep -x "$f" || true)"; done

# Results named in the environment win; the last line of a key counts.
printf 'results=%s\n' "$tmp/later" >>"$conf"
rm -f "$tmp/record.more"
(cd "$tmp" && env -u TRIGGER_TRAINER_DIR HOME="$tmp/home" TRIGGER_TRAINER_DIR="$tmp/w2" TRIGGER_TRAINER_CONF="$conf" \
   TRIGGER_TRAINER_RESULTS="$tmp/own" TRAINER_RECORD="$tmp/record" "$prefix/bin/$package") >/dev/null 2>&1 || true
check "results from the environment" "$tmp/own" "$(head -n 1 "$tmp/record.more")"
run "$tmp/home" "$tmp/w3" "$prefix/bin/$package" >/dev/null
check "the last results line" "$tmp/later" "$(more | head -n 1)"

# A class directory without a catalogue: told, and the installed one used.
printf 'class=%s\n' "$tmp/empty class" >"$conf"
mkdir -p "$tmp/empty class"
expect_record "class without a catalogue" "$tmp/w4" catalogue "$(run "$tmp/home" "$tmp/w4" "$prefix/bin/$package")"
check "told so" 1 "$(grep -c "no TriggersInf.dat in the class directory $tmp/empty class" "$tmp/launcher.out")"

# A class directory by a relative path or in quotes: never linked as
# written (a link that leads nowhere), told, the installed one used.
for value in "class" "\"$tmp/class\"" "'$tmp/class'"; do
  printf 'class=%s\n' "$value" >"$conf"
  rm -rf "$tmp/w5"
  expect_record "class=$value" "$tmp/w5" catalogue "$(run "$tmp/home" "$tmp/w5" "$prefix/bin/$package")"
  check "class=$value: installed catalogue linked" "$prefix/$data_dir/TriggersInf.dat" "$(readlink "$tmp/w5/TriggersInf.dat")"
  check "class=$value told" 1 "$(grep -c "class=$value in $conf is not a full path without quotes" "$tmp/launcher.out")"
done

# A class catalogue replaces the link left by an earlier start, not a
# catalogue of the user's own.
printf 'class=%s\n' "$tmp/class" >"$conf"
expect_record "class after installed" "$tmp/w0" "class catalogue" "$(run "$tmp/home" "$tmp/w0" "$prefix/bin/$package")"
expect_record "own catalogue kept" "$tmp/home/$package" "own catalogue" \
  "$(run "$tmp/home" "" "$prefix/bin/$package")"

# The interface language: the configuration's lang= reaches the program as
# TRIGGER_TRAINER_LANG, a value already set wins, and the arguments go on as
# they were given.
language() {  # TRIGGER_TRAINER_LANG or "", arguments... -> the stand-in's language record
  value=$1
  shift
  rm -f "$tmp/record.lang"
  (cd "$tmp" && env -u TRIGGER_TRAINER_DIR -u TRIGGER_TRAINER_LANG HOME="$tmp/home" TRIGGER_TRAINER_DIR="$tmp/w5" \
     TRIGGER_TRAINER_CONF="$conf" TRAINER_RECORD="$tmp/record" ${value:+TRIGGER_TRAINER_LANG="$value"} \
     "$prefix/bin/$package" "$@") >/dev/null 2>&1 || true
  cat "$tmp/record.lang" 2>/dev/null || true
}
conf="$tmp/none.conf"
check "no configuration: no language given" "unset" "$(language "")"
check "no configuration: the language set stays" "en" "$(language en)"
conf="$tmp/lang.conf"
printf '# the lab teaches in English\n  lang = en \n' >"$conf"
check "lang= reaches the program" "en" "$(language "")"
check "a language already set wins" "ru" "$(language ru)"
check "arguments passed on as given" "$(printf 'en\n[--lang]\n[de]\n[two words]')" \
  "$(language "" --lang de "two words")"
printf 'lang=\n' >"$conf"
check "an empty lang= gives none" "unset" "$(language "")"

# --help and --version: answered by the launcher itself, in the language the
# program would take, with nothing made and no program started.
answer() {  # TRIGGER_TRAINER_LANG or "", arguments... -> the launcher's output and status
  value=$1
  shift
  rm -f "$tmp/record" "$tmp/record.lang"
  status=0
  (cd "$tmp" && env -u TRIGGER_TRAINER_DIR -u TRIGGER_TRAINER_LANG HOME="$tmp/asking" TRIGGER_TRAINER_CONF="$conf" \
     TRAINER_RECORD="$tmp/record" ${value:+TRIGGER_TRAINER_LANG="$value"} "$prefix/bin/$package" "$@") \
    >"$tmp/answer" 2>&1 || status=$?
  cat "$tmp/answer"
  echo "status $status"
  if [ -e "$tmp/record" ] || [ -e "$tmp/asking" ]; then echo "the program was started"; fi
}
conf="$tmp/none.conf"
check "--version" "$(printf '%s %s\nstatus 0' "$package" "$version")" "$(answer "" --version)"
check "--version after other arguments" "$(printf '%s %s\nstatus 0' "$package" "$version")" \
  "$(answer "" --lang en --version)"
first_lines() { answer "$@" | sed -n '1,2p;$p'; }
russian=$(printf 'Использование: %s [--lang КОД]\n               %s --help | --version\nstatus 0' "$package" "$package")
english=$(printf 'Usage: %s [--lang CODE]\n       %s --help | --version\nstatus 0' "$package" "$package")
check "--help in Russian" "$russian" "$(first_lines "" --help)"
check "-h" "$russian" "$(first_lines "" -h)"
check "--help in English by the option" "$english" "$(first_lines "" --lang en --help)"
check "--help in English by --lang=" "$english" "$(first_lines "" --help --lang=en)"
check "the last --lang" "$russian" "$(first_lines "" --lang=en --lang ru --help)"
check "--help in English by the environment" "$english" "$(first_lines en --help)"
conf="$tmp/lang.conf"
printf 'lang=en\n' >"$conf"
check "--help in English by the configuration" "$english" "$(first_lines "" --help)"
check "the environment before the configuration" "$russian" "$(first_lines ru --help)"
# What it names: the option, the languages installed, what it reads, where.
help=$(answer "" --help)
for part in "--lang CODE   the interface language: ru, en;" TRIGGER_TRAINER_DIR TRIGGER_TRAINER_LANG \
  TRIGGER_TRAINER_RESULTS TRIGGER_TRAINER_CONF "results=FOLDER" "class=FOLDER" "lang=CODE" \
  "working directory  $tmp/asking/$package" "configuration      $conf" "man $package"; do
  case $help in *"$part"*) ;; *) check "the help names '$part'" found "missing" ;; esac
done
conf="$tmp/none.conf"
help=$(answer "" --help)
case $help in *"--lang КОД   язык интерфейса: ru, en;"*) ;; *) check "the Russian help names the languages" found "missing" ;; esac
case $help in *"рабочая папка  $tmp/asking/$package"*) ;; *) check "the Russian help names the directory" found "missing" ;; esac

# The configuration is read by the program's own reader, as the register
# reads it: blanks around a value are spaces and tabs, so a vertical tab
# or a form feed stays in it and a line starting with CR names no key.
results_given() {  # configuration text (printf format) -> the results folder the program is given
  printf "$1" >"$conf"
  run "$tmp/home" "$tmp/w6" "$prefix/bin/$package" >/dev/null
  more | head -n 1
}
conf="$tmp/odd.conf"
check "a vertical tab and a form feed are the value's" "$(printf '\v/srv/r\f')" "$(results_given 'results=\v/srv/r\f\n')"
check "a line starting with CR names no key" "unset" "$(results_given '\rresults=/srv/r\n')"
check "the value of a long file's last line" "/srv/last" \
  "$(results_given "$(for i in $(seq 2000); do printf '# a comment line %s\\n' "$i"; done)results=/srv/last\\n")"

# What is no configuration is told at once and passed over: the program
# starts without it. A device, a pipe nobody writes, a file too large (a
# megabyte line; a value too long for the environment), a NUL byte.
refused() {  # what, configuration
  conf=$2
  check "$1: the program started" "$(printf '%s\n%s\nglyph' "$tmp/w7" catalogue)" \
    "$(run "$tmp/home" "$tmp/w7" "$prefix/bin/$package")"
  check "$1: no results folder" unset "$(more | head -n 1)"
  check "$1: told" 1 "$(grep -c -F "$conf" "$tmp/launcher.out")"
}
refused "a device" /dev/zero
mkfifo "$tmp/fifo.conf"
refused "a pipe" "$tmp/fifo.conf"
head -c 1048576 /dev/zero | tr '\0' x | sed 's/^/results=/' >"$tmp/long.conf"
refused "a megabyte line" "$tmp/long.conf"
{ printf 'results='; head -c 204800 /dev/zero | tr '\0' r; printf '\n'; } >"$tmp/value.conf"
refused "a 200 KB value" "$tmp/value.conf"
printf 'results=/srv/a\0b\n' >"$tmp/nul.conf"
refused "a NUL byte" "$tmp/nul.conf"

# The working directory is the user's alone: made private; one others may
# write, or another user's, is refused with nothing started in it.
conf="$tmp/none.conf"
run "$tmp/home" "$tmp/private/work" "$prefix/bin/$package" >/dev/null
check "a new working directory is private" 700 "$(stat -c %a "$tmp/private/work")"
mkdir -p "$tmp/shared"
chmod 0777 "$tmp/shared"
check "a directory others may write: nothing started" "" "$(run "$tmp/home" "$tmp/shared" "$prefix/bin/$package")"
check "a directory others may write: told" 1 "$(grep -c "working directory $tmp/shared is not private" "$tmp/launcher.out")"
check "a directory others may write: nothing linked" "" "$(ls -A "$tmp/shared")"
mkdir -p "$tmp/group"
chmod 0770 "$tmp/group"
check "a directory the group may write: nothing started" "" "$(run "$tmp/home" "$tmp/group" "$prefix/bin/$package")"
if [ "$(id -u)" -eq 0 ]; then
  mkdir -p "$tmp/theirs"
  chmod 0755 "$tmp/theirs"
  chown nobody "$tmp/theirs"
  check "another user's directory: nothing started" "" "$(run "$tmp/home" "$tmp/theirs" "$prefix/bin/$package")"
  check "another user's directory: told" 1 "$(grep -c "working directory $tmp/theirs is not private" "$tmp/launcher.out")"
fi

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "launcher prepares the working directory and reads the configuration as expected"
