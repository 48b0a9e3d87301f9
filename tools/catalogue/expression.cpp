// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/catalogue/expression.h"

#include <algorithm>

namespace trig::catalogue {

namespace {

// Recursive descent with one method per precedence level: sum calls product, product calls factor,
// and factor calls sum again inside brackets. pos_ only moves forward, so an object parses its
// text once. "b1+B1b2" becomes Or(b1, And(B1, b2)).
class Parser {
public:
    explicit Parser(std::string_view t) : t_(t) {}

    Expr whole()
    {
        if (t_.empty()) fail("empty entry");
        Expr e = sum();
        // The grammar stops at the first character it cannot use, so leftovers have to be refused
        // here: "b1)" parses b1 and then fails on the bracket.
        if (pos_ != t_.size()) fail("unexpected '" + std::string(1, t_[pos_]) + "'");
        return e;
    }

private:
    [[noreturn]] void fail(const std::string& why) const
    {
        throw ExpressionError("\"" + std::string(t_) + "\": " + why);
    }
    bool at(char c) const { return pos_ < t_.size() && t_[pos_] == c; }

    Expr sum()
    {
        Expr first = product();
        // A lone product is returned unwrapped, so an Or node from the parser has at least two
        // kids. product() does the same for And.
        if (!at('+')) return first;
        Expr e{Expr::Type::Or, false, 0, false, {std::move(first)}};
        while (at('+')) {
            ++pos_;
            e.kids.push_back(product());
        }
        return e;
    }
    Expr product()
    {
        Expr first = factor();
        // Only b, B or an opening bracket continues a product. "0b1" is therefore a product, while
        // "01" stops after the 0 and is refused by whole().
        if (!(at('b') || at('B') || at('('))) return first;
        Expr e{Expr::Type::And, false, 0, false, {std::move(first)}};
        while (at('b') || at('B') || at('(')) e.kids.push_back(factor());
        return e;
    }
    Expr factor()
    {
        if (at('0') || at('1')) return Expr::constant(t_[pos_++] == '1');
        // Brackets leave no node of their own; the grouping survives only in the shape of the
        // tree.
        if (at('(')) {
            ++pos_;
            Expr e = sum();
            if (!at(')')) fail("missing ')'");
            ++pos_;
            return e;
        }
        if (at('b') || at('B')) {
            const bool neg = t_[pos_++] == 'B';
            int index = 0, digits = 0;
            // Takes all the digits it finds, so "b12" is variable 12. A third digit fails, which
            // keeps the index between 1 and 99.
            while (pos_ < t_.size() && t_[pos_] >= '0' && t_[pos_] <= '9') {
                index = index * 10 + (t_[pos_++] - '0');
                if (++digits > 2) fail("index of more than two digits");
            }
            if (digits == 0) fail("variable without an index");
            if (index == 0) fail("index 0");
            return Expr::var(index, neg);
        }
        if (pos_ >= t_.size()) fail("ends too early");
        fail("unexpected '" + std::string(1, t_[pos_]) + "'");
    }

    // A view, not a copy: the text must outlive the parser.
    std::string_view t_;
    std::size_t pos_ = 0;
};

// Merges kids of the same kind into their parent: And(And(a,b),c) = And(a,b,c).
Expr flattened(Expr e)
{
    if (e.type != Expr::Type::And && e.type != Expr::Type::Or) return e;
    std::vector<Expr> kids;
    for (Expr& k : e.kids) {
        // The kid is flattened before its kind is compared, so lifting its kids by one level is
        // enough at any depth.
        Expr f = flattened(std::move(k));
        if (f.type == e.type)
            for (Expr& g : f.kids) kids.push_back(std::move(g));
        else
            kids.push_back(std::move(f));
    }
    e.kids = std::move(kids);
    return e;
}

std::string formatIn(const Expr& e, bool insideProduct)
{
    switch (e.type) {
    case Expr::Type::Const: return e.value ? "1" : "0";
    case Expr::Type::Var: return (e.negated ? "B" : "b") + std::to_string(e.index);
    case Expr::Type::Or: {
        std::string s;
        for (const Expr& k : e.kids) {
            if (!s.empty()) s += '+';
            s += formatIn(k, false);
        }
        // Without the brackets, b3(B1+b2) would be written b3B1+b2, which reads back as a
        // different function.
        return insideProduct ? "(" + s + ")" : s;
    }
    case Expr::Type::And: {
        std::string lits, groups;
        // Collects literals and sums separately, so "(B1+b2)b3" is written b3(B1+b2).
        for (const Expr& k : e.kids) (k.type == Expr::Type::Or ? groups : lits) += formatIn(k, true);
        return lits + groups;
    }
    }
    return {};
}

}  // namespace

Expr parseExpression(std::string_view text)
{
    return Parser(text).whole();
}

bool evaluate(const Expr& e, const std::vector<int>& vars, std::uint32_t values)
{
    switch (e.type) {
    case Expr::Type::Const: return e.value;
    case Expr::Type::Var: {
        // The bit is the variable's position in vars, not its index: with vars {2, 5}, b5 reads
        // bit 1. A variable missing from vars counts as 0, so its B form is true.
        const auto it = std::find(vars.begin(), vars.end(), e.index);
        const bool v = it != vars.end() && ((values >> (it - vars.begin())) & 1u);
        return v != e.negated;
    }
    case Expr::Type::And:
        return std::all_of(e.kids.begin(), e.kids.end(), [&](const Expr& k) { return evaluate(k, vars, values); });
    case Expr::Type::Or:
        return std::any_of(e.kids.begin(), e.kids.end(), [&](const Expr& k) { return evaluate(k, vars, values); });
    }
    return false;
}

// Walks the kids from left to right. Repeats must stay, because shapeFault finds them by counting
// and invertedMatrix weighs polarities by them.
std::vector<int> variableOccurrences(const Expr& e)
{
    if (e.type == Expr::Type::Var) return {e.index};
    std::vector<int> out;
    for (const Expr& k : e.kids) {
        const std::vector<int> v = variableOccurrences(k);
        out.insert(out.end(), v.begin(), v.end());
    }
    return out;
}

int invertedOccurrences(const Expr& e, int index)
{
    if (e.type == Expr::Type::Var) return e.index == index && e.negated ? 1 : 0;
    int n = 0;
    for (const Expr& k : e.kids) n += invertedOccurrences(k, index);
    return n;
}

Expr complement(const Expr& e)
{
    switch (e.type) {
    case Expr::Type::Const: return Expr::constant(!e.value);
    case Expr::Type::Var: return Expr::var(e.index, !e.negated);
    case Expr::Type::And:
    case Expr::Type::Or: {
        // And and Or change places while each kid is negated: b3(B1+b2) becomes B3+b1B2.
        Expr out{e.type == Expr::Type::And ? Expr::Type::Or : Expr::Type::And, false, 0, false, {}};
        for (const Expr& k : e.kids) out.kids.push_back(complement(k));
        return flattened(std::move(out));
    }
    }
    return e;
}

void flipVariable(Expr& e, int index)
{
    if (e.type == Expr::Type::Var && e.index == index) e.negated = !e.negated;
    for (Expr& k : e.kids) flipVariable(k, index);
}

std::string format(const Expr& e)
{
    return formatIn(flattened(e), false);
}

}  // namespace trig::catalogue
