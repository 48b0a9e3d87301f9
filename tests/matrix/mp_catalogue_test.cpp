// SPDX-License-Identifier: GPL-3.0-or-later
// Every base trigger of the shipped catalogue, set up from the generated
// files: its reference matrix, written as a student may write it, against
// the matrix check; and the rule for the bar over a free variable, which the
// help text teaches, the reference files follow and the check enforces.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/setup.h"
#include "core/strings.h"
#include "workbook/matrix/mp.h"
#include "workbook/matrix/mp_check.h"
#include "tests/support/files.h"

namespace {

const std::filesystem::path kDir = TRAINER_WORKDIR;

// Entries of a matrix, element 4(c - 1) + (t - 1) as in MPAnswers.
using Matrix = std::vector<std::string>;

struct Base {
    std::string name;  // "C*R*S*"
    bool inverted = false;
    trig::ExerciseState state;  // as the set-up leaves it
};

// One set-up per distinct base trigger, from the first exercise using it.
std::vector<Base> baseTriggers()
{
    std::vector<Base> out;
    std::set<std::string> seen;
    const std::vector<trig::TTriggerInf> records = trig::readCatalogue(kDir / trig::kCatalogueFile);
    for (int n = 0; n < static_cast<int>(records.size()); ++n) {
        const trig::TTriggerInf& r = records[static_cast<std::size_t>(n)];
        std::string key;
        for (int k = 0; k < trig::kMaxInputs; ++k)
            key += r.BaseInputs[static_cast<std::size_t>(k)].str() + std::to_string(r.BaseMarks[static_cast<std::size_t>(k)]);
        if (!seen.insert(key).second) continue;
        Base b;
        for (const trig::InputName& i : r.BaseInputs) b.name += trig::trimmedInputName(i);
        b.inverted = trig::isInverted(r.BaseInputs[0]);
        b.state.SelectedTrigger = n;
        trig::setUpExerciseData(b.state, kDir);
        out.push_back(std::move(b));
    }
    return out;
}

const std::vector<Base>& bases()
{
    static const std::vector<Base> all = baseTriggers();
    return all;
}

Matrix reference(const trig::ExerciseState& s)
{
    Matrix m;
    for (int R = 0; R < 4 * s.BaseInputCount; ++R) m.push_back(s.MPRef[static_cast<std::size_t>(R)][0].str());
    return m;
}

trig::CheckResult check(trig::ExerciseState s, const Matrix& m)
{
    for (std::size_t R = 0; R < m.size(); ++R) s.MPAnswers[R] = m[R];
    return trig::checkMP(s);
}

bool isVar(char c) { return c == 'b' || c == 'B'; }

// A literal of an entry: its letter's position and its index.
struct Literal {
    std::size_t at;
    std::string index;
};

std::vector<Literal> literals(const std::string& e)
{
    std::vector<Literal> out;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (!isVar(e[i])) continue;
        std::size_t j = i + 1;
        while (j < e.size() && trig::isDigit(e[j])) ++j;
        out.push_back({i, e.substr(i + 1, j - i - 1)});
    }
    return out;
}

// The cell numbers of transition row t (0-based), column by column.
std::vector<int> rowCells(int n, int t)
{
    std::vector<int> cells;
    for (int c = 1; c <= n; ++c) cells.push_back(trig::mpCellNumber(c, t + 1));
    return cells;
}

// The variables of row t in the order the row writes them first.
std::vector<std::string> rowVariables(const Matrix& m, int n, int t)
{
    std::vector<std::string> vars;
    for (int R : rowCells(n, t))
        for (const Literal& l : literals(m[static_cast<std::size_t>(R)]))
            if (std::find(vars.begin(), vars.end(), l.index) == vars.end()) vars.push_back(l.index);
    return vars;
}

// Every index written through `fresh`, row by row.
Matrix renamed(const Matrix& m, int n, const std::vector<std::map<std::string, std::string>>& fresh)
{
    Matrix out = m;
    for (int t = 0; t < 4; ++t)
        for (int R : rowCells(n, t)) {
            std::string& e = out[static_cast<std::size_t>(R)];
            const std::vector<Literal> ls = literals(e);
            for (auto l = ls.rbegin(); l != ls.rend(); ++l)
                e.replace(l->at + 1, l->index.size(), fresh[static_cast<std::size_t>(t)].at(l->index));
        }
    return out;
}

// Fresh two-digit numbers for every variable, consistent within a row and
// never reused by another row.
Matrix renumbered(const Matrix& m, int n)
{
    std::vector<std::map<std::string, std::string>> fresh(4);
    int next = 97;
    for (int t = 0; t < 4; ++t)
        for (const std::string& v : rowVariables(m, n, t)) fresh[static_cast<std::size_t>(t)][v] = std::to_string(next--);
    return renamed(m, n, fresh);
}

// The other polarity of every occurrence of the variables in `flip` within row t.
Matrix flipped(const Matrix& m, int n, int t, const std::set<std::string>& flip)
{
    Matrix out = m;
    for (int R : rowCells(n, t)) {
        std::string& e = out[static_cast<std::size_t>(R)];
        for (const Literal& l : literals(e))
            if (flip.count(l.index)) e[l.at] = e[l.at] == 'b' ? 'B' : 'b';
    }
    return out;
}

TEST(MpCatalogue, EveryBaseTriggerIsSetUp)
{
    ASSERT_FALSE(bases().empty());
    int inverted = 0;
    for (const Base& b : bases()) {
        EXPECT_GE(b.state.BaseInputCount, 1) << b.name;
        EXPECT_LE(b.state.BaseInputCount, 3) << b.name;
        for (int R = 0; R < 4 * b.state.BaseInputCount; ++R)
            EXPECT_FALSE(b.state.MPRef[static_cast<std::size_t>(R)][0].empty()) << b.name << " entry " << R + 1;
        inverted += b.inverted ? 1 : 0;
    }
    EXPECT_GT(inverted, 0) << "the catalogue is meant to use active-low base triggers";
}

TEST(MpCatalogue, ReferenceAndRenamedMatricesAreAccepted)
{
    for (const Base& b : bases()) {
        SCOPED_TRACE(b.name);
        const int n = b.state.BaseInputCount;
        const Matrix ref = reference(b.state);
        const trig::CheckResult same = check(b.state, ref);
        EXPECT_TRUE(same.accepted) << (same.messages.empty() ? "" : same.messages[0]);

        const Matrix fresh = renumbered(ref, n);
        const bool hasVariables = std::any_of(ref.begin(), ref.end(), [](const std::string& e) { return !literals(e).empty(); });
        EXPECT_EQ(fresh != ref, hasVariables);
        const trig::CheckResult renamedCheck = check(b.state, fresh);
        EXPECT_TRUE(renamedCheck.accepted) << (renamedCheck.messages.empty() ? "" : renamedCheck.messages[0]);
    }
}

TEST(MpCatalogue, EveryAcceptedFormOfAnEntryIsAccepted)
{
    for (const Base& b : bases()) {
        const Matrix ref = reference(b.state);
        for (std::size_t R = 0; R < ref.size(); ++R)
            for (int f = 1; f < b.state.MPRefForms[R]; ++f) {
                Matrix m = ref;
                m[R] = b.state.MPRef[R][static_cast<std::size_t>(f)].str();
                EXPECT_TRUE(check(b.state, m).accepted) << b.name << ": " << m[R] << " for " << ref[R];
            }
    }
}

// A variable tied across the columns of a row and renamed in one place only
// is no longer tied: the row is refused.
TEST(MpCatalogue, TiesBrokenWithinARowAreRefused)
{
    int broken = 0;
    for (const Base& b : bases()) {
        const int n = b.state.BaseInputCount;
        const Matrix ref = reference(b.state);
        for (int t = 0; t < 4; ++t)
            for (const std::string& v : rowVariables(ref, n, t)) {
                std::vector<int> holding;
                for (int R : rowCells(n, t))
                    for (const Literal& l : literals(ref[static_cast<std::size_t>(R)]))
                        if (l.index == v) holding.push_back(R);
                if (holding.size() < 2) continue;
                Matrix m = ref;
                std::string& last = m[static_cast<std::size_t>(holding.back())];
                for (const Literal& l : literals(last))
                    if (l.index == v) last.replace(l.at + 1, v.size(), "88");
                const trig::CheckResult r = check(b.state, m);
                EXPECT_FALSE(r.accepted) << b.name << " row " << t + 1 << " b" << v;
                EXPECT_EQ(r.messages, std::vector<std::string>{"Ошибка в " + std::to_string(t + 1) + "-й строке"})
                    << b.name << " row " << t + 1 << " b" << v;
                ++broken;
            }
    }
    EXPECT_GT(broken, 0);
}

// The rule a student follows: a variable is written b in the first column
// of its row where it appears, and B only further on, where that occurrence
// takes the opposite value. A lone variable is therefore always b.
TEST(MpCatalogue, ShippedMatricesWriteTheFirstOccurrenceWithoutABar)
{
    for (const Base& b : bases()) {
        const int n = b.state.BaseInputCount;
        const Matrix ref = reference(b.state);
        for (int t = 0; t < 4; ++t) {
            std::set<std::string> met;
            for (int R : rowCells(n, t))
                for (const Literal& l : literals(ref[static_cast<std::size_t>(R)]))
                    if (met.insert(l.index).second) {
                        EXPECT_EQ(ref[static_cast<std::size_t>(R)][l.at], 'b')
                            << b.name << " row " << t + 1 << ": " << ref[static_cast<std::size_t>(R)];
                    }
        }
    }
}

// Flipping a free variable in all its occurrences of a row keeps the row's
// meaning (the variable takes both values either way), yet breaks the rule;
// every such choice, of one or several variables, is refused at the first
// cell it touches. Most telling on active-low bases: their entries negate a
// direct base's, which would read B1 where the direct one reads b1.
TEST(MpCatalogue, EveryOtherPolarityOfTheSameMeaningIsRefused)
{
    int inverted = 0;
    for (const Base& b : bases()) {
        const int n = b.state.BaseInputCount;
        const Matrix byRule = renumbered(reference(b.state), n);
        inverted += b.inverted ? 1 : 0;
        for (int t = 0; t < 4; ++t) {
            const std::vector<std::string> vars = rowVariables(byRule, n, t);
            for (unsigned mask = 1; mask < (1u << vars.size()); ++mask) {
                std::set<std::string> flip;
                for (std::size_t j = 0; j < vars.size(); ++j)
                    if (mask >> j & 1u) flip.insert(vars[j]);
                const Matrix m = flipped(byRule, n, t, flip);
                int first = -1;
                for (int R : rowCells(n, t))
                    if (first < 0 && m[static_cast<std::size_t>(R)] != byRule[static_cast<std::size_t>(R)]) first = R;
                ASSERT_GE(first, 0);
                const trig::CheckResult r = check(b.state, m);
                EXPECT_FALSE(r.accepted) << b.name << ": " << m[static_cast<std::size_t>(first)];
                EXPECT_EQ(r.messages, std::vector<std::string>{trig::mistakeText(first)})
                    << b.name << ": " << m[static_cast<std::size_t>(first)];
            }
        }
    }
    EXPECT_GT(inverted, 0);
}

using testsupport::readFile;

// The active-low example of the help text is the shipped matrix of R*S*,
// and the check accepts it as written there.
TEST(MpCatalogue, HelpExampleOfAnActiveLowBaseIsTheShippedMatrix)
{
    const std::string help =
        readFile(std::filesystem::path(TRAINER_SOURCE_DIR) / "runtime" / "help" / "HelpMP.txt");
    const auto base = std::find_if(bases().begin(), bases().end(), [](const Base& b) { return b.name == "R*S*"; });
    ASSERT_NE(base, bases().end());

    // "- **0-0**: R\* = b1, S\* = 1 ..." is row 1, entries of inputs 1 and 2.
    const std::regex entry(R"(\*\*([01])-([01])\*\*: R\\\* = (\w+), S\\\* = (\w+))");
    Matrix m(8);
    int rows = 0;
    for (auto it = std::sregex_iterator(help.begin(), help.end(), entry); it != std::sregex_iterator(); ++it, ++rows) {
        const std::smatch& e = *it;
        const int t = 2 * std::stoi(e[1]) + std::stoi(e[2]);
        m[static_cast<std::size_t>(t)] = e[3];
        m[static_cast<std::size_t>(4 + t)] = e[4];
    }
    ASSERT_EQ(rows, 4);
    EXPECT_EQ(m, reference(base->state));
    EXPECT_TRUE(check(base->state, m).accepted);
    // The lone variable of row 0-0 written with a bar is the cell's fault.
    m[0] = "B1";
    EXPECT_EQ(check(base->state, m).messages, std::vector<std::string>{trig::mistakeText(0)});
}

}  // namespace
