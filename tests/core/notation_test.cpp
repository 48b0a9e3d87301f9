// SPDX-License-Identifier: GPL-3.0-or-later
// The matrix-entry notation: the one parser in its two grammars side by
// side (where the catalogue's proof and the worked solution read an entry
// differently, and with which reasons), and the two index readings.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/notation/expression.h"
#include "core/notation/indices.h"

namespace {

using trig::notation::Grammar;

// The strict parse written back, or its reason.
std::string strictReading(const std::string& text)
{
    const auto e = trig::notation::parse(text, Grammar::Strict);
    return e ? trig::notation::format(*e) : e.error();
}

// The lenient parse evaluated under fixed values, or the reason.
std::string lenientValue(const std::string& text)
{
    const std::map<std::string, bool> values = {{"1", true}, {"2", false}, {"3", true},    {"12", false},
                                                {"01", false}, {"0", true}, {"123", true}, {"", false}};
    const auto e = trig::notation::parse(text, Grammar::Lenient);
    if (!e) return e.error();
    const auto v = trig::notation::evaluate(*e, [&](const std::string& index) -> std::optional<bool> {
        const auto found = values.find(index);
        if (found == values.end()) return std::nullopt;
        return found->second;
    });
    if (!v) return v.error();
    return *v ? "1" : "0";
}

TEST(Notation, TheTwoGrammarsSideBySide)
{
    struct Case {
        const char* text;
        const char* strict;   // written back, or the reason
        const char* lenient;  // its value, or the reason
    };
    const Case cases[] = {
        {"b1", "b1", "1"},
        {"B12+b3", "B12+b3", "1"},
        {"b3(B1+b2)", "b3(B1+b2)", "0"},
        {"(B1+b2)b3", "b3(B1+b2)", "0"},
        {"1b1", "1b1", "1"},
        // Leading zeros: a number to the proof, digits as written to the solver.
        {"b01", "b1", "0"},
        {"b0", "\"b0\": index 0", "1"},
        {"b123", "\"b123\": index of more than two digits", "1"},
        {"b", "\"b\": variable without an index", "0"},
        {"b1b", "\"b1b\": variable without an index", "0"},
        // A constant after a group: a product to the solver only.
        {"(b1)0", "\"(b1)0\": unexpected '0'", "0"},
        {"b1x", "\"b1x\": unexpected 'x'", "not a literal: b1x"},
        {"", "\"\": empty entry", "not a literal: "},
        {"b1+", "\"b1+\": ends too early", "not a literal: b1+"},
        {"(b1", "\"(b1\": missing ')'", "unclosed group: (b1"},
        {"b1)", "\"b1)\": unexpected ')'", "not an expression: b1)"},
        {"x", "\"x\": unexpected 'x'", "not a literal: x"},
        {"b4+b1", "b4+b1", "no value for b4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strictReading(c.text), c.strict) << c.text;
        EXPECT_EQ(lenientValue(c.text), c.lenient) << c.text;
    }
}

TEST(Notation, VariablesInOrderOfAppearanceWithRepeats)
{
    const auto e = trig::notation::parse("b3(B1+b3)+B12", Grammar::Strict);
    ASSERT_TRUE(e);
    EXPECT_EQ(trig::notation::variables(*e), (std::vector<std::string>{"3", "1", "3", "12"}));
    EXPECT_EQ(trig::notation::invertedOccurrences(*e, "1"), 1);
    EXPECT_EQ(trig::notation::invertedOccurrences(*e, "3"), 0);
    trig::notation::Expr flipped = *e;
    trig::notation::flipVariable(flipped, "3");
    EXPECT_EQ(trig::notation::format(flipped), "B3(B1+B3)+B12");
}

// The solver's reading after each letter against the checks' digit by
// digit: the same on what the checks accept, apart where the checks refuse.
TEST(EntryIndices, AfterTheLetterAndDigitByDigit)
{
    using Strings = std::vector<std::string>;
    struct Case {
        const char* text;
        Strings afterLetter, digitByDigit;
    };
    const Case cases[] = {
        {"b12+B3b4", {"12", "3", "4"}, {"12", "3", "4"}},
        {"b1(B2+b13)", {"1", "2", "13"}, {"1", "2", "13"}},
        {"b01", {"01"}, {"01"}},
        {"0", {}, {"0"}},
        {"x", {}, {}},
        {"b1+2b3", {"1", "3"}, {"1", "2", "3"}},
        {"b123", {"123"}, {"12", "23"}},
        {"bB1", {"", "1"}, {"1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trig::notation::indicesOf(c.text), c.afterLetter) << c.text;
        EXPECT_EQ(trig::notation::splitIndices(c.text).indices, c.digitByDigit) << c.text;
    }
}

TEST(EntryIndices, VariableIndexStopsAtTheLimit)
{
    EXPECT_EQ(trig::notation::variableIndex("b123+b4", 0), "123");
    EXPECT_EQ(trig::notation::variableIndex("b123+b4", 0, 2), "12");
    EXPECT_EQ(trig::notation::variableIndex("b123+b4", 5), "4");
    EXPECT_EQ(trig::notation::variableIndex("b", 0), "");
}

TEST(EntryIndices, RenumberedThroughTheFreshNames)
{
    struct Case {
        const char* entry;
        const char* renumbered;
    };
    // One map for all: an index met before keeps its new number.
    std::map<std::string, int> fresh;
    int next = 5;
    const Case cases[] = {
        {"b3(B1+b3)", "b5(B6+b5)"},
        {"B1b2", "B6b7"},
        {"1", "1"},
        // Two digits at most: the third stays as text.
        {"b123", "b83"},
        {"b", "b9"},
    };
    for (const Case& c : cases) EXPECT_EQ(trig::notation::renumbered(c.entry, fresh, next), c.renumbered) << c.entry;
    EXPECT_EQ(next, 10);
    EXPECT_EQ(fresh.at("12"), 8);
}

}  // namespace
