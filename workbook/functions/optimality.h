// SPDX-License-Identifier: GPL-3.0-or-later
// The claim that the shown coding variant is the optimal one and the
// results page it opens (the report written then: core/results/report.h).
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

}  // namespace trig
