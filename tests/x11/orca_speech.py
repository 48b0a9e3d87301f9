#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""One exercise done by keyboard alone while Orca speaks, through all five
stages, with what Orca said at each point checked against its debug file
(the "SPEECH OUTPUT" lines). Keys are typed with xdotool; between them the
test waits for the speech it expects, never for a fixed time.

Usage: orca_speech.py <trainer> <scratch directory> [ru|en] [working directory]
The scratch directory holds Orca's debug file (orca.log) and the walkthrough
of the exercise (road); the program runs in the working directory (work/ of
the scratch directory unless given), in Russian unless "en" is given.
"""
import os
import re
import subprocess
import sys

import pyatspi

from x11lib import (check, failures, keys, not_heard, Road, Speech, type_text, wait_for, window, x_active_title,
                    x_keyboard_with)

TRAINER = sys.argv[1]
TMP = sys.argv[2]
LANG = sys.argv[3] if len(sys.argv) > 3 else "ru"
WORK = sys.argv[4] if len(sys.argv) > 4 else os.path.join(TMP, "work")
LOG = os.path.join(TMP, "orca.log")

# What the program makes Orca say, in each language: the English follows the
# Russian pattern word for word where the program's texts allow.
TEXTS = {
    "ru": {
        "box": "Триггеры", "tables": "Таблицы", "name": "Ввод данных", "selection": "Выбор триггера",
        "help": "Помощь", "name prompt": "Введите фамилию, имя, отчество", "async": "Асинхронные",
        "sync": "Синхронные", "empty": "пусто", "ftt": "Полная таблица переходов", "tm": "Матрица переходов",
        "ctt": "Кодированная таблица переходов", "help text": "Текст помощи", "accept": "Принять",
        "add": "Добавить", "optimal": "Оптимальный", "results": "Результаты",
        "stage 1 unfinished": "Введите ПТП базового триггера до конца\nОшибка: 1-я строка",
        "right": "Абсолютно верно!", "right prefix": "Абс",
        "maps right": "Абсолютно верно\nДоопределите переменные",
        "karnaugh of": "Карта Карно входа {}", "map of": "карта входа {}", "label": "Вход {}",
        "formula line": "Функция возбуждения", "function of": "функция входа {}",
        "function of next": "Функция входа {}", "accepted": "принято", "variant": "Вариант {}",
        "report": r"^Студент: Ivanov Ivan\nКоличество допущенных ошибок {1,2}при заполнении:\n"
                  r"ПТП базового триггера: 1\nМП базового триггера: 1\nКТП: 0\nкарт Карно: 0\.?$",
    },
    "en": {
        "box": "Flip-flops", "tables": "Workbook", "name": "Your name", "selection": "Choose an exercise",
        "help": "Help", "name prompt": "Enter your full name", "async": "Unclocked (latches)", "sync": "Clocked",
        "empty": "empty", "ftt": "Characteristic table", "tm": "Excitation table",
        "ctt": "Conversion table", "help text": "Help text", "accept": "Accept", "add": "New solution",
        "optimal": "It's optimal", "results": "Results",
        "stage 1 unfinished": "Fill in Q(t+1) of the base flip-flop's characteristic table\nMistake: row 1",
        "right": "Absolutely right!", "right prefix": "Abs",
        "maps right": "Absolutely right!\nNow give the free variables their values",
        "karnaugh of": "Karnaugh map of input {}", "map of": "map of input {}", "label": "Input {}",
        "formula line": "Excitation equation", "function of": "excitation equation of {}",
        "function of next": "Excitation equation of {}", "accepted": "accepted", "variant": "Variant {}",
        "report": r"^Student: Ivanov Ivan\nMistakes made at each stage:\n"
                  r"1\. Characteristic table: 1\n2\. Excitation table: 1\n3\. Conversion table: 0\n4\. Karnaugh maps: 0\.?$",
    },
}[LANG]


def T(key, *args):
    return TEXTS[key].format(*args) if args else TEXTS[key]


def E(key, *args):
    """A text as part of a pattern."""
    return re.escape(T(key, *args))


road = Road.read(os.path.join(TMP, "road"))

# The record of speech; a fatal failure ends the test there.
speech = Speech(LOG, lambda: finish())
heard = speech.heard


def active(title, limit=15.0):
    """Waits until the program's window of this title has the keyboard: the
    X input focus and the window manager's active window both name it. The
    window manager gives the keyboard to every window the program maps, and
    back to the workbook when a box closes."""
    if wait_for(lambda: x_keyboard_with(title), "", limit, fatal=False):
        return
    print(f"FAIL  the keyboard never reached {title!r} within {limit:.0f} s (it is with {x_active_title()!r})")
    failures.append("keyboard for " + title)
    finish()


def accept():
    """Tab to the stage's accept button, heard, then Space presses it."""
    speech.mark()
    keys("Tab")
    heard("Tab reaches the accept button", T("accept") + " push button.")
    speech.mark()
    keys("space")


def entry(text):
    """Types an entry into the current cell and hears it as it now stands."""
    speech.mark()
    type_text(text)
    heard(f"typing {text!r} is heard as the entry", "notification " + text + ".")


def help_viewer():
    """The help's text as the accessibility bus gives it, once it holds the
    topic."""
    def text():
        found = pyatspi.findDescendant(window(app.pid, T("help")), lambda o: o.name == T("help text")
                                       and o.getRole() == pyatspi.ROLE_TEXT)
        return found is not None and found.queryText().characterCount > 0 and found.queryText()

    found = wait_for(text, "", 15, fatal=False)
    if found:
        return found
    print("FAIL  the help text is not on the accessibility bus")
    failures.append("help text on the bus")
    finish()


def check_whole_line(what, utterance, text, whole, offset):
    """The utterance is the line the bus gives at the offset, that line runs
    from a line's start to the next one's, its break included, and it ends
    where the text has a break or a space: no letter is left out."""
    line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
    print(f"      the bus at {offset}: {start}-{end} {line!r}")
    check(whole[start:end] == line and start <= offset < end, f"{what}: the bus gives the line at its offset")
    check(start == 0 or whole[start - 1].isspace(), f"{what}: the line starts after a break or a space")
    check(end == len(whole) or whole[end - 1].isspace(), f"{what}: the line ends with its break or a space")
    # Orca ends what it says with a full stop.
    spoken = utterance[:-1] if utterance.endswith(".") and not line.rstrip().endswith(".") else utterance
    check(spoken.strip() == line.strip() and spoken.strip() != "",
          f"{what} is heard whole: {utterance!r}, the line {line.strip()!r}")


app = None
# Where the program's speech begins in the record.
began = 0


def finish():
    if app is None:
        sys.exit(1)
    app.terminate()
    try:
        app.wait(10)
    except subprocess.TimeoutExpired:
        app.kill()
    # What the toolkit's bridge says of a bad interface or event goes to the
    # log. The toolkit's own list view of the variant list's popup complains
    # of its viewport whenever a reader asks for its children: not ours.
    with open(os.path.join(TMP, f"trainer-{LANG}.log"), encoding="utf-8", errors="replace") as log:
        complaints = [l.strip() for l in log if re.search(r"accessib|interface", l, re.I)
                      and "QAccessibleTable::indexOfChild Fix my children" not in l]
    check(not complaints, "the bridge took every interface and event: " + " | ".join(complaints[:5]))
    if LANG != "ru":
        foreign = [s for s in speech.all()[began:] if re.search("[\u0400-\u04ff]", s)]
        check(not foreign, "nothing in Cyrillic was heard: " + " | ".join(foreign[:10]))
    if failures:
        print(f"{len(failures)} failed")
        sys.exit(1)
    print(f"every stage heard as a sighted student sees it ({LANG})")
    sys.exit(0)


def message(what, text):
    """A message box: heard with its text, lines without their padding;
    closed by Enter."""
    if isinstance(text, str):
        text = re.compile("^" + re.escape(text) + r"\.?$")
    said = heard(what, "alert " + T("box") + ".", text, fatal=True)
    not_heard("the message is read without its layout padding", said, re.compile(r"\S {2,}\S|^ | \n|\n "))
    active(T("box"))
    speech.mark()
    keys("Return")
    active(T("tables"))


# --- Start: Orca first, then the program ----------------------------------
heard("Orca is up", "Screen reader on.", limit=60, fatal=True)
speech.mark()
began = speech.start
app = subprocess.Popen([TRAINER] + (["--lang", LANG] if LANG != "ru" else []), cwd=WORK,
                       env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb"),
                       stderr=open(os.path.join(TMP, f"trainer-{LANG}.log"), "w"))
# The dialog is said on its own (with a pause after it) when its activation
# reaches Orca before the focus does, else before the field's name.
heard("the name dialog", re.compile("^" + E("name") + r" dialog\.?$"), T("name prompt") + " text.", limit=60,
      fatal=True)
speech.mark()
active(T("name"))
type_text("Ivanov Ivan")
keys("Return")
# The tab strip takes the focus: its active tab is said, not a nameless list.
said = heard("the selection window and its active tab", T("selection") + " frame.", T("async") + " page tab.",
             fatal=True)
not_heard("no nameless tab list", said, "page tab list.")

# --- The tile, by the walkthrough's place of it ----------------------------
active(T("selection"))
speech.walk_to_tile(road, T("sync"), "JK/RS")
active(T("tables"))
heard("stage 1 with its first cell, empty",
      T("tables") + " — JK / RS frame.", T("ftt") + ", 0 0 0, Q(t+1): " + T("empty") + ".",
      "table with 9 rows 4 columns", "0.", "0.", "0.", T("empty") + ".", fatal=True)

# --- Help: a document read by line -----------------------------------------
speech.mark()
keys("F1")
active(T("help"))
said = heard("the help window, its text focused and named", T("help") + " frame.",
             re.compile("^" + E("help text")), re.compile(r"\w+ \w+ \w+"), fatal=True)
first = next((s for s in said if s.startswith(T("help text"))), None)
help_text = help_viewer()
whole = help_text.getText(0, -1)
check_whole_line("the help's first line", said[said.index(first) + 1] if first in said else "", help_text, whole, 0)
lines = []
for n in range(2):
    speech.mark()
    keys("Down")
    said = heard(f"Down reads help line {n + 2}", re.compile(r"\w+ \w+ \w+"))
    lines.append(said[-1] if said else "")
check(lines[0] != lines[1], "each Down reads the next line")
check_whole_line("help line 3, read by Down", lines[1], help_text, whole, help_text.caretOffset)
speech.mark()
keys("Escape")
active(T("tables"))
heard("Esc returns to the workbook", T("tables") + " — JK / RS frame.", T("ftt") + ", 0 0 0, Q(t+1): " + T("empty") + ".",
      fatal=True)

# --- Stage 1: a mistake on purpose, then the table -------------------------
accept()
message("the check of an empty table", T("stage 1 unfinished"))
heard("the faulty cell after the message closes", T("ftt") + ", 0 0 0, Q(t+1): " + T("empty") + ".")
for n, e in enumerate(road["ptp"]):
    entry(e)
    speech.mark()
    keys("Return")
    if n + 1 < len(road["ptp"]):
        # The next row is read whole, its empty cell too.
        heard(f"row {n + 2} read whole", re.compile(r"^[01]\.$"), re.compile(r"^[01]\.$"), re.compile(r"^[01]\.$"),
              T("empty") + ".")
accept()
message("stage 1 accepted", T("right"))
heard("stage 2 opens on its first cell", T("tm") + ", 0-0, R: " + T("empty") + ".",
      "table with 5 rows 3 columns", fatal=True)

# --- Stage 2: Backspace, a mistake, the faulty cell ------------------------
mp = road["mp"]
first = mp[0]
entry(first)
speech.mark()
keys("BackSpace")
said = heard("Backspace is heard as the entry now stands", "notification " + first[:-1] + ".")
not_heard("not as what was taken away", said, first[-1], first[-1] + ".", first)
speech.mark()
type_text(first[-1])
heard("retyped, the entry is whole again", "notification " + first + ".")
wrong = "b1" if mp[-1] != "b1" else "b2"
for n, e in enumerate(mp):
    if n > 0:
        entry(e if n + 1 < len(mp) else wrong)
    if n + 1 < len(mp):
        speech.mark()
        keys("Return")
        heard(f"the next cell of stage 2 ({n + 2})", re.compile(E("empty") + r"\.$"))
accept()
heard("the mistake's message", "alert " + T("box") + ".", fatal=True)
active(T("box"))
speech.mark()
keys("Return")
active(T("tables"))
said = heard("the faulty cell after the message closes", re.compile("^" + E("tm") + r", \S+, [RS]: \S+\.$"))
fault = next((s for s in said if s.startswith(T("tm") + ", ")), "")
faulty = fault.rsplit(": ", 1)[-1].rstrip(".")
# The faulty cell is mended: emptied, then the variable it should hold.
speech.mark()
for _ in faulty:
    keys("BackSpace")
heard("the faulty cell emptied", "notification " + T("empty") + ".")
entry(mp[-1])
accept()
message("stage 2 accepted", re.compile("^" + E("right prefix")))
heard("stage 3 opens on its first cell", T("ctt") + ", 0 0 0, Q(t+1): " + T("empty") + ".",
      "table with 9 rows 6 columns", fatal=True)

# --- Stage 3: the table, and F2 held ---------------------------------------
ctp = road["ctp"]
for n, e in enumerate(ctp):
    entry(e)
    if n + 1 < len(ctp):
        speech.mark()
        keys("Return")
        # Every cell says something when reached: an empty one says so.
        heard(f"the next cell of stage 3 ({n + 2})", re.compile(E("empty") + r"\.$"))
speech.mark()
subprocess.run(["xdotool", "keydown", "F2"], check=True)
heard("F2 held shows the matrix, heard row by row",
      re.compile("^notification " + E("tm") + r": .*; 0-0 \S+ \S+; 0-1 \S+ \S+; 1-0 \S+ \S+; 1-1 \S+ \S+\.?$"))
speech.mark()
subprocess.run(["xdotool", "keyup", "F2"], check=True)
heard("F2 let go: back at the coded table's cell",
      re.compile("^" + E("ctt") + r", [01] [01] [01], S: \S+\.$"))
accept()
message("stage 3 accepted", re.compile("^" + E("right prefix")))

# --- Stage 4: the maps -----------------------------------------------------
said = heard("the first map, in its own terms",
             T("karnaugh of", "R") + ", " + T("map of", "R") + ": J K = 00, Q(t) = 0, " + T("empty") + ".",
             "table with 4 rows 2 columns",
             T("map of", "R") + ": J K = 00, Q(t) = 0, " + T("empty") + ".",
             T("map of", "R") + ": J K = 00, Q(t) = 1, " + T("empty") + ".", fatal=True)
speech.mark()
keys("Right")
heard("Right onto an empty cell, its column header named as drawn",
      "Q(t) = 1 column header " + T("map of", "R") + ": J K = 00, Q(t) = 1, " + T("empty") + ".")
speech.mark()
keys("Left")
heard("Left back", "Q(t) = 0 column header " + T("map of", "R") + ": J K = 00, Q(t) = 0, " + T("empty") + ".")
# Where am I (keypad Enter): the headers as drawn, the place in the map's data.
speech.mark()
keys("KP_Enter")
heard("where am I in a map: its headers as drawn, its place among the data cells",
      "table.", "Q(t) = 0.", "J K = 00.", "table cell.", T("map of", "R") + ": J K = 00, Q(t) = 0, " + T("empty") + ".",
      "column 1 of 2 row 1 of 4.")
if LANG != "ru":
    # English only: the label beside the map, by flat review up from the
    # cell. Every line is said, an empty one too.
    lines = []
    for _ in range(6):
        speech.mark()
        keys("KP_Home")
        said = heard("flat review reads the line above", re.compile(""), limit=5)
        lines.append(said[-1] if said else "")
        if re.search(rf"(^| ){E('label', 'R')}\.?$", lines[-1]):
            break
    check(re.search(rf"(^| ){E('label', 'R')}\.?$", lines[-1]) is not None,
          "flat review reaches the label beside the map: " + " | ".join(lines))
codes = ["00", "01", "11", "10"]
for k, (name, cells) in enumerate((("R", road["map1"]), ("S", road["map2"]))):
    if k == 1:
        speech.mark()
        keys("Tab")
        heard("Tab leads to the map of S",
              T("karnaugh of", "S") + ", " + T("map of", "S") + ": J K = 00, Q(t) = 0, " + T("empty") + ".")
    for n, e in enumerate(cells):
        entry(e)
        speech.mark()
        keys("Return")
        if n + 1 < len(cells):
            row, col = (n + 1) // 2, (n + 1) % 2
            heard(f"map {name}: the next cell, J K = {codes[row]}, Q(t) = {col}",
                  re.compile(E("map of", name) + rf": J K = {codes[row]}, Q\(t\) = {col}, " + E("empty") + r"\.$"))
accept()
message("the maps accepted", T("maps right"))

# --- Free variables --------------------------------------------------------
answers = road["answers"]
said = heard("the free-variable box with its first question", re.compile(r"^b\d+= text\.$"), fatal=True)
for n, a in enumerate(answers):
    speech.mark()
    type_text(a)
    keys("Return")
    if n + 1 < len(answers):
        heard(f"the next question ({n + 2}) heard where the focus stays", re.compile(r"^notification b\d+=\.?$"))
# After both waits: the maps evaluated, then the formula line with what it asks.
said = heard("the evaluated maps after the waits, then the formula line",
             re.compile("^" + E("formula line") + r", R = \.?$"),
             re.compile("^notification " + E("map of", "R") + r": J K = 00: [01] [01]; J K = 01: [01] [01]; "
                        r"J K = 11: [01] [01]; J K = 10: [01] [01]\. " + E("map of", "S") + r": J K = 00: [01] [01]; "
                        r"J K = 01: [01] [01]; J K = 11: [01] [01]; J K = 10: [01] [01]\. " + E("function of", "R")
                        + r" = \.?$"), limit=30, fatal=True)
check(any("table with 1 row 1 column" in s for s in said), "the formula line reports one row")

# --- Formulas --------------------------------------------------------------
formulas = road["formulas"]
for n, f in enumerate(formulas):
    name = "RS"[n]
    speech.mark()
    type_text(f)
    heard(f"formula {name} heard as it now stands", f"notification {name} = {f}.")
    speech.mark()
    keys("Return")
    if n + 1 < len(formulas):
        heard("the accepted formula and the next input, the focus staying",
              re.compile(rf"^notification {name} = {f} " + E("accepted") + r"\. " + E("function of next", "S")
                         + r" = \.?$"))
    else:
        heard("the last formula accepted, the variant complete, the variant list focused",
              re.compile(r"combo box"),
              f"notification S = {f} {T('accepted')}. {T('variant', 1)}: R = {formulas[0]}, S = {f}.")

# --- The optimal claim and the results page --------------------------------
speech.mark()
keys("Tab")
heard("Tab reaches " + T("add"), T("add") + " push button.")
speech.mark()
keys("Tab")
heard("Tab reaches " + T("optimal"), T("optimal") + " push button.")
speech.mark()
keys("space")
message("the optimal claim", re.compile(r"\S"))
said = heard("the results page read as one text", T("results") + " page tab.", re.compile(T("report")), fatal=True)

# --- Looking back at the accepted work -------------------------------------
speech.mark()
keys("ctrl+Tab")
heard("Ctrl+Tab back to stage 1", T("ftt") + " page tab.")
# Flat review: the accepted, disabled table is read line by line.
review = []
for _ in range(4):
    speech.mark()
    keys("KP_Prior")
    said = heard("flat review reads the next line", re.compile(r"\S"))
    review.append(said[-1] if said else "")
check("R S Q(t) Q(t+1)" in review, "flat review reaches the accepted table's header row: " + " | ".join(review))
check(any(re.fullmatch(r"0 0 0 \S+", r) for r in review), "flat review reaches the accepted table's first row")

finish()
