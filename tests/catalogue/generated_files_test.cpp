// SPDX-License-Identifier: GPL-3.0-or-later
// The data files the build wrote into the program's working directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/exercise.h"
#include "core/setup.h"
#include "tools/generators/catalogue/builder.h"
#include "tools/generators/catalogue/matrix.h"

using namespace trig;
using namespace trig::catalogue;

namespace {

const std::filesystem::path kDir = TRAINER_WORKDIR;

// Rebuilds the trigger's text from the stored names and parses it, for instance "R*", "S*", blank
// becomes "R*S*". Reading stops at the first blank slot. If the text doesn't parse, the test is
// marked as failed and a default TriggerType lets it run on.
TriggerType typeOf(const InputGroup& g)
{
    std::string text;
    for (const InputName& n : g) {
        if (inputLetter(n) == ' ') break;
        text += inputLetter(n);
        if (isInverted(n)) text += '*';
    }
    auto t = parseTrigger(text);
    EXPECT_TRUE(t) << text;
    return t.value_or(TriggerType{});
}

// Value of a formula for synthesised line values (input 1 the most
// significant of n bits) and state q.
bool evaluateFormula(const std::string& f, const NormalisedInputs& in, unsigned lines, int q)
{
    // A formula is an OR of ANDs: term starts at true and any literal that is 0 clears it, while
    // any starts at false and collects the finished terms. An empty formula would therefore come
    // out as 1, so callers pass only inputs the base has.
    bool any = false, term = true;
    // Runs one step past the last character, so that the end closes the final term just as '+'
    // closes the others.
    for (std::size_t i = 0; i <= f.size(); ++i) {
        if (i == f.size() || f[i] == '+') {
            any = any || term;
            term = true;
            continue;
        }
        const char c = f[i];
        bool v = false;
        if (c == '1') {
            v = true;
        } else if (c == 'q' || c == 'Q') {
            // q is true in state 1, Q in state 0.
            v = (q == 1) == (c == 'q');
        } else {
            // Clearing bit 0x20 turns an ASCII lower-case letter into its capital, the form in
            // which input letters are compared.
            const char upper = static_cast<char>(c & ~0x20);
            int k = 0;
            while (k < in.count && in.letter(k) != upper) ++k;
            EXPECT_LT(k, in.count) << "letter " << c << " in " << f;
            // Input 0 sits in the highest bit: with J and K, lines = 0b10 means J=1, K=0. In state
            // 0 that makes jQ true, so jQ+Kq gives 1.
            const bool line = (lines >> (in.count - 1 - k)) & 1u;
            v = line == (c != upper);
        }
        term = term && v;
    }
    return any;
}

std::string readText(const std::filesystem::path& p)
{
    // Binary mode keeps the bytes as stored. A file that can't be opened yields an empty string,
    // not an error.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(GeneratedFiles, EveryRecordFindsItsReferencesWithMatchingSizes)
{
    const auto records = readCatalogue(kDir / kCatalogueFile);
    // Without this an empty catalogue would skip the loop and pass.
    ASSERT_FALSE(records.empty());
    for (int n = 0; n < static_cast<int>(records.size()); ++n) {
        SCOPED_TRACE("record " + std::to_string(n));
        ExerciseState s;
        s.SelectedTrigger = n;
        setUpExerciseData(s, kDir);
        const TTriggerInf& r = records[static_cast<std::size_t>(n)];
        // The lookup key is the group of names together with its marks, as stored in the record.
        ASSERT_TRUE(lookupPtp(kDir / kPtpFile, {r.SynthInputs, r.SynthMarks}));
        ASSERT_TRUE(lookupPtp(kDir / kPtpFile, {r.BaseInputs, r.BaseMarks}));
        ASSERT_TRUE(lookupBaseMP(kDir / kBaseMPFile, {r.BaseInputs, r.BaseMarks}));

        // One row per combination of input lines and state: two inputs give 2^3 = 8 rows.
        const int baseRows = 1 << (s.BaseInputCount + 1);
        const int synthRows = 1 << (s.SynthInputCount + 1);
        for (int row = 0; row < kPtpRows; ++row) {
            // Checks both directions: rows the trigger has must be filled, and the rest up to
            // kPtpRows must be empty.
            EXPECT_EQ(s.BasePTPRef[row].empty(), row >= baseRows) << row;
            EXPECT_EQ(s.SynthPTPRec.NextState[row].empty(), row >= synthRows) << row;
        }
        // Four transitions per base input, so a two-input base has accepted forms for entries 0 to
        // 7 and none beyond.
        for (int k = 0; k < kMatrixEntries; ++k) EXPECT_EQ(s.MPRefForms[k] > 0, k < 4 * s.BaseInputCount) << k;
        for (int k = 0; k < kMaxInputs; ++k)
            EXPECT_EQ(s.CurrentTrigger.OptimalFunctions[k].empty(), k >= s.BaseInputCount) << k;
    }
}

// The stored formulas, fed through the base trigger, make every defined row
// of the synthesised trigger's table go to its next state.
TEST(GeneratedFiles, OptimalFunctionsDriveTheBaseTriggerCorrectly)
{
    for (const TTriggerInf& r : readCatalogue(kDir / kCatalogueFile)) {
        const TriggerType synth = typeOf(r.SynthInputs), base = typeOf(r.BaseInputs);
        SCOPED_TRACE(exerciseName(synth, base));
        const NormalisedInputs in = normalisedInputs(synth), bi = normalisedInputs(base);
        for (int k = 0; k < bi.count; ++k) {
            const std::string f = r.OptimalFunctions[k].str();
            // Four '+' signs mean at most five terms.
            EXPECT_LE(std::count(f.begin(), f.end(), '+'), 4) << f;
        }
        for (int row = 0; row < (1 << (in.count + 1)); ++row) {
            // The lowest bit of a row is the present state and the bits above it are the input
            // lines.
            const unsigned lines = static_cast<unsigned>(row) >> 1;
            const int q = row & 1;
            const char next = nextState(synth, lines, q);
            // Rows with an open next state accept whatever the formulas produce.
            if (next == 'x') continue;
            // Collects the formula results into the base's input vector, first input highest, the
            // order nextState expects. For JK, results 1 and 0 give v = 0b10.
            unsigned v = 0;
            for (int k = 0; k < bi.count; ++k)
                if (evaluateFormula(r.OptimalFunctions[k].str(), in, lines, q)) v |= 1u << (bi.count - 1 - k);
            EXPECT_EQ(nextState(base, v, q), next) << "row " << row;
        }
    }
}

TEST(GeneratedFiles, AreExactlyWhatTheSourceBuildsAndFitTheWindow)
{
    // Builds the catalogue again in memory from the source text. The comparisons below fail if the
    // files in the working directory are out of step with that source or with the generator.
    const Catalogue c = buildCatalogue(parseSource(readText(std::filesystem::path(TRAINER_SOURCE_DIR) / "runtime/catalogue.txt")));
    EXPECT_EQ(readCatalogue(kDir / kCatalogueFile), c.records);
    EXPECT_EQ(readPtpFile(kDir / kPtpFile), c.ptp);
    EXPECT_EQ(readBaseMPFile(kDir / kBaseMPFile), c.baseMP);
    EXPECT_LE(c.asyncTiles, kMaxAsyncTiles);
    EXPECT_LE(c.syncTiles, kMaxSyncTiles);

    // Every exercise the build leaves out is named in the report with its reason.
    const std::string text = report(c);
    for (const Exercise& e : c.exercises) {
        // An empty reason and being shipped must go together, in both directions.
        EXPECT_EQ(e.shipped, e.reason.empty()) << exerciseName(e.synth, e.base);
        if (!e.shipped) {
            EXPECT_NE(text.find(exerciseName(e.synth, e.base) + " (line " + std::to_string(e.line) + "): " + e.reason), std::string::npos);
        }
    }

    // One PTP record per trigger used, one matrix per base, each proven.
    for (const TTriggerInf& r : c.records) {
        const TriggerType synth = typeOf(r.SynthInputs), base = typeOf(r.BaseInputs);
        // A count of exactly 1 rules out both a missing record and a duplicate, however many
        // exercises share the trigger.
        for (const TriggerType& t : {synth, base})
            EXPECT_EQ(std::count_if(c.ptp.begin(), c.ptp.end(), [&](const TTriggerPTP& p) { return p == ptpRecord(t); }), 1)
                << typeName(t);
        // Compares with a record built afresh from the reference matrix, so the stored entries are
        // checked along with the names.
        EXPECT_EQ(std::count_if(c.baseMP.begin(), c.baseMP.end(),
                                [&](const TTriggerBaseMP& m) { return m == baseMPRecord(base, referenceMatrix(base)); }),
                  1)
            << typeName(base);
    }
}
