#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The gradebook's page printed by a real browser: chromium headless prints
# to PDF a term of 25 students and 177 runs, whose gradebook must stand
# whole on the first page and the whole page on few (the page of this term
# once took 22); and one lesson of a roster of four, whose printed page
# must hold the title, the filters used, the grades, who did nothing and
# the guest not on the roster; its gradebook alone on one page.
# Screenshots are kept to be looked at.
# Usage: gradebook_chromium.sh <trainer-class> <working directory with the catalogue> <screenshot folder>
set -euo pipefail
register="$1"
workdir="$2"
shots="$3"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/../x11/lib.sh"
require_tools chromium pdftotext pdfinfo
make_scratch
"$here/make_lesson.py" "$scratch/term"
"$here/make_lesson.py" "$scratch/four" --four
book() {  # folder of a class, then the register's options
  local class="$1"
  shift
  (cd "$class" && "$register" --dir "$workdir" --roster roster.txt --assignment assignment.txt --grades grades.txt "$@" results)
}
book "$scratch/term" --title "Группа 21-1, семестр" --html -o "$scratch/term.html"
book "$scratch/four" --title "Группа 21-1, занятие 4 января" --since "04.01.2027 08:30" --until "04.01.2027 10:05" \
  --exercise jk/d --exercise JK/RS --exercise cjk/crs --html -o "$scratch/four.html"
book "$scratch/four" --since 04.01.2027 --grid --html -o "$scratch/four-grid.html"

browser() {
  local flags=(--headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update
               --disable-sync --user-data-dir="$scratch/profile")
  [ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
  timeout 120 chromium "${flags[@]}" "$@" >/dev/null 2>&1
}
mkdir -p "$shots"
for page in term four four-grid; do
  browser --no-pdf-header-footer --print-to-pdf="$scratch/$page.pdf" "file://$scratch/$page.html"
  pdftotext -layout "$scratch/$page.pdf" "$scratch/$page.txt"
done
browser --window-size=1400,1000 --screenshot="$shots/gradebook.png" "file://$scratch/four.html"
browser --window-size=1400,1200 --screenshot="$shots/gradebook-term.png" "file://$scratch/term.html"

failures=0
fail() {
  echo "$*" >&2
  failures=$((failures + 1))
}
pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
holds() {  # file, text it must hold
  grep -qF -- "$2" "$1" || fail "$(basename "$1") lacks: $2"
}

# The term: its gradebook on page 1, every student of the roster there.
term_pages=$(pages "$scratch/term.pdf")
[ "${term_pages:-99}" -le 6 ] || fail "the term of 25 students and 177 runs prints on $term_pages pages, more than 6"
pdftotext -layout -f 1 -l 1 "$scratch/term.pdf" "$scratch/term-1.txt"
holds "$scratch/term-1.txt" "Ведомость"
holds "$scratch/term-1.txt" "Ничего не сделали (1): Зайцев Захар"
cut -f1 "$scratch/term/roster.txt" | grep -v '^#' | while read -r name; do
  grep -qF -- "$name" "$scratch/term-1.txt" || echo "$name"
done >"$scratch/missing"
[ ! -s "$scratch/missing" ] || fail "not in the gradebook on page 1: $(tr '\n' ',' <"$scratch/missing")"
if grep -qF "Сводка" "$scratch/term-1.txt"; then fail "the summary begins on the gradebook's page"; fi
# Every student who did something has a table, with the totals.
totals=$(grep -o "Итого: прогонов" "$scratch/term.txt" | wc -l)
[ "$totals" -eq 24 ] || fail "$totals students' totals printed, expected 24"

# The lesson: what it was chosen by, and what it gives.
for text in "Группа 21-1, занятие 4 января" "Отбор: с 04.01.2027 08:30 по 04.01.2027 10:05; упражнения: JK/D, JK/RS, CJK/CRS" \
  "Шкала оценок: 5 — ошибок не больше 3" "Ничего не сделали (1): Зайцев Захар" "Гость *" "* нет в списке группы" \
  "вне шкалы" "этап 3" "0:46:40" "Время, ч:мм:сс" "также набрано: «Sidorova Anna»" "sidorova"; do
  holds "$scratch/four.txt" "$text"
done
[ "$(pages "$scratch/four-grid.pdf")" -eq 1 ] || fail "the lesson's gradebook alone takes $(pages "$scratch/four-grid.pdf") pages"
holds "$scratch/four-grid.txt" "Отбор: с 04.01.2027"
if grep -qF "Сводка" "$scratch/four-grid.txt"; then fail "the gradebook alone holds the summary"; fi
for shot in gradebook gradebook-term; do
  [ -s "$shots/$shot.png" ] || fail "no screenshot $shot.png"
done

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the term of 25 students and 177 runs prints on $term_pages pages, its gradebook whole on the first; the lesson's page holds its filters, grades and who did nothing; screenshots $shots/gradebook.png, $shots/gradebook-term.png"
