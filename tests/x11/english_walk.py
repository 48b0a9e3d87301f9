#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Walks one exercise in the running program by keyboard, a mistake made at
every stage, and reads every shown window over the accessibility bus after
each step: no name, description or text may hold a Cyrillic letter. A
screenshot of the screen is kept at each step.

Usage: english_walk.py <program's pid> <road> <translations folder> <language> <shots folder>
The road is the walkthrough's output for the exercise.
"""
import os
import re
import subprocess
import sys

import pyatspi

from translated import translations
from x11lib import active as active_in, box_text, fail, keys, Road, showing, tile_walk, type_text, wait_for
from x11lib import window as window_of, windows

PID = int(sys.argv[1])
ROAD = Road.read(sys.argv[2])
TABLE = translations(sys.argv[3], sys.argv[4])
SHOTS = sys.argv[5]
CYRILLIC = re.compile("[\u0400-\u04ff]")
failures = []
step_number = 0


def tr(text):
    return TABLE.get(text, text)


NAME_DIALOG, SELECTION, WORKBOOK, HELP, BOX = (tr(t) for t in (
    "Ввод данных", "Выбор триггера", "Таблицы", "Помощь", "Триггеры"))


def window(name):
    return window_of(PID, name)


def active(name):
    """The window of this title once it has the keyboard, so keys typed next
    reach it."""
    return active_in(PID, name)


def gone(name):
    wait_for(lambda: window(name) is None, f"window {name!r} closed")


def texts(obj, where, out, depth=0):
    """(where, text) of `obj` and its shown descendants: name, description, text."""
    if obj is None or depth > 40:
        return
    here = f"{where} > {obj.getRoleName()}" + (f" {obj.name!r}" if obj.name and len(obj.name) < 40 else "")
    for kind, text in (("name", obj.name), ("description", obj.description)):
        if text:
            out.append((f"{here} {kind}", text))
    try:
        text = obj.queryText()
        content = text.getText(0, -1)
        if content:
            out.append((f"{here} text", content))
    except NotImplementedError:
        pass
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None and showing(child):
            texts(child, here, out, depth + 1)


def look(name):
    """Every shown window read for Cyrillic, and a screenshot."""
    global step_number
    step_number += 1
    shot = os.path.join(SHOTS, f"{step_number:02d}-{re.sub('[^a-z0-9]+', '-', name.lower()).strip('-')}.png")
    subprocess.run(["import", "-window", "root", shot], check=True)
    found = []
    for attempt in range(3):
        try:
            found = []
            for w in windows(PID):
                texts(w, w.name, found)
            break
        except Exception:  # a cell replaced while it was read: read again
            if attempt == 2:
                raise
    russian = sorted({(where, text) for where, text in found if CYRILLIC.search(text)})
    print(("ok    " if not russian else "FAIL  ") + f"{name}: {len(found)} texts read, {len(russian)} Russian"
          + f" ({os.path.basename(shot)})")
    for where, text in russian[:40]:
        print(f"        {where}: {text[:100]!r}")
    if len(russian) > 40:
        print(f"        ... and {len(russian) - 40} more")
    if russian:
        failures.append(name)
    # A window read as nothing but its title is not read at all.
    if len(found) < 3:
        print(f"FAIL  {name}: only {len(found)} texts read over the bus")
        failures.append(name)


def box(name):
    """The message box that is up: read, shot, closed by Enter; the workbook
    has the keyboard back."""
    b = active(BOX)
    print(f"      box: {box_text(b)!r}")
    look(name)
    keys("Return")
    gone(BOX)
    active(WORKBOOK)


def enter_all(entries):
    for e in entries:
        type_text(e)
        keys("Return")


def help_here(name):
    keys("F1")
    active(HELP)
    look(name)
    keys("Escape")
    gone(HELP)
    active(WORKBOOK)


# --- The name dialog and the tiles ------------------------------------------
active(NAME_DIALOG)
look("name dialog")
type_text("Ivanov Ivan")
keys("Return")
gone(NAME_DIALOG)

active(SELECTION)
look("selection window")
try:
    walk = tile_walk(ROAD)
except ValueError as e:
    fail(str(e))
for _, step in walk:
    keys(*step)
active(WORKBOOK)

# --- Stages 1 to 3: the empty table accepted (a mistake), then the answers --
for stage, entries in ((1, "ptp"), (2, "mp"), (3, "ctp")):
    look(f"stage {stage} open")
    help_here(f"stage {stage} help")
    keys("Tab", "space")
    box(f"stage {stage} mistake")
    enter_all(ROAD[entries])
    keys("Tab", "space")
    if stage == 1:
        box("stage 1 accepted")
    else:
        box(f"stage {stage} accepted")

# --- The maps: the first entry wrong, then put right --------------------------
look("maps open")
help_here("maps help")
maps = ROAD.maps()
first = maps[0]
wrong = "0" if first[0] == "1" else "1"
for i, cells in enumerate(maps):
    if i > 0:
        keys("Tab")
    entries = list(cells)
    if i == 0:
        entries[0] = wrong
    enter_all(entries)
keys("Tab", "space")
box("maps mistake")
# The check leaves the keyboard on the wrong cell.
keys(*["BackSpace"] * len(wrong))
type_text(first[0])
for _ in maps:
    keys("Tab")
keys("space")
answers = ROAD.get("answers", [])
if answers:
    box("maps accepted")
    look("free variables asked")
    # A value that is neither 0 nor 1, then the answers.
    type_text("2")
    keys("Return")
    box("free variable mistake")
    for a in answers:
        type_text(a)
        keys("Return")

# --- The formulas: one that does not match its map, then the right ones ------
formula_line = wait_for(lambda: (w := window(WORKBOOK)) and pyatspi.findDescendant(
    w, lambda o: o.getRole() == pyatspi.ROLE_TABLE and o.getState().contains(pyatspi.STATE_FOCUSED)
    and o.childCount <= 2), "the formula line with the keyboard", limit=30)
look("formula line")
help_here("formula help")
type_text("1")
keys("Return")
box("formula mistake")
for f in ROAD["formulas"]:
    type_text(f)
    keys("Return")
look("variant")
keys("Tab", "Tab", "space")
box("optimal claim")
look("results")

if failures:
    print(f"{len(failures)} steps met Russian texts")
    sys.exit(1)
print("every step read in the chosen language")
