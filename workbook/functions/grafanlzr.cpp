// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/functions/grafanlzr.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace trig {

namespace {

// Lists the orders in which the terms of a sum can be written, so that a typed formula can be
// recognised by plain string comparison. listOrderings fills TermOrderings and OrderingCount in
// the state, through grafanlzr when there is a "+", and isListedOrdering then searches those
// entries. Only whole terms change places, not the letters inside one, and a sum of more than five
// terms is listed just as given.
constexpr int kMaxTerms = 5;  // 5! = kOrderingCap orderings

// The pieces between the "+" signs, in order.
std::vector<std::string_view> splitTerms(std::string_view formula)
{
    // The pieces are views into formula, which must outlive them. Empty pieces are kept: "a++b"
    // gives "a", "" and "b".
    std::vector<std::string_view> terms;
    std::size_t start = 0;
    for (;;) {
        const std::size_t plus = formula.find('+', start);
        if (plus == std::string_view::npos) break;
        terms.push_back(formula.substr(start, plus - start));
        start = plus + 1;
    }
    terms.push_back(formula.substr(start));
    return terms;
}

std::string joined(const std::vector<std::string_view>& terms, const std::vector<int>& order)
{
    std::string out;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k > 0) out += '+';
        out += terms[static_cast<std::size_t>(order[k])];
    }
    return out;
}

}  // namespace

void grafanlzr(ExerciseState& s, std::string_view formula)
{
    s.TermOrderings[0] = std::string(formula);
    s.OrderingCount = 1;

    const std::vector<std::string_view> terms = splitTerms(formula);
    const int count = static_cast<int>(terms.size());
    if (count < 2 || count > kMaxTerms) return;

    // The identity is the formula as given, already entry 0; the other
    // orderings follow it in lexicographic order of the term positions.
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // Starting from sorted positions, this visits each other order once and stops after the last:
    // "a+b+c" adds five entries, the first being "a+c+b". Positions are permuted, not texts, so
    // equal terms give repeated entries.
    while (std::next_permutation(order.begin(), order.end()))
        s.TermOrderings[static_cast<std::size_t>(s.OrderingCount++)] = joined(terms, order);
}

void listOrderings(ExerciseState& s, std::string_view formula)
{
    // formula must not view one of these entries, since they are emptied before it is read.
    for (std::string& entry : s.TermOrderings) entry.clear();
    if (formula.find('+') != std::string_view::npos) {
        grafanlzr(s, formula);
    } else {
        s.TermOrderings[0] = std::string(formula);
        s.OrderingCount = 1;
    }
}

bool isListedOrdering(const ExerciseState& s, std::string_view formula)
{
    const int count = std::clamp(s.OrderingCount, 0, kOrderingCap);
    return std::find(s.TermOrderings.begin(), s.TermOrderings.begin() + count, formula) !=
           s.TermOrderings.begin() + count;
}

}  // namespace trig
