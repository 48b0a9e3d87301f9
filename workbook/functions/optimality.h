// SPDX-License-Identifier: GPL-3.0-or-later
// The claim that the shown coding variant is the optimal one, the results
// page it opens, and the report written then.
#pragma once

#include <string>

#include "core/exercise.h"
#include "core/text.h"

namespace trig {

inline constexpr const char* kNotOptimal = TRIG_NOOP("Optimality", "Этот вариант кодировки входов не оптимален");
inline constexpr const char* kOptimal =
    TRIG_NOOP("Optimality", "                     Абсолютно верно\rЭто - оптимальный вариант кодировки входов");

// BitBtn6Click's check of VariantFormulas[ShownVariant]: no formula of more
// than five terms, and every base input's formula an ordering of its
// optimal function.
bool isOptimalVariant(ExerciseState& s);

// Where the results page puts the student line and the heading.
struct ResultsPlaces {
    int studentLeft = 0;  // "Студент: "
    int nameLeft = 0;     // the name, 96 px further
    int headingLeft = 0;  // "Количество допущенных ошибок  при заполнении:"
};
ResultsPlaces resultsPlaces(int pageWidth, int nameWidth, int headingWidth);

// The report's six lines, each ended by CR LF, in code page 1251 without a
// byte-order mark: the name (UTF-8 in the state) and the four counters.
// Russian in every interface language: teachers' tools read these words.
std::string reportBytes(const ExerciseState& s);

}  // namespace trig
