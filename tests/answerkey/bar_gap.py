#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The bars over neighbouring inverted letters of the answer key stand
apart, on screen and in print.

Usage: bar_gap.py TRAINER_KEY WORKDIR DEPS_SCRIPT [KEEP_DIR]

From the key's page of the whole catalogue it takes every formula line that
has two inverted letters side by side ("J̄Q̄", which must not read as one
bar over JQ) and lays them out alone under the key's own stylesheet. That
page is drawn by headless chromium as a screenshot at device scale factor 1
and printed to PDF, rasterised by pdftoppm at 80, 96, 110 and 300 dpi (the
screens' range and a printer's), every line at four offsets a quarter
pixel apart. Each is
drawn twice: as it is, and with every letter transparent, where the bars
are all that is left. In the second, each line must show as many separate
bars as it has inverted letters; in the first, between every two
neighbouring bars at least one pixel column across their rows must be the
background's. The narrowest gap of each rendering is printed. With
KEEP_DIR the pages and pictures are kept there.
"""
import glob
import html as markup
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from print_check import chromium, fail, print_to_pdf  # noqa: E402
from x11lib import require_tools  # noqa: E402  (print_check puts tests/x11 on the path)

TOOLS = {"chromium": "chromium", "pdftoppm": "poppler-utils", "convert": "imagemagick"}
INV = '<span class="inv">'
# Every letter of the page transparent: the bars, drawn in their own colour, stay.
LETTERS_OFF = "<style>* { color: transparent !important; }</style>\n"
WHITE = 255
SHIFTS = (0, 0.25, 0.5, 0.75)  # CSS pixels to the right
NOT_WHITE = re.compile(rb"[^\xff]")


def formula_lines(key, workdir):
    """The key's stylesheet and its distinct formula lines with two bars side by side."""
    page = subprocess.run([key, "--dir", workdir, "--html"], check=True, capture_output=True, text=True).stdout
    style = re.search(r"<style>.*?</style>", page, re.S)
    if not style:
        fail("the key's page has no stylesheet")
    lines = []
    for ul in re.findall(r'<ul class="functions">(.*?)</ul>', page, re.S):
        for li in re.findall(r"<li>(.*?)</li>", ul, re.S):
            if "</span>" + INV in li and li not in lines:
                lines.append(li)
    if not lines:
        fail("no formula of the key has two inverted letters side by side")
    return style.group(0), lines


def bars_of(li):
    """Per bar of the line, from the left: whether the next one is its neighbour (nothing between them)."""
    parts = li.split(INV)[1:]
    return [i + 1 < len(parts) and part.endswith("</span>") and part.count("</span>") == 1
            for i, part in enumerate(parts)]


def write_page(path, style, lines, letters_off):
    with open(path, "w", encoding="utf-8") as out:
        out.write('<!DOCTYPE html>\n<html lang="ru">\n<head>\n<meta charset="utf-8">\n' + style + "\n" +
                  (LETTERS_OFF if letters_off else "") + "</head>\n<body>\n")
        # One line each, well apart, as the key lists them, at each of the
        # SHIFTS: a gap that is there only where the bars fall on whole
        # pixels is not one.
        for li in lines:
            for shift in SHIFTS:
                out.write('<ul class="functions" style="margin: 6mm 0 6mm %gpx"><li>' % shift + li + "</li></ul>\n")
        out.write("</body>\n</html>\n")


def grey(pictures):
    """Pictures (PNG or PGM) of one width, one under another, as rows of grey values, white 255."""
    rows = []
    for picture in pictures:
        rows += grey_rows(picture)
    return rows


def grey_rows(picture):
    data = subprocess.run(["convert", picture, "-colorspace", "Gray", "-depth", "8", "pgm:-"], check=True,
                          capture_output=True).stdout
    head = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    if not head or head.group(3) != b"255":
        fail("convert gave no 8-bit grey picture for " + picture)
    width, height = int(head.group(1)), int(head.group(2))
    body = data[head.end():]
    return [body[r * width:(r + 1) * width] for r in range(height)]


def components(rows):
    """The bars: connected sets (8 neighbours) of pixels other than the background, as their boxes."""
    height, width = len(rows), len(rows[0])
    seen = set()
    boxes = []
    for y in range(height):
        for found in NOT_WHITE.finditer(rows[y]):
            x = found.start()
            if (y, x) in seen:
                continue
            stack = [(y, x)]
            seen.add((y, x))
            top, bottom, left, right = y, y, x, x
            while stack:
                cy, cx = stack.pop()
                top, bottom, left, right = min(top, cy), max(bottom, cy), min(left, cx), max(right, cx)
                for ny in (cy - 1, cy, cy + 1):
                    for nx in (cx - 1, cx, cx + 1):
                        if 0 <= ny < height and 0 <= nx < width and (ny, nx) not in seen and rows[ny][nx] != WHITE:
                            seen.add((ny, nx))
                            stack.append((ny, nx))
            boxes.append((top, bottom, left, right))
    return boxes


def lines_of(boxes):
    """Boxes grouped into lines, top to bottom, each line's boxes from the left."""
    lines = []
    for box in sorted(boxes):
        if lines and box[0] <= max(b[1] for b in lines[-1]):
            lines[-1].append(box)
        else:
            lines.append([box])
    return [sorted(line, key=lambda b: b[2]) for line in lines]


def measure(what, full, bars_only, expected):
    """The narrowest run of background columns between neighbouring bars; fails where bars join."""
    found = lines_of(components(bars_only))
    if len(found) != len(expected):
        return None, ["%s: %d lines of bars, the page has %d" % (what, len(found), len(expected))]
    problems = []
    narrowest = None
    for number, (line, (li, neighbours)) in enumerate(zip(found, expected), 1):
        text = re.sub(r"<[^>]+>", "", markup.unescape(li))
        if len(line) != len(neighbours):
            problems.append("%s: line %d (%s) shows %d bars over %d inverted letters: bars joined" %
                            (what, number, text, len(line), len(neighbours)))
            narrowest = 0
            continue
        for (a, b), next_is_neighbour in zip(zip(line, line[1:]), neighbours):
            if not next_is_neighbour:
                continue
            rows = range(min(a[0], b[0]), max(a[1], b[1]) + 1)
            gap = sum(1 for x in range(a[3] + 1, b[2]) if all(full[y][x] == WHITE for y in rows))
            narrowest = gap if narrowest is None else min(narrowest, gap)
            if gap < 1:
                problems.append("%s: line %d (%s): no background column between two bars (columns %d to %d)" %
                                (what, number, text, a[3], b[2]))
    return narrowest, problems


def main():
    args = sys.argv[1:]
    if len(args) not in (3, 4):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    key, workdir, deps = args[:3]
    require_tools(TOOLS, install=[deps])
    style, lines = formula_lines(key, workdir)
    expected = [(li, bars_of(li)) for li in lines for _ in SHIFTS]
    with tempfile.TemporaryDirectory(prefix="key-bars-") as scratch:
        pictures = {}  # rendering -> (as drawn, bars only)
        for letters_off in (False, True):
            page = os.path.join(scratch, "bars-only.html" if letters_off else "page.html")
            write_page(page, style, lines, letters_off)
            shot = page[:-5] + ".png"
            chromium(scratch, "--force-device-scale-factor=1", "--hide-scrollbars", "--window-size=900,%d" %
                     (60 + 60 * len(expected)), "--screenshot=" + shot, "file://" + page, what="drew")
            if not os.path.exists(shot):
                fail("chromium drew no screenshot of " + page)
            pdf = page[:-5] + ".pdf"
            print_to_pdf(page, pdf, scratch)
            pictures.setdefault("screen, scale 1", []).append([shot])
            for dpi in (80, 96, 110, 300):
                base = page[:-5] + "-%d" % dpi
                subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", pdf, base], check=True)
                # Every page, in order, one under another: a line is never split.
                pages = sorted(glob.glob(glob.escape(base) + "-*.pgm"), key=lambda p: int(p[len(base) + 1:-4]))
                pictures.setdefault("print, %d dpi" % dpi, []).append(pages)
        if len(args) == 4:
            shutil.copytree(scratch, args[3], dirs_exist_ok=True, ignore=shutil.ignore_patterns("profile"))
        problems = []
        report = []
        for what, (as_drawn, bars_only) in pictures.items():
            narrowest, found = measure(what, grey(as_drawn), grey(bars_only), expected)
            problems += found
            report.append("%s %s px" % (what, "?" if narrowest is None else narrowest))
    print("%d formula lines with neighbouring bars; narrowest gap: %s" % (len(lines), ", ".join(report)))
    if problems:
        fail("\n  ".join([""] + problems))


if __name__ == "__main__":
    main()
