#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the tests that drive the real program from Python share (the shell
side, the display and the buses, is lib.sh).

Checks and waits (limits in seconds, 30 unless given)
  failures, check(ok, what)   "ok    what" or "FAIL  what", kept in failures.
  fail(what)                  "FAIL  what", then the end: status 1.
  wait_for(probe, what, limit, fatal=True)   calls probe every 50 ms until
                              it gives something true, and returns that; an
                              exception counts as nothing yet (an object that
                              went away while it was read). At the limit
                              fail("no " + what), or None when not fatal.
Keys, by xdotool
  keys(*names)                40 ms apart; no names, no keys.
  type_text(text, delay=40)
Windows
  title_matches(title, wanted)   the one comparison of a window's title,
                              which every search below makes: the title
                              itself, or the title naming something after a
                              dash (the workbook's "Таблицы — JK / RS").
  application(pid)            the program's application on the accessibility
                              bus, read afresh at every call (no cache), or
                              None.
  windows(pid)                its shown windows.
  window(pid, title)          its shown window of that title, or None.
  active(pid, title, limit)   waits until that window is shown and active
                              (has the keyboard), and returns it.
  until_active(w, limit)      the same for a window already found.
  x_keyboard_with(title)      whether the X input focus and the window
                              manager's active window are both the window of
                              that title.
  x_active_title()            the active window's title, "" for none.
  states(o), showing(o), descendants(o, role), box_text(box), press(o)
The walk of an exercise
  Road                        the walkthrough's output ("walkthrough <workdir>
                              <exercise>"): each line's name ("tab", "tile",
                              "ptp", "mp", "ctp", "map1"..., "answers",
                              "formulas") -> its entries; Road.read(path),
                              Road.of(walkthrough, workdir, exercise),
                              road.maps() the maps' entries in order.
  tile_walk(road)             the keys from the selection window's tab strip
                              to the exercise's tile and into its workbook,
                              as steps ("tab": to the second tab, "tiles": Tab
                              onto the first tile, "tile": along the rows,
                              "open": Enter).
What Orca said
  Speech(log, end)            Orca's debug file read back: all() every
                              utterance ("SPEECH OUTPUT" lines) so far,
                              mark() where the next checks start, since()
                              what was said after the mark.
  speech.heard(what, *expected, limit=20, fatal=False)   waits until each
                              expected utterance (a string said exactly, or
                              a pattern) has been said since the mark, in
                              that order, and returns what was said; at the
                              limit a failure, and end() where fatal or at
                              the fifth failure.
  speech.walk_to_tile(road, second_tab, tile, fatal=False)   tile_walk's
                              keys, each step heard: the second tab's name,
                              a push button once Tab reaches the tiles, the
                              exercise's tile; marked before Enter, so that
                              what follows is what the workbook says.
  not_heard(what, said, *unwanted)   a check that none of them was said.
Tools
  require_tools(tools, install=None)   fails (never skips) where a command
                              is missing.

Command line, for the shell tests: x11lib.py tile-keys ROAD-FILE prints the
keys of tile_walk on one line.
"""
import re
import shutil
import subprocess
import sys
import time

try:
    import pyatspi
except ImportError:  # a test that reads no window; the others require it first
    pyatspi = None

LIMIT = 30.0
failures = []


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what)
    if not ok:
        failures.append(what)


def fail(what):
    print("FAIL  " + what)
    sys.exit(1)


def wait_for(probe, what, limit=LIMIT, fatal=True):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:  # an object that went away while it was read
            found = None
        if found:
            return found
        time.sleep(0.05)
    if fatal:
        fail("no " + what)
    return None


def keys(*names):
    if names:
        subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)


def type_text(text, delay=40):
    subprocess.run(["xdotool", "type", "--delay", str(delay), text], check=True)


def title_matches(title, wanted):
    return title == wanted or title.startswith(wanted + " — ")


def states(obj):
    return obj.getState()


def showing(obj):
    return states(obj).contains(pyatspi.STATE_SHOWING)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clear_cache()
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            # No main loop runs here to keep a cache up to date: ask every time.
            app.setCacheMask(pyatspi.cache.NONE)
            return app
    return None


def windows(pid):
    app = application(pid)
    return [] if app is None else [w for w in app if w is not None and showing(w)]


def window(pid, title):
    return next((w for w in windows(pid) if title_matches(w.name, title)), None)


def until_active(w, limit=LIMIT):
    """The window manager gives the keyboard to every window the program maps,
    and back to the workbook when a box closes."""
    return wait_for(lambda: states(w).contains(pyatspi.STATE_ACTIVE) and w, "keyboard for " + repr(w.name), limit)


def active(pid, title, limit=LIMIT):
    return wait_for(lambda: (w := window(pid, title)) and states(w).contains(pyatspi.STATE_ACTIVE) and w,
                    f"window {title!r} with the keyboard", limit)


def x_title(window_id):
    r = subprocess.run(["xdotool", "getwindowname", window_id], capture_output=True, text=True)
    return r.stdout.strip() if r.returncode == 0 else ""


def x_active_title():
    r = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True)
    return x_title(r.stdout.strip()) if r.returncode == 0 and r.stdout.strip() else ""


def x_keyboard_with(title):
    """The active window is what the window manager made of the focus: a key
    sent before the focus itself has arrived goes astray, so both must name
    the window."""
    act = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True)
    foc = subprocess.run(["xdotool", "getwindowfocus", "-f"], capture_output=True, text=True)
    window_id = act.stdout.strip() if act.returncode == 0 else ""
    return (window_id != "" and foc.returncode == 0 and foc.stdout.strip() == window_id
            and title_matches(x_title(window_id), title))


def descendants(obj, role):
    return pyatspi.findAllDescendants(obj, lambda o: o.getRole() == role)


def box_text(box):
    """What a reader says of a message box: its labels (line breaks as \\n)."""
    text = "\n".join(label.name for label in descendants(box, pyatspi.ROLE_LABEL) if label.name)
    return text.replace("\r\n", "\n").replace("\r", "\n")


def press(obj):
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, f"{obj.name!r} can be pressed")
    action.doAction(names.index("Press"))


class Road(dict):
    def __init__(self, text):
        super().__init__()
        for line in text.splitlines():
            key, _, rest = line.strip().partition(" ")
            if key:
                self[key] = rest.split()

    @classmethod
    def read(cls, path):
        with open(path, encoding="utf-8") as f:
            return cls(f.read())

    @classmethod
    def of(cls, walkthrough, workdir, exercise):
        return cls(subprocess.run([walkthrough, workdir, exercise], check=True, capture_output=True,
                                  text=True).stdout)

    def maps(self):
        found = []
        while f"map{len(found) + 1}" in self:
            found.append(self[f"map{len(found) + 1}"])
        return found


# A spoken utterance: its text in quotes, then the voice, as a dictionary
# or (flat review) a list of them; the text may run over several lines.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: ?\{[^{}\n]*\}|\[\{[^\n]*\}\])$", re.S | re.M)


def matches(utterance, expected):
    if isinstance(expected, re.Pattern):
        return expected.search(utterance) is not None
    return utterance == expected


class Speech:
    """What Orca has said, read back from its debug file; end() ends the
    test after a fatal failure."""

    def __init__(self, log, end):
        self.log = log
        self.end = end
        self.start = 0

    def all(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                # Orca's debug file indents the lines after the first.
                return [re.sub(r"\n {18}", "\n", m.group(1)) for m in SPEECH.finditer(f.read())]
        except FileNotFoundError:
            return []

    def mark(self):
        """What is said from now on is what the next checks look at."""
        self.start = len(self.all())

    def since(self):
        return self.all()[self.start:]

    def heard(self, what, *expected, limit=20.0, fatal=False):
        end = time.monotonic() + limit
        while True:
            said = self.since()
            at = 0
            for e in expected:
                while at < len(said) and not matches(said[at], e):
                    at += 1
                if at == len(said):
                    break
                at += 1
            else:
                print("ok    " + what)
                return said
            if time.monotonic() > end:
                print("FAIL  " + what)
                print("      expected: " + " | ".join(e.pattern if isinstance(e, re.Pattern) else e for e in expected))
                print("      heard:    " + " | ".join(said[-25:]))
                failures.append(what)
                # One fault tends to bring the rest: a few, and the record says enough.
                if fatal or len(failures) >= 5:
                    self.end()
                return said
            time.sleep(0.05)

    def walk_to_tile(self, road, second_tab, tile, fatal=False):
        self.mark()
        for step, walk in tile_walk(road):
            if step == "open":
                self.mark()
            keys(*walk)
            if step == "tab":
                self.heard("the second tab", second_tab + " page tab.", fatal=fatal)
                self.mark()
            elif step == "tiles":
                self.heard("Tab reaches the tiles", re.compile(r"push button\.$"), fatal=fatal)
            elif step == "tile":
                self.heard("the exercise's tile", tile + " push button.", fatal=fatal)


def not_heard(what, said, *unwanted):
    bad = [s for s in said if any(matches(s, u) for u in unwanted)]
    check(not bad, what + (": " + " | ".join(bad) if bad else ""))


def tile_walk(road):
    """The tiles stand in rows 38 pixels apart from the page's top 20, along a
    row from left 10: 7 a row 111 pixels apart on the first tab, 5 a row 161
    apart on the second. The tab strip has the keyboard when the window opens;
    Right goes to the second tab, Tab onto the first tile."""
    tab = int(road["tab"][0])
    left, top = int(road["tile"][0]), int(road["tile"][1])
    per, step = (5, 161) if tab == 2 else (7, 111)
    row, col = (top - 20) // 38, (left - 10) // step
    if col >= per:
        raise ValueError(f"the tile at ({left}, {top}) of tab {tab} is not where the keys reach")
    return ([("tab", ["Right"])] if tab == 2 else []) + [
        ("tiles", ["Tab"]), ("tile", ["Down"] * row + ["Right"] * col), ("open", ["Return"])]


def require_tools(tools, install=None):
    """tools: command -> the Debian package that holds it. Where some are
    missing, `install` (a command taking package names), when given, runs
    first."""
    missing = sorted({package for tool, package in tools.items() if not shutil.which(tool)})
    if missing and install:
        print("installing " + " ".join(missing), file=sys.stderr)
        subprocess.run(list(install) + missing, check=False)
    still = [tool for tool in tools if not shutil.which(tool)]
    if still:
        fail("missing " + ", ".join(still) + ": scripts/deps --test installs " +
             " ".join(sorted({tools[t] for t in still})))


def main():
    if len(sys.argv) != 3 or sys.argv[1] != "tile-keys":
        print("usage: x11lib.py tile-keys ROAD-FILE", file=sys.stderr)
        return 2
    try:
        print(" ".join(k for _, ks in tile_walk(Road.read(sys.argv[2])) for k in ks))
    except (KeyError, ValueError) as e:
        print(f"no keys to the tile: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
