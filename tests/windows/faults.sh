#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs windows_fault_tests under Wine against drives that really fail, each
# a drive letter of a Wine prefix:
#   R:  a 64 KiB tmpfs, filled up after an old Report.txt and an old result
#       file are put on it;
#   S:  a read-only bind mount of a folder holding the same;
#   T:  a drive whose folder has been removed;
#   \\nosuchserver\share  a share that is not there.
# Usage: faults.sh TEST_EXE WINE_RUN PREFIX [gtest arguments...]
# Everything happens in a mount namespace of its own (unshare -m), so no
# mount outlives the test, however it ends. The Wine server opens files
# itself, so it runs in that namespace too: on a copy of PREFIX (an overlay
# over it, its writes kept in the scratch folder) with a server of its own.
# Needs root, unshare and Wine; fails, never skips, where any is missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
fail() {
  echo "FAIL  $*" >&2
  exit 1
}

if [ "${1:-}" != --inside ]; then
  [ $# -ge 3 ] || fail "usage: faults.sh TEST_EXE WINE_RUN PREFIX [gtest arguments...]"
  # shellcheck source=tests/x11/lib.sh
  source "$here/../x11/lib.sh"
  require_tools unshare mount umount "$wine" "$wineserver"
  [ "$(id -u)" = 0 ] || fail "the faults need mounts, and so root (as CI runs)"
  [ -f "$1" ] || fail "no test program $1"
  [ -x "$2" ] || fail "no $2 (the Windows build's wine-run)"
  [ -d "$3/dosdevices" ] || fail "no Wine prefix at $3 (scripts/windows-test makes it)"
  make_scratch
  status=0
  unshare -m --propagation private "$BASH" "${BASH_SOURCE[0]}" --inside "$scratch" "$@" || status=$?
  exit "$status"
fi

# In the namespace.
scratch="$2" exe="$3" wine_run="$4" lower="$5"
shift 5
mount -t tmpfs -o size=256m tmpfs "$scratch" || fail "no tmpfs could be mounted"
mkdir -p "$scratch/upper" "$scratch/overlay-work" "$scratch/prefix" "$scratch/full" "$scratch/readonly-source" \
  "$scratch/readonly" "$scratch/gone"
mount -t overlay overlay -o "lowerdir=$lower,upperdir=$scratch/upper,workdir=$scratch/overlay-work" \
  "$scratch/prefix" || fail "the prefix could not be overlaid"
export WINEPREFIX="$scratch/prefix" TRAINER_WINE_PREFIX="$scratch/prefix"
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
unset DISPLAY WAYLAND_DISPLAY
# shellcheck disable=SC2317  # the exit trap's
finish() { "$wineserver" -k >/dev/null 2>&1 || true; }
trap finish EXIT

# The old files: a report of six lines in code page 1251 and a result file.
old_files() {
  mkdir -p "$1/work" "$1/Results"
  printf 'Студент: Иванов Иван\r\nКоличество допущенных ошибок  при заполнении:\r\nПТП базового триггера: 1\r\n%b' \
    'МП базового триггера: 2\r\nКТП: 3\r\nкарт Карно: 4\r\n' | iconv -f UTF-8 -t CP1251 >"$1/work/Report.txt"
  printf '{\n  "format": "trigger-trainer-result",\n  "version": 1\n}\n' >"$1/Results/20261225T120000Z-0123456789abcdef.json"
}

# R: full, to its last page.
mount -t tmpfs -o size=64k tmpfs "$scratch/full" || fail "the 64 KiB tmpfs could not be mounted"
old_files "$scratch/full"
dd if=/dev/zero of="$scratch/full/filler" bs=4096 2>/dev/null || true
[ "$(df --output=avail -B1 "$scratch/full" | tail -n 1 | tr -d ' ')" = 0 ] || fail "the tmpfs did not fill up"

# S: read-only.
old_files "$scratch/readonly-source"
mount --bind "$scratch/readonly-source" "$scratch/readonly" || fail "the bind mount could not be made"
mount -o remount,ro,bind "$scratch/readonly" || fail "the bind mount could not be made read-only"
if touch "$scratch/readonly/probe" 2>/dev/null; then fail "the read-only bind mount takes a new file"; fi

# T: its folder removed once the drive names it.
ln -sfn "$scratch/full" "$WINEPREFIX/dosdevices/r:"
ln -sfn "$scratch/readonly" "$WINEPREFIX/dosdevices/s:"
ln -sfn "$scratch/gone" "$WINEPREFIX/dosdevices/t:"
rmdir "$scratch/gone"
rm -rf "$WINEPREFIX/dosdevices/unc"

"$wineserver" -p >/dev/null 2>&1 || fail "the Wine server did not start"
"$wine" wineboot >/dev/null 2>&1 || fail "wineboot failed in the overlaid prefix"

# shellcheck disable=SC1003  # Windows' roots, backslash and all
export TRAINER_FAULT_FULL='R:\' TRAINER_FAULT_READONLY='S:\' TRAINER_FAULT_GONE='T:\'
export TRAINER_FAULT_SHARE='\\nosuchserver\share'
status=0
"$wine_run" "$exe" "$@" || status=$?

# Nothing was made where the drive's folder had gone.
[ ! -e "$scratch/gone" ] || { echo "FAIL  the removed folder of T: was made again" >&2; status=1; }
exit "$status"
