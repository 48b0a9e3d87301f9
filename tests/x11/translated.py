#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's texts in a language, as its .ts file translates them: the
source itself in Russian, or where the entry is not translated yet.

Usage: translated.py <translations folder> <language> <Russian text>...
prints each text's translation on a line of its own.
"""
import os
import sys
import xml.etree.ElementTree as ET


def translations(folder, language):
    """Source text -> finished translation, over every context."""
    if language == "ru":
        return {}
    path = os.path.join(folder, f"trigger-trainer_{language}.ts")
    found = {}
    for message in ET.parse(path).getroot().iter("message"):
        source = message.findtext("source")
        translation = message.find("translation")
        if source is None or translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete"):
            continue
        if translation.text:
            found.setdefault(source, translation.text)
    return found


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    table = translations(sys.argv[1], sys.argv[2])
    for text in sys.argv[3:]:
        print(table.get(text, text))
    return 0


if __name__ == "__main__":
    sys.exit(main())
