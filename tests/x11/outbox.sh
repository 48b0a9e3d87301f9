#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A student finishes while the share the results go to is away, at the
# real program under Xvfb with a window manager and X events: the share (a
# tmpfs mounted where the configuration's results folder lies) is mounted at
# the start and unmounted while the student works. At the end the student
# is told, the result waits in the outbox and no folder is made where the
# share was; the share comes back, and the next start delivers the result,
# once: a third start finds nothing more to deliver. Mounting needs root.
# Usage: outbox.sh <trainer> <walkthrough> <working directory> [screenshot]
set -euo pipefail
trainer="$(realpath "$1")"
walkthrough="$(realpath "$2")"
source_work="$(realpath "$3")"
shot="${4:-}"
source "$(dirname "$0")/lib.sh"
require_tools Xvfb xdotool xprop xwininfo openbox import mount umount mountpoint
[ "$(id -u)" = 0 ] || { echo "outbox.sh: mounting the share needs root" >&2; exit 1; }
make_scratch
work="$scratch/work"
share="$scratch/share"
mkdir -p "$work" "$share"
cp -r "$source_work/." "$work/"
rm -rf "$work/Results" "$work/Outbox" "$work/Report.txt"

mount_share() {
  mount -t tmpfs -o size=4m,mode=755 tmpfs "$share"
  install -d -m 3753 "$share/results"
}
mount_share
at_cleanup 'mountpoint -q "$share" && umount "$share"'
results="$share/results"
printf 'results=%s\n' "$results" >"$scratch/trigger-trainer.conf"
export TRIGGER_TRAINER_CONF="$scratch/trigger-trainer.conf"
# As the launcher hands it over.
export TRIGGER_TRAINER_RESULTS="$results"
start_display "$work"
start_window_manager
cd "$work"

accept() { click_at "$(window "$title_workbook")" 399 524; }
count() { { find "$1" -maxdepth 1 -name '*.json' 2>/dev/null || true; } | wc -l; }
ended() {
  wait_until 30 x11_ended "$app" || x11_fail "the program did not end within 30 s"
  wait "$app" || true
  app=""
}
# A start as far as the name dialog: the lab checked and the outbox
# delivered before any window.
name_dialog() {
  start_trainer
  active "$title_name_dialog"
}

make_road "$work" "JK / D"
name_dialog
! grep -q "администратора" "$trainer_log" || x11_fail "a sound lab was reported: $(cat "$trainer_log")"
xdotool type --delay 60 "Petrov Petr"
keys Return
choose_tile_by_keys
# The share goes away while the student works.
umount "$share"
walk_full_table accept
# The claim: the claim's own box, then the one that tells where the result
# went, which walk_from_matrix closes.
claim() {
  local first
  accept
  first=$(window "$title_box")
  wait_for_focus "$first" 30 || x11_fail "the keyboard never reached the claim's box"
  keys Return
  wait_for_window_gone "$first" 30 || x11_fail "the claim's box stays"
  local told
  told=$(window "$title_box")
  wait_for_focus "$told" 30 || x11_fail "not told where the result went"
  if [ -n "$shot" ]; then import -window root "$shot"; fi
}
walk_from_matrix accept claim
[ "$(count "$work/Outbox")" = 1 ] || x11_fail "the outbox holds $(count "$work/Outbox") files, not 1"
[ ! -e "$results" ] || x11_fail "the run made $results where the share was"
active "$title_workbook"
keys alt+F4
ended

# The share is back: the next start delivers the result, and only it.
mount_share
name_dialog
[ "$(count "$results")" = 1 ] || x11_fail "the share holds $(count "$results") files, not 1"
[ "$(count "$work/Outbox")" = 0 ] || x11_fail "the outbox still holds $(count "$work/Outbox") files"
[ -z "$(find "$results" -name '.*')" ] || x11_fail "part files left: $(ls -A "$results")"
python3 - "$results" <<'PYTHON'
import json, pathlib, sys
(p,) = pathlib.Path(sys.argv[1]).iterdir()
r = json.loads(p.read_bytes().decode("utf-8"))
assert (r["student"], r["exercise"], r["finished"], r["stage"]) == ("Petrov Petr", "JK/D", True, 5), r
PYTHON
stop_program
name_dialog
[ "$(count "$results")" = 1 ] || x11_fail "a later start delivered again: $(ls -A "$results")"
stop_program
echo "finished with the share away: told, kept in the outbox, delivered once when it came back"
