// SPDX-License-Identifier: GPL-3.0-or-later
// The answer key in English: the same tables, values and formulas as the
// Russian key, every word of its own in English; the command's language
// chosen by --lang, then TRIGGER_TRAINER_LANG, then the configuration's
// lang=, else Russian.
#include "tests/answerkey/key_command.h"
#include "tests/i18n/cyrillic.h"
#include "tools/commands/answerkey/answer_key.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include <unistd.h>

#include "core/text.h"
#include "translations/language.h"

namespace {

// The solver calls made inside the test and the command's --dir both use this directory, so
// expected text and command output come from the same exercise data.
const std::filesystem::path kDir = TRAINER_WORKDIR;

using testing_texts::hasCyrillic;

// A newline ends a line, so blank lines inside the text stay as empty entries while a final
// newline adds none. That keeps index i pointing at the same line in both languages.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// English names a transition as the program draws it: "0 → 1" is "0-1".
std::string asDrawn(const std::string& line)
{
    // The match takes in the spaces around the arrow, so three words become one. Apply this before
    // words(), or the word lists of the two languages differ in length.
    return std::regex_replace(line, std::regex("([01]) → ([01])"), "$1-$2");
}

// Splits on runs of white space, so the padding that lines up a table's columns drops out of the
// comparison.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// True for a line of dashes and spaces only, such as "--- -----"; an empty line is not a rule.
bool isRule(const std::string& line) { return !line.empty() && line.find_first_not_of("- ") == std::string::npos; }

// The key's outputs in Russian and in English; the run's language is
// process-wide, so each test leaves it Russian.
class AnswerKeyEnglish : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(i18n::installLanguage("ru", nullptr)); }
    // Runs even when an ASSERT has cut the test body short, so a failed test cannot pass its
    // language on to the next.
    void TearDown() override { i18n::installLanguage("ru", nullptr); }
    template <class F>
    auto inEnglish(F f)
    {
        // EXPECT and not ASSERT: an ASSERT returns without a value, which a function with a result
        // does not allow. The result of f is held by value before Russian comes back, so f must do
        // its whole rendering inside the call.
        EXPECT_TRUE(i18n::installLanguage("en", nullptr));
        auto out = f();
        i18n::installLanguage("ru", nullptr);
        return out;
    }
};

// Builds the wording expected in the second heading line: one input J gives "input J", two give
// "inputs J, K".
std::string inputs(const std::vector<solver::Input>& group)
{
    std::string list;
    for (const solver::Input& in : group) list += (list.empty() ? "" : ", ") + answerkey::inputText(in);
    return (group.size() == 1 ? "input " : "inputs ") + list;
}

TEST_F(AnswerKeyEnglish, TextHasTheRussianTablesAndValuesInEnglishWords)
{
    // A Russian line with words of the key's own, and what stands in its
    // place in English; $1.. are the parts the Russian line carries.
    struct Rule {
        const char* russian;
        const char* english;  // nullptr: prose, only required to be English
    };
    // A pattern has to match the whole line, and the first that does is taken. Groups carry the
    // figures and spacing across unchanged: "  a = 1   клетка X; строка 3 КТП: b" must become "  a
    // = 1   cell X; conversion table row 3: b", with the leading spaces and the digit inside $1.
    const Rule rules[] = {
        {"1\\. Полная таблица переходов базового триггера", "1. Characteristic table of the base flip-flop"},
        {"2\\. Матрица переходов базового триггера", "2. Excitation table of the base flip-flop"},
        {"3\\. Кодированная таблица переходов", "3. Conversion table"},
        {"4\\. Карты Карно входов базового триггера", "4. Karnaugh maps of the base flip-flop's inputs"},
        {"5\\. Доопределение свободных переменных \\(оптимальный вариант\\)",
         "5. Values of the free variables (the optimal solution)"},
        {"6\\. Оптимальные функции возбуждения входов", "6. Optimal excitation equations"},
        {"Свободных переменных нет\\.", "No free variables."},
        {"  свободных переменных нет", "  no free variables"},
        {"Карты Карно после доопределения", "Karnaugh maps filled in"},
        {"Вход (\\S+)", "Input $1"},
        {"Карта входа (\\S+)", "Map of input $1"},
        {"(  \\S+ += \\d)   клетка (.*); строка (\\d+) КТП: (\\S+); задана на карте входа (\\S+)",
         "$1   cell $2; conversion table row $3: $4; given on the map of input $5"},
        {"(  \\S+ += \\d)   клетка (.*); строка (\\d+) КТП: (\\S+)", "$1   cell $2; conversion table row $3: $4"},
        {"(\\S+ = .*)   \\(набирается: (\\S+)\\)", "$1   (typed: $2)"},
        {"Переход( .*)", nullptr},  // the matrix's header: its columns are checked below
        {"(По картам|и запись в ней|Обозначения\\.|Матрица и карты:|Функции:|строчная буква).*", nullptr},
    };
    std::vector<std::pair<std::regex, const Rule*>> kinds;
    // Patterns are compiled once here, ahead of the loop over the exercises. The stored pointers
    // refer into rules, which must outlive kinds.
    for (const Rule& r : rules) kinds.emplace_back(std::regex(r.russian), &r);
    for (const solver::Solution& s : solver::solveAll(kDir)) {
        SCOPED_TRACE(s.name);
        const std::vector<std::string> ru = lines(answerkey::text(s));
        // The same solved exercise is rendered again, so a difference between the two texts comes
        // from the rendering and not from a second solving.
        const std::vector<std::string> en = lines(inEnglish([&] { return answerkey::text(s); }));
        // Fatal, because the loop below uses the Russian index on the English lines; the next
        // check does the same for the fixed indices 0 and 1.
        ASSERT_EQ(en.size(), ru.size());
        ASSERT_GE(ru.size(), 2u);
        EXPECT_EQ(en[0], "==== Exercise " + s.tileName + " ====");
        EXPECT_EQ(en[1], "Target flip-flop: " + inputs(s.synthInputs) + ". Base flip-flop: " + inputs(s.baseInputs) + ".");
        for (std::size_t i = 0; i < ru.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + ru[i]);
            EXPECT_FALSE(hasCyrillic(en[i])) << en[i];
            // The two heading lines were compared in full above, so only the check for Cyrillic
            // applies to them here.
            if (i < 2) continue;
            // A line without Cyrillic has nothing to translate, so its words must agree once
            // transitions are redrawn. A rule may change its dash counts with the column titles,
            // but must keep the number of dash groups.
            if (!hasCyrillic(ru[i])) {
                // Tables, cells and blank lines; a rule follows its column's width.
                if (isRule(ru[i])) EXPECT_TRUE(isRule(en[i]) && words(en[i]).size() == words(ru[i]).size()) << en[i];
                else EXPECT_EQ(words(en[i]), words(asDrawn(ru[i])));
                continue;
            }
            const Rule* rule = nullptr;
            std::smatch m;
            for (const auto& [kind, r] : kinds)
                if (std::regex_match(ru[i], m, kind)) {
                    rule = r;
                    // Stopping at once also preserves m: another regex_match would overwrite the
                    // groups that format() needs below.
                    break;
                }
            // A new kind of Russian line stops the test here until rules has an entry for it.
            ASSERT_NE(rule, nullptr) << "a Russian line of no known kind";
            if (rule->english) {
                EXPECT_EQ(en[i], m.format(rule->english));
            } else if (ru[i].rfind("Переход", 0) == 0) {
                // Only the first word of this header is translated; the column names after it must
                // be the same in both languages.
                const std::vector<std::string> ruCols = words(ru[i]), enCols = words(en[i]);
                ASSERT_EQ(enCols.size(), ruCols.size()) << en[i];
                EXPECT_EQ(enCols[0], "Transition");
                // std::equal takes its length from the Russian range alone, so it relies on the
                // size check above.
                EXPECT_TRUE(std::equal(ruCols.begin() + 1, ruCols.end(), enCols.begin() + 1)) << en[i];
            } else {
                EXPECT_FALSE(en[i].empty());
            }
        }
    }
}

// HTML as tags and the texts between them.
std::vector<std::string> tokens(const std::string& html)
{
    std::vector<std::string> out;
    for (std::size_t p = 0; p < html.size();) {
        // For "<b>x</b>" the cuts fall at 3 and 4, giving "<b>", "x" and "</b>". Text after the
        // last tag has no further '<' and is taken to the end. A text token starts on a character
        // other than '<', so it is not empty and its first character can be read.
        const std::size_t end = html[p] == '<' ? html.find('>', p) + 1 : html.find('<', p);
        out.push_back(html.substr(p, end == std::string::npos ? std::string::npos : end - p));
        if (end == std::string::npos) break;
        p = end;
    }
    return out;
}

TEST_F(AnswerKeyEnglish, PageHasTheRussianMarkupAndFiguresInEnglishWords)
{
    const std::vector<solver::Solution> all = solver::solveAll(kDir);
    // Both page forms are tried, since the <h1> heading is expected only when the page holds more
    // than one exercise.
    for (const std::vector<solver::Solution>& page : {all, std::vector<solver::Solution>{all.front()}}) {
        SCOPED_TRACE(page.size());
        const std::string ruPage = answerkey::html(page);
        const std::string enPage = inEnglish([&] { return answerkey::html(page); });
        EXPECT_FALSE(hasCyrillic(enPage));
        const std::vector<std::string> ru = tokens(ruPage), en = tokens(enPage);
        ASSERT_EQ(en.size(), ru.size());
        // Counts the translated texts; inside this loop the name hides the words() helper.
        std::size_t words = 0;
        for (std::size_t i = 0; i < ru.size(); ++i) {
            // The one tag allowed to differ between the languages.
            if (ru[i] == "<html lang=\"ru\">") {
                EXPECT_EQ(en[i], "<html lang=\"en\">");
            } else if (ru[i][0] == '<' || !hasCyrillic(ru[i])) {
                // Every tag, and every cell, letter and formula.
                // OR is + in an English formula; entries, with their b1, b2, keep v.
                std::string expected = asDrawn(ru[i]);
                // So "x v y" is expected as "x + y", while a text containing b1 or b2 keeps its v.
                if (!std::regex_search(ru[i], std::regex("b[0-9]"))) expected = std::regex_replace(expected, std::regex(" v "), " + ");
                EXPECT_EQ(en[i], expected) << "token " << i;
            } else {
                EXPECT_FALSE(en[i].empty()) << "token " << i << ": " << ru[i];
                ++words;
            }
        }
        // Keeps the test from passing on a Russian page that had no Russian words to translate.
        EXPECT_GT(words, 0u);
        EXPECT_NE(enPage.find("<title>Flip-flop synthesis: answers</title>"), std::string::npos);
        EXPECT_EQ(page.size() > 1, enPage.find("<h1>Flip-flop synthesis: answers to the exercises</h1>") != std::string::npos);
        std::size_t exercises = 0;
        for (std::size_t p = enPage.find("<h2>"); p != std::string::npos; p = enPage.find("<h2>", p + 1)) {
            // 13 is the length of "<h2>Exercise ", so just the start of the heading is compared.
            EXPECT_EQ(enPage.compare(p, 13, "<h2>Exercise "), 0) << enPage.substr(p, 40);
            ++exercises;
        }
        // Each <h2> must belong to an exercise, so a section heading of another kind at this level
        // would fail here.
        EXPECT_EQ(exercises, page.size());
    }
}

using keytest::Output;

// The process id keeps test processes running at the same time out of each other's files.
const std::filesystem::path kScratch = std::filesystem::temp_directory_path() / ("answerkey-lang-test-" + std::to_string(getpid()));

// The command run with `environment` (VAR=value words for env(1)) and `args`.
Output run(const std::string& environment, const std::string& args)
{
    // env drops an inherited TRIGGER_TRAINER_LANG first and then applies the assignments, so a
    // case may set it again. TRIGGER_TRAINER_CONF is not dropped, so callers pass it themselves.
    // Both strings reach the shell as they are and must bring their own quotes.
    return keytest::runShell(
        "env -u TRIGGER_TRAINER_LANG " + environment + " '" + TRAINER_KEY + "' --dir '" + kDir.string() + "' " + args,
        kScratch);
}

std::string configuration(const std::string& name, const std::string& content)
{
    return keytest::scratchFile(kScratch, name, content);
}

TEST_F(AnswerKeyEnglish, CommandTakesItsLanguageFromOptionThenEnvironmentThenConfiguration)
{
    const solver::Solution jkd = solver::solve(kDir, solver::recordNamed(kDir, "JK/D"));
    const std::string ruText = answerkey::text(jkd);
    const std::string enText = inEnglish([&] { return answerkey::text(jkd); });
    const std::string enHtml = inEnglish([&] { return answerkey::html({jkd}); });
    // If the two texts were equal, no case below could tell which language the command had chosen.
    ASSERT_NE(ruText, enText);

    // Names a file that is not created, for the cases where no configuration has a say.
    const std::string none = "TRIGGER_TRAINER_CONF='" + (kScratch / "absent.conf").string() + "'";
    // The comment, the unrelated key and the spaces around '=' must not hide the lang setting.
    const std::string en = "TRIGGER_TRAINER_CONF='" + configuration("en.conf", "# the class\nresults=/srv/r\nlang = en\n") + "'";
    const std::string ru = "TRIGGER_TRAINER_CONF='" + configuration("ru.conf", "lang=ru\n") + "'";
    const std::string blank = "TRIGGER_TRAINER_CONF='" + configuration("blank.conf", "lang=en\nlang=\n") + "'";
    struct Case {
        std::string environment, args;
        bool english;
    };
    // The first four cases leave the choice to the configuration, the next four set the variable
    // over it, and the rest use the option in both spellings. The last two repeat the option: the
    // later one wins.
    const std::vector<Case> cases = {
        {none, "", false},
        {en, "", true},
        {ru, "", false},
        {blank, "", false},  // the last lang= empties it
        {none + " TRIGGER_TRAINER_LANG=en", "", true},
        {ru + " TRIGGER_TRAINER_LANG=en", "", true},
        {en + " TRIGGER_TRAINER_LANG=ru", "", false},
        {en + " TRIGGER_TRAINER_LANG=", "", true},  // set but empty: not asked
        {none, "--lang en", true},
        {none, "--lang=en", true},
        {en + " TRIGGER_TRAINER_LANG=en", "--lang ru", false},
        {ru + " TRIGGER_TRAINER_LANG=ru", "--lang=en", true},
        {none, "--lang en --lang=ru", false},
        {none, "--lang=ru --lang en", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment + " | " + c.args);
        const Output r = run(c.environment, c.args + " JK/D");
        EXPECT_EQ(r.status, 0);
        // A language that is found, or not asked for at all, must be settled without a message.
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, c.english ? enText : ruText);
    }
    // The option's place among the others does not matter; the page follows.
    EXPECT_EQ(run(none, "--html JK/D --lang en").out, enHtml);

    // A language there is no translation for: said once, and the key is Russian.
    for (const std::string& asked : {std::string("--lang xx"), std::string("--lang=english")}) {
        const Output r = run(none, asked + " JK/D");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, ruText);
        EXPECT_NE(r.err.find("trigger-trainer-key: "), std::string::npos) << r.err;
        // "--lang " and "--lang=" are both 7 characters long, so what is left is the code asked
        // for.
        EXPECT_NE(r.err.find(asked.substr(7)), std::string::npos) << r.err;
    }
    // The configuration says en, yet Russian is expected: an unknown code in the variable does not
    // pass the choice on to the configuration.
    const Output stray = run(en + " TRIGGER_TRAINER_LANG=xx", "JK/D");
    EXPECT_EQ(stray.out, ruText);
    EXPECT_NE(stray.err.find("\"xx\""), std::string::npos) << stray.err;
    // --lang wants its code.
    const Output bare = run(none, "JK/D --lang");
    // Status 2 marks a wrongly written command line; a name missing from the catalogue gives 1 in
    // the next test.
    EXPECT_EQ(bare.status, 2);
    EXPECT_TRUE(bare.out.empty());
    std::filesystem::remove_all(kScratch);
}

TEST_F(AnswerKeyEnglish, HelpAndErrorsOfTheCommandInEnglish)
{
    const std::string none = "TRIGGER_TRAINER_CONF=/nonexistent/trigger-trainer.conf";
    const Output help = run(none, "--lang en --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_FALSE(hasCyrillic(help.out)) << help.out;
    // rfind with position 0 can match only at the very start, so nothing may be printed before the
    // usage line.
    EXPECT_EQ(help.out.rfind("Usage: trigger-trainer-key [--html]", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("by default\n                    the current directory\n"), std::string::npos);
    EXPECT_NE(help.out.find("--lang CODE"), std::string::npos);
    // Every language there is, named in both languages' help.
    std::string known;
    // Joined as "en, ru" and searched for between ": " and ";", so the help must give the whole
    // list in this order, not just part of it.
    for (const std::string& code : i18n::availableLanguages()) known += (known.empty() ? "" : ", ") + code;
    EXPECT_NE(help.out.find(": " + known + ";"), std::string::npos) << known;
    EXPECT_NE(run(none, "--help").out.find(": " + known + ";"), std::string::npos) << known;
    // A wrong option: the help on the error stream, in the language asked.
    const Output wrong = run(none, "--lang en --pdf");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.out.empty());
    // Exact equality: the error stream carries the help and no extra line about the option.
    EXPECT_EQ(wrong.err, help.out);

    // JK/D is a good name, yet nothing is printed: one bad name holds back the whole key, and both
    // bad ones are reported in the order given. The inner quotes make 'JK / RR' a single argument,
    // and its spaces are not forgiven.
    const Output unknown = run(none, "--lang en JK/DD JK/D 'JK / RR'");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.out.empty());
    EXPECT_EQ(unknown.err, "trigger-trainer-key: no exercise \"JK/DD\" in the catalogue\n"
                           "trigger-trainer-key: no exercise \"JK / RR\" in the catalogue\n");
    // The wrong name stands second, so the message must count lines from 1 and give the file's
    // path.
    const std::string list = configuration("class.txt", "JK/RS\nKJ/RS\n");
    const Output bad = run(none, "--lang en --assignment '" + list + "'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "trigger-trainer-key: " + list + ", line 2: no exercise \"KJ/RS\" in the catalogue\n");
    // A list holding only a comment is an error of its own, not a request for an empty key.
    const std::string empty = configuration("empty.txt", "# nobody yet\n");
    EXPECT_EQ(run(none, "--lang en --assignment '" + empty + "'").err, "trigger-trainer-key: " + empty + ": the list names no exercise\n");
    std::filesystem::remove_all(kScratch);
}

}  // namespace
