// SPDX-License-Identifier: GPL-3.0-or-later
// core/notation: the matrix-entry notation, read by the catalogue, the
// worked solution and the stage checks alike (it includes core/ only).
//
// Matrix entries as Boolean expressions of free variables: the one parser of
// the notation (0, 1, b<index>, B<index>, products by juxtaposition, sums
// with +, parenthesised sums), evaluating, complementing and writing back.
//
// Two grammars, for the two kinds of text read:
//   - Strict: what the catalogue proves its reference matrices in. An index
//     is one or two digits naming 1..99, kept as its number ("b01" is b1);
//     a product goes on only at b, B or "("; the reason quotes the entry
//     and names the fault ("\"b0\": index 0").
//   - Lenient: what the worked solution evaluates, entries it built itself.
//     An index is every digit after its letter, none at all included, kept
//     as written; a product goes on at any character but "+" and ")" (so
//     "(b1)1" is b1 AND 1); the reason is "not a literal: ...", "unclosed
//     group: ..." or "not an expression: ...".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"

namespace trig::notation {

enum class Grammar { Strict, Lenient };

struct Expr {
    enum class Type { Const, Var, And, Or };
    Type type = Type::Const;
    bool value = false;      // Const
    std::string index;       // Var: its digits
    bool negated = false;    // Var written B
    std::vector<Expr> kids;  // And, Or

    static Expr constant(bool v) { return {Type::Const, v, {}, false, {}}; }
    static Expr var(std::string index, bool negated) { return {Type::Var, false, std::move(index), negated, {}}; }
};

// The whole text as one expression, or why it is none.
Expected<Expr> parse(std::string_view text, Grammar grammar);

// A variable's value by its index; nothing when it has none.
using Values = std::function<std::optional<bool>(const std::string& index)>;
// The value of `e`; the reason names a variable without a value. Every
// variable is looked up, whatever the others give.
Expected<bool> evaluate(const Expr& e, const Values& values);

// Variable indices in order of appearance, repeats kept.
std::vector<std::string> variables(const Expr& e);
// Occurrences of variable `index` written B.
int invertedOccurrences(const Expr& e, const std::string& index);

// The negation, pushed down to the literals (De Morgan).
Expr complement(const Expr& e);
// Writes every occurrence of variable `index` with the other polarity.
void flipVariable(Expr& e, const std::string& index);

// Back to the notation: a product puts single literals before a bracketed
// sum (b3(B1+b2)), nested products and sums are flattened.
std::string format(const Expr& e);

}  // namespace trig::notation
