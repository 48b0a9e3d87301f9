#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The register's CSV over a generated class, opened by a real spreadsheet:
# LibreOffice headless converts both forms (commas with decimal points as
# an English sheet reads them, semicolons with decimal commas as a Russian
# one does), and the English register's commas, into .xlsx, whose cells are
# read back: Cyrillic names, quotes and commas inside a field as typed,
# counts and seconds as numbers, headings and words in the register's
# language.
# Usage: csv_libreoffice.sh <trainer-class>
set -euo pipefail
register="$1"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/../x11/lib.sh"
require_tools soffice python3
make_scratch
"$here/make_class.py" "$scratch/results"
"$register" --csv -o "$scratch/class.csv" "$scratch/results" 2>/dev/null
"$register" --csv-semicolon -o "$scratch/class-ru.csv" "$scratch/results" 2>/dev/null
"$register" --lang en --csv -o "$scratch/class-en.csv" "$scratch/results" 2>/dev/null

# Filter options: separator, quote, UTF-8 (76), from line 1, column types
# left to the sheet, and the language that reads the numbers.
convert() {  # csv file, filter options
  timeout 180 soffice "-env:UserInstallation=file://$scratch/profile" --headless --infilter="CSV:$2" \
    --convert-to xlsx --outdir "$scratch/out" "$1" >/dev/null 2>&1
}
convert "$scratch/class.csv" "44,34,76,1,,1033"
convert "$scratch/class-ru.csv" "59,34,76,1,,1049"
convert "$scratch/class-en.csv" "44,34,76,1,,1033"

failures=0
for sheet in class class-ru class-en; do
  if [ ! -s "$scratch/out/$sheet.xlsx" ]; then
    echo "LibreOffice wrote no $sheet.xlsx" >&2
    failures=$((failures + 1))
    continue
  fi
  "$here/read_sheet.py" "$scratch/out/$sheet.xlsx" >"$scratch/$sheet.json"
  if ! python3 - "$scratch/$sheet.json" "$sheet" <<'PY'
import json
import sys

cells = json.load(open(sys.argv[1]))
sheet = sys.argv[2]
failures = []
english = sheet.endswith("-en")


def expect(what, got, want):
    if got != want:
        failures.append(f"{sheet}: {what}: {got!r}, expected {want!r}")


columns = "ABCDEFGHIJKLMNOPQRSTUVW"
rows = {}
for ref, value in cells.items():
    col = ref.rstrip("0123456789")
    rows.setdefault(int(ref[len(col):]), {})[col] = value

expect("rows", len(rows), 33)  # the heading and 32 runs
expect("heading A", rows[1].get("A"), ["s", "Student" if english else "Студент"])
expect("heading L", rows[1].get("L"), ["s", "Total mistakes" if english else "Ошибок всего"])
expect("heading R", rows[1].get("R"), ["s", "Total time, s" if english else "Время всего, с"])
if english:
    cyrillic = sorted(value for kind, value in rows[1].values()
                      if kind == "s" and any("\u0400" <= ch <= "\u04ff" for ch in value))
    expect("headings in Cyrillic", cyrillic, [])

# The fixed run: a comma in the name, a stage never unlocked, tenths of seconds.
fixed = [r for r in rows.values() if r.get("F") == ["s", "2026-12-24T09:15:02+03:00"]]
expect("runs started on 24 December", len(fixed), 1)
if fixed:
    want = {"A": ["s", "Smith, John"], "B": ["s", "JK/RS"], "C": ["n", 2.0], "D": ["s", "no" if english else "нет"],
            "E": ["n", 3.0],
            "G": ["s", "2026-12-24T09:41:10+03:00"], "H": ["n", 1.0], "I": ["n", 2.0], "J": ["n", 0.0],
            "K": ["n", 0.0], "L": ["n", 3.0], "M": ["n", 61.5], "N": ["n", 120.4], "O": ["n", 7.0], "P": None,
            "Q": None, "R": ["n", 188.9], "S": ["n", 0.0], "T": ["s", "lab-01"], "U": ["s", "student"],
            "V": ["s", "1.0.0"]}
    for col, value in want.items():
        expect(f"cell {col} of the fixed run", fixed[0].get(col), value)

names = sorted({tuple(r["A"]) for n, r in rows.items() if n > 1})
for name in ["Иванов Иван", "иванов иван", "Ёлкин Фёдор", 'О"Коннор Шон', "<b>Жирный</b> & Ко",
             "Абрамов Алексей", "Smith, John", "'=1+1 Хакер"]:
    if ("s", name) not in names:
        failures.append(f"{sheet}: no cell holds the name {name!r}; names: {names}")
# A name that looks like a formula stays text, not the formula's value.
if any(r["A"][0] != "s" for n, r in rows.items() if n > 1):
    failures.append(f"{sheet}: a name became a number")

# The bare report: an unknown exercise, its counts.
report = [r for r in rows.values() if r.get("A") == ["s", "Абрамов Алексей"]]
if report:
    expect("the report's exercise", report[0].get("B"), None)
    expect("the report's counts", [report[0].get(c) for c in "HIJK"],
           [["n", 1.0], ["n", 2.0], ["n", 0.0], ["n", 3.0]])

for f in failures:
    print(f, file=sys.stderr)
sys.exit(1 if failures else 0)
PY
  then
    failures=$((failures + 1))
  fi
done

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the CSV forms (commas, semicolons, English) open in LibreOffice with the expected cells"
