#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a class's results as the program leaves them, for the
gradebook's tests, with the class's roster (one student on it who did
nothing, one account's name typed in Latin and Cyrillic letters), the
assignment and a scale of grades. The same class every time:

  a term of a class of 25: 177 result files in a folder per lab computer;
  --four: one lesson of a roster of four and a guest, whose gradebook the
          tests know cell by cell (a tie, a stage reached, a grade, one off
          the scale, a run the day before and one of an exercise not set).

Usage: make_lesson.py FOLDER [--four]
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


# The lesson of --four: student, login, exercise, finished, stage, mistakes
# (all in the first stage), seconds (all in the first stage), start.
FOUR = [
    ("Иванов Иван", "ivanov", "JK/D", True, 5, 2, 600, "2027-01-04T08:40:00+03:00"),
    ("Иванов Иван", "ivanov", "JK/D", True, 5, 2, 500, "2027-01-04T09:10:00+03:00"),
    ("Иванов Иван", "ivanov", "JK/D", True, 5, 0, 100, "2027-01-03T09:00:00+03:00"),  # the day before
    ("Иванов Иван", "ivanov", "JK/RS", False, 3, 0, 300, "2027-01-04T09:30:00+03:00"),
    ("Sidorova Anna", "sidorova", "JK/D", True, 5, 1, 700, "2027-01-04T08:35:00+03:00"),
    ("Сидорова Анна", "sidorova", "JK/RS", True, 5, 0, 900, "2027-01-04T09:00:00+03:00"),
    ("Сидорова Анна", "sidorova", "CJK/CRS", True, 5, 4, 1200, "2027-01-04T09:20:00+03:00"),
    ("Петров Пётр", "petrov", "JK/D", True, 5, 3, 100, "2027-01-04T08:45:00+03:00"),
    ("Петров Пётр", "petrov", "JK/RS", True, 5, 7, 100, "2027-01-04T09:00:00+03:00"),
    ("Петров Пётр", "petrov", "CJK/CRS", True, 5, 10, 100, "2027-01-04T09:30:00+03:00"),
    ("Петров Пётр", "petrov", "D/T", True, 5, 0, 100, "2027-01-04T09:50:00+03:00"),
    ("Гость", "guest", "JK/D", True, 5, 0, 60, "2027-01-04T09:00:00+03:00"),
]


def four(root):
    results = os.path.join(root, "results", "lab-01")
    os.makedirs(results, exist_ok=True)
    for n, (student, login, exercise, finished, stage, mistakes, seconds, started) in enumerate(FOUR):
        result = {
            "format": "trigger-trainer-result", "format_version": 1, "student": student, "exercise": exercise,
            "record": 1, "finished": finished, "stage": stage, "started": started, "ended": started,
            "mistakes": [mistakes, 0, 0, 0], "stage_seconds": [seconds, None, None, None, None],
            "variants": 1, "program_version": "1.0.0", "host": "lab-01", "login": login,
        }
        with open(os.path.join(results, f"20270104T0600{n:02d}Z-{n:016x}.json"), "w", encoding="utf-8") as f:
            json.dump(result, f, ensure_ascii=False)
    with open(os.path.join(root, "roster.txt"), "w", encoding="utf-8") as f:
        f.write("Иванов Иван\tivanov\nСидорова Анна\tsidorova\nПетров Пётр\tpetrov\nЗайцев Захар\tzaitsev\n")
    with open(os.path.join(root, "assignment.txt"), "w", encoding="utf-8") as f:
        f.write("JK/D\nJK/RS\nCJK/CRS\n")
    with open(os.path.join(root, "grades.txt"), "w", encoding="utf-8") as f:
        f.write("5 3\n4 6\n3 10\n")


def main():
    root = sys.argv[1]
    if sys.argv[2:] == ["--four"]:
        four(root)
        return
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
