// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/generators/catalogue/builder.h"

#include <gtest/gtest.h>

#include "trigger_name.h"

#include "core/setup.h"
#include "tools/generators/catalogue/matrix.h"

using namespace trig;
using namespace trig::catalogue;

namespace {

// Looks the pair up by parsed trigger type, not by text, and returns the first match whether it
// shipped or not. The pointer refers into c.exercises, so it is valid only while that catalogue
// lives. An unlisted pair gives nullptr, so callers assert before they dereference it.
const Exercise* find(const Catalogue& c, const char* synth, const char* base)
{
    for (const Exercise& e : c.exercises)
        if (e.synth == type(synth) && e.base == type(base)) return &e;
    return nullptr;
}

}  // namespace

// Each entry of allowed is a bit mask over base vectors: bit v is set when vector v is permitted
// in that row. For D from RS, row 0 (D=0, q=0) must stay 0, which R=0 S=0 (vector 0) and R=1 S=0
// (vector 2) both do, giving 0b0101. Row 2 (D=1, q=0) must set, which only vector 1 does, giving
// 0b0010.
TEST(CodingProblem, RowsAllowWhatTheBaseNeedsForTheTransition)
{
    // D from RS: rows (D, q). R=S=1 never allowed; the x rows of a
    // synthesised RS allow every base vector.
    const optimum::Problem p = codingProblem(type("D"), type("RS"));
    EXPECT_EQ(p.synthInputs, 1);
    EXPECT_EQ(p.baseInputs, 2);
    EXPECT_EQ(p.letters[0], 'D');
    // vector = R*2 + S
    EXPECT_EQ(p.allowed, (std::vector<std::uint8_t>{0b0101, 0b0100, 0b0010, 0b0011}));

    const optimum::Problem rs = codingProblem(type("RS"), type("T"));
    // Two inputs plus the state make 2^3 = 8 rows. The size must hold before the lines below index
    // up to 7.
    ASSERT_EQ(rs.allowed.size(), 8u);
    EXPECT_EQ(rs.letters, (std::array<char, 3>{'R', 'S', ' '}));
    // (R,S,q) = 000 keeps 0: T=0; 001 keeps 1: T=0; 110 and 111 are x.
    EXPECT_EQ(rs.allowed[0], 0b01);
    EXPECT_EQ(rs.allowed[1], 0b01);
    // T has two vectors, T=0 as bit 0 and T=1 as bit 1, so a row that leaves the next state open
    // allows both.
    EXPECT_EQ(rs.allowed[6], 0b11);
    EXPECT_EQ(rs.allowed[7], 0b11);
}

// The classic results, through the real trigger semantics and the optimiser.
TEST(Catalogue, KnownOptimalFunctions)
{
    const Catalogue c = buildCatalogue(parseSource("D / JK\nT / JK\nJK / D\nD / RS\n"));
    // Holds one formula per base input, in the base's input order, with "" for slots the base
    // doesn't have. A lower-case letter stands for the line at 1 and an upper-case one for its
    // inverse, so jQ+Kq is 1 for J=1 in state 0 or K=0 in state 1.
    struct Case {
        const char* synth;
        const char* base;
        std::array<const char*, 3> formulas;
    };
    const Case cases[] = {
        {"D", "JK", {"d", "D", ""}},
        {"T", "JK", {"t", "t", ""}},
        {"JK", "D", {"jQ+Kq", "", ""}},
        {"D", "RS", {"D", "d", ""}},  // R=D, S=d
    };
    ASSERT_EQ(c.records.size(), 4u);
    for (const Case& k : cases) {
        const Exercise* e = find(c, k.synth, k.base);
        // Fatal on purpose, because the next lines dereference e.
        ASSERT_TRUE(e) << k.synth << "/" << k.base;
        EXPECT_TRUE(e->shipped) << e->reason;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(e->record.OptimalFunctions[i], k.formulas[i]) << k.synth << "/" << k.base << " input " << i;
    }
    // One PTP record per trigger used, one matrix per base.
    EXPECT_EQ(c.ptp.size(), 4u);     // D, JK, T, RS
    // JK is the base of two exercises but gets one matrix. T is only synthesised here, so it adds
    // a PTP record and no matrix.
    EXPECT_EQ(c.baseMP.size(), 3u);  // JK, D, RS
    EXPECT_EQ(c.asyncTiles, 4);
    EXPECT_EQ(c.syncTiles, 0);
}

TEST(Catalogue, RecordsCarryCatalogueNamesInSourceOrder)
{
    const Catalogue c = buildCatalogue(parseSource("# comment\n\nCE / D   # trailing\nR*S* / JK\nCT / CD\n"));
    ASSERT_EQ(c.records.size(), 3u);
    // Names are stored two characters wide: the letter, then a space or the '*' of an active-low
    // input. An unused slot is two spaces. E stays one name here.
    EXPECT_EQ(c.records[0].SynthInputs[0], "C ");
    EXPECT_EQ(c.records[0].SynthInputs[1], "E ");
    EXPECT_EQ(c.records[0].SynthInputs[2], "  ");
    EXPECT_EQ(c.records[0].SynthMarks, (MarkGroup{0, 0, 0}));
    EXPECT_EQ(c.records[0].BaseInputs[0], "D ");
    EXPECT_EQ(c.records[1].SynthInputs[0], "R*");
    EXPECT_EQ(c.records[1].SynthInputs[1], "S*");
    EXPECT_EQ(c.records[2].BaseInputs[0], "C ");
    EXPECT_EQ(c.exercises[0].line, 3);
    // CE / D counts as sync although its base D has no C input. R*S* / JK is the single async one.
    EXPECT_EQ(c.syncTiles, 2);
    EXPECT_EQ(c.asyncTiles, 1);
    // Only the base inputs that exist get a formula.
    EXPECT_FALSE(c.records[0].OptimalFunctions[0].empty());
    // D has one input, so only slot 0 may be filled.
    EXPECT_TRUE(c.records[0].OptimalFunctions[1].empty());
}

TEST(Catalogue, ReportListsShippedAndLeftOutExercisesWithReasons)
{
    const Catalogue c = buildCatalogue(parseSource("JK / D\nJK / D\nJK / JK\n"));
    const std::string r = report(c);
    // jQ+Kq has the literals j, Q, K and q in two products, hence 4 literals and 2 terms. The
    // match stops before the size of the search space, so that number may change without breaking
    // the test.
    EXPECT_NE(r.find("JK / D: cost 4 literals, 2 terms; search space "), std::string::npos) << r;
    EXPECT_NE(r.find("D=jQ+Kq"), std::string::npos) << r;
    EXPECT_NE(r.find("JK / D (line 2): listed twice"), std::string::npos) << r;
    // Whatever is left out must give a reason, and the report must repeat it word for word after
    // the name and source line.
    for (const Exercise& e : c.exercises) {
        if (e.shipped) continue;
        EXPECT_FALSE(e.reason.empty());
        EXPECT_NE(r.find(exerciseName(e.synth, e.base) + " (line " + std::to_string(e.line) + "): " + e.reason),
                  std::string::npos)
            << r;
    }
}

// The exercises on active-low clocked bases can leave an input constant 0
// (every free variable 0): such a coding must cost more than the optimum,
// since "0" is never confirmed optimal. The report says by how much.
TEST(Catalogue, CodingsWithAConstantZeroMapCostMoreThanTheOptimum)
{
    const Catalogue c = buildCatalogue(parseSource("CD / C*D*\nJK / D\n"));
    ASSERT_EQ(c.records.size(), 2u);
    const Exercise* cd = find(c, "CD", "C*D*");
    ASSERT_TRUE(cd);
    ASSERT_TRUE(cd->zeroMapCost);
    // The optimum is one literal for each of the two inputs, each being a term of its own.
    EXPECT_EQ(cd->result.cost, (optimum::Cost{2, 2}));
    EXPECT_EQ(*cd->zeroMapCost, (optimum::Cost{4, 2}));
    const Exercise* jk = find(c, "JK", "D");
    ASSERT_TRUE(jk);
    // A D input held at 0 could never take the state to 1, so JK / D has no such coding and the
    // optional stays empty.
    EXPECT_FALSE(jk->zeroMapCost);
    const std::string r = report(c);
    EXPECT_NE(r.find("C*=C D*=D; with a constant-0 map at least 4 literals, 2 terms\n"), std::string::npos) << r;
    EXPECT_NE(r.find("D=jQ+Kq; with a constant-0 map no coding\n"), std::string::npos) << r;

    // The optimum of the copied exercise is {2, 2}, and literals are compared before terms. So {2,
    // 3} passes on its extra term, while the tie {2, 2} and the cheaper {2, 1} must stop the
    // build.
    struct Case {
        optimum::Cost zero;
        bool stops;
    };
    for (const Case k : {Case{{4, 2}, false}, Case{{2, 3}, false}, Case{{2, 2}, true}, Case{{2, 1}, true},
                         Case{{0, 0}, true}}) {
        // Works on a copy, so each case changes nothing but the constant-0 cost and leaves the
        // catalogue as built.
        Exercise e = *cd;
        e.zeroMapCost = k.zero;
        if (k.stops) {
            EXPECT_THROW(checkZeroMapsCostMore(e), BuildError) << k.zero.literals << ", " << k.zero.terms;
        } else {
            EXPECT_NO_THROW(checkZeroMapsCostMore(e)) << k.zero.literals << ", " << k.zero.terms;
        }
    }
    try {
        Exercise e = *cd;
        // The tie again, this time for the wording: the message has to name the exercise and give
        // the cost.
        e.zeroMapCost = optimum::Cost{2, 2};
        checkZeroMapsCostMore(e);
    } catch (const BuildError& e) {
        EXPECT_NE(std::string(e.what()).find("CD / C*D*: a coding with a constant-0 input function costs 2 literals, 2 terms"),
                  std::string::npos)
            << e.what();
    }
}

TEST(Catalogue, ExercisesWithoutOneOptimumAreLeftOut)
{
    // RS from E: in the rows where RS keeps its state E may get R=S=0 or
    // R=S=1, which gives several equally cheap codings.
    const Catalogue c = buildCatalogue(parseSource("RS / E\n"));
    const Exercise& e = c.exercises.at(0);
    EXPECT_FALSE(e.shipped);
    EXPECT_NE(e.result.verdict, optimum::Verdict::Unique);
    EXPECT_NE(e.reason.find("more than one optimal set of formulas"), std::string::npos) << e.reason;
    // An exercise that doesn't ship leaves nothing behind: no record, and no table or matrix for
    // triggers that no shipped exercise uses.
    EXPECT_TRUE(c.records.empty());
    EXPECT_TRUE(c.ptp.empty());
    EXPECT_TRUE(c.baseMP.empty());
}

TEST(CatalogueSource, BadLinesStopTheBuildNamingTheLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"JK / D\nJK D\n", "line 2: expected \"synthesised / base\""},
        {"XY / D\n", "line 1: unknown trigger \"XY\""},
        {"\n\nJK / R*S\n", "line 3: unknown trigger \"R*S\""},
        {"JK / D / T\n", "line 1: expected"},
        {"JK /\n", "line 1: unknown trigger \"\""},
    };
    for (const auto& [text, msg] : cases) {
        try {
            parseSource(text);
            // Reached only when parseSource returns without throwing.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const BuildError& e) {
            EXPECT_NE(std::string(e.what()).find(msg), std::string::npos) << e.what();
        }
    }
}

TEST(CatalogueSource, TooManyTilesStopTheBuild)
{
    // Only the two counters matter to this check, so an otherwise empty catalogue is enough. Both
    // limits are inclusive: exactly the maximum passes and one more throws.
    Catalogue c;
    c.asyncTiles = kMaxAsyncTiles;
    c.syncTiles = kMaxSyncTiles;
    EXPECT_NO_THROW(checkTilesFit(c));
    c.asyncTiles = kMaxAsyncTiles + 1;
    EXPECT_THROW(checkTilesFit(c), BuildError);
    // Back within its limit, so that the next throw can come only from syncTiles.
    c.asyncTiles = 0;
    c.syncTiles = kMaxSyncTiles + 1;
    EXPECT_THROW(checkTilesFit(c), BuildError);
}
