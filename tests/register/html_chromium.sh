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
"$register" --lang en --html -o "$tmp/class-en.html" "$tmp/results" 2>"$tmp/skipped-en"

browser() {
  local flags=(--headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update
               --disable-sync --user-data-dir="$tmp/profile")
  [ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
  timeout 120 chromium "${flags[@]}" "$@" >/dev/null 2>&1
}
browser --no-pdf-header-footer --print-to-pdf="$tmp/class.pdf" "file://$tmp/class.html"
mkdir -p "$shots"
browser --window-size=1200,1800 --screenshot="$shots/register.png" "file://$tmp/class.html"
browser --no-pdf-header-footer --print-to-pdf="$tmp/class-en.pdf" "file://$tmp/class-en.html"
browser --window-size=1200,1800 --screenshot="$shots/register-en.png" "file://$tmp/class-en.html"

failures=0
pdftotext -layout "$tmp/class.pdf" "$tmp/class.txt"
pdftotext -layout "$tmp/class-en.pdf" "$tmp/class-en.txt"
page="$tmp/class.txt"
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
  grep -qF "$reason" "$tmp/skipped" || { echo "not told on standard error: $reason" >&2; failures=$((failures + 1)); }
done

# English: the same page in the register's English, the names as typed.
page="$tmp/class-en.txt"
expect "Class register: flip-flop synthesis"
for name in "Иванов Иван" "Ёлкин Фёдор" "Smith, John" 'О"Коннор Шон' "<b>Жирный</b> & Ко" "=1+1 Хакер" "Абрамов Алексей"; do
  expect "$name"
done
expect "per run)"
expect "mistakes, "
expect "runs: "
expect "4. Karnaugh maps"
expect "5. Functions"
expect "Exercise unknown (Report.txt)"
for reason in "damaged: not JSON" "newer format version (2)" "foreign file"; do
  expect "$reason"
  grep -qF "$reason" "$tmp/skipped-en" || { echo "not told on standard error in English: $reason" >&2; failures=$((failures + 1)); }
done
# Russian only in the names: the page's own words are all English.
if grep -qF "Журнал группы" "$page" || grep -qF "Сводка" "$page" || grep -qF "пропущен" "$tmp/skipped-en"; then
  echo "Russian words of the register's own on the English page or its standard error" >&2
  failures=$((failures + 1))
fi
grep -qF '<html lang="en">' "$tmp/class-en.html" || { echo "the English page is not marked lang=en" >&2; failures=$((failures + 1)); }

if grep -qF ".part" "$tmp/class.txt" "$tmp/class-en.txt" "$tmp/skipped" "$tmp/skipped-en"; then
  echo "a write in progress was read" >&2
  failures=$((failures + 1))
fi
pages=$(pdfinfo "$tmp/class.pdf" | awk '/^Pages:/ { print $2 }')
[ "${pages:-0}" -ge 1 ] || { echo "no printed pages" >&2; failures=$((failures + 1)); }
pages_en=$(pdfinfo "$tmp/class-en.pdf" | awk '/^Pages:/ { print $2 }')
[ "${pages_en:-0}" -ge 1 ] || { echo "no printed pages in English" >&2; failures=$((failures + 1)); }
for shot in register register-en; do
  [ -s "$shots/$shot.png" ] || { echo "no screenshot $shot.png" >&2; failures=$((failures + 1)); }
done

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the register's page prints on $pages pages with its charts, in English on $pages_en; screenshots $shots/register.png, $shots/register-en.png"
