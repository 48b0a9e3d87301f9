#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The cells of one sheet of an .xlsx file, with their kinds, as
LibreOffice wrote them: one JSON object {"A1": ["s", "text"], "B2": ["n", 1.5]}.
With --formats each cell also names its number format ("General",
"YYYY-MM-DD HH:MM:SS", "[HH]:MM:SS"...), so that a date or a duration is
told from a plain number.

Usage: read_sheet.py FILE.xlsx [SHEET] [--formats]   (SHEET from 1, the first by default)
"""
import json
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
# The built-in number formats a sheet may name by number alone.
BUILTIN = {0: "General", 1: "0", 2: "0.00", 3: "#,##0", 4: "#,##0.00", 9: "0%", 10: "0.00%", 14: "mm-dd-yy",
           15: "d-mmm-yy", 16: "d-mmm", 17: "mmm-yy", 18: "h:mm AM/PM", 19: "h:mm:ss AM/PM", 20: "h:mm",
           21: "h:mm:ss", 22: "m/d/yy h:mm", 45: "mm:ss", 46: "[h]:mm:ss", 47: "mmss.0", 49: "@"}


def text_of(node):
    return "".join(t.text or "" for t in node.iter("{%s}t" % NS["m"]))


def formats_of(z):
    """The number format of each cell style, by its index."""
    if "xl/styles.xml" not in z.namelist():
        return []
    styles = ET.fromstring(z.read("xl/styles.xml"))
    codes = dict(BUILTIN)
    for f in styles.iter("{%s}numFmt" % NS["m"]):
        codes[int(f.get("numFmtId"))] = f.get("formatCode")
    xfs = styles.find("m:cellXfs", NS)
    return [codes.get(int(xf.get("numFmtId", "0")), "?") for xf in (xfs if xfs is not None else [])]


def main():
    args = [a for a in sys.argv[1:] if a != "--formats"]
    with_formats = "--formats" in sys.argv[1:]
    number = int(args[1]) if len(args) > 1 else 1
    with zipfile.ZipFile(args[0]) as z:
        shared = []
        if "xl/sharedStrings.xml" in z.namelist():
            for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS):
                shared.append(text_of(si))
        sheet = ET.fromstring(z.read(f"xl/worksheets/sheet{number}.xml"))
        formats = formats_of(z)
    cells = {}
    for c in sheet.iter("{%s}c" % NS["m"]):
        kind = c.get("t", "n")
        v = c.find("m:v", NS)
        if kind == "s":
            cell = ["s", shared[int(v.text)]]
        elif kind == "inlineStr":
            cell = ["s", text_of(c)]
        elif kind == "str":
            cell = ["s", v.text or ""]
        elif v is not None:
            cell = ["n", float(v.text)]
        else:
            continue
        if with_formats:
            style = int(c.get("s", "0"))
            cell.append(formats[style] if style < len(formats) else "General")
        cells[c.get("r")] = cell
    json.dump(cells, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
