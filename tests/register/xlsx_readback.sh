#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The register's workbook (--xlsx) and the gradebook's CSV of a lesson,
# read back by two real readers: python3-openpyxl opens the workbook as it
# is written, and LibreOffice headless opens it and saves it again, so that
# what a teacher's spreadsheet takes it for is read from LibreOffice's own
# file. Each must find the three sheets, their headings frozen and
# filtered, the gradebook's cells (numbers, "этап N", grades, blanks), real
# date cells and durations, in Russian and in English; LibreOffice opens
# the gradebook's semicolon CSV with the README's filter options into the
# same cells.
# Usage: xlsx_readback.sh <trainer-class> <working directory with the catalogue>
set -euo pipefail
register="$1"
workdir="$2"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/../x11/lib.sh"
require_tools soffice
require_python_modules openpyxl
make_scratch
"$here/make_lesson.py" "$scratch/lesson" --four
cd "$scratch/lesson"
lesson=(--dir "$workdir" --roster roster.txt --assignment assignment.txt --grades grades.txt
        --title "Группа 21-1" --since 04.01.2027 --until 04.01.2027 results)
"$register" --xlsx -o "$scratch/class.xlsx" "${lesson[@]}"
"$register" --lang en --xlsx -o "$scratch/class-en.xlsx" "${lesson[@]}"
"$register" --grid --csv-semicolon -o "$scratch/grid.csv" "${lesson[@]}"

# The documented way to open a semicolon CSV (README, "The class register").
grep -qF -- '--infilter="CSV:59,34,76,1,,1049"' "$here/../../README.md" \
  || { echo "the README no longer documents the filter options used here" >&2; exit 1; }
office() {  # arguments for soffice, in a profile of its own
  timeout 180 soffice "-env:UserInstallation=file://$scratch/profile" --headless "$@" >/dev/null 2>&1
}
mkdir -p "$scratch/office"
office --convert-to xlsx --outdir "$scratch/office" "$scratch/class.xlsx"
office --infilter="CSV:59,34,76,1,,1049" --convert-to xlsx --outdir "$scratch/office" "$scratch/grid.csv"
for f in class grid; do
  [ -s "$scratch/office/$f.xlsx" ] || { echo "LibreOffice wrote no $f.xlsx" >&2; exit 1; }
done
for sheet in 1 2 3; do
  "$here/read_sheet.py" "$scratch/office/class.xlsx" "$sheet" --formats >"$scratch/office-$sheet.json"
done
"$here/read_sheet.py" "$scratch/office/grid.xlsx" 1 >"$scratch/office-grid.json"

/usr/bin/python3 - "$scratch" <<'PY'
import datetime
import json
import sys

import openpyxl

scratch = sys.argv[1]
failures = []


def expect(what, got, want):
    if got != want:
        failures.append(f"{what}: {got!r}, expected {want!r}")


# The gradebook's rows after its headings: student, login, on the roster,
# the three exercises, exercises finished, mistakes, time (seconds), grade.
GRID = [
    ["Иванов Иван", "ivanov", "да", 2, "этап 3", None, 1, 2, 500, "5"],
    ["Сидорова Анна", "sidorova", "да", 1, 0, 4, 3, 5, 2800, "4"],
    ["Петров Пётр", "petrov", "да", 3, 7, 10, 3, 20, 300, "вне шкалы"],
    ["Зайцев Захар", "zaitsev", "да", None, None, None, 0, None, None, None],
    ["Гость", "guest", "нет", 0, None, None, 1, 0, 60, "5"],
]
HEAD_RU = ["№", "Студент", "Логин", "В списке группы", "JK/D", "JK/RS", "CJK/CRS", "Завершено упражнений",
           "Ошибок всего", "Время всего, ч:мм:сс", "Оценка"]
HEAD_EN = ["No.", "Student", "Login", "On the roster", "JK/D", "JK/RS", "CJK/CRS", "Exercises finished",
           "Total mistakes", "Total time, h:mm:ss", "Grade"]

# openpyxl, the file as written.
for name, english in (("class.xlsx", False), ("class-en.xlsx", True)):
    wb = openpyxl.load_workbook(f"{scratch}/{name}")
    sheets = ["Gradebook", "Students", "Runs"] if english else ["Ведомость", "Студенты", "Прогоны"]
    expect(f"{name}: sheets", wb.sheetnames, sheets)
    grid, people, runs = (wb[s] for s in sheets)
    expect(f"{name}: title", grid["A1"].value, "Группа 21-1")
    expect(f"{name}: filters", grid["A2"].value,
           "Selection: from 04.01.2027 to 04.01.2027" if english else "Отбор: с 04.01.2027 по 04.01.2027")
    expect(f"{name}: gradebook headings", [c.value for c in grid[3]][:11], HEAD_EN if english else HEAD_RU)
    for ws, frozen, ref in ((grid, "D4", "A3:K8"), (people, "B4", "A3:J8"), (runs, "B4", "A3:W14")):
        expect(f"{name}: {ws.title} frozen", ws.freeze_panes, frozen)
        expect(f"{name}: {ws.title} filter", ws.auto_filter.ref, ref)
    for n, want in enumerate(GRID):
        row = [c.value for c in grid[4 + n]][:11]
        expect(f"{name}: gradebook row {n + 1} number", row[0], n + 1)
        got = row[1:10] + [row[10]]
        # The time a duration: a fraction of a day, read as a timedelta.
        want = list(want)
        if english:
            want = [{"да": "yes", "нет": "no", "этап 3": "stopped at stage 3", "вне шкалы": "off the scale"}.get(v, v) for v in want]
        want[8] = None if want[8] is None else datetime.timedelta(seconds=want[8])
        expect(f"{name}: gradebook row {n + 1}", got, want)
    expect(f"{name}: the time's format", grid["J5"].number_format, "[h]:mm:ss")
    legend = [grid.cell(r, 1).value for r in range(9, 16)]
    idle = "Did nothing (1): Зайцев Захар" if english else "Ничего не сделали (1): Зайцев Захар"
    if idle not in legend:
        failures.append(f"{name}: no line of who did nothing under the gradebook: {legend}")
    # The runs: dates are date cells on the run's computer's clock.
    first = [c.value for c in runs[4]]
    expect(f"{name}: the first run", first[:8],
           ["Sidorova Anna", "sidorova", "JK/D", datetime.datetime(2027, 1, 4, 8, 35), datetime.datetime(2027, 1, 4, 8, 35),
            "+03:00", "yes" if english else "да", 5])
    expect(f"{name}: its date's format", runs["D4"].number_format, "yyyy-mm-dd hh:mm:ss")
    expect(f"{name}: its time", runs["N4"].value, datetime.timedelta(seconds=700))
    expect(f"{name}: runs", runs.max_row, 14)  # title, filters, headings, the lesson's eleven runs
    expect(f"{name}: the students' sheet", [[c.value for c in r][:4] for r in people.iter_rows(min_row=4)],
           [["Иванов Иван", "ivanov", 3, 2], ["Сидорова Анна", "sidorova", 3, 3], ["Петров Пётр", "petrov", 4, 4],
            ["Зайцев Захар", "zaitsev", 0, 0], ["Гость", "guest", 1, 1]])

# LibreOffice, as it read the workbook and saved it again.
office = [json.load(open(f"{scratch}/office-{n}.json")) for n in (1, 2, 3)]
grid, people, runs = office
expect("LibreOffice: gradebook heading", grid.get("B3"), ["s", "Студент", "General"])
for n, want in enumerate(GRID):
    r = 4 + n
    for col, value in zip("BCDEFGHIJK", want):
        cell = grid.get(f"{col}{r}")
        if value is None:
            expect(f"LibreOffice: gradebook {col}{r}", cell, None)
        elif isinstance(value, str):
            expect(f"LibreOffice: gradebook {col}{r}", cell[:2] if cell else cell, ["s", value])
        elif col == "J":
            # A duration: a number of days, shown as hours, minutes and seconds.
            if not cell or abs(cell[1] * 86400 - value) > 0.01 or "[H" not in cell[2].upper():
                failures.append(f"LibreOffice: gradebook {col}{r}: {cell}, expected {value} s as a duration")
        else:
            expect(f"LibreOffice: gradebook {col}{r}", cell[:2] if cell else cell, ["n", float(value)])
start = runs.get("D4")
# 2027-01-04 08:35 as a spreadsheet's day number.
want = (datetime.datetime(2027, 1, 4, 8, 35) - datetime.datetime(1899, 12, 30)).total_seconds() / 86400
if not start or start[0] != "n" or abs(start[1] - want) > 1e-6 or "YY" not in start[2].upper():
    failures.append(f"LibreOffice: the first run's start {start}, expected the date {want} with a date format")
expect("LibreOffice: the students' runs", [people.get(f"C{r}", [None, None])[:2] for r in range(4, 9)],
       [["n", 3.0], ["n", 3.0], ["n", 4.0], ["n", 0.0], ["n", 1.0]])

# The gradebook's CSV with semicolons and the README's filter options.
csv = json.load(open(f"{scratch}/office-grid.json"))
expect("CSV in LibreOffice: heading", csv.get("J1"), ["s", "Оценка"])
for n, want in enumerate(GRID):
    r = 2 + n
    for col, value in zip("ABCDEFGHIJ", want):
        cell = csv.get(f"{col}{r}")
        # A grade that is a number is read as one, as any number of a CSV.
        if isinstance(value, str) and value.isdigit():
            value = int(value)
        expected = None if value is None else ["s", value] if isinstance(value, str) else ["n", float(value)]
        expect(f"CSV in LibreOffice: {col}{r}", cell, expected)

for f in failures:
    print(f, file=sys.stderr)
sys.exit(1 if failures else 0)
PY
echo "the workbook reads back in openpyxl and LibreOffice, and the gradebook's CSV in LibreOffice, into the expected cells"
