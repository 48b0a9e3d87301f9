// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/generators/catalogue/matrix.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/recogn.h"
#include "core/strings.h"
#include "core/notation/expression.h"

namespace trig::catalogue {

namespace {

using notation::Expr;

// An entry the catalogue writes itself, which the proof has read before.
Expr parsed(std::string_view text)
{
    // A text the strict grammar rejects becomes an exception, because invertedMatrix, which calls
    // this for each entry, has no error return.
    Expected<Expr> e = notation::parse(text, notation::Grammar::Strict);
    if (!e) throw std::runtime_error(e.error());
    return std::move(*e);
}

// The value of `e` when bit i of `values` is variable vars[i]; a variable
// not among them is 0.
bool valueUnder(const Expr& e, const std::vector<std::string>& vars, std::uint32_t values)
{
    // The lookup gives a value for every index, never nullopt, so no variable is left unassigned
    // and the result is dereferenced directly. With vars {1, 2}, values 2 means b1=0 and b2=1.
    return *notation::evaluate(e, [&](const std::string& index) -> std::optional<bool> {
        const auto it = std::find(vars.begin(), vars.end(), index);
        return it != vars.end() && ((values >> (it - vars.begin())) & 1u);
    });
}

// Rows separated by "|", entries by ",", in input order.
Matrix fromText(std::string_view text)
{
    Matrix m;
    std::size_t row = 0;
    std::stringstream rows{std::string(text)};
    std::string rowText;
    while (std::getline(rows, rowText, '|') && row < 4) {
        std::stringstream entries(rowText);
        std::string e;
        int c = 0;
        while (std::getline(entries, e, ',') && c < kMaxInputs) {
            // Blanks go because entryShape judges entries by their character count: "b1, 0" has to
            // give "b1" and "0".
            e.erase(std::remove(e.begin(), e.end(), ' '), e.end());
            m.rows[row][static_cast<std::size_t>(c++)] = e;
        }
        // Each row overwrites the count, so the last row decides it; all four rows of a text must
        // have the same number of entries.
        m.inputs = c;
        ++row;
    }
    return m;
}

// Each column is one normalised input, with C first when clocked, and each row lists the line
// values that make its transition. A b is a free bit and B its negation. Asynchronous RS, row
// 0->0, is "b1, 0": S must be 0 and R may be either, which covers RS=00 and RS=10.
std::string_view directText(const TriggerType& t)
{
    if (!t.clocked) {
        switch (t.kind) {
        case Kind::RS: return "b1, 0 | 0, 1 | 1, 0 | 0, b2";
        case Kind::R: return "b1, b1b2 | 0, 1 | 1, b3 | 0, b4";
        case Kind::S: return "b1, 0 | b2, 1 | 1, 0 | b3b4, b3";
        case Kind::E: return "b1, b1b2 | 0, 1 | 1, 0 | b3b4, b3";
        case Kind::JK: return "0, b1 | 1, b2 | b3, 1 | b4, 0";
        case Kind::D: return "0 | 1 | 0 | 1";
        case Kind::T: return "0 | 1 | 1 | 0";
        case Kind::DV: return "b1, B1b2 | 1, 1 | 0, 1 | b3, b3b4";
        }
    }
    // Sharing a variable between columns ties the inputs together. In clocked RS, row 0->0, C is
    // b1 and S is B1b3: with C=1 the factor B1 forces S to 0, with C=0 S follows b3 freely.
    switch (t.kind) {
    case Kind::RS: return "b1, b2, B1b3 | 1, 0, 1 | 1, 1, 0 | b4, B4b5, b6";
    case Kind::R: return "b1, b2, b3(B1+b2) | 1, 0, 1 | 1, 1, b4 | b5, B5b6, b7";
    case Kind::S: return "b1, b2, B1b3 | 1, b4, 1 | 1, 1, 0 | b5, b6(B5+b7), b7";
    case Kind::E: return "b1, b2, b3(B1+b2) | 1, 0, 1 | 1, 1, 0 | b4, b5(B4+b6), b6";
    case Kind::JK: return "b1, B1b2, b3 | 1, 1, b4 | 1, b5, 1 | b6, b7, B6b8";
    case Kind::D: return "b1, B1b2 | 1, 1 | 1, 0 | b3, b3+b4";
    case Kind::T: return "b1, B1b2 | 1, 1 | 1, 1 | b3, B3b4";
    case Kind::DV: return "b1, b2, b3(B1+B2) | 1, 1, 1 | 1, 0, 1 | b4, b5, b6(B4+b5)";
    }
    return "";
}

bool isSingleLiteral(const std::string& s)
{
    // The size limits leave one or two digits after the letter: b7 and B12 pass, b123 does not.
    if (s.size() < 2 || s.size() > 3 || (s[0] != 'b' && s[0] != 'B')) return false;
    return std::all_of(s.begin() + 1, s.end(), isDigit);
}

// Whether one entry has a shape the stages take, or what is wrong with it.
Expected<void> entryShape(const std::string& s, const Expr& e)
{
    if (s.size() > static_cast<std::size_t>(kEntryCap))
        return unexpected("longer than " + std::to_string(kEntryCap) + " characters");
    // Short entries are settled here and never reach the recogniser; the shape tests below see
    // four characters or more.
    if (s.size() <= 3) {
        if (s == "0" || s == "1" || isSingleLiteral(s)) return {};
        return unexpected("a short entry must be 0, 1, b<index> or B<index>");
    }
    const RecognResult r = recogn(s);
    if (r.RecognCount != 2 && r.RecognCount != 4 && r.RecognCount != 6)
        return unexpected("not a shape the recogniser expands");
    // Rearranging the same characters keeps their number, so a form whose length differs from the
    // entry's rejects the entry. Form 0 is not compared.
    for (int f = 1; f < r.RecognCount; ++f)
        if (r.RecognOut[static_cast<std::size_t>(f)].size() != s.size())
            return unexpected("a rearranged form does not fit 20 characters");
    const std::vector<std::string> vars = notation::variables(e);
    if (vars.size() > 3) return unexpected("more than three variables in one entry");
    std::set<std::string> distinct(vars.begin(), vars.end());
    // Indexes are compared without polarity, so b1 and B1 in one entry count as the same variable.
    if (distinct.size() != vars.size()) return unexpected("a variable appears twice in one entry");
    return {};
}

// Whether the first occurrence of variable v is written B; nothing when absent.
std::optional<bool> firstPolarity(const Expr& e, const std::string& v)
{
    if (e.type == Expr::Type::Var) return e.index == v ? std::optional<bool>(e.negated) : std::nullopt;
    // Searches depth first in written order. The condition tests whether an answer was found, not
    // the bool inside it, so a plain b (false) ends the search just as a B does.
    for (const Expr& k : e.kids)
        if (auto p = firstPolarity(k, v)) return p;
    return std::nullopt;
}

}  // namespace

std::string transitionName(int t)
{
    return std::to_string(fromState(t)) + "->" + std::to_string(toState(t));
}

Matrix directMatrix(const TriggerType& t)
{
    return fromText(directText(t));
}

// Works on one row at a time, because a variable belongs to a single row and must be flipped in
// all its entries at once. Renaming b to B throughout a row keeps the set of vectors, since the
// variable takes both values anyway. Asynchronous R, row 0->0, goes from "b1, b1b2" to the
// complements B1 and B1+B2, and after both flips to b1 and b1+b2.
Matrix invertedMatrix(const Matrix& direct)
{
    Matrix out;
    out.inputs = direct.inputs;
    for (std::size_t t = 0; t < 4; ++t) {
        std::vector<Expr> row;
        for (int c = 0; c < direct.inputs; ++c)
            row.push_back(notation::complement(parsed(direct.rows[t][static_cast<std::size_t>(c)])));
        std::vector<std::string> order;  // variables by first appearance
        for (const Expr& e : row)
            for (const std::string& v : notation::variables(e))
                if (std::find(order.begin(), order.end(), v) == order.end()) order.push_back(v);
        for (const std::string& v : order) {
            int total = 0, inverted = 0;
            std::optional<bool> first;
            for (const Expr& e : row) {
                const std::vector<std::string> occ = notation::variables(e);
                total += static_cast<int>(std::count(occ.begin(), occ.end(), v));
                inverted += notation::invertedOccurrences(e, v);
                if (!first) first = firstPolarity(e, v);
            }
            // Clocked RS, row 0->0, shows the tie: the complements B1, B2, b1+B3 hold variable 1
            // once each way, with B first, so it is flipped and the row starts with b1.
            const int plain = total - inverted;
            // On a tie the row keeps its first occurrence direct.
            if (inverted > plain || (inverted == plain && first.value_or(false)))
                for (Expr& e : row) notation::flipVariable(e, v);
        }
        for (int c = 0; c < direct.inputs; ++c)
            out.rows[t][static_cast<std::size_t>(c)] = notation::format(row[static_cast<std::size_t>(c)]);
    }
    return out;
}

// Clearing the inverted flag first means that only direct matrices are ever typed in; an inverted
// type gets the direct matrix of its kind and clocking, transformed.
Matrix referenceMatrix(const TriggerType& t)
{
    const Matrix direct = directMatrix({t.kind, t.clocked, false});
    return t.inverted ? invertedMatrix(direct) : direct;
}

std::string ProofFailure::message() const
{
    return trigger + ": row " + transitionName(row) + ", entry " + std::to_string(input + 1) + " \"" + entry +
           "\": " + what;
}

// Works in two passes. The first parses every entry, checks its shape and collects the variables
// of each row; the second compares, row by row, the set of line vectors the entries yield with the
// set nextState demands. It stops at the first failure.
Expected<void, ProofFailure> proveMatrix(const TriggerType& t, const Matrix& m)
{
    const NormalisedInputs in = normalisedInputs(t);
    const int n = in.count;
    const std::string name = typeName(t);
    auto failure = [&](int row, int c, std::string what) {
        // The column is checked because the input-count failure below can be raised for a matrix
        // without any column; the entry text is then empty.
        const std::string entry = c < m.inputs ? m.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] : "";
        return unexpected(ProofFailure{name, row, c, entry, std::move(what)});
    };
    // This has to come first: the loops below run over the trigger's n columns, not the matrix's
    // own count.
    if (m.inputs != n) return failure(0, 0, "the matrix has " + std::to_string(m.inputs) + " inputs, the trigger " + std::to_string(n));

    std::array<std::array<Expr, kMaxInputs>, 4> parsed;
    std::array<std::set<std::string>, 4> rowVars;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < n; ++c) {
            const std::string& s = m.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)];
            Expected<Expr> e = notation::parse(s, notation::Grammar::Strict);
            if (!e) return failure(row, c, e.error());
            parsed[row][c] = std::move(*e);
            if (const Expected<void> shape = entryShape(s, parsed[row][c]); !shape)
                return failure(row, c, shape.error());
            for (const std::string& v : notation::variables(parsed[row][c])) {
                // Only earlier rows are searched, so entries of the same row may share a variable,
                // as in "b1, B1b2".
                for (int other = 0; other < row; ++other)
                    if (rowVars[other].count(v))
                        return failure(row, c, "b" + v + " is used in row " + transitionName(other) + " too");
                rowVars[row].insert(v);
            }
        }

    for (int row = 0; row < 4; ++row) {
        const std::vector<std::string> vars(rowVars[row].begin(), rowVars[row].end());
        const unsigned vectors = 1u << n;
        // Both are sets of line vectors, bit v standing for vector v. Asynchronous RS, row 0->0:
        // vectors 00 and 10 keep or give 0, so required is 101 in binary; "b1, 0" yields v=0 and
        // v=2, so produced is 101 too. An 'x' never equals the target digit and so never enters
        // required.
        std::uint32_t produced = 0, required = 0;
        for (unsigned v = 0; v < vectors; ++v)
            if (nextState(t, v, fromState(row)) == static_cast<char>('0' + toState(row))) required |= 1u << v;
        // A row without variables still runs once, with a=0, and yields its one constant vector.
        for (std::uint32_t a = 0; a < (1u << vars.size()); ++a) {
            unsigned v = 0;
            // Input 1 goes to the highest bit, the order nextState expects for its lines.
            for (int c = 0; c < n; ++c)
                if (valueUnder(parsed[row][c], vars, a)) v |= 1u << (n - 1 - c);
            produced |= 1u << v;
        }
        if (produced == required) continue;
        // Blame the first entry whose change alone could repair the vector.
        auto blame = [&](unsigned v, std::uint32_t good) {
            // Flips one input of v at a time and looks for the result in the good set. For
            // asynchronous RS, row 0->0, a wrong vector 01 becomes 11 (not good), then 00 (good),
            // so the second entry is named. When no single flip helps, the first entry is named.
            for (int c = 0; c < n; ++c)
                if (good & (1u << (v ^ (1u << (n - 1 - c))))) return c;
            return 0;
        };
        // The sets differ here, so some v is in just one of them and the loop always returns a
        // failure, for the lowest such v.
        for (unsigned v = 0; v < vectors; ++v) {
            const char next = nextState(t, v, fromState(row));
            if ((produced & ~required) & (1u << v))
                return failure(row, blame(v, required),
                               "the row yields " + describeLines(t, v) + ", which gives Q+=" + std::string(1, next) +
                                   (next == 'x' ? " (forbidden)" : ""));
            if ((required & ~produced) & (1u << v))
                return failure(row, blame(v, produced),
                               "the row never yields " + describeLines(t, v) + ", which makes this transition");
        }
    }
    return {};
}

TTriggerBaseMP baseMPRecord(const TriggerType& t, const Matrix& m)
{
    const TriggerKey key = catalogueKey(t);
    TTriggerBaseMP rec;
    rec.Inputs = key.inputs;
    rec.Marks = key.marks;
    // Stored column by column, four rows for each input: input 2, row 1->0 lands at 4*1+2 = 6. The
    // columns follow the normalised inputs while the key keeps the catalogue letters, so R has one
    // letter but two columns.
    for (int c = 0; c < m.inputs; ++c)
        for (int row = 0; row < 4; ++row)
            rec.Matrix[static_cast<std::size_t>(4 * c + row)] = m.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)];
    return rec;
}

}  // namespace trig::catalogue
