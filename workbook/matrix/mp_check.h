// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 2's check: the student's transition matrix against the reference
// and its accepted rearrangements.
#pragma once

#include <string>

#include "core/exercise.h"
#include "workbook/common/check.h"

namespace trig {

// ShowMistake's text for cell number R, in the interface's language:
// "Ошибка: \r" + column + "-й столбец\r" + row + "-я строка" in Russian.
std::string mistakeText(int R);

// MPNumbers: the indices of `text` into MPVars[R]; `text` becomes the
// skeleton and `count` the number of indices plus one.
void MPNumbers(ExerciseState& s, std::string& text, int R, int& count);

// BitBtn2Click's check of MPAnswers against MPRef: cells, variables shared
// between rows, rows built like a reference combination. Refills MPVars,
// MPSkeletons and MPRowPattern, which stage 3 reads once it succeeds.
// A fault names the cell to select and counts one mistake; success says
// "Абсолютно верно".
CheckResult checkMP(ExerciseState& s);

}  // namespace trig
