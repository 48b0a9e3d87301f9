// SPDX-License-Identifier: GPL-3.0-or-later
// The function analyser: a formula listed with every other order of its
// terms, so that a student's formula counts as the optimal function in
// whatever order its terms were typed.
#pragma once

#include <string_view>

#include "core/exercise.h"

namespace trig {

// grafanlzr: TermOrderings[0] := the formula and OrderingCount := 1; with
// one to four "+" (two to five terms) every other ordering of its terms
// follows once in entries 1 .., OrderingCount becoming 2, 6, 24 or 120.
// Five "+" or more: the formula alone. Literals never move within a term.
void grafanlzr(ExerciseState& s, std::string_view formula);

// The list as its callers build it: all 120 entries emptied, then
// grafanlzr when the formula has a "+", else the formula alone.
void listOrderings(ExerciseState& s, std::string_view formula);

// Whether `formula` is one of the first OrderingCount entries, exactly.
bool isListedOrdering(const ExerciseState& s, std::string_view formula);

}  // namespace trig
