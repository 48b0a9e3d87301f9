// SPDX-License-Identifier: GPL-3.0-or-later
// The variable indices of a matrix-entry notation text ("b12+B3b4"), read
// the two ways the program and its tools read them:
//   - after a letter: the digits right after each b or B. The parser of
//     core/notation/expression.h reads its variables so, and the worked
//     solution its entries (indicesOf, renumbered).
//   - digit by digit (splitIndices): the stage checks' reading, which looks
//     at the digits alone, letter or not. On an entry the checks accept
//     (one- or two-digit indices, every one after its letter, constants on
//     their own) both readings give the same indices; they part on what
//     the checks refuse, and on a constant ("0" reads as index "0" here).
#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace trig::notation {

inline constexpr std::size_t kAnyDigits = std::numeric_limits<std::size_t>::max();

// The digits that follow the variable letter at `letter`: as many as stand
// there, but at most `most`; empty when none does.
std::string_view variableIndex(std::string_view text, std::size_t letter, std::size_t most = kAnyDigits);

// The indices of an entry in order of appearance, read after each letter:
// all its digits (a letter without any gives an empty index). A constant
// has none.
std::vector<std::string> indicesOf(std::string_view entry);

// The entry with every index (at most two digits after the letter, as the
// checks read them; a longer run keeps its rest as text) written through
// `fresh`, an index not met before numbered `next`, then `next` counted on.
std::string renumbered(std::string_view entry, std::map<std::string, int>& fresh, int& next);

struct IndexSplit {
    std::vector<std::string> indices;  // in order of appearance
    std::string skeleton;
};

// The stage checks' index extraction: two digits in a row are one index, a
// digit standing alone another (in a run of three the middle digit is read
// twice: such runs are refused before extraction); then the first
// occurrence of each index, in order, is deleted from the text, which
// leaves the skeleton.
IndexSplit splitIndices(std::string_view text);

}  // namespace trig::notation
