#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the English texts against docs/glossary.md.

The glossary's three tables are this check's input:
  terms      every translation whose Russian source holds a Russian form of a
             term says the English term or one of its other forms, so the
             program, the answer key and the register name a thing alike;
  retired    no English text (the .ts, the English help texts, the English
             manual pages, the key's and the register's output) holds a
             retired term as a whole word, outside its explained use and
             outside command, package and variable names;
  rewritten  every rewritten entry of the .ts holds its new English text.
Usage: glossary_check.py ROOT [KEY-PROGRAM CLASS-PROGRAM DATA-DIR]
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_ts import text_of  # noqa: E402

ESCAPES = {"\\r": "\r", "\\n": "\n", "\\|": "|"}


def unescaped(cell):
    """A cell's text: backticks dropped, \\r, \\n and \\| as what they stand for."""
    cell = cell.strip()
    if len(cell) >= 2 and cell[0] == "`" and cell[-1] == "`":
        cell = cell[1:-1]
    return re.sub(r"\\[rn|]", lambda m: ESCAPES[m.group(0)], cell)


def cells_of(line):
    """The cells of one table line, split at bars not escaped."""
    body = line.strip()[1:-1]
    return [c for c in re.split(r"(?<!\\)\|", body)]


def quoted(cell):
    """The backticked items of a cell, in order."""
    return [unescaped("`" + q + "`") for q in re.findall(r"`((?:[^`\\]|\\.)*)`", cell)]


def tables(path):
    """Heading -> the rows (lists of raw cells) of the table under it."""
    out, heading = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                heading = line[3:].strip()
                continue
            if heading and line.startswith("|"):
                cells = cells_of(line)
                if all(re.fullmatch(r"\s*-+\s*", c) for c in cells):
                    continue
                out.setdefault(heading, []).append(cells)
    # The first row of each table is its header.
    return {h: rows[1:] for h, rows in out.items()}


def translations(ts):
    """(context, source, translation) of every entry of a .ts."""
    found = []
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for m in context.iter("message"):
            found.append((name, text_of(m.find("source")), text_of(m.find("translation"))))
    return found


# A name of the program's own: a command, a package, a variable, a file.
NAMES = re.compile(r"[\w.-]*trigger[-_][\w.-]*|[\w-]*TRIGGER_TRAINER\w*|\\-", re.IGNORECASE)


def words_pattern(term):
    return re.compile(r"(?<![\w-])" + r"\s+".join(map(re.escape, term.split())) + r"(?![\w-])", re.IGNORECASE)


def retired_in(text, retired):
    """(term, context) of every retired term the text holds outside names and explained uses."""
    # Man pages escape hyphens; the text a reader sees has plain ones.
    text = text.replace("\\-", "-")
    for _, _, allowed in retired:
        for a in allowed:
            text = re.sub(re.escape(a), " ", text, flags=re.IGNORECASE)
    text = NAMES.sub(" ", text)
    found = []
    for term, pattern, _ in retired:
        for m in pattern.finditer(text):
            found.append((term, text[max(0, m.start() - 40):m.end() + 40].replace("\n", " ")))
    return found


def short(text):
    return text if len(text) <= 60 else text[:57] + "..."


def main(argv):
    root = argv[1]
    glossary = tables(os.path.join(root, "docs", "glossary.md"))
    failures = []

    terms = []
    for cells in glossary["Terms"]:
        english = unescaped(cells[0]).lower()
        forms = [english] + [q.lower() for q in quoted(cells[1])]
        russian = quoted(cells[2])
        terms.append((english, forms, [words_pattern(r) for r in russian]))
    retired = []
    for cells in glossary["Retired terms"]:
        term = unescaped(cells[0])
        retired.append((term, words_pattern(term), quoted(cells[2])))
    rewritten = [[unescaped(c) for c in cells] for cells in glossary["Rewritten strings"]]
    if not terms or not retired or not rewritten:
        failures.append("the glossary has an empty table")

    ts = os.path.join(root, "translations", "trigger-trainer_en.ts")
    entries = translations(ts)

    departures = {(unescaped(c[0]), unescaped(c[1])) for c in glossary.get("Deliberate departures", [])}

    # Terms: the same Russian term, the same English, in every context.
    for context, source, translation in entries:
        if (context, source) in departures:
            continue
        for english, forms, russian in terms:
            said = " ".join(translation.lower().split())
            if any(p.search(source) for p in russian) and not any(f in said for f in forms):
                failures.append(f"{context}: {short(source)!r} is {short(translation)!r}, without \"{english}\"")

    # Rewritten strings: the .ts holds each new text. A source ending in "…"
    # names a long text by its start; its old and new are parts of it.
    by_key = {(c, s): t for c, s, t in entries}
    for context, source, old, new in rewritten:
        if source.endswith("…"):
            found = [t for c, s, t in entries if c == context and s.startswith(source[:-1])]
            if len(found) != 1:
                failures.append(f"{context}: {len(found)} entries start {source!r}")
            elif new not in found[0] or old in found[0]:
                failures.append(f"{context}: {source!r} does not say {new!r} in place of {old!r}")
        elif (context, source) not in by_key:
            failures.append(f"{context}: no entry {source!r} in the .ts")
        elif by_key[(context, source)] != new:
            failures.append(f"{context}: {source!r} is {by_key[(context, source)]!r}, the glossary says {new!r}")
        if old == new:
            failures.append(f"{context}: {source!r} is listed as rewritten but its text is unchanged")

    # Retired terms, in every English text.
    texts = [(f"translations/trigger-trainer_en.ts: {c}: {short(s)!r}", t) for c, s, t in entries]
    help_dir = os.path.join(root, "runtime", "help", "en")
    for name in sorted(os.listdir(help_dir)):
        with open(os.path.join(help_dir, name), encoding="utf-8") as f:
            texts.append((f"runtime/help/en/{name}", f.read()))
    packaging = os.path.join(root, "packaging")
    for name in sorted(os.listdir(packaging)):
        if name.endswith(".1") and not name.endswith(".ru.1"):
            with open(os.path.join(packaging, name), encoding="utf-8") as f:
                texts.append((f"packaging/{name}", f.read()))
    if len(argv) > 4:
        key, register, data = argv[2], argv[3], argv[4]
        env = dict(os.environ, TRIGGER_TRAINER_CONF="/nonexistent")
        env.pop("TRIGGER_TRAINER_LANG", None)
        for args in (["--help"], ["--dir", data], ["--dir", data, "--html"]):
            out = subprocess.run([key, "--lang", "en"] + args, env=env, capture_output=True, text=True, check=True)
            texts.append((f"trigger-trainer-key {' '.join(args)}", out.stdout))
        out = subprocess.run([register, "--lang", "en", "--help"], env=env, capture_output=True, text=True, check=True)
        texts.append(("trigger-trainer-class --help", out.stdout))
    for where, text in texts:
        for term, context in retired_in(text, retired):
            failures.append(f"{where}: \"{term}\" in ...{context}...")

    for f in failures:
        print(f)
    print(f"{len(entries)} entries, {len(terms)} terms, {len(retired)} retired terms, "
          f"{len(rewritten)} rewritten strings, {len(texts)} texts; {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
