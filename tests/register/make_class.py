#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a class's results as the program leaves them, for the register's
tests: result files in a folder per lab computer, a bare Report.txt of an
older installation, and files the register must skip. The same class every
time.

Usage: make_class.py FOLDER
"""
import json
import os
import random
import sys

STUDENTS = ["Иванов Иван", "Петрова Мария", "Сидоров Пётр", "Кузнецова Анна", "Ёлкин Фёдор",
            "Smith, John", 'О"Коннор Шон', "=1+1 Хакер", "<b>Жирный</b> & Ко", "Соколова Ольга"]
EXERCISES = ["JK/D", "JK/RS", "CJK/CRS", "R/T", "J*K*/D", "RS/JK"]


def result(student, exercise, finished, stage, mistakes, seconds, day, host):
    return {
        "format": "trigger-trainer-result",
        "format_version": 1,
        "student": student,
        "exercise": exercise,
        "record": 1 + EXERCISES.index(exercise),
        "finished": finished,
        "stage": stage,
        "started": f"2026-12-{day:02d}T09:15:02+03:00",
        "ended": f"2026-12-{day:02d}T09:41:10+03:00",
        "mistakes": mistakes,
        "stage_seconds": seconds,
        "variants": 1 if finished else 0,
        "program_version": "1.0.0",
        "host": host,
        "login": "student",
    }


def main():
    root = sys.argv[1]
    rnd = random.Random(15)
    n = 0
    for s, student in enumerate(STUDENTS):
        for e in range(3):
            exercise = EXERCISES[(s + e) % len(EXERCISES)]
            finished = (s + e) % 4 != 3
            stage = 5 if finished else 1 + (s + e) % 5
            mistakes = [rnd.randrange(4), rnd.randrange(6), rnd.randrange(5), rnd.randrange(3)]
            seconds = [round(30 + rnd.random() * 600, 1) if k < stage else None for k in range(5)]
            host = f"lab-{1 + s % 4:02d}"
            folder = os.path.join(root, host)
            os.makedirs(folder, exist_ok=True)
            n += 1
            name = f"202612{1 + e:02d}T0615{n:02d}Z-{rnd.getrandbits(64):016x}.json"
            with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                json.dump(result(student.lower() if e == 2 and s == 0 else student, exercise, finished, stage,
                                 mistakes, seconds, 1 + e, host), f, ensure_ascii=False, indent=2)
    # The fixed run the spreadsheet tests read back.
    with open(os.path.join(root, "lab-01", "20261224T060000Z-00000000000000aa.json"), "w", encoding="utf-8") as f:
        json.dump(result("Smith, John", "JK/RS", False, 3, [1, 2, 0, 0], [61.5, 120.4, 7.0, None, None], 24,
                         "lab-01"), f, ensure_ascii=False)
    # Last year's report: six lines in Windows-1251.
    os.makedirs(os.path.join(root, "2025"), exist_ok=True)
    report = ("Студент: Абрамов Алексей\r\nКоличество допущенных ошибок  при заполнении:\r\n"
              "ПТП базового триггера: 1\r\nМП базового триггера: 2\r\nКТП: 0\r\nкарт Карно: 3\r\n")
    with open(os.path.join(root, "2025", "Report.txt"), "wb") as f:
        f.write(report.encode("cp1251"))
    # Skipped, each for its reason; a write still in progress is not even read.
    with open(os.path.join(root, "lab-02", "damaged.json"), "w") as f:
        f.write('{"format": "trigger-trainer-result", "format_version": 1, "student": "Обрыв')
    with open(os.path.join(root, "lab-02", "newer.json"), "w") as f:
        json.dump({"format": "trigger-trainer-result", "format_version": 2}, f)
    with open(os.path.join(root, "lab-03", "package.json"), "w") as f:
        json.dump({"name": "something else"}, f)
    with open(os.path.join(root, "lab-03", ".20261226T000000Z-0000000000000000.json.part"), "w") as f:
        f.write("{")


if __name__ == "__main__":
    main()
