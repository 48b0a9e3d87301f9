// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise names as written and matched, and the exercise list reader with
// the answer key's and the register's rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exercise_list.h"
#include "core/exercise_name.h"
#include "core/strings.h"

namespace {

// A record with these slots, no marks; slots left out stay empty.
trig::TTriggerInf record(const trig::InputGroup& synth, const trig::InputGroup& base)
{
    trig::TTriggerInf r;
    r.SynthInputs = synth;
    r.BaseInputs = base;
    return r;
}

TEST(ExerciseNames, TitleTileNameAndMatch)
{
    const trig::TTriggerInf jkrs = record({"J ", "K "}, {"R ", "S "});
    const trig::TTriggerInf inverted = record({"J*", "K*"}, {"D "});
    EXPECT_EQ(trig::exerciseName(jkrs), "JK / RS");
    EXPECT_EQ(trig::exerciseName(inverted), "J*K* / D");
    EXPECT_EQ(trig::exerciseName("CE", "C*D*"), "CE / C*D*");
    EXPECT_TRUE(trig::namesExercise("JK / RS", jkrs));
    EXPECT_TRUE(trig::namesExercise(" JK/RS", jkrs));
    EXPECT_FALSE(trig::namesExercise("JK / D", jkrs));
    EXPECT_FALSE(trig::namesExercise("   ", jkrs));
    // A tab counts when a name is matched against a record, not when the
    // register matches a typed name against the tile names of its files.
    EXPECT_FALSE(trig::namesExercise("JK\t/RS", jkrs));
    EXPECT_EQ(trig::compactExercise("JK\t/ RS"), "JK/RS");
    EXPECT_TRUE(trig::plausibleExercise(trig::tileName(inverted)));
}

// The letters, a no-break space round a name, and nothing else trimmed.
std::string withNoBreakSpaces(std::string_view line)
{
    std::string t = trig::asciiTrimmedLine(line);
    while (t.rfind("\xC2\xA0", 0) == 0) t.erase(0, 2);
    while (t.size() >= 2 && t.compare(t.size() - 2, 2, "\xC2\xA0") == 0) t.erase(t.size() - 2);
    return t;
}

TEST(ExerciseList, TheKeysRulesAndTheRegisters)
{
    const std::vector<trig::TTriggerInf> catalogue = {record({"J ", "K "}, {"R ", "S "}), record({"J ", "K "}, {"D "}),
                                                      record({"R "}, {"T "})};
    const std::vector<int> offered = {0, 1};  // R/T is not
    const std::string text =
        "\xEF\xBB\xBF# a class\r\nJK/RS\r\n\r\n  JK / D \t\nR/T\nJK/RS\nXY/Z\n\xC2\xA0JK/D\n   # spaced comment";
    using Kind = trig::ExerciseList::Fault::Kind;
    const auto faults = [](const trig::ExerciseList& l) {
        std::vector<std::string> out;
        for (const auto& f : l.faults)
            out.push_back(std::to_string(f.line) + " " + f.text + (f.kind == Kind::Unknown ? " unknown" : " repeated"));
        return out;
    };

    const trig::ExerciseList key = trig::readExerciseList(text, catalogue, offered);
    EXPECT_EQ(key.records, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(faults(key),
              (std::vector<std::string>{"5 R/T unknown", "7 XY/Z unknown", "8 \xC2\xA0JK/D unknown"}));
    EXPECT_EQ(key.lines, 9);

    const trig::ExerciseList strict = trig::readExerciseList(text, catalogue, offered, {withNoBreakSpaces, true});
    EXPECT_EQ(strict.records, (std::vector<int>{0, 1}));
    EXPECT_EQ(faults(strict), (std::vector<std::string>{"5 R/T unknown", "6 JK/RS repeated", "7 XY/Z unknown",
                                                        "8 JK/D repeated"}));

    EXPECT_TRUE(trig::readExerciseList("", catalogue, offered).records.empty());
    EXPECT_EQ(trig::readExerciseList("", catalogue, offered).lines, 0);
    EXPECT_EQ(trig::readExerciseList("JK/RS", catalogue, {}).faults.size(), 1u);
}

}  // namespace
