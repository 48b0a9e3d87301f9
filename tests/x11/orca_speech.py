#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""exploration"""
import os
import re
import subprocess
import sys
import time

TRAINER = sys.argv[1]
TMP = sys.argv[2]
LOG = os.path.join(TMP, "orca.log")
road = {}
for line in open(os.path.join(TMP, "road"), encoding="utf-8"):
    k, _, v = line.strip().partition(" ")
    road[k] = v.split()

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)' ?\{[^{}]*\}$", re.M)


def spoken():
    try:
        text = open(LOG, encoding="utf-8", errors="replace").read()
    except FileNotFoundError:
        return []
    return [m.group(1) for m in SPEECH.finditer(text)]


def quiet(t=0.8):
    n = -1
    while True:
        time.sleep(t)
        m = len(spoken())
        if m == n:
            return
        n = m


def keys(*k):
    subprocess.run(["xdotool", "key", "--delay", "60", *k], check=True)


def typ(t):
    subprocess.run(["xdotool", "type", "--delay", "60", t], check=True)


def step(label, *actions):
    before = len(spoken())
    for a in actions:
        a()
    quiet()
    print("=== " + label)
    for s in spoken()[before:]:
        print("   " + s)
    sys.stdout.flush()


end = time.monotonic() + 30
while time.monotonic() < end and not any("Screen reader on" in s for s in spoken()):
    time.sleep(0.1)
app = subprocess.Popen([TRAINER], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb"),
                       stderr=open(os.path.join(TMP, "trainer.log"), "w"))
time.sleep(3)
quiet()
step("name", lambda: typ("Ivanov"), lambda: keys("Return"))
step("tab", lambda: keys("Tab"))
for _ in range(3):
    step("down", lambda: keys("Down"))
step("enter", lambda: keys("Return"))
step("F1", lambda: keys("F1"))
step("Down in help", lambda: keys("Down"))
step("Down in help", lambda: keys("Down"))
step("Esc", lambda: keys("Escape"))
step("tab space", lambda: keys("Tab", "space"))
step("ok", lambda: keys("Return"))
for e in road["ptp"]:
    step("ptp " + e, lambda: typ(e), lambda: keys("Return"))
step("tab space", lambda: keys("Tab", "space"))
step("ok", lambda: keys("Return"))
for e in road["mp"][:-1]:
    step("mp " + e, lambda: typ(e), lambda: keys("Return"))
step("mp bad b1", lambda: typ("b1"))
step("tab space", lambda: keys("Tab", "space"))
step("ok", lambda: keys("Return"))
step("bksp", lambda: keys("BackSpace"))
step("bksp", lambda: keys("BackSpace"))
step("type", lambda: typ(road["mp"][-1]))
step("F2 down", lambda: subprocess.run(["xdotool", "keydown", "F2"]))
step("F2 up", lambda: subprocess.run(["xdotool", "keyup", "F2"]))
step("tab space", lambda: keys("Tab", "space"))
step("ok", lambda: keys("Return"))
for e in road["ctp"]:
    step("ctp " + e, lambda: typ(e), lambda: keys("Return"))
step("tab space", lambda: keys("Tab", "space"))
step("ok", lambda: keys("Return"))
step("right", lambda: keys("Right"))
step("left", lambda: keys("Left"))
for e in road["map1"]:
    step("map1 " + e, lambda: typ(e), lambda: keys("Return"))
step("tab", lambda: keys("Tab"))
for e in road["map2"]:
    step("map2 " + e, lambda: typ(e), lambda: keys("Return"))
step("tab space", lambda: keys("Tab", "space"))
step("ok", lambda: keys("Return"))
for e in road["answers"]:
    step("answer " + e, lambda: typ(e), lambda: keys("Return"))
time.sleep(2.5)
step("after waits")
for e in road["formulas"]:
    step("formula " + e, lambda: typ(e), lambda: keys("Return"))
step("down", lambda: keys("Down"))
step("tab", lambda: keys("Tab"))
step("tab", lambda: keys("Tab"))
step("space", lambda: keys("space"))
step("ok", lambda: keys("Return"))
step("ctrl+tab", lambda: keys("ctrl+Tab"))
step("KP_Up", lambda: keys("KP_Up"))
step("KP_Up", lambda: keys("KP_Up"))
step("KP_Down", lambda: keys("KP_Down"))
step("KP_Down", lambda: keys("KP_Down"))
step("KP_Right", lambda: keys("KP_Right"))
step("tab", lambda: keys("Tab"))
step("tab", lambda: keys("Tab"))
app.terminate()
