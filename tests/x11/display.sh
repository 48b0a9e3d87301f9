# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the X11 tests: a virtual X server of its own, and a window
# manager where the test needs activation and keyboard focus as on a desktop.

# Starts Xvfb on a free display and exports DISPLAY; its pid in $xvfb.
# $1: a scratch directory for the display number.
start_display() {
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$1/.display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 300); do [ -s "$1/.display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$1/.display")"
  # On a loaded machine the server may name its display before it answers.
  for _ in $(seq 300); do xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
}

# Starts openbox and waits until it names itself on the root window; its pid in $wm.
start_window_manager() {
  openbox >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
  done
}
