// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 3's check: the coded transition table against the synthesised
// trigger's next states and the student's own accepted matrix.
#pragma once

#include <string_view>

#include "core/exercise.h"
#include "workbook/common/check.h"

namespace trig {

// Matrix row (1 = 0-0, 2 = 0-1, 3 = 1-0, 4 = 1-1) of the transition that
// table row r (1-based, Q(t) = (r - 1) mod 2) makes to `next`; 0 for "x"
// or anything else.
int transitionRow(int r, std::string_view next);

// BitBtn3Click's check of CTPNextAnswers and CTPAnswers. Reads MPAnswers,
// MPSkeletons and MPRowPattern of the accepted matrix; refills CTPVars and
// CTPRowPattern, which the maps read once it succeeds. A fault names the
// cell to select and counts one mistake; success says "Абсолютно верно".
CheckResult checkCTP(ExerciseState& s);

}  // namespace trig
