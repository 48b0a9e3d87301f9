// SPDX-License-Identifier: GPL-3.0-or-later
// The starter's decisions: the options it answers itself and the language
// of its texts, the settings it hands to the program, and its texts.
#include "tools/commands/starter/starter.h"

#include <gtest/gtest.h>

#include "core/settings.h"

#include <regex>

namespace {

TEST(Starter, AnswersHelpAndVersionInTheLanguageAskedFor)
{
    struct Case {
        std::vector<std::string> args;
        // Null means the variable is not set. An empty value counts the same, so the row with ""
        // and a configured "en" gives "en".
        const char* variable;
        std::optional<std::string> configured;
        bool help, version;
        const char* language;
    };
    // The rows fix the order of precedence for the language: --lang first, then the variable, then
    // the configuration, and Russian when none of them speaks. With --lang ru, "en" in both other
    // places loses.
    const Case cases[] = {
        {{}, nullptr, std::nullopt, false, false, "ru"},
        {{"--help"}, nullptr, std::nullopt, true, false, "ru"},
        {{"--version"}, nullptr, std::nullopt, false, true, "ru"},
        {{"--lang", "en", "--help"}, nullptr, std::nullopt, true, false, "en"},
        {{"--lang=en"}, nullptr, std::nullopt, false, false, "en"},
        {{}, "en", std::nullopt, false, false, "en"},
        {{}, nullptr, "en", false, false, "en"},
        {{}, "", "en", false, false, "en"},
        {{}, "ru", "en", false, false, "ru"},
        {{"--lang", "ru"}, "en", "en", false, false, "ru"},
        // A language without texts here: Russian, as the program falls back.
        {{"--lang", "de"}, nullptr, std::nullopt, false, false, "ru"},
        // An exercise's name is no option.
        {{"--helpful"}, nullptr, std::nullopt, false, false, "ru"},
    };
    for (const Case& c : cases) {
        const starter::Options o = starter::options(c.args, c.variable, c.configured);
        EXPECT_EQ(o.help, c.help) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o.version, c.version) << ::testing::PrintToString(c.args);
        // Streaming a null char pointer is undefined, so a dash is printed for an unset variable.
        EXPECT_EQ(o.language, c.language) << ::testing::PrintToString(c.args) << (c.variable ? c.variable : "-");
    }
}

TEST(Starter, HandsOverTheConfigurationUnlessAVariableIsSet)
{
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* results;
        const char* language;
        std::optional<std::string> confResults, confLanguage;
        // Pairs are compared in order, so the results folder has to come before the language.
        Pairs set;
    };
    const std::string share = "\\\\server\\share\\results";
    // Each setting is decided by itself: in the third row the results variable is set and its pair
    // is left out, while the configured language is still handed over. Empty variables count as
    // unset, and a setting with no configured value gives no pair.
    const Case cases[] = {
        {nullptr, nullptr, std::nullopt, std::nullopt, {}},
        {nullptr, nullptr, share, "en", {{"TRIGGER_TRAINER_RESULTS", share}, {"TRIGGER_TRAINER_LANG", "en"}}},
        {"R:\\results", nullptr, share, "en", {{"TRIGGER_TRAINER_LANG", "en"}}},
        {nullptr, "ru", "R:\\results", "en", {{"TRIGGER_TRAINER_RESULTS", "R:\\results"}}},
        {"", "", share, std::nullopt, {{"TRIGGER_TRAINER_RESULTS", share}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(starter::handedOver(c.results, c.language, c.confResults, c.confLanguage), c.set)
            << (c.results ? c.results : "-") << " " << (c.language ? c.language : "-");
}

TEST(Starter, TextsNameTheFoldersAndSpeakTheLanguage)
{
    // Cyrillic letters in the folder's name show that it passes into the help unchanged in both
    // languages. They are also why the name is cut out before the English help is searched for
    // Cyrillic.
    const std::string work = "C:\\Users\\Иванов\\Documents\\trigger-trainer";
    const std::string conf = "C:\\ProgramData\\trigger-trainer\\trigger-trainer.conf";
    // The pattern works on UTF-8 bytes, not letters: a lead byte D0 or D1 and one continuation
    // byte cover U+0400 to U+047F. The letter U+0418, for example, is the bytes D0 98.
    const std::regex cyrillic("[\xD0\xD1][\x80-\xBF]");
    for (const char* language : {"ru", "en"}) {
        const std::string help = starter::helpText(language, work, conf);
        // The folder must have a line to itself, indented by two blanks, not merely appear
        // somewhere in the text.
        EXPECT_NE(help.find("\n  " + work + "\n"), std::string::npos) << help;
        EXPECT_NE(help.find(conf), std::string::npos) << help;
        EXPECT_NE(help.find("--lang"), std::string::npos);
        const std::string texts[] = {
            starter::cannotMakeWorkFolder(language, "W:\\x", "Access is denied"),
            starter::cannotStart(language, "C:\\p\\trainer.exe", "cause"),
            starter::classWithoutCatalogue(language, "\\\\s\\class", conf),
            starter::notCopied(language, "en/HelpPTP.rtf", "cause"),
        };
        // None of the arguments above contains a percent sign, so one found here would come from
        // the text itself, such as a placeholder that was not filled in.
        for (const std::string& t : texts) EXPECT_EQ(t.find('%'), std::string::npos) << t;
        const bool english = std::string(language) == "en";
        // Cyrillic only in the Russian texts (the work folder's name aside).
        std::string withoutFolder = help;
        withoutFolder.erase(withoutFolder.find(work), work.size());
        EXPECT_EQ(std::regex_search(withoutFolder, cyrillic), !english) << help;
        EXPECT_EQ(std::regex_search(texts[1] + starter::title(language), cyrillic), !english);
    }
    EXPECT_EQ(starter::versionText(), std::string("trigger-trainer ") + TRAINER_TEST_VERSION + "\n");
}

// A configuration saved by Notepad as UTF-8 may start with a byte order
// mark: the first line's key is still read.
TEST(Starter, TheConfigurationsByteOrderMarkIsPassedOver)
{
    struct Case {
        std::string text;
        std::optional<std::string> results;
    };
    // A hex escape in a literal runs on for as long as hex digits follow. The mark's last byte can
    // be followed directly by "results", "#" or "R", but a key starting with a to f would need the
    // literal split. The first two rows also check that the carriage return is left out of the
    // value, and the last that the same bytes inside a value are kept.
    const Case cases[] = {
        {"\xEF\xBB\xBFresults=\\\\server\\share\\results\r\n", "\\\\server\\share\\results"},
        {"\xEF\xBB\xBF# the lab\r\nresults = R:\\results\r\n", "R:\\results"},
        {"\xEF\xBB\xBF", std::nullopt},
        // Only before the first line: elsewhere the bytes are part of a key.
        {"# x\n\xEF\xBB\xBFresults=R:\\x\n", std::nullopt},
        {"results=\xEF\xBB\xBFR:\\x\n", "\xEF\xBB\xBFR:\\x"},
    };
    for (const Case& c : cases) EXPECT_EQ(trig::configValue(c.text, "results"), c.results) << c.text;
}

}  // namespace
