// A shipped exercise found by its name, and the right answers of its stages
// as a student types them, derived from the reference files alone. Used by
// the window tests and by the walkthrough that drives the real program.
#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/exercise.h"
#include "data/records.h"

namespace road {

// "JK / RS": the catalogue's letters, "*" after an inverted one.
inline std::string exerciseName(const trig::TTriggerInf& r)
{
    auto group = [](const trig::InputGroup& g) {
        std::string s;
        for (const trig::InputName& n : g) {
            if (trig::trimmedName(n).empty()) break;
            s += n[0];
            if (trig::isInverted(n)) s += '*';
        }
        return s;
    };
    return group(r.SynthInputs) + " / " + group(r.BaseInputs);
}

// Record number of the shipped exercise of that name in the catalogue of `dir`.
inline int recordNamed(const std::filesystem::path& dir, std::string_view name)
{
    const std::vector<trig::TTriggerInf> records = trig::readCatalogue(dir / trig::kCatalogueFile);
    for (std::size_t n = 0; n < records.size(); ++n)
        if (exerciseName(records[n]) == name) return static_cast<int>(n);
    throw std::runtime_error("no shipped exercise " + std::string(name));
}

// Each entry followed by Enter.
inline std::string keys(const std::vector<std::string>& entries)
{
    std::string k;
    for (const std::string& e : entries) k += e + "\r";
    return k;
}

// dgPTP's entries from row 1: the reference column.
inline std::vector<std::string> ptpEntries(const trig::ExerciseState& s)
{
    std::vector<std::string> e;
    for (std::size_t r = 0; r < s.PTPAnswers.size(); ++r) e.push_back(s.BasePTPRef[r].str());
    return e;
}

// dgMP's entries from (col 1, row 1), row by row: the reference matrix.
inline std::vector<std::string> mpEntries(const trig::ExerciseState& s)
{
    std::vector<std::string> e;
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < s.BaseInputCount; ++c) e.push_back(s.MPRef[4 * c + t][0].str());
    return e;
}

// The entry with every index written through `fresh`, new ones numbered from `next`.
inline std::string renumbered(const std::string& entry, std::map<std::string, int>& fresh, int& next)
{
    std::string out;
    for (std::size_t i = 0; i < entry.size();) {
        const char c = entry[i++];
        out += c;
        if (c != 'b' && c != 'B') continue;
        std::size_t j = i;
        while (j < entry.size() && entry[j] >= '0' && entry[j] <= '9') ++j;
        const std::string index = entry.substr(i, j - i);
        if (!fresh.count(index)) fresh[index] = next++;
        out += std::to_string(fresh[index]);
        i = j;
    }
    return out;
}

// A correct coded table for the accepted matrix `matrix` (MPAnswers): the
// reference next states, each row's matrix row with fresh numbers per row.
struct CodedTable {
    std::vector<std::string> next;                  // [r - 1]
    std::vector<std::vector<std::string>> entries;  // [k - 1][r - 1]
};

inline CodedTable codedTable(const trig::ExerciseState& s)
{
    const int n = s.SynthInputCount;
    const int m = s.BaseInputCount;
    const int rows = 1 << (n + 1);
    CodedTable t;
    t.entries.assign(m, {});
    int next = 1;
    for (int r = 1; r <= rows; ++r) {
        const std::string q1 = s.SynthPTPRec.NextState[r - 1].str();
        t.next.push_back(q1);
        const int q = (r - 1) % 2;
        const int row = q1 == "x" ? 0 : 2 * q + (q1 == "1" ? 1 : 0) + 1;
        std::map<std::string, int> fresh;
        for (int k = 0; k < m; ++k)
            t.entries[k].push_back(row == 0 ? "x" : renumbered(s.MPAnswers[4 * k + row - 1].str(), fresh, next));
    }
    return t;
}

// dgCTP's entries from the Q(t+1) cell of row 1: the next states down the
// column (Enter in the last row goes on to the first excitation column),
// then the excitations row by row.
inline std::vector<std::string> ctpEntries(const CodedTable& t)
{
    std::vector<std::string> e = t.next;
    for (std::size_t r = 0; r < t.next.size(); ++r)
        for (const auto& column : t.entries) e.push_back(column[r]);
    return e;
}

}  // namespace road
