// A shipped exercise found by its name, and the right answers of its stages
// as a student types them, derived from the reference files alone. Used by
// the window tests and by the walkthrough that drives the real program.
#pragma once

#include <filesystem>
#include <algorithm>
#include <cctype>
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

// The coded-table row (1-based) of map cell (col, row) for n synthesised
// inputs: the Gray codes of the cell's row and column spell the row's bits.
inline int mapTableRow(int n, int col, int row)
{
    const int colBits = n == 3 ? 2 : 1;
    const int rowBits = n == 1 ? 1 : 2;
    const int c = col - 1, r = row - 2;
    if (c < 0 || c >= (1 << colBits) || r < 0 || r >= (1 << rowBits)) return 0;
    const auto gray = [](int i) { return i ^ (i >> 1); };
    return (gray(r) << colBits | gray(c)) + 1;
}

inline int mapColumns(int n) { return n == 3 ? 4 : 2; }
inline int mapRows(int n) { return n == 1 ? 2 : 4; }

// Map k's entries typed from (1, 2): along each row, rows in order, as
// Enter moves through the grid.
inline std::vector<std::string> mapEntries(const CodedTable& t, int n, int k)
{
    std::vector<std::string> e;
    for (int row = 2; row < 2 + mapRows(n); ++row)
        for (int col = 1; col <= mapColumns(n); ++col) e.push_back(t.entries[k - 1][mapTableRow(n, col, row) - 1]);
    return e;
}

// The value of a matrix expression under `values` (index -> 0/1): + is OR,
// juxtaposition AND, B the negation, one level of parentheses and more.
class Expression {
public:
    Expression(const std::string& text, const std::map<std::string, int>& values) : t_(text), v_(values) {}
    int value()
    {
        const int r = sum();
        if (p_ != t_.size()) throw std::runtime_error("not an expression: " + t_);
        return r;
    }

private:
    int sum()
    {
        int r = product();
        while (p_ < t_.size() && t_[p_] == '+') {
            ++p_;
            r |= product();
        }
        return r;
    }
    int product()
    {
        int r = factor();
        while (p_ < t_.size() && t_[p_] != '+' && t_[p_] != ')') r &= factor();
        return r;
    }
    int factor()
    {
        if (p_ < t_.size() && t_[p_] == '(') {
            ++p_;
            const int r = sum();
            if (p_ >= t_.size() || t_[p_] != ')') throw std::runtime_error("unclosed group: " + t_);
            ++p_;
            return r;
        }
        if (p_ >= t_.size() || (t_[p_] != 'b' && t_[p_] != 'B')) throw std::runtime_error("not a literal: " + t_);
        const bool inverted = t_[p_++] == 'B';
        std::size_t e = p_;
        while (e < t_.size() && t_[e] >= '0' && t_[e] <= '9') ++e;
        const int r = v_.at(t_.substr(p_, e - p_));
        p_ = e;
        return inverted ? 1 - r : r;
    }
    const std::string& t_;
    const std::map<std::string, int>& v_;
    std::size_t p_ = 0;
};

// The indices of an entry in order of appearance.
inline std::vector<std::string> indicesOf(const std::string& entry)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        if (entry[i] != 'b' && entry[i] != 'B') continue;
        std::size_t j = i + 1;
        while (j < entry.size() && entry[j] >= '0' && entry[j] <= '9') ++j;
        out.push_back(entry.substr(i + 1, j - i - 1));
    }
    return out;
}

// The value of a formula (input letters, q, Q, +; or "1") in table row
// `row` of a trigger with these synthesised input letters.
inline int formulaValue(const std::string& formula, const std::string& letters, int row)
{
    const int n = static_cast<int>(letters.size());
    if (formula == "1") return 1;
    int result = 0;
    std::size_t start = 0;
    while (start <= formula.size()) {
        const std::size_t end = std::min(formula.find('+', start), formula.size());
        int term = 1;
        for (std::size_t i = start; i < end; ++i) {
            const char c = formula[i];
            int bit = 0;
            if (c == 'q' || c == 'Q') {
                bit = (row - 1) & 1;
            } else {
                const std::size_t j = letters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
                if (j == std::string::npos) throw std::runtime_error("no input " + std::string(1, c));
                bit = ((row - 1) >> (n - static_cast<int>(j))) & 1;
            }
            const bool direct = std::islower(static_cast<unsigned char>(c)) != 0;
            term &= direct ? bit : 1 - bit;
        }
        result |= term;
        start = end + 1;
    }
    return result;
}

// The answers to the free-variable prompts, in the order they are asked
// (maps, columns, rows, then the variables of a cell; a variable once, every
// "x" cell on its own), that give the catalogue's optimal coding.
inline std::vector<std::string> optimalAnswers(const trig::ExerciseState& s, const CodedTable& t)
{
    const int n = s.SynthInputCount;
    const int m = s.BaseInputCount;
    std::string letters;
    for (int j = 0; j < n; ++j) letters += s.CurrentTrigger.SynthInputs[j][0];
    auto target = [&](int k, int row) {
        return formulaValue(s.CurrentTrigger.OptimalFunctions[k - 1].str(), letters, row);
    };

    // Per table row, values of its variables that give every input its target.
    std::map<std::string, int> chosen;
    for (std::size_t r = 1; r <= t.next.size(); ++r) {
        std::vector<std::string> vars;
        for (int k = 1; k <= m; ++k)
            for (const std::string& v : indicesOf(t.entries[k - 1][r - 1]))
                if (std::find(vars.begin(), vars.end(), v) == vars.end()) vars.push_back(v);
        bool found = false;
        for (unsigned bits = 0; bits < (1u << vars.size()) && !found; ++bits) {
            std::map<std::string, int> values;
            for (std::size_t j = 0; j < vars.size(); ++j) values[vars[j]] = (bits >> j) & 1;
            found = true;
            for (int k = 1; k <= m && found; ++k) {
                const std::string& e = t.entries[k - 1][r - 1];
                if (e == "x") continue;
                const int v = e == "0" || e == "1" ? e[0] - '0' : Expression(e, values).value();
                found = v == target(k, static_cast<int>(r));
            }
            if (found) chosen.insert(values.begin(), values.end());
        }
        if (!found) throw std::runtime_error("row " + std::to_string(r) + " cannot give the optimal coding");
    }

    std::vector<std::string> answers;
    std::vector<std::string> asked;
    for (int k = 1; k <= m; ++k)
        for (int col = 1; col <= mapColumns(n); ++col)
            for (int row = 2; row < 2 + mapRows(n); ++row) {
                const int r = mapTableRow(n, col, row);
                const std::string& e = t.entries[k - 1][r - 1];
                if (e == "x") {
                    answers.push_back(std::to_string(target(k, r)));
                    continue;
                }
                for (const std::string& v : indicesOf(e)) {
                    if (std::find(asked.begin(), asked.end(), v) != asked.end()) continue;
                    asked.push_back(v);
                    answers.push_back(std::to_string(chosen.at(v)));
                }
            }
    return answers;
}

}  // namespace road
