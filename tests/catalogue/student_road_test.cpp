// SPDX-License-Identifier: GPL-3.0-or-later
// Every shipped exercise walked along the student's road with the data files
// alone: the reference matrix typed in stage 2, a coded table with fresh
// variables per row, every free-variable assignment substituted and evaluated
// as the map stage does it, and the stored formulas typed and checked against
// the maps of their variant. The later stages' rules appear here only as far
// as the road needs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/exercise.h"
#include "core/notation/indices.h"
#include "core/records.h"
#include "core/setup.h"
#include "core/solver/solver.h"
#include "core/strings.h"

using namespace trig;

namespace {

const std::filesystem::path kDir = TRAINER_WORKDIR;

// The matrix, table and map grids take at most 12 characters per cell.
constexpr std::size_t kTypedCap = 12;
constexpr std::size_t kSlotsPerInput = 5;  // combination and row slots per base input
constexpr std::size_t kListCap = 30;       // equality lists
constexpr std::size_t kCellVarsListed = 3;  // free variables listed per map cell
constexpr std::size_t kFormulaTerms = 5;   // orderings and the optimality check

bool isVar(char c) { return c == 'b' || c == 'B'; }
bool isConstant(const std::string& s) { return s == "0" || s == "1"; }

// Index extraction of the matrix check: the indices in order of appearance,
// and what is left when the first occurrence of each is deleted.
struct Split {
    std::vector<std::string> indices;
    std::string skeleton;
};

Split splitIndices(const std::string& text)
{
    Split out;
    for (std::size_t p = 0; p < text.size(); ++p) {
        if (!isDigit(text[p])) continue;
        if (p + 1 < text.size() && isDigit(text[p + 1]))
            out.indices.push_back(text.substr(p, 2));
        else if (p == 0 || !isDigit(text[p - 1]))
            out.indices.push_back(text.substr(p, 1));
    }
    out.skeleton = text;
    for (const std::string& i : out.indices) out.skeleton.erase(out.skeleton.find(i), i.size());
    return out;
}

// What the cell steps of the matrix and coded-table checks, and the slots
// behind them, would refuse in an entry a student types; empty when none.
std::string entryFault(const std::string& s)
{
    if (s.empty()) return "empty";
    if (s.size() > kTypedCap) return "longer than a grid cell takes";
    if (isConstant(s)) return {};
    for (std::size_t p = 0; p + 2 < s.size(); ++p)
        if (isDigit(s[p]) && isDigit(s[p + 1]) && isDigit(s[p + 2])) return "three-digit index";
    for (std::size_t p = 0; p < s.size(); ++p)
        if (isVar(s[p]) && (p + 1 == s.size() || !isDigit(s[p + 1]))) return "variable without index";
    const Split sp = splitIndices(s);
    for (const std::string& i : sp.indices)
        if (i == "0" || i == "00") return "zero index";
    const std::set<std::string> distinct(sp.indices.begin(), sp.indices.end());
    if (distinct.size() != sp.indices.size()) return "index repeated in one cell";
    if (sp.indices.size() > kSlotsPerInput) return "more variables than slots";
    return {};
}

// Equality list of a row's slots: for each filled slot, the other slots
// holding the same index.
std::vector<int> equalityList(const std::vector<std::string>& slots)
{
    std::vector<int> out;
    for (std::size_t l = 0; l < slots.size(); ++l) {
        if (slots[l].empty()) continue;
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (i != l && slots[i] == slots[l]) out.push_back(static_cast<int>(i) + 1);
    }
    return out;
}

std::vector<std::string> rowSlots(const std::vector<std::string>& cells)
{
    std::vector<std::string> slots(kSlotsPerInput * kMaxInputs);
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (isConstant(cells[c])) continue;  // constant cells have no indices
        const Split sp = splitIndices(cells[c]);
        for (std::size_t j = 0; j < sp.indices.size() && j < kSlotsPerInput; ++j)
            slots[kSlotsPerInput * c + j] = sp.indices[j];
    }
    return slots;
}

// Substitution of one free variable into a map cell, with the V that makes
// a juxtaposed AND explicit.
std::string substitute(std::string cell, const std::string& index, char value)
{
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (!isVar(cell[i]) || cell.compare(i + 1, index.size(), index) != 0) continue;
        const std::size_t end = i + 1 + index.size();
        if (end < cell.size() && isDigit(cell[end])) continue;
        const bool inverted = cell[i] == 'B';
        if (end < cell.size() && (cell[end] == '(' || isVar(cell[end]))) cell.insert(end, "V");
        if (i > 0 && (cell[i - 1] == ')' || isDigit(cell[i - 1]))) cell.insert(i++, "V");
        cell.replace(i, 1 + index.size(), 1, inverted ? static_cast<char>('0' + '1' - value) : value);
    }
    return cell;
}

// Map completion of one cell: "0" or "1" for the eight evaluable forms, the
// text unchanged otherwise.
std::string complete(const std::string& s)
{
    if (s.size() < 2) return s;
    std::vector<bool> o;
    for (char c : s)
        if (c == '0' || c == '1') o.push_back(c == '1');
    auto at = [&](std::size_t p) { return p <= s.size() ? s[p - 1] : '\0'; };
    auto result = [](bool v) { return std::string(1, v ? '1' : '0'); };
    if (o.size() == 2) {
        if (at(2) == 'V') return result(o[0] && o[1]);
        if (at(2) == '+') return result(o[0] || o[1]);
    } else if (o.size() == 3) {
        if (at(2) == 'V' && at(4) == 'V') return result(o[0] && o[1] && o[2]);
        if (at(2) == '+' && at(4) == '+') return result(o[0] || o[1] || o[2]);
        if (at(2) == 'V' && at(4) == '+') return result((o[0] && o[1]) || o[2]);
        if (at(2) == '+' && at(4) == 'V') return result(o[0] || (o[1] && o[2]));
        if (at(2) == 'V' && at(5) == '+') return result(o[0] && (o[1] || o[2]));
        if (at(3) == '+' && at(6) == 'V') return result((o[0] || o[1]) && o[2]);
    }
    return s;
}

// The cells of one coded-table row after the student defines its variables
// in `order` with the values of `bits` (bit j for order[j]); empty when a
// cell does not end as 0 or 1.
std::string evaluatedRow(std::vector<std::string> cells, const std::vector<std::string>& order, unsigned bits)
{
    for (std::size_t j = 0; j < order.size(); ++j)
        for (std::string& c : cells) {
            c = substitute(c, order[j], (bits >> j & 1u) ? '1' : '0');
            if (c.size() > static_cast<std::size_t>(kEntryCap)) return {};
        }
    std::string out;
    for (const std::string& c : cells) {
        const std::string v = complete(c);
        if (v != "0" && v != "1") return {};
        out += v;
    }
    return out;
}

// Every choice of one form per cell.
std::vector<std::vector<std::string>> combinations(const std::vector<std::vector<std::string>>& forms)
{
    std::vector<std::vector<std::string>> out{{}};
    for (const auto& cellForms : forms) {
        std::vector<std::vector<std::string>> next;
        for (const auto& prefix : out)
            for (const std::string& f : cellForms) {
                next.push_back(prefix);
                next.back().push_back(f);
            }
        out = std::move(next);
    }
    return out;
}

// Table row r: input 1 the most significant of n bits above Q.
bool literalTrue(char c, const std::string& letters, int n, int r)
{
    if (c == 'q' || c == 'Q') return (r & 1) == (c == 'q' ? 1 : 0);
    const std::size_t j = letters.find(static_cast<char>(c & ~0x20));
    const int line = r >> (n - static_cast<int>(j)) & 1;
    return line == ((c & 0x20) != 0 ? 1 : 0);
}

std::vector<std::string> termsOf(const std::string& f)
{
    std::vector<std::string> out(1);
    for (char c : f) {
        if (c == '+') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// Rows where a formula is 1.
std::uint16_t formulaMap(const std::string& f, const std::string& letters, int n)
{
    const int rows = 1 << (n + 1);
    std::uint16_t map = 0;
    for (int r = 0; r < rows; ++r)
        for (const std::string& t : termsOf(f))
            if (t == "1" || std::all_of(t.begin(), t.end(), [&](char c) { return literalTrue(c, letters, n, r); }))
                map = static_cast<std::uint16_t>(map | 1u << r);
    return map;
}

// Variable number of a literal: inputs 1..n, Q = 4; 0 when it names nothing.
int varNo(char c, const std::string& letters)
{
    if (c == 'q' || c == 'Q') return 4;
    const std::size_t j = letters.find(static_cast<char>(c & ~0x20));
    return j == std::string::npos || !std::isalpha(static_cast<unsigned char>(c)) ? 0 : static_cast<int>(j) + 1;
}

// The map check of an input function against a fully defined map (rows
// holding 1 in `ones`): syntax, canonical terms covering only 1s, no term
// inside another or inside the union of the others, every 1 covered.
bool mapCheck(const std::string& s, std::uint16_t ones, const std::string& letters, int n)
{
    const std::uint16_t all = static_cast<std::uint16_t>((1u << (1 << (n + 1))) - 1);
    if (s == "1") return ones == all;
    if (s == "0") return ones == 0;
    for (std::size_t p = 0; p + 1 < s.size(); ++p)
        for (std::size_t j = p + 1; j < s.size() && s[j] != '+'; ++j)
            if (s[p] != '+' && (s[j] | 0x20) == (s[p] | 0x20)) return false;
    if (s.find("++") != std::string::npos || s.back() == '+') return false;
    std::vector<std::uint16_t> covers;
    for (std::string term : termsOf(s)) {
        term = term.substr(0, 4);
        bool canonical = !term.empty();
        for (std::size_t k = 0; k < term.size(); ++k)
            if (varNo(term[k], letters) == 0 || (k > 0 && varNo(term[k], letters) <= varNo(term[k - 1], letters)))
                canonical = false;
        if (!canonical) return false;  // refused on every map
        std::uint16_t cover = 0;
        for (int r = 0; r < (1 << (n + 1)); ++r)
            if (std::all_of(term.begin(), term.end(), [&](char c) { return literalTrue(c, letters, n, r); }))
                cover = static_cast<std::uint16_t>(cover | 1u << r);
        if ((cover & ~ones) != 0) return false;
        for (std::uint16_t earlier : covers)
            if ((cover & ~earlier) == 0) return false;
        covers.push_back(cover);
        for (std::size_t k = 0; k < covers.size(); ++k) {
            std::uint16_t others = 0;
            for (std::size_t o = 0; o < covers.size(); ++o)
                if (o != k) others = static_cast<std::uint16_t>(others | covers[o]);
            if (covers.size() > 1 && (covers[k] & ~others) == 0) return false;
        }
    }
    std::uint16_t covered = 0;
    for (std::uint16_t c : covers) covered = static_cast<std::uint16_t>(covered | c);
    return (ones & ~covered) == 0;
}

// Minimal sum-of-products cost of every function of `vars` variables whose
// minimum needs at most `budget` literals, by listing sets of product terms:
// (literals, terms) and how many term sets reach it.
struct MinCost {
    int literals = 1 << 20;
    int terms = 0;
    int sets = 0;
    bool reached() const { return sets > 0; }
};

std::vector<MinCost> minimalCosts(int vars, int budget)
{
    struct Term {
        std::uint16_t rows;
        int literals;
    };
    std::vector<Term> terms;
    int cubes = 1;
    for (int j = 0; j < vars; ++j) cubes *= 3;
    for (int code = 0; code < cubes; ++code) {
        Term t{0, 0};
        for (int r = 0; r < (1 << vars); ++r) {
            bool on = true;
            for (int j = 0, rest = code; j < vars; ++j, rest /= 3)
                if (rest % 3 != 2 && (r >> j & 1) != rest % 3) on = false;
            if (on) t.rows = static_cast<std::uint16_t>(t.rows | 1u << r);
        }
        for (int j = 0, rest = code; j < vars; ++j, rest /= 3) t.literals += rest % 3 != 2 ? 1 : 0;
        terms.push_back(t);
    }
    std::vector<MinCost> best(std::size_t{1} << (1 << vars));
    auto note = [&](std::uint16_t f, int literals, int count) {
        MinCost& b = best[f];
        if (literals < b.literals || (literals == b.literals && count < b.terms)) b = {literals, count, 1};
        else if (literals == b.literals && count == b.terms) ++b.sets;
    };
    auto walk = [&](auto&& self, std::size_t from, std::uint16_t f, int literals, int count) -> void {
        note(f, literals, count);
        for (std::size_t i = from; i < terms.size(); ++i)
            if (literals + terms[i].literals <= budget)
                self(self, i + 1, static_cast<std::uint16_t>(f | terms[i].rows), literals + terms[i].literals, count + 1);
    };
    walk(walk, 0, 0, 0, 0);
    return best;
}

// Cheaper or equally cheap codings than the stored one, among all variants
// the student's road reaches. Those with a constant-0 map (typed as "0",
// costing nothing) are counted apart: they are never confirmed optimal, so
// none may be as cheap. Counts each (coding, set of terms) once.
struct Competition {
    int cheaper = 0;
    int equal = 0;
    int zeroNotDearer = 0;
};

Competition compete(const std::vector<std::uint8_t>& allowed, int inputs, const std::vector<MinCost>& cost,
                    int literals, int terms)
{
    Competition out;
    const int rows = static_cast<int>(allowed.size());
    auto walk = [&](auto&& self, int k, const std::vector<std::uint8_t>& left, int lits, int count, int sets,
                    bool zero) -> void {
        if (lits > literals || (lits == literals && count > terms)) return;
        if (k == inputs) {
            (zero ? out.zeroNotDearer : lits < literals || count < terms ? out.cheaper : out.equal) += sets;
            return;
        }
        const int bit = inputs - 1 - k;
        std::uint16_t can1 = 0, can0 = 0;
        for (int r = 0; r < rows; ++r)
            for (int v = 0; v < 8; ++v)
                if (left[static_cast<std::size_t>(r)] >> v & 1)
                    ((v >> bit & 1) ? can1 : can0) |= static_cast<std::uint16_t>(1u << r);
        const std::uint16_t all = static_cast<std::uint16_t>((1u << rows) - 1);
        for (std::uint32_t f = 0; f <= all; ++f) {
            const MinCost& c = cost[f];
            if (!c.reached() || (f & ~can1) != 0 || (~f & all & ~can0) != 0) continue;
            std::vector<std::uint8_t> next = left;
            for (int r = 0; r < rows; ++r)
                for (int v = 0; v < 8; ++v)
                    if (((v >> bit & 1) != 0) != ((f >> r & 1) != 0))
                        next[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(next[static_cast<std::size_t>(r)] & ~(1u << v));
            self(self, k + 1, next, lits + c.literals, count + c.terms, sets * c.sets, zero || f == 0);
        }
    };
    walk(walk, 0, allowed, 0, 0, 1, false);
    return out;
}

std::string rowName(int t) { return std::to_string(t / 2) + "->" + std::to_string(t % 2); }

std::string groupName(const InputGroup& g)
{
    std::string out;
    for (const InputName& i : g) out += trimmedInputName(i);
    return out;
}

}  // namespace

TEST(StudentRoad, EveryShippedExerciseCanBeFinishedAndItsOptimumIsRightAndUnique)
{
    const std::vector<TTriggerInf> records = readCatalogue(kDir / kCatalogueFile);
    ASSERT_FALSE(records.empty());
    std::array<std::vector<MinCost>, 5> costs;  // by number of map variables, built on first need
    int literalBudget = 0;
    for (const TTriggerInf& r : records) {
        int literals = 0;
        for (const auto& f : r.OptimalFunctions)
            for (char c : f.str()) literals += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
        literalBudget = std::max(literalBudget, literals);
    }

    for (int record = 0; record < static_cast<int>(records.size()); ++record) {
        ExerciseState s;
        s.SelectedTrigger = record;
        setUpExerciseData(s, kDir);
        const int n = s.SynthInputCount, m = s.BaseInputCount;
        const TTriggerInf& rec = records[static_cast<std::size_t>(record)];
        SCOPED_TRACE("record " + std::to_string(record) + ": " + groupName(rec.SynthInputs) + " / " + groupName(rec.BaseInputs));
        ASSERT_TRUE(n >= 1 && n <= 3 && m >= 1 && m <= 3);

        // Stage 2: every accepted form of every reference entry can be typed
        // and fits the check's slots; no variable spans two rows.
        std::array<std::vector<std::vector<std::string>>, 4> rowForms;  // [t][c] = forms
        std::array<std::set<std::string>, 4> rowIndices;
        for (int c = 0; c < m; ++c)
            for (int t = 0; t < 4; ++t) {
                const int k = 4 * c + t;
                const std::string ref = s.MPRef[k][0].str();
                const int count = s.MPRefForms[k];
                SCOPED_TRACE("matrix " + rowName(t) + ", input " + std::to_string(c + 1) + " \"" + ref + "\"");
                EXPECT_EQ(entryFault(ref), "");
                if (ref.size() <= 3) {
                    EXPECT_EQ(count, 1);
                    if (!isConstant(ref)) {
                        EXPECT_EQ(splitIndices(ref).indices.size(), 1u);
                    }
                } else {
                    EXPECT_TRUE(count == 2 || count == 4 || count == 6) << count;
                }
                std::vector<std::string> forms;
                for (int f = 0; f < count; ++f) {
                    const std::string form = s.MPRef[k][f].str();
                    EXPECT_EQ(entryFault(form), "") << form;
                    std::vector<std::string> a = splitIndices(form).indices, b = splitIndices(ref).indices;
                    std::sort(a.begin(), a.end());
                    std::sort(b.begin(), b.end());
                    EXPECT_EQ(a, b) << form << " is no rearrangement";
                    forms.push_back(form);
                }
                const std::set<std::string> distinctForms(forms.begin(), forms.end());
                EXPECT_EQ(distinctForms.size(), forms.size());
                for (const std::string& i : isConstant(ref) ? std::vector<std::string>{} : splitIndices(ref).indices) {
                    for (int other = 0; other < t; ++other) EXPECT_FALSE(rowIndices[other].count(i)) << "b" << i;
                    rowIndices[t].insert(i);
                }
                rowForms[t].push_back(forms);
            }
        for (int t = 0; t < 4; ++t)
            for (const auto& combo : combinations(rowForms[t]))
                EXPECT_LE(equalityList(rowSlots(combo)).size(), kListCap) << rowName(t);

        // Stages 3 and 4: a coded table with fresh variables in every row,
        // each written as any accepted form; every assignment must evaluate
        // and reach exactly the base vectors that make the row's transition.
        const int rows = 1 << (n + 1);
        std::vector<std::uint8_t> reached(static_cast<std::size_t>(rows));
        int nextIndex = 1;
        for (int r = 0; r < rows; ++r) {
            const std::string next = s.SynthPTPRec.NextState[r].str();
            ASSERT_TRUE(next == "0" || next == "1" || next == "x") << "row " << r + 1 << " \"" << next << "\"";
            const int q = r & 1;
            if (next == "x") {
                reached[r] = static_cast<std::uint8_t>((1u << (1 << m)) - 1);  // each "x" defined on its own
                continue;
            }
            const int t = 2 * q + (next == "1" ? 1 : 0);
            std::uint8_t needed = 0;
            for (int v = 0; v < (1 << m); ++v)
                if (s.BasePTPRef[(v << 1) | q].str() == next) needed = static_cast<std::uint8_t>(needed | 1u << v);
            const int first = nextIndex;
            for (const auto& combo : combinations(rowForms[t])) {
                std::map<std::string, int> fresh;
                nextIndex = first;
                std::vector<std::string> cells;
                for (const std::string& e : combo) cells.push_back(trig::notation::renumbered(e, fresh, nextIndex));
                std::vector<std::string> order;
                for (const std::string& cell : cells) {
                    SCOPED_TRACE("coded row " + std::to_string(r + 1) + " \"" + cell + "\"");
                    EXPECT_EQ(entryFault(cell), "");
                    const Split sp = splitIndices(cell);
                    EXPECT_LE(sp.indices.size(), kCellVarsListed);
                    for (const std::string& i : sp.indices)
                        if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
                }
                // The table check: skeletons as in the matrix, variables repeating as there.
                for (std::size_t c = 0; c < cells.size(); ++c) {
                    EXPECT_EQ(splitIndices(cells[c]).skeleton, splitIndices(combo[c]).skeleton) << cells[c];
                }
                const std::vector<int> tableList = equalityList(rowSlots(cells)), matrixList = equalityList(rowSlots(combo));
                EXPECT_EQ(tableList, matrixList) << "coded row " << r + 1;
                std::uint8_t produced = 0;
                std::sort(order.begin(), order.end());
                do {  // the values may be asked in any order
                    std::uint8_t byOrder = 0;
                    for (unsigned bits = 0; bits < (1u << order.size()); ++bits) {
                        const std::string values = evaluatedRow(cells, order, bits);
                        ASSERT_EQ(values.size(), cells.size()) << "coded row " << r + 1 << " does not evaluate";
                        byOrder = static_cast<std::uint8_t>(byOrder | 1u << std::stoi(values, nullptr, 2));
                    }
                    if (produced != 0) {
                        EXPECT_EQ(byOrder, produced);
                    }
                    produced = byOrder;
                } while (std::next_permutation(order.begin(), order.end()));
                EXPECT_EQ(produced, needed) << "coded row " << r + 1 << " written as " << cells.front() << "...";
                reached[r] = produced;
            }
            ASSERT_LE(nextIndex - 1, 99) << "fresh indices run past two digits";
        }

        // Stage 6: the stored formulas can be typed, are checked against the
        // maps they define, and those maps are a coding the road reaches.
        std::string letters;
        for (int i = 0; i < n; ++i) letters += inputLetter(s.CurrentTrigger.SynthInputs[i]);
        for (char c : letters) {
            EXPECT_TRUE(c >= 'A' && c <= 'Z' && c != 'Q') << c;
            EXPECT_EQ(std::count(letters.begin(), letters.end(), c), 1) << letters;
        }
        std::vector<std::uint16_t> maps;
        int literals = 0, terms = 0;
        for (int k = 0; k < m; ++k) {
            const std::string f = s.CurrentTrigger.OptimalFunctions[k].str();
            SCOPED_TRACE("formula " + std::to_string(k + 1) + " \"" + f + "\"");
            ASSERT_FALSE(f.empty());
            EXPECT_LE(f.size(), static_cast<std::size_t>(kFormulaCap));
            EXPECT_LE(termsOf(f).size(), kFormulaTerms);
            for (std::size_t i = 0; i < f.size(); ++i) {
                const char c = f[i];
                const bool typable = c == '+' || c == 'q' || c == 'Q' || (c == '1' && f == "1") ||
                                     (std::isalpha(static_cast<unsigned char>(c)) && letters.find(static_cast<char>(c & ~0x20)) != std::string::npos);
                EXPECT_TRUE(typable) << "'" << c << "'";
            }
            for (const std::string& term : termsOf(f)) {
                EXPECT_FALSE(term.empty());
                EXPECT_LE(term.size(), 4u);
                for (std::size_t i = 1; i < term.size(); ++i) {
                    EXPECT_LT(varNo(term[i - 1], letters), varNo(term[i], letters)) << "literal order of " << term;
                }
                literals += term == "1" ? 0 : static_cast<int>(term.size());
                ++terms;
            }
            const std::uint16_t map = formulaMap(f, letters, n);
            EXPECT_TRUE(mapCheck(f, map, letters, n)) << "the map check refuses it";
            maps.push_back(map);
        }
        for (int r = 0; r < rows; ++r) {
            int v = 0;
            for (int k = 0; k < m; ++k) v = v << 1 | (maps[k] >> r & 1);
            EXPECT_TRUE(reached[r] >> v & 1) << "row " << r + 1 << ": the stored formulas need a vector the road never gives";
        }

        // No other coding the road reaches is as cheap: counted exactly over
        // all functions that could compete.
        std::vector<MinCost>& cost = costs[static_cast<std::size_t>(n + 1)];
        if (cost.empty()) cost = minimalCosts(n + 1, literalBudget);
        for (int k = 0; k < m; ++k) {
            EXPECT_EQ(cost[maps[k]].sets, 1) << "formula " << k + 1 << " is not the only minimal one";
        }
        const Competition c = compete(reached, m, cost, literals, terms);
        EXPECT_EQ(c.cheaper, 0) << "a cheaper coding exists";
        EXPECT_EQ(c.equal, 1) << "optimal codings and formula sets";
        EXPECT_EQ(c.zeroNotDearer, 0) << "a coding with a constant-0 map is as cheap";
    }
}

// A few shipped exercises worked out by hand from the trigger definitions.
TEST(StudentRoad, ShippedFormulasAgreeWithHandDerivedOnes)
{
    struct Case {
        std::array<const char*, 3> synth, base;
        std::array<const char*, 3> formulas;
    };
    const Case cases[] = {
        // T=1 where RS changes the state: S=1 from 0, R=1 from 1 (R=S=1 free).
        {{"R ", "S ", "  "}, {"T ", "  ", "  "}, {"rq+sQ", "", ""}},
        // E keeps on R=S=1: D is 1 for S alone, and for Q kept on 00 and 11.
        {{"E ", "  ", "  "}, {"D ", "  ", "  "}, {"Rs+Rq+sq", "", ""}},
        // J matters only from 0, K only from 1; C=R=S=1 is free.
        {{"C ", "R ", "S "}, {"J ", "K ", "  "}, {"cs", "cr", ""}},
        // Active-low lines: R* is 0 only to reset from 1 (K=1, Q=1).
        {{"J ", "K ", "  "}, {"R*", "S*", "  "}, {"K+Q", "J+q", ""}},
        // Set by S*=0 (S* inverted), keep on R*=S*=1 only when Q=1.
        {{"R*", "S*", "  "}, {"D ", "  ", "  "}, {"rq+S", "", ""}},
        {{"D ", "  ", "  "}, {"J*", "K*", "  "}, {"D", "d", ""}},
        // Reset wins on R=S=1: S held at 1, R the inverse of D.
        {{"D ", "  ", "  "}, {"R ", "  ", "  "}, {"D", "1", ""}},
        // Toggle the clocked JK with J=K=1 when both clocks agree.
        {{"C ", "T ", "  "}, {"C ", "J ", "K "}, {"ct", "1", "1"}},
    };
    const std::vector<TTriggerInf> records = readCatalogue(kDir / kCatalogueFile);
    for (const Case& c : cases) {
        const auto it = std::find_if(records.begin(), records.end(), [&](const TTriggerInf& r) {
            for (int i = 0; i < 3; ++i)
                if (r.SynthInputs[i] != c.synth[i] || r.BaseInputs[i] != c.base[i]) return false;
            return true;
        });
        ASSERT_NE(it, records.end()) << c.synth[0] << c.synth[1] << " / " << c.base[0] << c.base[1];
        for (int k = 0; k < 3; ++k) EXPECT_EQ(it->OptimalFunctions[k], c.formulas[k]) << c.synth[0] << " / " << c.base[0];
    }
}

// The shipped matrices of active-low bases, derived by hand: each entry
// negated, then variables renamed so that a row writes as few B's as it can.
TEST(StudentRoad, InvertedBaseMatricesAgreeWithHandDerivedOnes)
{
    struct Case {
        std::array<const char*, 3> base;
        std::array<const char*, 12> entries;  // column by column
    };
    const Case cases[] = {
        {{"R*", "S*", "  "}, {"b1", "1", "0", "1", "1", "0", "1", "b2"}},
        {{"J*", "K*", "  "}, {"1", "0", "b3", "b4", "b1", "b2", "0", "1"}},
        {{"D*", "  ", "  "}, {"1", "0", "1", "0"}},
        {{"C*", "D*", "  "}, {"b1", "0", "0", "b3", "B1+b2", "0", "1", "b3b4"}},
        {{"C*", "R*", "S*"}, {"b1", "0", "0", "b4", "b2", "1", "0", "B4+b5", "B1+b3", "0", "1", "b6"}},
    };
    const std::vector<TTriggerBaseMP> matrices = readBaseMPFile(kDir / kBaseMPFile);
    for (const Case& c : cases) {
        const auto it = std::find_if(matrices.begin(), matrices.end(), [&](const TTriggerBaseMP& mp) {
            return mp.Inputs[0] == c.base[0] && mp.Inputs[1] == c.base[1] && mp.Inputs[2] == c.base[2];
        });
        ASSERT_NE(it, matrices.end()) << c.base[0] << c.base[1] << c.base[2];
        for (int k = 0; k < kMatrixEntries; ++k)
            EXPECT_EQ(it->Matrix[k], c.entries[k] ? c.entries[k] : "") << c.base[0] << c.base[1] << " entry " << k + 1;
    }
}

// The helpers above follow the stage rules; their own edge cases.
TEST(StudentRoad, HelpersFollowTheStageRules)
{
    const std::pair<std::vector<std::pair<const char*, char>>, const char*> substitutions[] = {
        {{{"1", '1'}}, "B1+b2"},       // -> 0+b2
        {{{"1", '1'}, {"2", '0'}}, "b1b2"},
        {{{"2", '1'}, {"1", '0'}}, "b2b1"},
        {{{"1", '0'}}, "b12+b1"},
        {{{"1", '1'}, {"2", '0'}, {"3", '1'}}, "(b1+b2)b3"},
        {{{"14", '1'}, {"16", '1'}, {"15", '0'}}, "b15+B14b16"},
    };
    const char* expected[] = {"0+b2", "1V0", "1V0", "b12+0", "(1+0)V1", "0+0V1"};
    for (std::size_t i = 0; i < std::size(substitutions); ++i) {
        std::string cell = substitutions[i].second;
        for (const auto& [index, value] : substitutions[i].first) cell = substitute(cell, index, value);
        EXPECT_EQ(cell, expected[i]) << substitutions[i].second;
    }
    const std::pair<const char*, const char*> completions[] = {
        {"1V0", "0"}, {"0+1", "1"}, {"1V(0+1)", "1"}, {"(1+0)V1", "1"}, {"0+0V1", "0"},
        {"1V1+0", "1"}, {"1+1+0", "1"}, {"1V1V0", "0"}, {"1V0V1V1", "1V0V1V1"}, {"1", "1"},
    };
    for (const auto& [in, out] : completions) EXPECT_EQ(complete(in), out) << in;

    EXPECT_EQ(splitIndices("b12+B3b4").skeleton, "b+Bb");
    EXPECT_EQ(entryFault("b1b1"), "index repeated in one cell");
    EXPECT_EQ(entryFault("b1+b123"), "three-digit index");
    EXPECT_EQ(entryFault("b0"), "zero index");
    EXPECT_EQ(entryFault("b13(B14+b151)"), "longer than a grid cell takes");

    // Map check, two inputs a, b: rows (a, b, q).
    const std::string ab = "AB";
    const std::uint16_t a = formulaMap("a", ab, 2);
    EXPECT_TRUE(mapCheck("a", a, ab, 2));
    EXPECT_TRUE(mapCheck("ab+aB", a, ab, 2));   // irredundant, not minimal
    EXPECT_FALSE(mapCheck("a+ab", a, ab, 2));   // inside the first term
    EXPECT_FALSE(mapCheck("ab+a", a, ab, 2));   // inside the union of the rest
    EXPECT_FALSE(mapCheck("ba", formulaMap("ab", ab, 2), ab, 2));  // not in canonical order
    EXPECT_FALSE(mapCheck("ba", 0, ab, 2));                        // not even on a map without 1s
    EXPECT_TRUE(mapCheck("0", 0, ab, 2));
    EXPECT_FALSE(mapCheck("0", a, ab, 2));
    EXPECT_FALSE(mapCheck("aA", 0, ab, 2));
    EXPECT_FALSE(mapCheck("a+", a, ab, 2));
    EXPECT_FALSE(mapCheck("1", a, ab, 2));
    EXPECT_TRUE(mapCheck("1", formulaMap("1", ab, 2), ab, 2));

    // Minimal costs: the cyclic function of three variables has two minimal covers.
    const std::vector<MinCost> cost = minimalCosts(3, 6);
    const std::uint16_t cyclic = formulaMap("aB+bq+AQ", ab, 2);
    EXPECT_EQ(cost[cyclic].literals, 6);
    EXPECT_EQ(cost[cyclic].terms, 3);
    EXPECT_EQ(cost[cyclic].sets, 2);
    EXPECT_EQ(cost[formulaMap("aq+b", ab, 2)].sets, 1);
}
