// SPDX-License-Identifier: GPL-3.0-or-later
// Every shipped exercise walked to the maps of its optimal coding with the
// program's own rules: the catalogue's optimal functions are consistent
// with those maps, are typed and accepted, and are judged optimal in every
// order of their terms; and a variant a student can build and have
// accepted, but that is not the optimal one, is judged not optimal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/exercise_name.h"
#include "core/map_layout.h"
#include "core/records.h"
#include "core/setup.h"
#include "core/solver/solver.h"
#include "tools/generators/catalogue/builder.h"
#include "tools/generators/optimum/optimum.h"
#include "workbook/functions/carno_check.h"
#include "workbook/functions/editor.h"
#include "workbook/functions/optimality.h"
#include "workbook/karnaugh/layout.h"
#include "workbook/karnaugh/maps.h"
#include "workbook/karnaugh/values.h"
#include "workbook/matrix/ctp_check.h"
#include "workbook/matrix/mp_check.h"

using trig::ExerciseState;

namespace {

const std::filesystem::path kDir = TRAINER_WORKDIR;

// Exercises where the optimal set is the only one a student can have
// accepted: a single coding, and no other irredundant cover of its maps.
const std::set<std::string> kOnlyTheOptimum = {"CD / T", "D / T", "DV / T", "E / T", "T / D"};

std::vector<std::string> termsOf(const std::string& formula)
{
    std::vector<std::string> terms;
    std::size_t start = 0;
    for (std::size_t plus; (plus = formula.find('+', start)) != std::string::npos; start = plus + 1)
        terms.push_back(formula.substr(start, plus - start));
    terms.push_back(formula.substr(start));
    return terms;
}

std::string joined(const std::vector<std::string>& terms)
{
    std::string f;
    for (const std::string& t : terms) f += (f.empty() ? "" : "+") + t;
    return f;
}

// The formula with its terms in every order, the given order first.
std::vector<std::string> everyOrder(const std::string& formula)
{
    std::vector<std::string> terms = termsOf(formula);
    std::vector<std::size_t> order(terms.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<std::string> out;
    do {
        std::vector<std::string> t;
        for (std::size_t i : order) t.push_back(terms[i]);
        out.push_back(joined(t));
    } while (std::next_permutation(order.begin(), order.end()));
    return out;
}

std::multiset<std::string> termSet(const std::string& formula)
{
    const std::vector<std::string> t = termsOf(formula);
    return {t.begin(), t.end()};
}

// Stages 2 and 3 with right answers, the maps as the coded table holds
// them, accepted, and their free variables listed.
ExerciseState atFreeVariables(int record, solver::CodedTable& table)
{
    ExerciseState s;
    s.SelectedTrigger = record;
    trig::setUpExerciseData(s, kDir);
    const int n = s.SynthInputCount, m = s.BaseInputCount;
    for (int R = 0; R < 4 * m; ++R) s.MPAnswers[R] = s.MPRef[R][0];
    EXPECT_TRUE(trig::checkMP(s).accepted);
    table = solver::codedTable(s);
    for (std::size_t r = 0; r < table.next.size(); ++r) {
        s.CTPNextAnswers[r] = table.next[r];
        for (int k = 0; k < m; ++k) s.CTPAnswers[k][r] = table.entries[k][r];
    }
    EXPECT_TRUE(trig::checkCTP(s).accepted);
    trig::enterKarnaughStage(s);
    for (int k = 1; k <= m; ++k)
        for (int col = 1; col <= trig::mapColumns(n); ++col)
            for (int row = 2; row < 2 + trig::mapRows(n); ++row)
                s.CrnAnswers[k - 1][col - 1][row - 2] = table.entries[k - 1][trig::crnTableRow(n, col, row) - 1];
    EXPECT_TRUE(trig::checkCrn(s).accepted);
    trig::listFreeVariables(s);
    return s;
}

// Every free variable answered in the order asked, substituted, and the
// maps completed into variant 1 with the formula line open on input 1.
bool define(ExerciseState& s, const std::vector<std::string>& answers)
{
    std::size_t next = 0;
    for (int i = 1; i <= s.FreeVarCount; ++i) {
        if (s.FreeVars[i - 1].empty()) continue;
        if (next == answers.size()) return false;
        s.FreeVarValues[i - 1] = answers[next++];
        trig::substituteEntry(s, i);
    }
    if (next != answers.size() || trig::completeMaps(s).unevaluated != 0) return false;
    s.FormulaIndex = s.FormulaInputNo = 1;
    s.FormulaInputName = s.CurrentTrigger.BaseInputs[0];
    return true;
}

// Bit r - 1 holds map k's value in table row r.
std::uint16_t truthTable(const ExerciseState& s, int k)
{
    const int n = s.SynthInputCount;
    std::uint16_t t = 0;
    for (int col = 1; col <= trig::mapColumns(n); ++col)
        for (int row = 2; row < 2 + trig::mapRows(n); ++row)
            if (s.VariantMaps[0][k - 1][col - 1][row - 2] == 1) t |= 1u << (trig::crnTableRow(n, col, row) - 1);
    return t;
}

std::array<char, 3> lettersArray(const std::string& letters)
{
    std::array<char, 3> a{' ', ' ', ' '};
    std::copy(letters.begin(), letters.end(), a.begin());
    return a;
}

// A product of literals in canonical order and the table rows it is true in.
struct Implicant {
    std::string term;
    std::uint16_t cells = 0;
};

// Every product of one or more literals over x1..xn, Q that is true only
// where `ones` is.
std::vector<Implicant> implicantsOf(std::uint16_t ones, const std::string& letters)
{
    const int n = static_cast<int>(letters.size()), vars = n + 1, rows = 1 << vars;
    std::vector<Implicant> out;
    int codes = 1;
    for (int v = 0; v < vars; ++v) codes *= 3;
    for (int code = 1; code < codes; ++code) {  // per variable: 0 absent, 1 direct, 2 inverted
        Implicant p;
        int c = code;
        std::vector<int> lit(vars);
        for (int v = 0; v < vars; ++v, c /= 3) lit[v] = c % 3;
        for (int v = 0; v < vars; ++v) {
            if (lit[v] == 0) continue;
            const char letter = v < n ? letters[v] : 'Q';
            p.term += lit[v] == 2 ? letter : static_cast<char>(letter - 'A' + 'a');
        }
        for (int r = 0; r < rows; ++r) {
            bool t = true;
            for (int v = 0; v < vars && t; ++v) {
                const int bit = (r >> (vars - 1 - v)) & 1;
                if (lit[v] == 1) t = bit == 1;
                if (lit[v] == 2) t = bit == 0;
            }
            if (t) p.cells |= static_cast<std::uint16_t>(1u << r);
        }
        if ((p.cells & ~ones) == 0) out.push_back(p);
    }
    return out;
}

// An irredundant cover of `ones` (every term with a cell of its own) that
// a student can type and whose terms are not those of `optimal`; empty
// when there is none. Irredundancy holds for every part of such a cover,
// so a set that has lost it is not grown further.
std::string otherCover(std::uint16_t ones, const std::string& letters, const std::string& optimal)
{
    const std::vector<Implicant> all = implicantsOf(ones, letters);
    const std::multiset<std::string> optimalTerms = termSet(optimal);
    std::vector<std::size_t> chosen;
    std::string found;

    auto irredundant = [&] {
        for (std::size_t i : chosen) {
            std::uint16_t others = 0;
            for (std::size_t j : chosen)
                if (j != i) others |= all[j].cells;
            if ((all[i].cells & ~others) == 0) return false;
        }
        return true;
    };
    auto formula = [&] {
        std::vector<std::string> t;
        for (std::size_t i : chosen) t.push_back(all[i].term);
        return joined(t);
    };
    std::function<void(std::size_t, std::uint16_t)> grow = [&](std::size_t from, std::uint16_t covered) {
        if (!found.empty()) return;
        if (covered == ones && !chosen.empty()) {
            const std::string f = formula();
            if (termSet(f) != optimalTerms) found = f;
            return;
        }
        for (std::size_t i = from; i < all.size() && found.empty(); ++i) {
            if ((all[i].cells & ~covered) == 0) continue;  // nothing of its own yet
            chosen.push_back(i);
            if (irredundant() && formula().size() <= static_cast<std::size_t>(trig::kMaxFormula))
                grow(i + 1, covered | all[i].cells);
            chosen.pop_back();
        }
    };
    grow(0, 0);
    return found;
}

// How many codings the exercise has: the product over table rows of the
// base vectors each row allows.
double codingCount(const trig::TTriggerInf& record)
{
    const std::string name = trig::exerciseName(record);
    const std::size_t slash = name.find(" / ");
    const auto synth = trig::catalogue::parseTrigger(name.substr(0, slash));
    const auto base = trig::catalogue::parseTrigger(name.substr(slash + 3));
    if (!synth || !base) return 0;
    double count = 1;
    for (const std::uint8_t allowed : trig::catalogue::codingProblem(*synth, *base).allowed)
        count *= std::popcount(allowed);
    return count;
}

// The formulas typed on the formula line one base input after another,
// each submitted with Enter and accepted unless refused; what each
// submission gave. The variant is complete when none was refused.
std::vector<trig::Submission> typeVariant(ExerciseState& s, const std::vector<std::string>& formulas)
{
    std::vector<trig::Submission> results;
    for (const std::string& f : formulas) {
        for (const char key : f) EXPECT_EQ(trig::DrawGrid1KeyPress(s, key), trig::FormulaKey::Edited) << f;
        EXPECT_EQ(trig::DrawGrid1KeyPress(s, '\r'), trig::FormulaKey::Submitted) << f;
        EXPECT_EQ(trig::shownFormula(s), f);
        results.push_back(trig::submitFormula(s));
        if (results.back() == trig::Submission::Refused) break;
        const bool last = results.size() == formulas.size();
        EXPECT_EQ(trig::acceptFormula(s).variantDone, last) << f;
    }
    return results;
}

TEST(FunctionsCatalogue, OptimalFunctionsAcceptedAndOnlyTheyJudgedOptimal)
{
    const std::vector<trig::TTriggerInf> records = trig::readCatalogue(kDir / trig::kCatalogueFile);
    ASSERT_FALSE(records.empty());
    std::set<std::string> onlyTheOptimum;
    int byCoding = 0, byCover = 0;

    for (int record = 0; record < static_cast<int>(records.size()); ++record) {
        const std::string name = trig::exerciseName(records[record]);
        SCOPED_TRACE(name);
        solver::CodedTable table;
        const ExerciseState asked = atFreeVariables(record, table);
        const int n = asked.SynthInputCount, m = asked.BaseInputCount;
        const std::string letters = trig::inputLetters(asked);
        const auto& optimal = asked.CurrentTrigger.OptimalFunctions;
        const std::vector<std::string> answers = solver::optimalAnswers(asked, table);

        // The optimal coding: each optimal function consistent with its map,
        // typed, accepted by ordering, the variant complete and optimal.
        ExerciseState atOptimum = asked;
        ASSERT_TRUE(define(atOptimum, answers));
        std::vector<std::string> optimalSet;
        for (int k = 1; k <= m; ++k) {
            optimalSet.push_back(optimal[k - 1].str());
            EXPECT_TRUE(trig::mapCheck(optimalSet.back(), atOptimum.VariantMaps[0][k - 1], n, letters))
                << "input " << k << ": " << optimalSet.back();
        }
        ExerciseState s = atOptimum;
        EXPECT_EQ(typeVariant(s, optimalSet), std::vector<trig::Submission>(m, trig::Submission::ByOrdering));
        EXPECT_TRUE(s.VariantDone);
        EXPECT_TRUE(trig::isOptimalVariant(s));

        // Every order of the terms of every input, in every combination.
        std::vector<std::vector<std::string>> orders;
        for (int k = 1; k <= m; ++k) orders.push_back(everyOrder(optimal[k - 1].str()));
        std::vector<std::size_t> pick(m, 0);
        for (bool more = true; more;) {
            for (int k = 0; k < m; ++k) s.VariantFormulas[0][k] = orders[k][pick[k]];
            EXPECT_TRUE(trig::isOptimalVariant(s)) << s.VariantFormulas[0][0] << " | " << s.VariantFormulas[0][m - 1];
            more = false;
            for (int k = 0; k < m && !more; ++k) {
                if (++pick[k] < orders[k].size()) more = true;
                else pick[k] = 0;
            }
        }

        // Another coding, one answer changed, each of its maps written
        // minimally: formulas a student can have accepted that are not the
        // optimal set. The first such coding is enough.
        std::vector<std::string> consistent;
        ExerciseState variant;
        for (std::size_t j = 0; j < answers.size() && consistent.empty(); ++j) {
            std::vector<std::string> other = answers;
            other[j] = other[j] == "0" ? "1" : "0";
            variant = asked;
            ASSERT_TRUE(define(variant, other));
            std::vector<std::string> formulas;
            for (int k = 1; k <= m; ++k) {
                const std::string f =
                    trig::optimum::minimalSop(truthTable(variant, k), n, lettersArray(letters)).formula;
                if (f.empty() || f.size() > static_cast<std::size_t>(trig::kMaxFormula)) break;  // not typable
                formulas.push_back(f);
            }
            bool same = true;
            for (std::size_t k = 0; k < formulas.size(); ++k)
                same = same && termSet(formulas[k]) == termSet(optimalSet[k]);
            if (static_cast<int>(formulas.size()) == m && !same) consistent = formulas;
        }
        if (!consistent.empty()) ++byCoding;

        // Failing that, another irredundant cover of one optimal map.
        for (int k = 1; k <= m && consistent.empty(); ++k) {
            const std::string f = otherCover(truthTable(atOptimum, k), letters, optimalSet[k - 1]);
            if (f.empty()) continue;
            consistent = optimalSet;
            consistent[k - 1] = f;
            variant = atOptimum;
            ++byCover;
        }

        if (consistent.empty()) {
            onlyTheOptimum.insert(name);
            // The search above was complete: there is no other coding.
            EXPECT_EQ(codingCount(records[record]), 1);
            continue;
        }
        // Typed, every formula is accepted, one at least by its map only;
        // the variant is not the optimal one.
        const std::vector<trig::Submission> results = typeVariant(variant, consistent);
        EXPECT_EQ(std::count(results.begin(), results.end(), trig::Submission::Refused), 0)
            << consistent[0] << " | " << consistent[m - 1];
        EXPECT_GT(std::count(results.begin(), results.end(), trig::Submission::ByMap), 0);
        EXPECT_TRUE(variant.VariantDone);
        EXPECT_FALSE(trig::isOptimalVariant(variant)) << consistent[0] << " | " << consistent[m - 1];
    }

    EXPECT_EQ(onlyTheOptimum, kOnlyTheOptimum);
    // Both ways of finding a non-optimal variant are exercised.
    EXPECT_GT(byCoding, 0);
    EXPECT_GT(byCover, 0);
}

}  // namespace
