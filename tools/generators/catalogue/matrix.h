// SPDX-License-Identifier: GPL-3.0-or-later
// Reference transition matrices and their proof against the next-state
// function.
#pragma once

#include <array>
#include <string>

#include "core/expected.h"
#include "core/records.h"
#include "tools/generators/catalogue/trigger.h"

namespace trig::catalogue {

// Rows 0->0, 0->1, 1->0, 1->1; one entry per normalised input.
struct Matrix {
    int inputs = 0;
    std::array<std::array<std::string, kMaxInputs>, 4> rows;

    friend bool operator==(const Matrix&, const Matrix&) = default;
};

// Transition row t (0..3) goes from state t / 2 to state t % 2.
inline int fromState(int t) { return t / 2; }
inline int toState(int t) { return t % 2; }
std::string transitionName(int t);  // "0->1"

// The matrix of a direct type as the course teaches it (triggers.md).
Matrix directMatrix(const TriggerType& t);
// The same sets seen through negated lines: every entry complemented, then
// per row the variables whose B's outnumber their b's are written the other
// way round (a lone b1 means what a lone B1 does, and a student writes b1).
Matrix invertedMatrix(const Matrix& direct);
// The reference matrix of any type: typed for direct ones, derived for inverted.
Matrix referenceMatrix(const TriggerType& t);

// Why a matrix is wrong for its trigger, naming the row and the entry.
struct ProofFailure {
    std::string trigger;
    int row = 0;    // transition row 0..3
    int input = 0;  // 0-based normalised input
    std::string entry;
    std::string what;
    std::string message() const;
};

// Proves, by enumerating the free variables of every row, that each row
// yields exactly the line vectors that make its transition (never one with
// an undefined next state), that every entry is a shape the recogniser
// expands and the map stage evaluates, and that variables are 1..99, used
// once per entry and never in two rows. The entries are read in the strict
// grammar of core/notation.
Expected<void, ProofFailure> proveMatrix(const TriggerType& t, const Matrix& m);

// The matrix as a TriggerBaseMP record keyed by the catalogue name.
TTriggerBaseMP baseMPRecord(const TriggerType& t, const Matrix& m);

}  // namespace trig::catalogue
