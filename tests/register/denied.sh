#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A result file the teacher may not read: the register says what that
# usually means and fails, rather than leaving a student out unnoticed.
# Run by a user without rights to it: nobody where this runs as root (a
# root reads everything), else the user itself.
# Usage: denied.sh TRAINER-CLASS
set -eu
class=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
chmod 755 "$tmp"
mkdir "$tmp/results"
printf '{}' >"$tmp/results/20270101T000000Z-0000000000000001.json"
chmod 600 "$tmp/results/20270101T000000Z-0000000000000001.json"
if [ "$(id -u)" = 0 ]; then
  as="setpriv --reuid=nobody --regid=nogroup --clear-groups"
else
  chmod 000 "$tmp/results/20270101T000000Z-0000000000000001.json"
  as=
fi
status=0
(cd "$tmp" && $as env -u TRIGGER_TRAINER_RESULTS TRIGGER_TRAINER_LANG=en TRIGGER_TRAINER_CONF=/nonexistent \
   "$class" results) >"$tmp/out" 2>&1 || status=$?
failures=0
if [ "$status" != 1 ]; then
  echo "exit status $status, expected 1" >&2
  failures=$((failures + 1))
fi
for words in "could not be opened for lack of rights" "set-group bit" "log in again"; do
  if ! grep -q "$words" "$tmp/out"; then
    echo "not said: $words" >&2
    failures=$((failures + 1))
  fi
done
if [ "$failures" != 0 ]; then cat "$tmp/out" >&2; exit 1; fi
