#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A lab of three student accounts and a teacher, set up as README's
# drop-box folder says (a teachers' group, mode 3753: set-group bit and
# sticky), on a share (a tmpfs) that goes away and comes back, at the real
# program under Xvfb with X events, each student running it as themselves:
# - the first finishes with the share there: the file is on the share, the
#   student's own, of the teachers' group, mode 0640;
# - the second finishes while it is away: told, the file in the student's
#   outbox; the next start, with the share back, delivers it;
# - the third starts while it is away: the lab check tells it before the
#   selection window; the run left at stage 1 goes to the outbox, and the
#   next start delivers it;
# - the teacher's register reads all three; a student's register may not
#   read them and says why.
# The accounts are made with useradd under names of their own and removed
# at the end, also when the test fails. Needs root (CI runs as root) and
# fails without it.
# Usage: lab_accounts.sh <trainer> <trainer-class> <walkthrough> <working directory> [screenshot folder]
set -euo pipefail
trainer_binary="$(realpath "$1")"
register="$(realpath "$2")"
walkthrough="$(realpath "$3")"
source_work="$(realpath "$4")"
shots="${5:-}"
[ -z "$shots" ] || mkdir -p "$shots"
source "$(dirname "$0")/lib.sh"
require_tools Xvfb xdotool xprop xwininfo openbox import mount umount mountpoint useradd userdel groupadd groupdel setpriv
[ "$(id -u)" = 0 ] || { echo "lab_accounts.sh: accounts and mounts need root" >&2; exit 1; }
make_scratch
chmod 755 "$scratch"
tag=$(printf '%04x%04x' $RANDOM $RANDOM)
group="ttteach$tag"
students=("ttstu1$tag" "ttstu2$tag" "ttstu3$tag")
teacher="ttteacher$tag"
# An account goes with whatever it still runs (a program left by a failed
# step), which userdel would refuse it for.
remove_account() {
  pkill -KILL -u "$1" || true
  local i
  for i in $(seq 100); do pgrep -u "$1" >/dev/null || break; sleep 0.05; done
  userdel "$1"
}
groupadd "$group"
at_cleanup 'groupdel "$group"'
for u in "${students[@]}" "$teacher"; do
  useradd -M -d "$scratch/home/$u" -s /usr/sbin/nologin -U "$u"
  at_cleanup "remove_account '$u'"
  mkdir -p "$scratch/home/$u/trigger-trainer"
  cp -r "$source_work/." "$scratch/home/$u/trigger-trainer/"
  rm -rf "$scratch/home/$u/trigger-trainer/Results" "$scratch/home/$u/trigger-trainer/Report.txt"
  chown -R "$u:$u" "$scratch/home/$u"
done
usermod -aG "$group" "$teacher"

share="$scratch/share"
results="$share/results"
mkdir -p "$share"
mount_share() {
  mount -t tmpfs -o size=4m,mode=755 tmpfs "$share"
  install -d -m 3753 -o root -g "$group" "$results"
}
mount_share
at_cleanup 'mountpoint -q "$share" && umount "$share"'
printf 'results=%s\n' "$results" >"$scratch/trigger-trainer.conf"
chmod 644 "$scratch/trigger-trainer.conf"

# The program as the student `student` names, in that student's working
# directory, with the student's groups, as the launcher starts it; no
# session bus of the display's own, which would outlive the program and
# keep the account from being removed.
cat >"$scratch/as-student" <<WRAPPER
#!/bin/sh
cd "$scratch/home/\$student/trigger-trainer" &&
exec setpriv --reuid="\$student" --regid="\$student" --init-groups env HOME="$scratch/home/\$student" \\
  TRIGGER_TRAINER_CONF="$scratch/trigger-trainer.conf" TRIGGER_TRAINER_RESULTS="$results" \\
  XDG_RUNTIME_DIR= DBUS_SESSION_BUS_ADDRESS=disabled: "$trainer_binary" "\$@"
WRAPPER
chmod 755 "$scratch/as-student"
trainer="$scratch/as-student"
export student=
start_display "$scratch"
start_window_manager

accept() { click_at "$(window "$title_workbook")" 399 524; }
count() { { find "$1" -maxdepth 1 -name '*.json' 2>/dev/null || true; } | wc -l; }
outbox() { echo "$scratch/home/$student/trigger-trainer/Outbox"; }
ended() {
  wait_until 30 x11_ended "$app" || x11_fail "the program did not end within 30 s"
  wait "$app" || true
  app=""
}
snap() { if [ -n "$shots" ]; then import -window root "$shots/$1.png"; fi; }
begin() {  # name, exercise
  make_road "$source_work" "$2"
  start_trainer
  active "$title_name_dialog"
  xdotool type --delay 60 "$1"
  keys Return
  choose_tile_by_keys
}
told_after_claim() {
  local first told
  accept
  first=$(window "$title_box")
  wait_for_focus "$first" 30 || x11_fail "the keyboard never reached the claim's box"
  keys Return
  wait_for_window_gone "$first" 30 || x11_fail "the claim's box stays"
  told=$(window "$title_box")
  wait_for_focus "$told" 30 || x11_fail "not told where the result went"
  snap "$student-told"
}
finish() {  # claim
  walk_full_table accept
  walk_from_matrix accept "$1"
  active "$title_workbook"
  keys alt+F4
  ended
}
# A start to the name dialog, then the program ended: the outbox delivered.
start_only() {
  start_trainer
  active "$title_name_dialog"
  stop_program
}

# The first student, the share there.
student=${students[0]}
begin "Petrov Petr" "JK / D"
finish accept
[ "$(count "$results")" = 1 ] || x11_fail "the share holds $(count "$results") files after the first student"
file=$(find "$results" -name '*.json')
[ "$(stat -c '%U %G %a' "$file")" = "$student $group 640" ] || x11_fail "the first file is $(stat -c '%U %G %a' "$file")"

# The second, the share away at the end.
student=${students[1]}
begin "Иванова Анна" "JK / RS"
umount "$share"
finish told_after_claim
[ "$(count "$(outbox)")" = 1 ] || x11_fail "the second student's outbox holds $(count "$(outbox)") files"
[ ! -e "$results" ] || x11_fail "a run made $results"

# The third starts while it is away: told before the selection window.
student=${students[2]}
make_road "$source_work" "JK / D"
start_trainer
box=$(window "$title_box")
wait_for_focus "$box" 30 || x11_fail "the lab check's box never had the keyboard"
snap "$student-lab-check"
keys Return
wait_for_window_gone "$box" 30 || x11_fail "the lab check's box stays"
active "$title_name_dialog"
xdotool type --delay 60 "Sidorov Ilya"
keys Return
choose_tile_by_keys
active "$title_workbook"
keys alt+F4
box=$(window "$title_box")
wait_for_focus "$box" 30 || x11_fail "not told where the third result went"
snap "$student-kept"
keys Return
ended
[ "$(count "$(outbox)")" = 1 ] || x11_fail "the third student's outbox holds $(count "$(outbox)") files"

# The share is back: each student's next start delivers their file once.
mount_share
for student in "${students[1]}" "${students[2]}"; do
  start_only
  [ "$(count "$(outbox)")" = 0 ] || x11_fail "$student's outbox still holds $(count "$(outbox)") files"
done
[ "$(count "$results")" = 2 ] || x11_fail "the share holds $(count "$results") files, not 2 (a fresh tmpfs)"
[ -z "$(find "$results" -name '.*')" ] || x11_fail "part files left: $(ls -A "$results")"
for student in "${students[1]}" "${students[2]}"; do start_only; done
[ "$(count "$results")" = 2 ] || x11_fail "a later start delivered again"
find "$results" -name '*.json' -printf '%u %g %m %f\n'

# The teacher reads them; a student may not, and is told why.
setpriv --reuid="$teacher" --regid="$teacher" --init-groups env TRIGGER_TRAINER_CONF=/nonexistent \
  TRIGGER_TRAINER_LANG=en "$register" "$results" >"$scratch/teacher.out" 2>&1 || x11_fail "the teacher's register failed: $(cat "$scratch/teacher.out")"
cat "$scratch/teacher.out"
student=${students[0]}
status=0
(cd /tmp && setpriv --reuid="$student" --regid="$student" --init-groups env TRIGGER_TRAINER_CONF=/nonexistent \
  TRIGGER_TRAINER_LANG=en "$register" "$results") >"$scratch/student.out" 2>&1 || status=$?
cat "$scratch/student.out"
[ "$status" = 1 ] || x11_fail "a student's register ended with $status"
echo "three students on a drop-box share that went away: every result on the share once"
