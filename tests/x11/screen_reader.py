#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running program over the accessibility bus as a screen reader
does: the message boxes, the tiles and their names, a tile chosen by its
action, the stage 1 table cell by cell, and an answer typed into it.

Usage: screen_reader.py <program's pid> <its working directory> <trainer-key> <walkthrough>
Keys are typed with xdotool; everything else is read or done over AT-SPI.
The catalogue's exercises, in order, are those the answer key prints; the
walkthrough places each on its tab.
"""
import re
import subprocess
import sys

import pyatspi

from x11lib import (box_text, check, descendants, failures, keys, press, Road, states, title_matches, type_text,
                    until_active, wait_for, window as window_of, windows as windows_of)

PID = int(sys.argv[1])
WORKDIR = sys.argv[2]
KEY = sys.argv[3]
WALKTHROUGH = sys.argv[4]


def window(name):
    """The program's shown window of that title."""
    return window_of(PID, name)


def answer_field(dialog):
    return descendants(dialog, pyatspi.ROLE_TEXT)[0]


def message_box():
    return next((w for w in windows_of(PID) if w.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
                 and not title_matches(w.name, "Ввод данных")), None)


def exercises():
    """(tile name, tab) of every exercise, in catalogue order."""
    key = subprocess.run([KEY, "--dir", WORKDIR], check=True, capture_output=True, text=True).stdout
    for name in re.findall(r"^==== Упражнение «(.+)» ====$", key, re.M):
        yield name, int(Road.of(WALKTHROUGH, WORKDIR, name)["tab"][0])


def tabs(tab_list):
    return [tab_list.getChildAtIndex(i) for i in range(tab_list.childCount)]


# --- The name dialog, and the message box of a name too long ----------------
dialog = wait_for(lambda: window("Ввод данных"), "name dialog")
check("Введите фамилию, имя, отчество" in box_text(dialog), "the name dialog reads its prompt")
until_active(dialog)
answer_field(dialog).queryEditableText().setTextContents("Щ" * 31)
keys("Return")
box = until_active(wait_for(message_box, "message box for a long name"))
check(box_text(box) == "ФИО не должно превышать 30 символов", "the long-name box reads its message")
keys("Return")
dialog = until_active(wait_for(lambda: not message_box() and window("Ввод данных"), "name dialog again"))
check(answer_field(dialog).queryText().getText(0, -1) == "", "the name dialog comes back empty")
answer_field(dialog).queryEditableText().setTextContents("Иванов Иван")
keys("Return")

# --- The tiles --------------------------------------------------------------
selection = wait_for(lambda: not window("Ввод данных") and window("Выбор триггера"), "selection window")
tab_list = wait_for(lambda: descendants(selection, pyatspi.ROLE_PAGE_TAB_LIST), "tab list")[0]
pages = tabs(tab_list)
check([p.name for p in pages] == ["Асинхронные", "Синхронные"], "the selection window's tabs are named")
check(states(pages[0]).contains(pyatspi.STATE_SELECTED) and not states(pages[1]).contains(pyatspi.STATE_SELECTED),
      "the first tab is the selected one")
catalogue = list(exercises())
for page, tab in zip(pages, (1, 2)):
    shown = [b.name for b in descendants(page, pyatspi.ROLE_PUSH_BUTTON)]
    expected = [name for name, on in catalogue if on == tab]
    check(shown == expected, f"the tiles of {page.name!r} are the catalogue's exercises in order ({len(shown)})")
    if shown != expected:
        print("  read:    ", shown[:12])
        print("  expected:", expected[:12])

tile = next(b for b in descendants(pages[0], pyatspi.ROLE_PUSH_BUTTON) if b.name.endswith("/JK"))
print("      choosing " + tile.name)
press(tile)

# --- Stage 1 ---------------------------------------------------------------
workbook = wait_for(lambda: window("Таблицы"), "workbook window")
until_active(workbook)
tab_list = wait_for(lambda: descendants(workbook, pyatspi.ROLE_PAGE_TAB_LIST), "workbook tab list")[0]
stage_tabs = wait_for(lambda: tabs(tab_list) if len(tabs(tab_list)) == 1 else None, "stage tabs hidden")
check(stage_tabs[0].name == "Полная таблица переходов" and states(stage_tabs[0]).contains(pyatspi.STATE_SELECTED),
      "only stage 1's tab is listed, and selected")
grid = wait_for(lambda: descendants(stage_tabs[0], pyatspi.ROLE_TABLE), "stage 1 table")[0]
table = grid.queryTable()
# Base J, K: columns J, K, Q(t), Q(t+1); row r is r - 1 in binary over J, K, Q(t).
rows = wait_for(lambda: table.nRows if table.nRows == 9 else None, "a table of 9 rows")
check(table.nColumns == 4, f"the table has 4 columns ({table.nColumns})")
read = [[table.getAccessibleAt(r, c).name for c in range(table.nColumns)] for r in range(rows)]
# An empty cell says so.
expected = [["J", "K", "Q(t)", "Q(t+1)"]] + [[str((r >> 2) & 1), str((r >> 1) & 1), str(r & 1), "пусто"]
                                             for r in range(8)]
check(read == expected, "the stage 1 cells read back the table")
if read != expected:
    print("  read:    ", read)
heads = [table.getAccessibleAt(0, c).getRole() for c in range(4)]
check(heads == [pyatspi.ROLE_TABLE_COLUMN_HEADER] * 4, "row 0 reads as column headers")
check(table.getAccessibleAt(3, 0).getRole() == pyatspi.ROLE_TABLE_ROW_HEADER, "the input columns read as row headers")
check([table.getColumnHeader(c).name for c in range(4)] == expected[0], "each column has its header")
# The input columns head the row together.
check(table.getRowHeader(5).name == "1 0 0", "each row has its header: " + table.getRowHeader(5).name)
answer = table.getAccessibleAt(1, 3)
wait_for(lambda: states(answer).contains(pyatspi.STATE_FOCUSED), "focus on the current cell, row 1 of Q(t+1)")
check(states(answer).contains(pyatspi.STATE_SELECTED), "the current cell is selected")

# Typing: the cell's value changes, the next row's cell takes the focus.
type_text("1")
wait_for(lambda: answer.name == "1", "the typed 1 in its cell")
check(answer.queryText().getText(0, -1) == "1", "the cell's text is the entry")
keys("Return")
below = table.getAccessibleAt(2, 3)
wait_for(lambda: states(below).contains(pyatspi.STATE_FOCUSED), "focus on row 2 after Enter")
check(not states(answer).contains(pyatspi.STATE_FOCUSED), "row 1 has lost the focus")

# The check of an unfinished table answers in a message box.
accept = next(b for b in descendants(stage_tabs[0], pyatspi.ROLE_PUSH_BUTTON) if b.name == "Принять")
press(accept)
box = until_active(wait_for(message_box, "message box of the check"))
# Read without the spaces that lay the lines out on screen.
check(box_text(box) == "Введите ПТП базового триггера до конца\nОшибка: 2-я строка",
      "the check's box reads its message: " + repr(box_text(box)))
keys("Return")
wait_for(lambda: not message_box(), "box closed")

if failures:
    print(f"{len(failures)} failed")
    sys.exit(1)
print("read as a screen reader reads it")
