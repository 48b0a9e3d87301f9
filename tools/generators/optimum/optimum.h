// SPDX-License-Identifier: GPL-3.0-or-later
// Exact optimal coding of an exercise's input functions.
//
// A coding variant picks, for every row of the coded table, one of the base
// vectors that realise that row's transition; each base input's Karnaugh map
// is then fully specified. The optimiser finds the variants whose summed
// minimal sum-of-products cost is least and says whether that optimum is a
// single, writable set of formulas.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace trig::optimum {

// Formula cost: literals compared first, then terms; costs add up over maps.
struct Cost {
    int literals = 0;
    int terms = 0;

    friend bool operator==(const Cost&, const Cost&) = default;
    friend auto operator<=>(const Cost& a, const Cost& b) {
        if (auto c = a.literals <=> b.literals; c != 0) return c;
        return a.terms <=> b.terms;
    }
    Cost& operator+=(const Cost& o) { literals += o.literals; terms += o.terms; return *this; }
    friend Cost operator+(Cost a, const Cost& b) { return a += b; }
};

// One exercise's coding problem.
struct Problem {
    int synthInputs = 1;  // n = 1..3; the coded table has 2^(n+1) rows
    int baseInputs = 1;   // m = 1..3
    // Per table row r (0-based): bit v set = base-input vector v may be used
    // in that row. Row r is the binary number r over (input 1 .. input n, Q):
    // input 1 the most significant bit, Q bit 0. In vector v base input 1 is
    // the most significant bit (bit m-1), base input m is bit 0. A row with an
    // undefined next state allows every vector.
    std::vector<std::uint8_t> allowed;
    std::array<char, 3> letters{};  // capital letters of synthesised inputs 1..n
};

enum class Verdict {
    Unique,     // one optimal variant, every map with a single minimal formula
    Tie,        // several optimal variants or a map with two minimal formulas
    NeedsZero,  // the true optimum needs a constant-0 map, which is never confirmed optimal
    NoVariant,  // every variant has a constant-0 map
};

struct Result {
    Verdict verdict = Verdict::NoVariant;
    Cost cost;                            // optimum (sum over base inputs)
    std::array<std::string, 3> formulas;  // base inputs 1..m, canonical, when Unique
    double searchSpace = 0;               // number of coding variants
    std::string reason;                   // explanation for Tie / NeedsZero / NoVariant
};

// Finds the optimal coding of p and classifies it. Throws std::invalid_argument
// on a malformed problem (counts out of range, wrong number of rows, a vector
// beyond 2^m); a row that allows no vector at all gives NoVariant.
Result optimise(const Problem& p);

// The least summed cost among the codings that leave some base input's map
// constant 0 (that map costing nothing), each input forced to 0 in turn
// and solved exactly; none when no coding does. A student may type "0" for
// such a map, but the variant is never confirmed optimal: a shipped
// optimum must cost less.
std::optional<Cost> cheapestWithZeroMap(const Problem& p);

// Exact minimal sum-of-products of a fully specified function of v = n+1 <= 4
// variables (bit r of truthTable = value in row r, row numbering as above;
// bits above the last row are ignored). The constant 0 has cost {0,0} and an
// empty formula. Throws std::invalid_argument unless 1 <= synthInputs <= 3.
struct Sop {
    Cost cost;
    std::string formula;
    bool unique = true;  // no other set of terms reaches the same cost
};
Sop minimalSop(std::uint16_t truthTable, int synthInputs, const std::array<char, 3>& letters);

}  // namespace trig::optimum
