#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The register's page over a generated class, rendered by a real browser:
# chromium headless prints it to PDF, whose text must hold the students (the
# markup in a name shown as typed), the charts' own labels and the skipped
# files with their reasons; a screenshot is kept to be looked at.
# Usage: html_chromium.sh <trainer-class> <screenshot folder>
set -euo pipefail
register="$1"
shots="$2"
here="$(cd "$(dirname "$0")" && pwd)"

for tool in chromium pdftotext pdfinfo python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAILED: $tool is missing; scripts/deps installs it (chromium, poppler-utils)" >&2
    exit 1
  fi
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$here/make_class.py" "$tmp/results"
"$register" --html -o "$tmp/class.html" "$tmp/results" 2>"$tmp/skipped"

browser() {
  local flags=(--headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update
               --disable-sync --user-data-dir="$tmp/profile")
  [ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
  timeout 120 chromium "${flags[@]}" "$@" >/dev/null 2>&1
}
browser --no-pdf-header-footer --print-to-pdf="$tmp/class.pdf" "file://$tmp/class.html"
mkdir -p "$shots"
browser --window-size=1200,1800 --screenshot="$shots/register.png" "file://$tmp/class.html"

failures=0
pdftotext -layout "$tmp/class.pdf" "$tmp/class.txt"
expect() {  # text the printed page must hold
  if ! grep -qF -- "$1" "$tmp/class.txt"; then
    echo "the printed page lacks: $1" >&2
    failures=$((failures + 1))
  fi
}
expect "Журнал группы: синтез триггеров"
for name in "Иванов Иван" "Ёлкин Фёдор" "Smith, John" 'О"Коннор Шон' "<b>Жирный</b> & Ко" "=1+1 Хакер" "Абрамов Алексей"; do
  expect "$name"
done
# Drawn by the SVG charts alone: the values over the stage bars, the
# exercises' bars, the stages where runs stopped.
expect "за прогон)"
expect "ош., "
expect "прогонов: "
expect "4. Карты Карно"
expect "5. Функции"
# The skipped files, also on standard error; the write in progress is not one.
for reason in "повреждён: не JSON" "новая версия формата (2)" "чужой файл"; do
  expect "$reason"
  grep -qF "$reason" "$tmp/skipped" || { echo "not told on standard error: $reason" >&2; failures=$((failures + 1)); }
done
if grep -qF ".part" "$tmp/class.txt" "$tmp/skipped"; then
  echo "a write in progress was read" >&2
  failures=$((failures + 1))
fi
pages=$(pdfinfo "$tmp/class.pdf" | awk '/^Pages:/ { print $2 }')
[ "${pages:-0}" -ge 1 ] || { echo "no printed pages" >&2; failures=$((failures + 1)); }
[ -s "$shots/register.png" ] || { echo "no screenshot" >&2; failures=$((failures + 1)); }

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the register's page prints on $pages pages with its charts; screenshot $shots/register.png"
