#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a term of a class of 25 as the program leaves it, for the
gradebook's tests: 177 result files in a folder per lab computer, the
class's roster (one student on it who did nothing, one account's name typed
in Latin and Cyrillic letters), the assignment and a scale of grades. The
same class every time.

Usage: make_lesson.py FOLDER
Writes FOLDER/results/, FOLDER/roster.txt, FOLDER/assignment.txt,
FOLDER/grades.txt.
"""
import json
import os
import random
import sys

SURNAMES = ["Абрамова", "Белов", "Васильева", "Григорьев", "Дмитриева", "Егоров", "Жукова", "Зайцев",
            "Иванова", "Козлов", "Лебедева", "Морозов", "Новикова", "Орлов", "Павлова", "Романов",
            "Сидорова", "Тихонов", "Ульянова", "Фёдоров", "Харитонова", "Цветков", "Чернова",
            "Шилов", "Яковлева"]
GIVEN = ["Анна", "Борис", "Вера", "Глеб", "Дарья", "Евгений", "Жанна", "Захар", "Ирина", "Кирилл",
         "Лидия", "Максим", "Нина", "Олег", "Полина", "Роман", "Анна", "Тимур", "Ульяна", "Фёдор",
         "Христина", "Цезарь", "Чеслава", "Шамиль", "Яна"]
ASSIGNED = ["JK/D", "JK/RS", "RS/JK", "T/D", "CJK/CRS", "CD/CJK"]
EXTRA = "D/T"  # done by some, not assigned
IDLE = 7       # Зайцев Захар: on the roster, no run


def main():
    root = sys.argv[1]
    results = os.path.join(root, "results")
    rnd = random.Random(24)
    students = [f"{s} {g}" for s, g in zip(SURNAMES, GIVEN)]
    logins = [f"s{n + 1:02d}" for n in range(len(students))]
    runs = []
    for n, student in enumerate(students):
        if n == IDLE:
            continue
        for e, exercise in enumerate(ASSIGNED):
            # Most exercises once, some again after a failed or costly run.
            tries = 1 + (rnd.random() < 0.15)
            for t in range(tries):
                runs.append((n, exercise, e, t))
    while len(runs) < 177:
        n = rnd.randrange(len(students))
        if n != IDLE:
            runs.append((n, EXTRA, len(ASSIGNED), 0))
    runs = runs[:177]
    for k, (n, exercise, e, t) in enumerate(runs):
        finished = rnd.random() < 0.8
        stage = 5 if finished else rnd.randrange(1, 6)
        mistakes = [rnd.randrange(4), rnd.randrange(5), rnd.randrange(4), rnd.randrange(3)]
        seconds = [round(40 + rnd.random() * 500, 1) if s < stage else None for s in range(5)]
        day = 11 + e // 2
        start = 9 * 3600 + 15 * 60 + t * 1800 + n * 7
        hh, mm, ss = start // 3600, start // 60 % 60, start % 60
        spent = int(sum(s for s in seconds if s is not None))
        end = start + spent
        student = students[n]
        if n == 16 and k % 2:  # the account whose owner typed her name in Latin letters
            student = "Sidorova Anna"
        host = f"lab-{1 + n % 5:02d}"
        result = {
            "format": "trigger-trainer-result",
            "format_version": 1,
            "student": student,
            "exercise": exercise,
            "record": 1,
            "finished": finished,
            "stage": stage,
            "started": f"2027-01-{day:02d}T{hh:02d}:{mm:02d}:{ss:02d}+03:00",
            "ended": f"2027-01-{day:02d}T{end // 3600:02d}:{end // 60 % 60:02d}:{end % 60:02d}+03:00",
            "mistakes": mistakes,
            "stage_seconds": seconds,
            "variants": 1 if finished else 0,
            "program_version": "1.0.0",
            "host": host,
            "login": logins[n],
        }
        folder = os.path.join(results, host)
        os.makedirs(folder, exist_ok=True)
        name = f"202701{day:02d}T06{k // 60 % 60:02d}{k % 60:02d}Z-{rnd.getrandbits(64):016x}.json"
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            json.dump(result, f, ensure_ascii=False)
    with open(os.path.join(root, "roster.txt"), "w", encoding="utf-8") as f:
        f.write("# group 21-1\n")
        for student, login in zip(students, logins):
            f.write(f"{student}\t{login}\n")
    with open(os.path.join(root, "assignment.txt"), "w", encoding="utf-8") as f:
        f.write("# term 1\n" + "\n".join(ASSIGNED) + "\n")
    with open(os.path.join(root, "grades.txt"), "w", encoding="utf-8") as f:
        f.write("# grade, then the most mistakes it allows\n5 20\n4 35\n3 50\n2 1000\n")


if __name__ == "__main__":
    main()
