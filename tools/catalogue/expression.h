// SPDX-License-Identifier: GPL-3.0-or-later
// Matrix entries as Boolean expressions of free variables: parsing the
// notation, evaluating, complementing and writing them back.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace trig::catalogue {

// An entry that is not in the notation (0, 1, b<index>, B<index>, products by
// juxtaposition, sums with +, parenthesised sums).
class ExpressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Expr {
    enum class Type { Const, Var, And, Or };
    Type type = Type::Const;
    bool value = false;    // Const
    int index = 0;         // Var
    bool negated = false;  // Var written B
    std::vector<Expr> kids;  // And, Or

    static Expr constant(bool v) { return {Type::Const, v, 0, false, {}}; }
    static Expr var(int index, bool negated) { return {Type::Var, false, index, negated, {}}; }
};

Expr parseExpression(std::string_view text);

// Value under an assignment: bit i of `values` is variable vars[i].
bool evaluate(const Expr& e, const std::vector<int>& vars, std::uint32_t values);

// Variable indices in order of appearance, repeats kept.
std::vector<int> variableOccurrences(const Expr& e);
// Occurrences of variable `index` written B.
int invertedOccurrences(const Expr& e, int index);

// The negation, pushed down to the literals (De Morgan).
Expr complement(const Expr& e);
// Writes every occurrence of variable `index` with the other polarity.
void flipVariable(Expr& e, int index);

// Back to the notation: a product puts single literals before a bracketed
// sum (b3(B1+b2)), nested products and sums are flattened.
std::string format(const Expr& e);

}  // namespace trig::catalogue
