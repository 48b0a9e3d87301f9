#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca started while the selection window is up, the workbook not yet
shown: the exercise's tile chosen by keys, then the workbook as Orca reads
it, its frame and first cell, and by flat review (keypad 8, then 7) the
current cell's line and the table's header row above it. Orca keeps the
states it reads of a window; the program's workbook must reach it as a
shown window, or flat review finds it empty ("blank").

Usage: orca_started_late.py <scratch directory> <translations folder>
The scratch directory holds Orca's debug file (orca.log) and the
walkthrough of the exercise (road). The program runs in English, its texts
taken from the translations folder's .ts.
"""
import os
import re
import sys

from translated import translations
from x11lib import failures, keys, Road, Speech, wait_for, x_keyboard_with

TMP = sys.argv[1]
ENGLISH = translations(sys.argv[2], "en")


def T(russian):
    return ENGLISH.get(russian, russian)


def finish():
    if failures:
        print(f"{len(failures)} failed")
        sys.exit(1)
    print("the workbook reads as shown with Orca started after the program")
    sys.exit(0)


speech = Speech(os.path.join(TMP, "orca.log"), finish)
heard = speech.heard
road = Road.read(os.path.join(TMP, "road"))

heard("Orca is up", "Screen reader on.", limit=60, fatal=True)
# Orca, once up, reads the program's windows: the selection window has the
# keyboard, and its tab strip the focus.
speech.walk_to_tile(road, T("Синхронные"), "JK/RS", fatal=True)
if not wait_for(lambda: x_keyboard_with(T("Таблицы")), "", 15, fatal=False):
    print("FAIL  the keyboard never reached the workbook")
    failures.append("keyboard for the workbook")
    finish()
# The workbook is heard by its title, which names the exercise.
heard("the workbook with its first cell, empty", T("Таблицы") + " — JK / RS frame.",
      T("Полная таблица переходов") + ", 0 0 0, Q(t+1): empty.",
      "table with 9 rows 4 columns", fatal=True)

speech.mark()
keys("KP_Up")
heard("flat review reads the current cell's line", re.compile(r"^0 0 0 empty\.?$"))
speech.mark()
keys("KP_Home")
heard("flat review reads the header row above it", re.compile(r"^R S Q\(t\) Q\(t\+1\)\.?$"))
finish()
