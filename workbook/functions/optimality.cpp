// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/functions/optimality.h"

#include <algorithm>

#include "workbook/functions/carno_check.h"
#include "workbook/functions/grafanlzr.h"

namespace trig {

namespace {

// More terms than the analyser lists orderings of.
constexpr long kMaxPlus = 4;

}  // namespace

bool isOptimalVariant(ExerciseState& s)
{
    if (s.ShownVariant < 1 || s.ShownVariant > kMaxVariants) return false;
    const auto& formulas = s.VariantFormulas[s.ShownVariant - 1];
    const int inputs = std::clamp(s.BaseInputCount, 0, kMaxInputs);

    for (int i = 0; i < inputs; ++i)
        if (std::count(formulas[i].begin(), formulas[i].end(), '+') > kMaxPlus) return false;
    for (int i = 0; i < inputs; ++i) {
        listOrderings(s, s.CurrentTrigger.OptimalFunctions[i]);
        // Not even a record that stores "0" makes the constant 0 optimal.
        if (formulas[i] == kZeroFormula || !isListedOrdering(s, formulas[i])) return false;
    }
    return true;
}

ResultsPlaces resultsPlaces(int pageWidth, int nameWidth, int headingWidth)
{
    // Integer division in C++ truncates toward zero, as the layout wants.
    ResultsPlaces p;
    p.studentLeft = (pageWidth - nameWidth - 96) / 2;
    p.nameLeft = p.studentLeft + 96;
    p.headingLeft = (pageWidth - headingWidth) / 2;
    return p;
}

}  // namespace trig
