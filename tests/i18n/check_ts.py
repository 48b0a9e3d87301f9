#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the interface translations against the sources.

Runs scripts/lupdate (lupdate -no-obsolete) on a copy of each .ts and fails
when the result differs from the file kept in the repository (a text added
to or gone from the sources since), or when an entry is unfinished, obsolete
or vanished, or a translation drops or adds a %1..%9 of its source, or an English
translation has a Cyrillic letter.
Usage: check_ts.py ROOT LUPDATE
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%[1-9]")
CYRILLIC = re.compile("[\u0400-\u04ff]")


def text_of(element):
    """An element's text, with lupdate's <byte value="xd"/> as the character it stands for."""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            value = child.get("value", "")
            parts.append(chr(int(value[1:], 16) if value.startswith("x") else int(value)))
        parts.append(child.tail or "")
    return "".join(parts)


def entries(path):
    """(context, source) -> (translation type, translation text)."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for m in context.iter("message"):
            t = m.find("translation")
            found[(name, text_of(m.find("source")))] = (t.get("type", ""), text_of(t))
    return found


def main():
    root, lupdate = sys.argv[1], sys.argv[2]
    faults = []
    ts_dir = os.path.join(root, "translations")
    files = sorted(f for f in os.listdir(ts_dir) if re.fullmatch(r"trigger-trainer_[a-z]{2,3}\.ts", f))
    if not files:
        faults.append("no translations in " + ts_dir)
    for name in files:
        kept = os.path.join(ts_dir, name)
        with tempfile.TemporaryDirectory() as tmp:
            copy = os.path.join(tmp, name)
            shutil.copyfile(kept, copy)
            run = subprocess.run([os.path.join(root, "scripts", "lupdate"), copy],
                                 env=dict(os.environ, LUPDATE=lupdate), capture_output=True, text=True)
            if run.returncode != 0:
                faults.append(f"{name}: lupdate failed: {run.stderr.strip()}")
                continue
            before, after = entries(kept), entries(copy)
        language = name[len("trigger-trainer_"):-3]
        for key in sorted(after.keys() - before.keys()):
            faults.append(f"{name}: text of the sources missing from the file: {key[0]}: {key[1]!r}")
        for key in sorted(before.keys() - after.keys()):
            faults.append(f"{name}: entry no source has any more: {key[0]}: {key[1]!r}")
        for (context, source), (kind, text) in sorted(before.items()):
            where = f"{name}: {context}: {source!r}"
            if kind in ("unfinished", "obsolete", "vanished"):
                faults.append(f"{where}: {kind}")
                continue
            if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
                faults.append(f"{where}: the translation {text!r} does not keep the source's %1..%9")
            # English is written in Latin letters; a Cyrillic letter is a
            # Russian text left in it. Other languages may be Cyrillic.
            if language == "en" and CYRILLIC.search(text):
                faults.append(f"{where}: Cyrillic in the translation {text!r}")
    for f in faults:
        print(f)
    if faults:
        print("Run scripts/lupdate, translate the unfinished entries and rebuild.")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
