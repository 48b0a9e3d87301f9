#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The register's page over a generated class, rendered by a real browser:
# chromium headless prints it to PDF, whose text must hold the students (the
# markup in a name shown as typed), the charts' own labels and the skipped
# files with their reasons; a screenshot is kept to be looked at. The same
# page in English holds the same, in English, with the names as typed.
# Usage: html_chromium.sh <trainer-class> <screenshot folder>
set -euo pipefail
register="$1"
shots="$2"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/../x11/lib.sh"
require_tools chromium pdftotext pdfinfo python3
make_scratch
"$here/make_class.py" "$scratch/results"
"$register" --html -o "$scratch/class.html" "$scratch/results" 2>"$scratch/skipped"
"$register" --lang en --html -o "$scratch/class-en.html" "$scratch/results" 2>"$scratch/skipped-en"

browser() {
  local flags=(--headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update
               --disable-sync --user-data-dir="$scratch/profile")
  [ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
  timeout 120 chromium "${flags[@]}" "$@" >/dev/null 2>&1
}
browser --no-pdf-header-footer --print-to-pdf="$scratch/class.pdf" "file://$scratch/class.html"
mkdir -p "$shots"
browser --window-size=1200,1800 --screenshot="$shots/register.png" "file://$scratch/class.html"
browser --no-pdf-header-footer --print-to-pdf="$scratch/class-en.pdf" "file://$scratch/class-en.html"
browser --window-size=1200,1800 --screenshot="$shots/register-en.png" "file://$scratch/class-en.html"

failures=0
pdftotext -layout "$scratch/class.pdf" "$scratch/class.txt"
pdftotext -layout "$scratch/class-en.pdf" "$scratch/class-en.txt"
page="$scratch/class.txt"
expect() {  # text the printed page must hold
  if ! grep -qF -- "$1" "$page"; then
    echo "the printed page $(basename "$page") lacks: $1" >&2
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
  grep -qF "$reason" "$scratch/skipped" || { echo "not told on standard error: $reason" >&2; failures=$((failures + 1)); }
done

# English: the same page in the register's English, the names as typed.
page="$scratch/class-en.txt"
expect "Class register: flip-flop synthesis"
for name in "Иванов Иван" "Ёлкин Фёдор" "Smith, John" 'О"Коннор Шон' "<b>Жирный</b> & Ко" "=1+1 Хакер" "Абрамов Алексей"; do
  expect "$name"
done
expect "per run)"
expect "mistakes, "
expect "runs: "
expect "4. Karnaugh maps"
expect "5. Equations"
expect "Exercise unknown (Report.txt)"
for reason in "damaged: not JSON" "newer format version (2)" "foreign file"; do
  expect "$reason"
  grep -qF "$reason" "$scratch/skipped-en" || { echo "not told on standard error in English: $reason" >&2; failures=$((failures + 1)); }
done
# Russian only in the names: the page's own words are all English.
if grep -qF "Журнал группы" "$page" || grep -qF "Сводка" "$page" || grep -qF "пропущен" "$scratch/skipped-en"; then
  echo "Russian words of the register's own on the English page or its standard error" >&2
  failures=$((failures + 1))
fi
grep -qF '<html lang="en">' "$scratch/class-en.html" || { echo "the English page is not marked lang=en" >&2; failures=$((failures + 1)); }

if grep -qF ".part" "$scratch/class.txt" "$scratch/class-en.txt" "$scratch/skipped" "$scratch/skipped-en"; then
  echo "a write in progress was read" >&2
  failures=$((failures + 1))
fi
pages=$(pdfinfo "$scratch/class.pdf" | awk '/^Pages:/ { print $2 }')
[ "${pages:-0}" -ge 1 ] || { echo "no printed pages" >&2; failures=$((failures + 1)); }
pages_en=$(pdfinfo "$scratch/class-en.pdf" | awk '/^Pages:/ { print $2 }')
[ "${pages_en:-0}" -ge 1 ] || { echo "no printed pages in English" >&2; failures=$((failures + 1)); }
for shot in register register-en; do
  [ -s "$shots/$shot.png" ] || { echo "no screenshot $shot.png" >&2; failures=$((failures + 1)); }
done

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the register's page prints on $pages pages with its charts, in English on $pages_en; screenshots $shots/register.png, $shots/register-en.png"
