// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/generators/catalogue/matrix.h"

#include <gtest/gtest.h>

#include "trigger_name.h"

#include "core/notation/expression.h"

using namespace trig;
using namespace trig::catalogue;

namespace {

// Writes a matrix as one line, for example "b1, 1 | 1, 0": cells joined by ", " and rows by " | ".
// Only the first m.inputs columns are printed, so unused ones never show up in an expected text.
std::string rowsText(const Matrix& m)
{
    std::string s;
    for (const auto& row : m.rows) {
        if (!s.empty()) s += " | ";
        for (int c = 0; c < m.inputs; ++c) s += (c ? ", " : "") + row[c];
    }
    return s;
}

}  // namespace

TEST(MatrixProof, EveryReferenceMatrixPasses)
{
    for (const TriggerType& t : allTriggerTypes()) {
        const auto proof = proveMatrix(t, referenceMatrix(t));
        // The streamed message is evaluated only when the expectation fails, so error() isn't
        // called on a successful proof.
        EXPECT_TRUE(proof) << proof.error().message();
    }
}

TEST(MatrixProof, BrokenMatricesAreRejectedNamingTriggerRowAndEntry)
{
    // One way to spoil a reference matrix: entry replaces the cell at row and input, and
    // blamedInput and what say where the proof must put the fault. Rows are the transitions 0->0,
    // 0->1, 1->0 and 1->1, numbered 0 to 3.
    struct Case {
        const char* trigger;
        int row, input;
        const char* entry;
        int blamedInput;
        const char* what;  // part of the message
    };
    const Case cases[] = {
        // 1->1 of RS with R free: R=1 S=0 resets.
        {"RS", 3, 0, "b9", 0, "yields R=1 S=0, which gives Q+=0"},
        // C=0 R=1 S=0 keeps the state 1 but R=b5b6 forces S=1 whenever R=1.
        {"CE", 3, 1, "b5b6", 1, "never yields C=0 R=1 S=0"},
        // Right set, but a variable of row 0->0 reused in row 0->1.
        {"JK", 1, 1, "b1", 1, "b1 is used in row 0->0 too"},
        // Right set (always 0), but the student's check refuses a repeated index.
        {"RS", 0, 1, "b1B1", 1, "a variable appears twice"},
        {"CJK", 0, 2, "b3b9b10b11", 2, "not a shape the recogniser expands"},
        {"D", 0, 0, "b0", 0, "index 0"},
        {"T", 1, 0, "b", 0, "without an index"},
        {"DV", 0, 0, "b123", 0, "more than two digits"},
        {"J*K*", 0, 0, "", 0, "empty entry"},
        // x rows of RS: S free in 1->1 of R*S* reaches physical R=S=0.
        {"R*S*", 3, 0, "b9", 0, "yields R*=0 S*=0, which gives Q+=x (forbidden)"},
    };
    for (const Case& c : cases) {
        const TriggerType t = type(c.trigger);
        // Starts from a fresh reference matrix each time, so the replaced cell is the only
        // possible cause of the failure.
        Matrix m = referenceMatrix(t);
        m.rows[c.row][c.input] = c.entry;
        const auto proof = proveMatrix(t, m);
        // Must be fatal, since error() is read next and exists only for a failed proof.
        ASSERT_FALSE(proof) << c.trigger << " " << c.entry;
        const ProofFailure& failure = proof.error();
        EXPECT_EQ(failure.trigger, typeName(t));
        EXPECT_EQ(failure.row, c.row) << c.trigger << " " << c.entry;
        EXPECT_EQ(failure.input, c.blamedInput) << c.trigger << " " << c.entry;
        const std::string msg = failure.message();
        EXPECT_NE(msg.find(typeName(t) + ": row " + transitionName(c.row)), std::string::npos) << msg;
        // The message quotes the offending entry as written, so an empty entry shows up as a pair
        // of quotes.
        EXPECT_NE(msg.find("\"" + m.rows[c.row][c.blamedInput] + "\""), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
    }
}

TEST(MatrixProof, VariableSharedBetweenRowsIsRejectedEvenWhenSetsAreRight)
{
    // Renaming b3 of row 1->0 to b1 keeps every row's set but couples rows.
    Matrix m = referenceMatrix(type("JK"));
    // Row 2 is the transition 1->0. The blame falls on this later row, and the text names the
    // earlier row 0->0 where b1 is already in use.
    m.rows[2][0] = "b1";
    const auto proof = proveMatrix(type("JK"), m);
    ASSERT_FALSE(proof);
    EXPECT_EQ(proof.error().row, 2);
    EXPECT_NE(proof.error().what.find("row 0->0"), std::string::npos);
}

TEST(InvertedMatrix, EntriesAreComplementedInTheNotation)
{
    // Complementing follows De Morgan: AND and OR swap and each variable flips case. Brackets come
    // and go with that: b3(B1+b2) turns into B3+b1B2, while b1b2+b3 turns into B3(B1+B2), with the
    // single variable written first.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "1"},           {"1", "0"},          {"b1", "B1"},
        {"b1b2", "B1+B2"},    {"b3+b4", "B3B4"},   {"B1b2", "b1+B2"},
        {"b3(B1+b2)", "B3+b1B2"}, {"b1+b2b3", "B1(B2+B3)"}, {"b1b2+b3", "B3(B1+B2)"},
        {"b1+b2+b3", "B1B2B3"},
    };
    // value() throws if the strict grammar refuses an input, so a typo in the table can't pass
    // unnoticed.
    for (const auto& [in, out] : cases)
        EXPECT_EQ(notation::format(notation::complement(notation::parse(in, notation::Grammar::Strict).value())), out)
            << in;
}

TEST(InvertedMatrix, RowsKeepAsFewInvertedVariablesAsPossible)
{
    // Renaming a variable throughout its row removes a B only if the variable doesn't appear in
    // both cases. In the first row of DV, b1=0 forces B1+b2 to 1, so the two lines are never both
    // 0, which would mean D=V=1. That coupling needs one B.
    const std::pair<const char*, const char*> cases[] = {
        {"RS", "b1, 1 | 1, 0 | 0, 1 | 1, b2"},
        {"R", "b1, b1+b2 | 1, 0 | 0, b3 | 1, b4"},
        {"DV", "b1, B1+b2 | 0, 0 | 1, 0 | b3, b3+b4"},
        {"CR", "b1, b2, b3+B1b2 | 0, 1, 0 | 0, 0, b4 | b5, B5+b6, b7"},
        {"CJK", "b1, B1+b2, b3 | 0, 0, b4 | 0, b5, 0 | b6, b7, B6+b8"},
        {"CDV", "b1, b2, b3+B1B2 | 0, 0, 0 | 0, 1, 0 | b4, b5, b6+B4b5"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(rowsText(invertedMatrix(directMatrix(type(name)))), expected) << name;
}

TEST(MatrixRecord, EntriesAreStoredColumnByColumn)
{
    const TriggerType ce = type("CE");
    // The record keeps the catalogue names C and E, yet has three columns of entries, because E
    // stands for the two lines R and S in the matrix.
    const TTriggerBaseMP rec = baseMPRecord(ce, referenceMatrix(ce));
    EXPECT_EQ(rec.Inputs[0], "C ");
    EXPECT_EQ(rec.Inputs[1], "E ");
    EXPECT_EQ(rec.Inputs[2], "  ");
    EXPECT_EQ(rec.Marks, (MarkGroup{0, 0, 0}));
    // Entry 4*c + t belongs to column c and transition t: index 7 is column 1 in 1->1,
    // "b5(B4+b6)".
    const char* expected[12] = {"b1", "1", "1", "b4", "b2", "0", "1", "b5(B4+b6)", "b3(B1+b2)", "1", "0", "b6"};
    for (int k = 0; k < 12; ++k) EXPECT_EQ(rec.Matrix[k], expected[k]) << k;

    const TriggerType d = type("D");
    const TTriggerBaseMP one = baseMPRecord(d, referenceMatrix(d));
    // D has a single column, so entries 0 to 3 are used and the remaining eight stay empty.
    for (int k = 4; k < 12; ++k) EXPECT_TRUE(one.Matrix[k].empty()) << k;
}
