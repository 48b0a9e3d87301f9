#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The answer key of the whole catalogue, or of the exercises named in
their order, as chromium prints it to PDF.

Usage: print_check.py TRAINER_KEY WORKDIR DEPS_SCRIPT [--lang CODE] [--exercises A,B,...] [PDF_OUT]

Every exercise starts a page with its heading at the top; one with a
synthesised trigger of one or two inputs takes one A4 page, any other at
most two; a page never ends on a heading and a continued exercise goes on
with a heading, so no table or map set is split; a key of fewer than ten
exercises has no page that holds the contents alone. Pages are told apart by
pdftotext's form feeds. Chromium and poppler-utils are installed through
the project's deps script when missing; where that fails the check fails,
saying so, rather than passing. With --lang the key is printed in that
language (Russian by default), its headings looked for in it; an English
page holds no Cyrillic letter.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
from x11lib import require_tools  # noqa: E402  (found beside the X11 tests)

# Per language: the six headings, the running line, the word before an
# exercise's name, and the plain text's first two lines of an exercise.
LANGUAGES = {
    "ru": {
        "headings": [
            "1. Полная таблица переходов базового триггера",
            "2. Матрица переходов базового триггера",
            "3. Кодированная таблица переходов",
            "4. Карты Карно входов базового триггера",
            "5. Доопределение свободных переменных (оптимальный вариант)",
            "6. Оптимальные функции возбуждения входов",
        ],
        "running": "Синтез триггеров: ответы",
        "exercise": "Упражнение ",
        "text": r"^==== Упражнение «(.+)» ====\nСинтезируемый триггер: входы? ([^.]*)\.",
    },
    "en": {
        "headings": [
            "1. Characteristic table of the base flip-flop",
            "2. Excitation table of the base flip-flop",
            "3. Conversion table",
            "4. Karnaugh maps of the base flip-flop's inputs",
            "5. Values of the free variables (the optimal solution)",
            "6. Optimal excitation equations",
        ],
        "running": "Flip-flop synthesis: answers",
        "exercise": "Exercise ",
        "text": r"^==== Exercise (.+) ====\nTarget flip-flop: inputs? ([^.]*)\.",
    },
}
# The fewest exercises whose key may give the contents a page of their own.
CONTENTS_FROM = 10
CYRILLIC = re.compile("[\u0400-\u04ff]")
TOOLS = {"chromium": "chromium", "pdfinfo": "poppler-utils", "pdftotext": "poppler-utils"}


def fail(message):
    print("PRINT CHECK FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def exercises(key, workdir, lang, names=()):
    """Each exercise's name as the key prints it and its synthesised input
    count, in catalogue order or in the order of `names`."""
    text = subprocess.run([key, "--dir", workdir, "--lang", lang] + list(names), check=True, capture_output=True,
                          text=True).stdout
    found = re.findall(LANGUAGES[lang]["text"], text, re.M)
    if not found:
        fail("the key printed no exercise")
    return [(name, len(inputs.split(", "))) for name, inputs in found]


def chromium(scratch, *args, what="printed"):
    """Runs headless chromium on its own profile in `scratch` with `args`
    (an output option and the file:// address); fails when it exits badly."""
    command = ["chromium", "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--user-data-dir=" + os.path.join(scratch, "profile")]
    if os.geteuid() == 0:
        command.insert(2, "--no-sandbox")  # chromium refuses root otherwise
    env = dict(os.environ, HOME=scratch, XDG_CONFIG_HOME=scratch, XDG_CACHE_HOME=scratch)
    run = subprocess.run(command + list(args), capture_output=True, text=True, env=env, timeout=180)
    if run.returncode != 0:
        fail("chromium %s nothing (status %d):\n%s" % (what, run.returncode, run.stderr[-2000:]))


def print_to_pdf(html, pdf, scratch):
    chromium(scratch, "--no-pdf-header-footer", "--print-to-pdf=" + pdf, "file://" + html)
    if not os.path.exists(pdf):
        fail("chromium printed nothing to " + pdf)


def print_pdf(key, workdir, lang, scratch, names=()):
    html = os.path.join(scratch, "key.html")
    pdf = os.path.join(scratch, "key.pdf")
    with open(html, "wb") as out:
        subprocess.run([key, "--dir", workdir, "--html", "--lang", lang] + list(names), check=True, stdout=out)
    print_to_pdf(html, pdf, scratch)
    return pdf


def lines_of(page):
    return [l.strip() for l in page.splitlines() if l.strip()]


def check(pdf, expected, lang):
    words = LANGUAGES[lang]
    headings, running, exercise = words["headings"], words["running"], words["exercise"]
    info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True, text=True).stdout
    pages_told = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    if not re.search(r"^Page size:\s+59[45](\.\d+)? x 84[12](\.\d+)? pts \(A4\)", info, re.M):
        fail("pages are not A4:\n" + info)
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], check=True, capture_output=True, text=True).stdout
    pages = text.split("\f")
    if pages and not pages[-1].strip():
        pages.pop()  # pdftotext ends every page, the last one too, with a form feed
    if len(pages) != pages_told:
        fail("pdftotext found %d pages, pdfinfo %d" % (len(pages), pages_told))

    problems = []
    if lang != "ru":
        cyrillic = sorted(set(CYRILLIC.findall(text)))
        if cyrillic:
            problems.append("Cyrillic letters in a page printed in %s: %s" % (lang, "".join(cyrillic)))
    owner = []  # per page: index into expected, or -1 for the contents
    current = -1
    for number, page in enumerate(pages, 1):
        lines = lines_of(page)
        if not lines:
            problems.append("page %d is empty" % number)
            owner.append(current)
            continue
        starts = len(lines) > 1 and lines[0] == running and lines[1].startswith(exercise)
        if starts:
            current += 1
            if current >= len(expected):
                problems.append("page %d starts an exercise more than the catalogue holds" % number)
                break
            if lines[1] != exercise + expected[current][0]:
                problems.append("page %d starts «%s», expected «%s%s»" %
                                (number, lines[1], exercise, expected[current][0]))
        elif current < 0 and any(h in page for h in headings + [exercise]):
            problems.append("page %d holds an exercise that does not start at its top" % number)
        elif current >= 0 and not any(lines[0].startswith(h) for h in headings):
            problems.append("page %d of %s goes on with «%s», not with a heading: something is split" %
                            (number, expected[current][0], lines[0]))
        if any(h in lines[-1] for h in headings) or lines[-1].startswith(exercise):
            problems.append("page %d ends on the heading «%s»" % (number, lines[-1]))
        for h in headings:
            if current >= 0 and sum(l.count(h) for l in lines) > 1:
                problems.append("page %d holds «%s» twice: two exercises share it" % (number, h))
        owner.append(current)
    if current + 1 != len(expected):
        problems.append("%d exercises start a page, the catalogue holds %d" % (current + 1, len(expected)))

    if len(expected) < CONTENTS_FROM and owner.count(-1):
        problems.append("%d exercises print %d page(s) of contents alone" % (len(expected), owner.count(-1)))

    counts = [owner.count(i) for i in range(len(expected))]
    for (name, inputs), count in zip(expected, counts):
        limit = 1 if inputs <= 2 else 2
        if count > limit:
            problems.append("%s (%d synthesised inputs) takes %d pages, at most %d allowed" % (name, inputs, count, limit))
    if problems:
        fail("\n  ".join([""] + problems))
    one = sum(1 for (_, i), c in zip(expected, counts) if c == 1)
    print("%d pages: %d exercises, %d on one page, %d on two; contents %d page(s)" %
          (len(pages), len(expected), one, len(expected) - one, owner.count(-1)))


def main():
    args = sys.argv[1:]
    lang = "ru"
    names = []
    for option in ("--lang", "--exercises"):
        if option in args[3:-1]:
            at = args.index(option, 3)
            if option == "--lang":
                lang = args[at + 1]
            else:
                names = [n for n in args[at + 1].split(",") if n]
            del args[at:at + 2]
    if len(args) not in (3, 4) or lang not in LANGUAGES:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    key, workdir, deps = args[:3]
    require_tools(TOOLS, install=[deps])
    expected = exercises(key, workdir, lang, names)
    with tempfile.TemporaryDirectory(prefix="key-print-") as scratch:
        pdf = print_pdf(key, workdir, lang, scratch, names)
        if len(args) == 4:
            shutil.copyfile(pdf, args[3])
        check(pdf, expected, lang)


if __name__ == "__main__":
    main()
