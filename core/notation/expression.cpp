// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/notation/expression.h"

#include <algorithm>

#include "core/notation/indices.h"

namespace trig::notation {

namespace {

// Turns matrix-entry text into an Expr tree by recursive descent, and evaluates, negates and
// writes such trees. sum() reads products, product() reads factors, and factor() goes back to
// sum() for a bracket; all of them advance the same position. A fault at any depth is thrown as a
// Stop, which parse() catches and returns as a reason. Brackets can leave a sum within a sum or a
// product within a product, so complement() and format() merge these before handing on their
// result.
enum class Fault { Empty, Trailing, Unclosed, EndsEarly, Unexpected, LongIndex, NoIndex, ZeroIndex };

// Leaves the parser at the first fault; parse() turns it into the reason.
struct Stop {
    Fault fault;
};

// Good for one run of whole(), since the position only moves forward. It keeps a view of the text,
// which must outlive it.
class Parser {
public:
    Parser(std::string_view t, Grammar g) : t_(t), strict_(g == Grammar::Strict) {}

    Expr whole()
    {
        if (strict_ && t_.empty()) throw Stop{Fault::Empty};
        Expr e = sum();
        // sum() returns at the first character it cannot use, so "b1)" parses b1 and is refused
        // here for the bracket left over.
        if (pos_ != t_.size()) throw Stop{Fault::Trailing};
        return e;
    }

    // The reason for `f`, in the words each grammar's callers have always shown.
    std::string reason(Fault f) const
    {
        const std::string text(t_);
        if (!strict_) {
            switch (f) {
            case Fault::Trailing: return "not an expression: " + text;
            case Fault::Unclosed: return "unclosed group: " + text;
            default: return "not a literal: " + text;
            }
        }
        std::string why;
        switch (f) {
        case Fault::Empty: why = "empty entry"; break;
        case Fault::Trailing:
        // Reads the character at which parsing stopped. Both faults are thrown with the position
        // inside the text, so the position must not move between the throw and this call.
        case Fault::Unexpected: why = "unexpected '" + std::string(1, t_[pos_]) + "'"; break;
        case Fault::Unclosed: why = "missing ')'"; break;
        case Fault::EndsEarly: why = "ends too early"; break;
        case Fault::LongIndex: why = "index of more than two digits"; break;
        case Fault::NoIndex: why = "variable without an index"; break;
        case Fault::ZeroIndex: why = "index 0"; break;
        }
        return "\"" + text + "\": " + why;
    }

private:
    bool at(char c) const { return pos_ < t_.size() && t_[pos_] == c; }
    bool productGoesOn() const
    {
        // In the strict grammar "(b1)1" ends its product at the 1, which whole() then reports as
        // trailing.
        if (strict_) return at('b') || at('B') || at('(');
        return pos_ < t_.size() && !at('+') && !at(')');
    }

    Expr sum()
    {
        Expr first = product();
        // A single term is passed up as it is, so an Or built here has at least two kids;
        // product() does the same for And.
        if (!at('+')) return first;
        Expr e{Expr::Type::Or, false, {}, false, {std::move(first)}};
        while (at('+')) {
            ++pos_;
            e.kids.push_back(product());
        }
        return e;
    }
    Expr product()
    {
        Expr first = factor();
        if (!productGoesOn()) return first;
        Expr e{Expr::Type::And, false, {}, false, {std::move(first)}};
        while (productGoesOn()) e.kids.push_back(factor());
        return e;
    }
    Expr factor()
    {
        if (at('0') || at('1')) return Expr::constant(t_[pos_++] == '1');
        if (at('(')) {
            ++pos_;
            Expr e = sum();
            if (!at(')')) throw Stop{Fault::Unclosed};
            ++pos_;
            return e;
        }
        if (at('b') || at('B')) return variable();
        // Tells "b1+", where the text ran out, from "b1+x", where a wrong character stands.
        throw Stop{pos_ >= t_.size() ? Fault::EndsEarly : Fault::Unexpected};
    }
    Expr variable()
    {
        const bool negated = t_[pos_] == 'B';
        const std::string_view digits = variableIndex(t_, pos_);
        pos_ += 1 + digits.size();
        if (!strict_) return Expr::var(std::string(digits), negated);
        // The length and empty tests must come before std::stoi, which throws its own exceptions
        // on a number too large or on no digits; parse() catches only Stop.
        if (digits.size() > 2) throw Stop{Fault::LongIndex};
        if (digits.empty()) throw Stop{Fault::NoIndex};
        const int number = std::stoi(std::string(digits));
        if (number == 0) throw Stop{Fault::ZeroIndex};
        // Written back from the number, so "b01" and "b1" become the same variable.
        return Expr::var(std::to_string(number), negated);
    }

    std::string_view t_;
    bool strict_;
    std::size_t pos_ = 0;
};

// Merges kids of the same kind into their parent: And(And(a,b),c) = And(a,b,c).
Expr flattened(Expr e)
{
    if (e.type != Expr::Type::And && e.type != Expr::Type::Or) return e;
    std::vector<Expr> kids;
    for (Expr& k : e.kids) {
        // Each kid is flattened first, so lifting its kids by one level is enough at any depth.
        Expr f = flattened(std::move(k));
        if (f.type == e.type)
            for (Expr& g : f.kids) kids.push_back(std::move(g));
        else
            kids.push_back(std::move(f));
    }
    e.kids = std::move(kids);
    return e;
}

// A sum needs brackets only inside a product: without them b3(B1+b2) would come out as b3B1+b2, a
// different expression.
std::string formatIn(const Expr& e, bool insideProduct)
{
    switch (e.type) {
    case Expr::Type::Const: return e.value ? "1" : "0";
    case Expr::Type::Var: return (e.negated ? "B" : "b") + e.index;
    case Expr::Type::Or: {
        std::string s;
        for (const Expr& k : e.kids) {
            if (!s.empty()) s += '+';
            s += formatIn(k, false);
        }
        return insideProduct ? "(" + s + ")" : s;
    }
    case Expr::Type::And: {
        std::string lits, groups;
        for (const Expr& k : e.kids) (k.type == Expr::Type::Or ? groups : lits) += formatIn(k, true);
        return lits + groups;
    }
    }
    return {};
}

}  // namespace

Expected<Expr> parse(std::string_view text, Grammar grammar)
{
    Parser p(text, grammar);
    try {
        return p.whole();
    } catch (const Stop& s) {
        return unexpected(p.reason(s.fault));
    }
}

Expected<bool> evaluate(const Expr& e, const Values& values)
{
    switch (e.type) {
    case Expr::Type::Const: return e.value;
    case Expr::Type::Var: {
        const std::optional<bool> v = values(e.index);
        if (!v) return unexpected("no value for b" + e.index);
        // The comparison inverts the value for a negated variable: true under B gives false.
        return *v != e.negated;
    }
    case Expr::Type::And:
    case Expr::Type::Or: {
        const bool isAnd = e.type == Expr::Type::And;
        // Starts from the value that changes nothing: true for a product, false for a sum.
        bool result = isAnd;
        for (const Expr& k : e.kids) {
            // Evaluated before it is combined, with no early way out, so a variable without a
            // value is reported even in a product that is already false.
            const Expected<bool> v = evaluate(k, values);
            if (!v) return v;
            result = isAnd ? result && *v : result || *v;
        }
        return result;
    }
    }
    return false;
}

std::vector<std::string> variables(const Expr& e)
{
    if (e.type == Expr::Type::Var) return {e.index};
    std::vector<std::string> out;
    for (const Expr& k : e.kids) {
        const std::vector<std::string> v = variables(k);
        out.insert(out.end(), v.begin(), v.end());
    }
    return out;
}

int invertedOccurrences(const Expr& e, const std::string& index)
{
    if (e.type == Expr::Type::Var) return e.index == index && e.negated ? 1 : 0;
    int n = 0;
    for (const Expr& k : e.kids) n += invertedOccurrences(k, index);
    return n;
}

// Swaps And with Or and inverts each leaf: b1(b2+B3) becomes B1+B2b3. The argument is left as it
// was.
Expr complement(const Expr& e)
{
    switch (e.type) {
    case Expr::Type::Const: return Expr::constant(!e.value);
    case Expr::Type::Var: return Expr::var(e.index, !e.negated);
    case Expr::Type::And:
    case Expr::Type::Or: {
        Expr out{e.type == Expr::Type::And ? Expr::Type::Or : Expr::Type::And, false, {}, false, {}};
        for (const Expr& k : e.kids) out.kids.push_back(complement(k));
        return flattened(std::move(out));
    }
    }
    return e;
}

void flipVariable(Expr& e, const std::string& index)
{
    if (e.type == Expr::Type::Var && e.index == index) e.negated = !e.negated;
    for (Expr& k : e.kids) flipVariable(k, index);
}

std::string format(const Expr& e)
{
    return formatIn(flattened(e), false);
}

}  // namespace trig::notation
