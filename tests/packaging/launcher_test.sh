#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher prepares the working directory and starts the program in it.
# A stand-in program records where it ran and what it found there.
# Usage: launcher_test.sh <launcher> <package> <program dir> <data dir>
set -euo pipefail
launcher="$1"
package="$2"
program_dir="$3"
data_dir="$4"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
mkdir -p "$prefix/bin" "$prefix/$program_dir" "$prefix/$data_dir"
cp "$launcher" "$prefix/bin/$package"
printf 'catalogue\n' >"$prefix/$data_dir/TriggersInf.dat"
printf 'glyph\n' >"$prefix/$data_dir/&.bmp"
cat >"$prefix/$program_dir/trainer" <<'PROGRAM'
#!/bin/sh
{ pwd; cat TriggersInf.dat '&.bmp'; } >"$TRAINER_RECORD"
PROGRAM
chmod +x "$prefix/bin/$package" "$prefix/$program_dir/trainer"

failures=0
check() {  # what, expected, actual
  if [ "$2" != "$3" ]; then
    echo "$1: expected '$2', got '$3'" >&2
    failures=$((failures + 1))
  fi
}
run() {  # home, working directory or "", command -> stand-in's record
  rm -f "$tmp/record"
  (cd "$tmp" && env -u TRIGGER_TRAINER_DIR HOME="$1" ${2:+TRIGGER_TRAINER_DIR="$2"} \
     TRAINER_RECORD="$tmp/record" "$3") >/dev/null 2>&1 || true
  cat "$tmp/record" 2>/dev/null || true
}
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

# A directory named in the environment, and a command reached through a link.
ln -s "$prefix/bin/$package" "$tmp/command"
expect_record "named directory" "$tmp/chosen" catalogue "$(run "$tmp/home" "$tmp/chosen" "$tmp/command")"

# Without a home nothing starts and nothing is made in the current directory.
check "no home" "" "$(run "" "" "$prefix/bin/$package")"
check "nothing made" "" "$(ls "$tmp" | grep -x "$package" || true)"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "launcher prepares the working directory as expected"
