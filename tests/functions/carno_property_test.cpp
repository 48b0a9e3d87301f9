// SPDX-License-Identifier: GPL-3.0-or-later
// The map check against a restatement of its rules in terms of cell sets:
// every term's cells found by evaluating its literals at each cell, not by
// rectangles on the axes.
#include "workbook/functions/carno_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Cells = std::uint16_t;  // bit 4 (column - 1) + (row - 1)

Cells bit(int col, int row) { return static_cast<Cells>(1u << (4 * (col - 1) + (row - 1))); }

int columnsOf(int n) { return n == 3 ? 4 : 2; }
int rowsOf(int n) { return n == 1 ? 2 : 4; }

// The values at one map position: [1..3] the inputs x1..x3, [4] Q.
using Values = std::array<int, 5>;

// Rows carry x1, or (x1, x2) in the order 00, 01, 11, 10; columns carry
// Q, or (x3, Q) in the same order.
Values valuesAt(int n, int col, int row)
{
    static const int kGray[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Values v{};
    if (n == 1) {
        v[1] = row - 1;
    } else {
        v[1] = kGray[row - 1][0];
        v[2] = kGray[row - 1][1];
    }
    if (n == 3) {
        v[3] = kGray[col - 1][0];
        v[4] = kGray[col - 1][1];
    } else {
        v[4] = col - 1;
    }
    return v;
}

struct Literal {
    int var;    // 1..3 an input, 4 Q
    int value;  // where the literal is true
};

char foldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A character as a literal: q and Q the state, the letter of input j (the
// first that fits) in lower case direct, in upper case inverted.
std::optional<Literal> literalOf(char c, int n, const std::string& letters)
{
    if (c == 'q') return Literal{4, 1};
    if (c == 'Q') return Literal{4, 0};
    for (int j = 1; j <= n; ++j) {
        const char letter = letters[static_cast<std::size_t>(j - 1)];
        if (c == letter) return Literal{j, 0};
        if (c == static_cast<char>(letter - 'A' + 'a')) return Literal{j, 1};
    }
    return std::nullopt;
}

// The cells a term covers: of its first four characters, the literals must
// come first, in the order x1, x2, x3, Q without a repeat, and only
// non-literals after them; then it covers the cells of the map where all
// of them are true. Any other term covers nothing.
Cells cellsOf(const std::string& term, int n, const std::string& letters)
{
    const std::string kept = term.substr(0, 4);
    std::vector<Literal> literals;
    std::size_t i = 0;
    for (; i < kept.size(); ++i) {
        const std::optional<Literal> l = literalOf(kept[i], n, letters);
        if (!l) break;
        if (!literals.empty() && l->var <= literals.back().var) return 0;
        literals.push_back(*l);
    }
    for (; i < kept.size(); ++i)
        if (literalOf(kept[i], n, letters)) return 0;
    if (literals.empty()) return 0;

    Cells cells = 0;
    for (int col = 1; col <= columnsOf(n); ++col)
        for (int row = 1; row <= rowsOf(n); ++row) {
            const Values v = valuesAt(n, col, row);
            if (std::all_of(literals.begin(), literals.end(), [&](const Literal& l) { return v[l.var] == l.value; }))
                cells |= bit(col, row);
        }
    return cells;
}

std::vector<std::string> splitAtPlus(const std::string& S)
{
    std::vector<std::string> pieces(1);
    for (const char c : S) {
        if (c == '+')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

enum class Verdict { Pass, OneOnZero, ZeroOnOne, Syntax, Unrecognised, TermOnZero, Redundant, Uncovered };

const char* nameOf(Verdict v)
{
    switch (v) {
    case Verdict::Pass: return "pass";
    case Verdict::OneOnZero: return "1 on a 0";
    case Verdict::ZeroOnOne: return "0 on a 1";
    case Verdict::Syntax: return "syntax";
    case Verdict::Unrecognised: return "a term covering nothing";
    case Verdict::TermOnZero: return "a term on a 0";
    case Verdict::Redundant: return "redundant";
    case Verdict::Uncovered: return "a 1 uncovered";
    }
    return "?";
}

// A 0/1 map of n inputs, 2 outside it.
struct Map {
    int n = 1;
    Cells ones = 0;
    Cells inUse = 0;
};

// The rules, straight from their definitions.
//
// The terms are taken in typed order. For each term, first its cells
// against the map (a recognised term only on cells holding 1), then, from
// the second term on, the redundancy among the terms so far: none of them
// has all its cells in the union of the others' cells. The first failure
// ends it. A term inside an earlier term lies inside the union of the
// others too, so that test needs no place of its own; and a term redundant
// among all terms is so among the terms up to the last of them, so taking
// the terms so far decides as the whole formula would. A term that covers
// no cell is refused on any map, even alone on a map without 1s; the
// constant 0 is the formula of such a map.
Verdict oracle(const std::string& S, const Map& map, const std::string& letters)
{
    if (S == "1") return (map.inUse & ~map.ones) == 0 ? Verdict::Pass : Verdict::OneOnZero;
    if (S == "0") return map.ones == 0 ? Verdict::Pass : Verdict::ZeroOnOne;

    const std::vector<std::string> terms = splitAtPlus(S);
    for (std::size_t t = 0; t < terms.size(); ++t) {
        // Only the first term may be empty (a leading "+").
        if (t > 0 && terms[t].empty()) return Verdict::Syntax;
        for (std::size_t i = 0; i < terms[t].size(); ++i)
            for (std::size_t j = i + 1; j < terms[t].size(); ++j)
                if (foldCase(terms[t][i]) == foldCase(terms[t][j])) return Verdict::Syntax;
    }

    std::vector<Cells> covers;
    for (const std::string& term : terms) {
        covers.push_back(cellsOf(term, map.n, letters));
        if (covers.back() == 0) return Verdict::Unrecognised;
        if (covers.back() & ~map.ones) return Verdict::TermOnZero;
        if (covers.size() < 2) continue;
        for (std::size_t k = 0; k < covers.size(); ++k) {
            Cells others = 0;
            for (std::size_t s = 0; s < covers.size(); ++s)
                if (s != k) others |= covers[s];
            if ((covers[k] & ~others) == 0) return Verdict::Redundant;
        }
    }

    Cells all = 0;
    for (const Cells c : covers) all |= c;
    return (map.ones & ~all) == 0 ? Verdict::Pass : Verdict::Uncovered;
}

trig::MapValues valuesOf(const Map& map)
{
    trig::MapValues m;
    for (int col = 1; col <= 4; ++col)
        for (int row = 1; row <= 4; ++row) {
            const Cells b = bit(col, row);
            m[col - 1][row - 1] = !(map.inUse & b) ? 2 : (map.ones & b) ? 1 : 0;
        }
    return m;
}

std::string describe(const std::string& S, const Map& map, const std::string& letters)
{
    std::ostringstream out;
    out << '"' << S << "\" with inputs " << letters << ", map rows";
    for (int row = 1; row <= rowsOf(map.n); ++row) {
        out << ' ';
        for (int col = 1; col <= columnsOf(map.n); ++col) out << ((map.ones & bit(col, row)) ? '1' : '0');
    }
    return out.str();
}

// ---------------------------------------------------------------- cases

class Cases {
public:
    explicit Cases(std::uint32_t seed) : rng_(seed) {}

    int below(int k) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(k)); }
    bool chance(int percent) { return below(100) < percent; }

    // n distinct capitals other than Q.
    std::string letters(int n)
    {
        std::string pool = "ABCDEJKRSTV";
        std::string out;
        for (int i = 0; i < n; ++i) {
            const int k = below(static_cast<int>(pool.size()));
            out += pool[static_cast<std::size_t>(k)];
            pool.erase(static_cast<std::size_t>(k), 1);
        }
        return out;
    }

    Map randomMap(int n)
    {
        Map m;
        m.n = n;
        for (int col = 1; col <= columnsOf(n); ++col)
            for (int row = 1; row <= rowsOf(n); ++row) m.inUse |= bit(col, row);
        const int density = 25 * below(5);
        for (int col = 1; col <= columnsOf(n); ++col)
            for (int row = 1; row <= rowsOf(n); ++row)
                if (chance(density)) m.ones |= bit(col, row);
        return m;
    }

    // Any string of the characters a formula may hold.
    std::string randomString(int n, const std::string& letters)
    {
        std::string alphabet = "qQ++++";
        for (int j = 0; j < n; ++j) {
            alphabet += letters[static_cast<std::size_t>(j)];
            alphabet += static_cast<char>(letters[static_cast<std::size_t>(j)] - 'A' + 'a');
        }
        if (chance(30)) alphabet += '1';
        if (chance(30)) alphabet += '0';
        std::string s;
        const int length = 1 + below(trig::kMaxFormula);
        for (int i = 0; i < length; ++i) s += alphabet[static_cast<std::size_t>(below(static_cast<int>(alphabet.size())))];
        return s;
    }

    // Terms of distinct variables, mostly in canonical order, now and then
    // reordered, with a "1", empty, or with a "+" too many.
    std::string sumOfProducts(int n, const std::string& letters)
    {
        std::vector<std::string> vars;
        for (int j = 0; j < n; ++j) vars.push_back(std::string(1, letters[static_cast<std::size_t>(j)]));
        vars.push_back("Q");

        const int terms = 1 + below(chance(70) ? 4 : 7);
        std::string S = chance(3) ? "+" : "";
        for (int t = 0; t < terms; ++t) {
            if (t > 0) S += chance(3) ? "++" : "+";
            if (chance(3)) continue;
            std::vector<std::string> term;
            for (const std::string& v : vars)
                if (chance(45)) term.push_back(chance(50) ? v : std::string(1, static_cast<char>(v[0] - 'A' + 'a')));
            if (term.empty()) term.push_back(vars[static_cast<std::size_t>(below(static_cast<int>(vars.size())))]);
            if (chance(10)) std::shuffle(term.begin(), term.end(), rng_);
            if (chance(3)) term.insert(term.begin() + below(static_cast<int>(term.size()) + 1), "1");
            for (const std::string& l : term) S += l;
        }
        if (chance(3)) S += "+";
        if (S.size() > static_cast<std::size_t>(trig::kMaxFormula)) S.resize(trig::kMaxFormula);
        return S.empty() ? "q" : S;
    }

    // The cells of the formula's own terms, now and then with one cell
    // changed: a map the formula often fits.
    Map mapOfFormula(const std::string& S, int n, const std::string& letters)
    {
        Map m = randomMap(n);
        m.ones = 0;
        for (const std::string& term : splitAtPlus(S)) m.ones |= cellsOf(term, n, letters);
        if (chance(30)) {
            const int col = 1 + below(columnsOf(n)), row = 1 + below(rowsOf(n));
            m.ones ^= bit(col, row);
        }
        return m;
    }

private:
    std::mt19937 rng_;
};

TEST(MapCheckProperty, AgreesWithTheRulesOnRandomFormulas)
{
    Cases cases(20240611);
    std::map<Verdict, int> seen;
    int disagreements = 0;
    constexpr int kCases = 60000;
    for (int i = 0; i < kCases; ++i) {
        const int n = 1 + cases.below(3);
        const std::string letters = cases.letters(n);
        std::string S;
        const int kind = cases.below(20);
        if (kind == 0)
            S = cases.chance(50) ? "1" : "0";
        else if (kind < 6)
            S = cases.randomString(n, letters);
        else
            S = cases.sumOfProducts(n, letters);
        const Map map = kind >= 6 && cases.chance(60) ? cases.mapOfFormula(S, n, letters) : cases.randomMap(n);

        const Verdict expected = oracle(S, map, letters);
        ++seen[expected];
        const bool passed = trig::mapCheck(S, valuesOf(map), n, letters);
        if (passed != (expected == Verdict::Pass) && ++disagreements <= 10)
            ADD_FAILURE() << describe(S, map, letters) << ": the check says " << (passed ? "pass" : "fail")
                          << ", the rules say " << nameOf(expected);
    }
    EXPECT_EQ(disagreements, 0);

    // The cases reach every verdict, passing ones not least.
    for (const Verdict v : {Verdict::Pass, Verdict::OneOnZero, Verdict::ZeroOnOne, Verdict::Syntax,
                            Verdict::Unrecognised, Verdict::TermOnZero, Verdict::Redundant, Verdict::Uncovered})
        EXPECT_GE(seen[v], kCases / 100) << nameOf(v);
}

}  // namespace
