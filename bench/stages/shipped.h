// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped exercises walked through their stages with right answers,
// and the largest of them: the states the stage benchmarks start from.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/map_layout.h"
#include "core/records.h"
#include "core/setup.h"
#include "core/solver/solver.h"
#include "workbook/karnaugh/layout.h"
#include "workbook/karnaugh/maps.h"
#include "workbook/karnaugh/values.h"
#include "workbook/matrix/ctp_check.h"
#include "workbook/matrix/mp_check.h"
#include "workbook/ptp/ptp.h"

namespace shipped {

inline const std::filesystem::path kDir = TRAINER_WORKDIR;

inline int termCount(const std::string& formula)
{
    return formula.empty() ? 0 : 1 + static_cast<int>(std::count(formula.begin(), formula.end(), '+'));
}

// Record number of the shipped exercise with the most work in its tables:
// the most coded-table cells, then the longest reference matrix.
inline int largest()
{
    const std::size_t records = trig::readCatalogue(kDir / trig::kCatalogueFile).size();
    int best = -1;
    long bestScore = -1;
    for (std::size_t n = 0; n < records; ++n) {
        trig::ExerciseState s;
        s.SelectedTrigger = static_cast<int>(n);
        trig::setUpExerciseData(s, kDir);
        long text = 0;
        for (int R = 0; R < 4 * s.BaseInputCount; ++R) text += static_cast<long>(s.MPRef[R][0].str().size());
        const long score = (long{1} << (s.SynthInputCount + 1)) * s.BaseInputCount * 1000 + text;
        if (score > bestScore) {
            bestScore = score;
            best = static_cast<int>(n);
        }
    }
    return best;
}

// Record number of the shipped exercise whose optimal functions have the
// most orderings to list.
inline int mostOrderings()
{
    const std::vector<trig::TTriggerInf> records = trig::readCatalogue(kDir / trig::kCatalogueFile);
    int best = -1;
    long bestScore = -1;
    for (std::size_t n = 0; n < records.size(); ++n) {
        long score = 0;
        for (const auto& f : records[n].OptimalFunctions) {
            long orderings = 1;
            for (int t = 2; t <= termCount(f.str()); ++t) orderings *= t;
            score += termCount(f.str()) ? orderings : 0;
        }
        if (score > bestScore) {
            bestScore = score;
            best = static_cast<int>(n);
        }
    }
    return best;
}

inline trig::ExerciseState setUp(int record)
{
    trig::ExerciseState s;
    s.SelectedTrigger = record;
    trig::setUpExerciseData(s, kDir);
    return s;
}

// Stage 1 typed right.
inline trig::ExerciseState atPtpCheck(int record)
{
    trig::ExerciseState s = setUp(record);
    for (std::size_t r = 0; r < s.PTPAnswers.size(); ++r) s.PTPAnswers[r] = s.BasePTPRef[r];
    return s;
}

// Stages 1 and 2 accepted, the coded table typed right (`table` gets it).
inline trig::ExerciseState atCodedTableCheck(int record, solver::CodedTable& table)
{
    trig::ExerciseState s = atPtpCheck(record);
    for (int R = 0; R < 4 * s.BaseInputCount; ++R) s.MPAnswers[R] = s.MPRef[R][0];
    trig::checkMP(s);
    table = solver::codedTable(s);
    for (std::size_t r = 0; r < table.next.size(); ++r) {
        s.CTPNextAnswers[r] = table.next[r];
        for (int k = 0; k < s.BaseInputCount; ++k) s.CTPAnswers[k][r] = table.entries[k][r];
    }
    return s;
}

// Stage 3 accepted and the maps typed right.
inline trig::ExerciseState atMapCheck(int record)
{
    solver::CodedTable table;
    trig::ExerciseState s = atCodedTableCheck(record, table);
    trig::checkCTP(s);
    trig::enterKarnaughStage(s);
    const int n = s.SynthInputCount;
    for (int k = 1; k <= s.BaseInputCount; ++k)
        for (int col = 1; col <= trig::mapColumns(n); ++col)
            for (int row = 2; row < 2 + trig::mapRows(n); ++row)
                s.CrnAnswers[k - 1][col - 1][row - 2] = table.entries[k - 1][trig::crnTableRow(n, col, row) - 1];
    return s;
}

// The maps accepted and their free variables listed, none answered yet.
inline trig::ExerciseState atFreeVariables(int record)
{
    trig::ExerciseState s = atMapCheck(record);
    trig::checkCrn(s);
    trig::listFreeVariables(s);
    return s;
}

}  // namespace shipped
