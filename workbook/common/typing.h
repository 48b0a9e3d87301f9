// SPDX-License-Identifier: GPL-3.0-or-later
// The typing rule shared by the cells that take an expression: the matrix,
// the coded table's excitation columns and the Karnaugh maps.
#pragma once

#include "core/exercise.h"

namespace trig {

// `key` typed into an expression cell: Backspace deletes the last
// character; a cell holding a constant (or "x") takes nothing more; a
// digit 2..9 cannot begin a cell; the keyboard gives at most 12
// characters; "(", ")", "+", digits, "B", "b" (and "x" where `takesX`) are
// appended. Returns false where the key stops without a repaint.
bool typeIntoEntry(ShortString<kEntryCap>& entry, char key, bool takesX);

}  // namespace trig
