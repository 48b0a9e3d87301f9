// SPDX-License-Identifier: GPL-3.0-or-later
// Minimum sum-of-products covers of small functions (up to four variables),
// the building block of the optimiser.
//
// A function of v variables is a truth table of 2^v bits; variable j (0-based)
// is bit j of the row number, so variable 0 is Q and variable v-1 is input 1.
// A cube (product term) fixes some variables: `care` holds the fixed ones,
// `value` their values. Costs are packed into one integer key so they compare
// and add cheaply: literals * 32 + terms (at most 8 terms per map, 3 maps).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/generators/optimum/optimum.h"

namespace trig::optimum::detail {

inline constexpr int kMaxVars = 4;
inline constexpr int kTermsPerKey = 32;

inline int costKey(int literals, int terms) { return literals * kTermsPerKey + terms; }
inline Cost costOf(int key) { return Cost{key / kTermsPerKey, key % kTermsPerKey}; }

struct Cube {
    std::uint8_t care = 0;
    std::uint8_t value = 0;
    std::uint16_t minterms = 0;  // rows where the term is true
    int literals = 0;
};

// Result of a minimum cover search: the least cost, how many distinct sets of
// terms reach it (capped at 2), the functions the first two of them write
// and, when asked for, their terms.
struct CoverResult {
    int key = 0;
    int count = 0;
    std::array<std::uint16_t, 2> functions{};
    std::array<std::vector<Cube>, 2> covers;
};

// Minimum cover of the rows in `on` by terms that are true only on `on | dc`
// (dc = rows whose value is free). Equivalently: the cheapest fully specified
// function between on and on|dc, and the number of (function, minimal SOP)
// pairs at that cost. on == 0 gives the empty cover (the constant 0).
CoverResult minimumCover(int vars, std::uint16_t on, std::uint16_t dc, bool keepCovers);

// A cover written in formula notation: canonical literal order inside a
// term, terms sorted, "1" for the single empty term, "" for no terms.
std::string formatCover(std::vector<Cube> cover, int vars, const std::array<char, 3>& letters);

}  // namespace trig::optimum::detail
