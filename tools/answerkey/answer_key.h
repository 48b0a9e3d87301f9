// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's answer key: worked solutions as plain text (the notation
// the student types) or as one printable HTML page (the notation the
// program draws: bars over inverted variables, r, s, e marks as
// subscripts, v for OR).
#pragma once

#include <string>
#include <vector>

#include "tools/solver/solver.h"

namespace answerkey {

// One exercise as plain UTF-8 text.
std::string text(const solver::Solution& s);
// Several exercises, one after another.
std::string text(const std::vector<solver::Solution>& all);
// One HTML page (UTF-8) with every given exercise.
std::string html(const std::vector<solver::Solution>& all);

// An input's name as text: its letter, "*" when inverted, "_r", "_s" or
// "_e" for a mark.
std::string inputText(const solver::Input& in);

}  // namespace answerkey
