// SPDX-License-Identifier: GPL-3.0-or-later
// The two views of a matrix or table entry that the checks compare: its
// skeleton (the entry without its variable indices) and its indices
// (splitIndices, core/notation/indices.h), the tests an entry passes before
// they are taken, and the equality list of a row (which variable slots hold
// the same variable).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/exercise.h"
#include "core/notation/indices.h"

namespace trig {

// Three digits in a row somewhere in the text.
bool hasThreeDigits(std::string_view text);
// A "b" or "B" not followed at once by a digit (a final one included).
bool hasUnindexedVariable(std::string_view text);
// A constant entry: "0" or "1".
bool isConstant(std::string_view text);

// The slots of one row: slot 5(c - 1) + j holds index j of input c's entry.
using RowSlots = std::array<std::string, kRowSlots>;

// Equality list of a row: for every filled slot L in order, the numbers
// (1-based) of the other slots holding the same index. Not capped: a row
// that repeats a variable within one entry can give more than 30 entries.
std::vector<int> equalityList(const RowSlots& slots);
// The list as the row tables keep it: its first 30 entries, zero-filled.
EqualityList storedList(const std::vector<int>& list);

}  // namespace trig
