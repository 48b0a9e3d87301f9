#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The cells of the first sheet of an .xlsx file, with their kinds, as
LibreOffice wrote them: one JSON object {"A1": ["s", "text"], "B2": ["n", 1.5]}.

Usage: read_sheet.py FILE.xlsx
"""
import json
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}


def text_of(node):
    return "".join(t.text or "" for t in node.iter("{%s}t" % NS["m"]))


def main():
    with zipfile.ZipFile(sys.argv[1]) as z:
        shared = []
        if "xl/sharedStrings.xml" in z.namelist():
            for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS):
                shared.append(text_of(si))
        sheet = ET.fromstring(z.read("xl/worksheets/sheet1.xml"))
    cells = {}
    for c in sheet.iter("{%s}c" % NS["m"]):
        kind = c.get("t", "n")
        v = c.find("m:v", NS)
        if kind == "s":
            cells[c.get("r")] = ["s", shared[int(v.text)]]
        elif kind == "inlineStr":
            cells[c.get("r")] = ["s", text_of(c)]
        elif kind == "str":
            cells[c.get("r")] = ["s", v.text or ""]
        elif v is not None:
            cells[c.get("r")] = ["n", float(v.text)]
    json.dump(cells, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
