// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 3 starts from an accepted matrix: these helpers leave the state as
// the matrix check does on success, and type coded tables into it.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/exercise.h"
#include "workbook/matrix/indices.h"

namespace ctpfix {

// MPSkeletons and MPRowPattern of the matrix in MPAnswers: the skeleton of
// every expression entry (constants keep none) and the equality list of
// each transition row, slot 5(c - 1) + j holding index j of input c.
inline void acceptMatrix(trig::ExerciseState& s)
{
    const int m = s.BaseInputCount;
    for (auto& sk : s.MPSkeletons) sk.clear();
    for (int R = 0; R < 4 * m; ++R) {
        const std::string e = s.MPAnswers[R].str();
        if (!trig::isConstant(e)) s.MPSkeletons[R] = trig::notation::splitIndices(e).skeleton;
    }
    for (int t = 0; t < trig::kMPRowCount; ++t) {
        trig::RowSlots slots;
        for (int c = 0; c < m; ++c) {
            const std::string e = s.MPAnswers[4 * c + t].str();
            if (trig::isConstant(e)) continue;
            const auto indices = trig::notation::splitIndices(e).indices;
            for (std::size_t j = 0; j < indices.size() && j < trig::kVarSlots; ++j)
                slots[trig::kVarSlots * c + j] = indices[j];
        }
        s.MPRowPattern[t] = trig::storedList(trig::equalityList(slots));
    }
}

// The student's matrix, one column per base input (rows 0-0, 0-1, 1-0,
// 1-1), accepted.
using Matrix = std::vector<std::array<std::string, 4>>;
inline void setMatrix(trig::ExerciseState& s, const Matrix& columns)
{
    s.BaseInputCount = static_cast<int>(columns.size());
    s.MPAnswers.assign(4 * columns.size(), {});
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (int t = 0; t < 4; ++t) s.MPAnswers[4 * c + t] = columns[c][t];
    acceptMatrix(s);
}

// A table row as typed: Q(t+1), then one entry per base input.
using Row = std::vector<std::string>;
inline void typeTable(trig::ExerciseState& s, const std::vector<Row>& rows)
{
    for (auto& e : s.CTPNextAnswers) e.clear();
    for (auto& column : s.CTPAnswers)
        for (auto& e : column) e.clear();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        s.CTPNextAnswers[r] = rows[r][0];
        for (std::size_t k = 1; k < rows[r].size(); ++k) s.CTPAnswers[k - 1][r] = rows[r][k];
    }
}

// `entry` with every index renamed: an index met again in the same row
// (`names`) keeps its new number, a new one takes `next`, which counts on.
inline std::string renumber(std::string_view entry, std::map<std::string, int>& names, int& next)
{
    std::string out;
    for (std::size_t p = 0; p < entry.size();) {
        out += entry[p];
        const bool variable = entry[p] == 'b' || entry[p] == 'B';
        ++p;
        if (!variable) continue;
        std::size_t q = p;
        while (q < entry.size() && entry[q] >= '0' && entry[q] <= '9') ++q;
        const std::string index(entry.substr(p, q - p));
        if (!names.count(index)) names[index] = next++;
        out += std::to_string(names[index]);
        p = q;
    }
    return out;
}

// The right table for the accepted matrix: the reference next states, "x"
// in undefined rows, and each row the matrix row of its transition with
// variables numbered afresh from `firstIndex` on.
inline std::vector<Row> correctTable(const trig::ExerciseState& s, int firstIndex = 1)
{
    const int rows = 1 << (s.SynthInputCount + 1);
    const int m = s.BaseInputCount;
    std::vector<Row> table;
    int next = firstIndex;
    for (int r = 1; r <= rows; ++r) {
        const std::string q1 = s.SynthPTPRec.NextState[r - 1].str();
        Row row{q1};
        std::map<std::string, int> names;
        const int t = 1 + 2 * ((r - 1) % 2) + (q1 == "1" ? 1 : 0);
        for (int c = 0; c < m; ++c)
            row.push_back(q1 == "x" ? std::string("x") : renumber(s.MPAnswers[4 * c + t - 1].str(), names, next));
        table.push_back(row);
    }
    return table;
}

}  // namespace ctpfix
