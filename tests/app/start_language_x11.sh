#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's first windows under a virtual X server, in the language
# its command line or environment asks for: their titles as the X server
# holds them, and one line on standard error for a code without a
# translation. Each start is ended once its windows are up.
# Usage: start_language_x11.sh <trainer> <working directory>
set -euo pipefail
trainer="$(readlink -f "$1")"
workdir="$2"

source "$(dirname "$0")/../x11/lib.sh"
require_tools Xvfb xdotool xprop
make_scratch
mkdir "$scratch/work"
cp -r "$workdir"/. "$scratch/work/"
start_display "$scratch"

failures=0
# language (TRIGGER_TRAINER_LANG or ""), dialog title, window title,
# complaints expected on standard error, arguments...
start() {
  local value="$1" dialog="$2" window="$3" complaints="$4"
  shift 4
  local what="'$*' with TRIGGER_TRAINER_LANG=${value:-(unset)}"
  (cd "$scratch/work" && exec env -u TRIGGER_TRAINER_LANG ${value:+TRIGGER_TRAINER_LANG="$value"} \
     QT_QPA_PLATFORM=xcb "$trainer" "$@" 2>"$scratch/err") &
  app=$!
  if ! window_with_title "$app" "$dialog" >/dev/null || ! window_with_title "$app" "$window" >/dev/null; then
    echo "$what: the windows in the language asked for did not come up" >&2
    failures=$((failures + 1))
  fi
  stop_program
  local told
  told=$(grep -c '^trigger-trainer: ' "$scratch/err" || true)
  if [ "$told" != "$complaints" ]; then
    echo "$what: $told lines about the language on standard error, expected $complaints:" >&2
    cat "$scratch/err" >&2
    failures=$((failures + 1))
  fi
}

use_titles en "$(dirname "$0")/../../translations"
start "" "$title_name_dialog" "$title_selection" 0 --lang en
start "" "$title_name_dialog" "$title_selection" 0 --lang=en
start en "$title_name_dialog" "$title_selection" 0
start "" "Ввод данных" "Выбор триггера" 0
start en "Ввод данных" "Выбор триггера" 0 --lang ru
start "" "Ввод данных" "Выбор триггера" 1 --lang de

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the program starts in the language asked for"
