// SPDX-License-Identifier: GPL-3.0-or-later
// Trigger types as the catalogue names them, and their next-state function.
//
// Everything the catalogue says about a trigger (its table, its matrix, the
// coding problems built on it) is derived from nextState here, never typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace trig::catalogue {

// The behaviour behind the input letters (triggers.md, "Trigger types").
enum class Kind { RS, R, S, E, JK, D, T, DV };

struct TriggerType {
    Kind kind = Kind::RS;
    bool clocked = false;   // C in slot 1: C=0 keeps the state
    bool inverted = false;  // active-low: every line negated, "*" after every letter

    friend bool operator==(const TriggerType&, const TriggerType&) = default;
};

// All 32 types: eight kinds, direct and inverted, asynchronous and clocked.
std::vector<TriggerType> allTriggerTypes();

// Readable name: "JK", "R*S*", "CE", "C*D*".
std::string typeName(const TriggerType& t);
// Parses a readable name; nothing when the letters name no type or only
// some of them are starred.
std::optional<TriggerType> parseTrigger(std::string_view text);

// Slots and marks exactly as the catalogue writes them (unused slots hold
// two blanks, marks are 0); the key of both reference files.
TriggerKey catalogueKey(const TriggerType& t);

// The inputs after the set-up's R/S/E expansion.
struct NormalisedInputs {
    InputGroup names;
    MarkGroup marks{};
    int count = 0;
    // Capital letter of input i (0-based).
    char letter(int i) const { return inputLetter(names[static_cast<std::size_t>(i)]); }
};
NormalisedInputs normalisedInputs(const TriggerType& t);

// Q+ for the physical values of the normalised lines (input 1 the most
// significant bit of `lines`) and the present state q: '0', '1' or 'x'.
char nextState(const TriggerType& t, unsigned lines, int q);

// The full transition table: rows 2^(n+1), input 1 the most significant bit,
// Q the least; rows beyond the table stay empty.
TTriggerPTP ptpRecord(const TriggerType& t);

// "R=1 S=0": the line values of a vector, for messages.
std::string describeLines(const TriggerType& t, unsigned lines);

}  // namespace trig::catalogue
