// SPDX-License-Identifier: GPL-3.0-or-later
// Map cells named as the grids number them, for the map tests' tables.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "core/exercise.h"

namespace mapcells {

// A map cell: (map, column, row).
using Cell = std::tuple<int, int, int>;
using Cells = std::map<Cell, std::string>;

// Every non-empty cell of CrnAnswers.
inline Cells cellsOf(const trig::ExerciseState& s)
{
    Cells out;
    for (int k = 1; k <= 3; ++k)
        for (int c = 1; c <= 4; ++c)
            for (int r = 2; r <= 5; ++r)
                if (!s.CrnAnswers[k - 1][c - 1][r - 2].empty())
                    out[{k, c, r}] = s.CrnAnswers[k - 1][c - 1][r - 2].str();
    return out;
}

}  // namespace mapcells
