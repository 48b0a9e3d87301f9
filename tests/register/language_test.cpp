// SPDX-License-Identifier: GPL-3.0-or-later
// The register in English: its own texts translated, the words of the files
// it reads as they stand, Russian back unchanged; and the language chosen by
// the option, the environment and the configuration, in that order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "core/codepage.h"
#include "core/solver/solver.h"
#include "core/strings.h"
#include "core/text.h"
#include "tests/i18n/cyrillic.h"
#include "tests/support/system.h"
#include "tools/commands/register/assignment.h"
#include "tools/commands/register/classbook.h"
#include "tools/commands/register/gradebook.h"
#include "tools/commands/register/names.h"
#include "tools/commands/register/outputs.h"
#include "tools/commands/register/scan.h"
#include "translations/language.h"

using namespace classreg;
namespace fs = std::filesystem;

namespace {

using testing_texts::hasCyrillic;

// Takes out every occurrence of every word and returns what is left. The search starts again from
// the beginning after each removal, so an occurrence formed by joining the text on both sides of a
// removed one goes too. No word may be empty: find() would match it at 0, erase nothing and never
// end.
std::string without(std::string text, const std::vector<std::string>& words)
{
    for (const std::string& w : words)
        for (std::size_t p; (p = text.find(w)) != std::string::npos;) text.erase(p, w.size());
    return text;
}

// The names the fixture's files hold, in Cyrillic by design.
const std::vector<std::string> kNames = {"Иванов Иван", "Абрамов Алексей"};

// Puts a result file together as JSON text. The student and the exercise are spliced in without
// escaping, so they must hold no quote or backslash; `mistakes` is already JSON and goes in as it
// stands. The last two stage times are null whatever the stage, so a finished run at stage 5 is
// read with them too.
std::string resultText(const std::string& student, const std::string& exercise, bool finished, int stage,
                       const std::string& mistakes)
{
    // The spelling and spacing here are relied on: the skip reasons test looks up pieces such as
    // "\"stage\": 5" in this text and replaces them, and the number tests look for the 61.5 of the
    // first stage.
    return "{\"format\": \"trigger-trainer-result\", \"format_version\": 1, \"student\": \"" + student +
           "\", \"exercise\": \"" + exercise + "\", \"record\": 2, \"finished\": " + (finished ? "true" : "false") +
           ", \"stage\": " + std::to_string(stage) +
           ", \"started\": \"2026-12-01T09:15:02+03:00\", \"ended\": \"2026-12-01T09:41:10+03:00\", \"mistakes\": " +
           mistakes +
           ", \"stage_seconds\": [61.5, 120.4, 7.0, null, null], \"variants\": 1, \"program_version\": \"1.0.0\", "
           "\"host\": \"lab-01\", \"login\": \"student\"}";
}

// The six lines of a bare report in Windows-1251 with CRLF ends, and with mistakes 1, 2, 0 and 3.
// The two blanks before "при" belong to the second line: the skip reasons test removes them to
// spoil it.
std::string reportBytes(const std::string& student)
{
    return trig::utf8ToCp1251("Студент: " + student +
                              "\r\nКоличество допущенных ошибок  при заполнении:\r\nПТП базового триггера: 1\r\n"
                              "МП базового триггера: 2\r\nКТП: 0\r\nкарт Карно: 3\r\n");
}

// Unwraps a run that must have been read. A function that returns a value cannot use ASSERT, so a
// failure is recorded and an empty Run goes on in its place. r.error() is evaluated only when the
// expectation fails, as gtest builds the message only then.
Run parsed(const trig::Expected<Run>& r)
{
    EXPECT_TRUE(r.has_value()) << r.error();
    return r.value_or(Run{});
}

// A small class read in the language installed: two result files (one
// name in Latin letters, one in Cyrillic), a bare report, a damaged file.
struct Outputs {
    // The same rows in four forms; `csv` is separated by commas and `csvSemicolon` by semicolons.
    std::string table, csv, csvSemicolon, html;
};
// Reads the fixture anew at every call instead of sharing it, because the reason of the damaged
// file is worded in the language installed while it is read. Install the language before calling
// this, not between reading and writing.
Outputs render()
{
    std::vector<Run> runs = {parsed(runFromResult(resultText("Smith John", "JK/RS", true, 5, "[1, 0, 2, 0]"))),
                             parsed(runFromResult(resultText(kNames[0], "CJK/CRS", false, 3, "[2, 1, 0, 0]"))),
                             parsed(runFromReport(reportBytes(kNames[1])))};
    std::vector<const Run*> rows;
    // The rows point into `runs`, so that vector must be complete by now and must outlive the
    // writers below.
    for (const Run& r : runs) rows.push_back(&r);
    PageFacts facts;
    facts.folders = {"results"};
    // A fixed time, not the clock: RussianAfterEnglishIsAsBefore compares whole pages from two
    // calls and would fail on a differing second.
    facts.generated = "2026-12-26 10:00:00 +03:00";
    // The object is never closed, so reading it gives an error, whose text goes to the page as the
    // skipped file's reason.
    const trig::Expected<Run> damaged = runFromResult("{\"format\": \"trigger-trainer-result\"");
    facts.skipped = {{"results/lab-02/damaged.json", damaged.error()}};

    Outputs o;
    std::ostringstream table, csvComma, csvSemicolon, page;
    // Qualified because the local stream `table` hides the function of that name; the other
    // streams are named so as not to hide csv() and html().
    classreg::table(table, rows, facts.skipped.size());
    csv(csvComma, rows, ',');
    csv(csvSemicolon, rows, ';');
    html(page, rows, facts);
    return {table.str(), csvComma.str(), csvSemicolon.str(), page.str()};
}

// Splits one CSV line. A quote switches the quoted state and is itself dropped, and a separator
// inside quotes stays in its field: a,"b,c", gives "a", "b,c" and an empty third field. A doubled
// quote switches twice and vanishes, which does not disturb the count. A quoted field must not run
// over a line end, as the state starts afresh with each call.
std::vector<std::string> fields(const std::string& line, char separator)
{
    // Starts with one empty field, so that out.back() is valid at once and an empty line counts as
    // one field.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == separator && !quoted)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// Cuts before the first CR or LF, whichever line end the text has; with neither, find_first_of
// gives npos and the whole text comes back.
std::string firstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

// The language installed is state shared by the whole test program. The tests here take Russian as
// their starting point and switch by calling english(), some of them after a first rendering in
// Russian.
class Languages : public testing::Test {
protected:
    // Runs after a failed test as well, so a test that stopped while English was installed does
    // not leave it to the next one, which expects Russian.
    void TearDown() override { i18n::installLanguage("ru", nullptr); }
    // ASSERT_TRUE leaves only this function when it fails; the calling test is marked as failed
    // but goes on in the language it had.
    static void english() { ASSERT_TRUE(i18n::installLanguage("en", nullptr)); }
};

TEST_F(Languages, EnglishOutputsHoldNoRussianButTheFilesWords)
{
    english();
    const Outputs en = render();
    const std::pair<const char*, const std::string*> outputs[] = {
        {"table", &en.table}, {"csv", &en.csv}, {"csv;", &en.csvSemicolon}, {"html", &en.html}};
    for (const auto& [what, text] : outputs) {
        SCOPED_TRACE(what);
        // The names are kept as typed, in every output.
        for (const std::string& name : kNames) EXPECT_NE(text->find(name), std::string::npos) << *text;
        // The names are Cyrillic whatever the language, so they are taken out first; a Cyrillic
        // letter still left comes from a text that was not translated. The exercises of the
        // fixture are in Latin letters and cannot set this off.
        EXPECT_FALSE(hasCyrillic(without(*text, kNames))) << without(*text, kNames);
    }
    // rfind with position 0 can match only at the start, so this tests for a prefix without
    // searching the rest of the text.
    EXPECT_EQ(en.table.rfind("Student", 0), 0u) << en.table;
    // The byte order mark stands before the first heading, so it is part of the prefix looked for.
    EXPECT_EQ(en.csv.rfind("\xEF\xBB\xBFStudent,", 0), 0u) << en.csv;
    EXPECT_NE(en.html.find("<html lang=\"en\">"), std::string::npos);
    // The reason comes from the error of the cut-off file in render(), so this shows that texts
    // made while reading are translated as well as those made while writing.
    EXPECT_NE(en.html.find("damaged: "), std::string::npos) << en.html;
}

TEST_F(Languages, EnglishHasTheRussianColumnsAndCells)
{
    // Rendered before english() is called: this relies on Russian being installed when the test
    // starts.
    const Outputs ru = render();
    english();
    const Outputs en = render();
    EXPECT_NE(ru.html.find("<html lang=\"ru\">"), std::string::npos);
    // As many headings and cells, row by row.
    const std::pair<const std::string*, const std::string*> csvs[] = {{&ru.csv, &en.csv},
                                                                      {&ru.csvSemicolon, &en.csvSemicolon}};
    for (const auto& [r, e] : csvs) {
        std::istringstream rs(*r), es(*e);
        std::string rl, el;
        // The separator is told by which text `r` points at, not by what the text holds; the first
        // pair is the one with commas.
        const char separator = r == &ru.csv ? ',' : ';';
        // Both texts are read in step. The ASSERT inside stops when English has fewer lines, and
        // the check after the loop catches English having more. Only the numbers of fields are
        // compared, as the words are meant to differ.
        while (std::getline(rs, rl)) {
            ASSERT_TRUE(std::getline(es, el));
            EXPECT_EQ(fields(rl, separator).size(), fields(el, separator).size()) << rl << "\n" << el;
        }
        EXPECT_FALSE(std::getline(es, el)) << el;
    }
    // The byte order mark stays on the first heading in both lists, so it cannot make the two
    // differ by itself.
    const std::vector<std::string> ruHead = fields(firstLine(ru.csv), ','), enHead = fields(firstLine(en.csv), ',');
    // An ASSERT, because the loop below indexes both lists by the length of the Russian one.
    ASSERT_EQ(ruHead.size(), enHead.size());
    // A heading spelt the same in both languages fails here, so this also forbids leaving one
    // untranslated on purpose.
    for (std::size_t c = 0; c < ruHead.size(); ++c) EXPECT_NE(ruHead[c], enHead[c]) << c;
    // The columns of the terminal table line up in both.
    for (const std::string* t : {&ru.table, &en.table}) {
        std::istringstream lines(*t);
        std::string head, rule;
        std::getline(lines, head);
        std::getline(lines, rule);
        // The second line is the rule under the headings. Widths are compared, not byte lengths,
        // since a Cyrillic letter takes two bytes in UTF-8 and the Russian heading would come out
        // longer than its rule.
        EXPECT_EQ(trig::utf8Width(head), trig::utf8Width(rule)) << *t;
    }
}

TEST_F(Languages, EnglishNumbersHaveDecimalPointsRussianCommas)
{
    // Each exercise has one run here: its per-run means are its counts, a 2 among them.
    const auto mean = [](char point) { return std::string("<td class=\"n\">2") + point + "0</td>"; };
    // The mistakes are 1, 0, 2, 0 for JK/RS, 2, 1, 0, 0 for CJK/CRS and 1, 2, 0, 3 for the report,
    // so the cell looked for is "2,0" in Russian and "2.0" in English.
    const Outputs ru = render();
    EXPECT_NE(ru.html.find(mean(',')), std::string::npos);
    english();
    const Outputs en = render();
    EXPECT_NE(en.html.find(mean('.')), std::string::npos) << en.html;
    EXPECT_EQ(en.html.find(mean(',')), std::string::npos);
    // The spreadsheet forms do not follow the language: they follow the separator.
    EXPECT_NE(en.csv.find(",61.5,"), std::string::npos);
    // The first stage time, 61.5, in both forms. With a comma as separator a decimal comma would
    // split the number into two fields, 61 and 5; with a semicolon the comma is free to be the
    // decimal sign.
    EXPECT_NE(en.csvSemicolon.find(";61,5;"), std::string::npos);
}

TEST_F(Languages, RussianAfterEnglishIsAsBefore)
{
    const Outputs before = render();
    english();
    const Outputs en = render();
    // The switch back is made here in the test, not left to TearDown, because the third rendering
    // has to follow it.
    i18n::installLanguage("ru", nullptr);
    const Outputs after = render();
    // Shows that the switch did take effect. Without it the equalities below would also hold if
    // English had never been installed.
    EXPECT_NE(en.html, before.html);
    EXPECT_EQ(after.table, before.table);
    EXPECT_EQ(after.csv, before.csv);
    EXPECT_EQ(after.csvSemicolon, before.csvSemicolon);
    EXPECT_EQ(after.html, before.html);
}

// The gradebook's own words in English too: its headings, cells, legend,
// who did nothing, the filters and notes; the names and grades as written.
TEST_F(Languages, EnglishGradebookHoldsNoRussianButTheNames)
{
    // Comes before anything is read, as reasons, headings and the selection line are worded when
    // they are made, not when they are printed.
    english();
    std::vector<classreg::Run> runs = {parsed(runFromResult(resultText("Smith John", "JK/RS", true, 5, "[1, 0, 2, 0]"))),
                             parsed(runFromResult(resultText(kNames[0], "CJK/CRS", false, 3, "[2, 1, 0, 0]"))),
                             parsed(runFromReport(reportBytes(kNames[1])))};
    std::vector<const classreg::Run*> rows;
    for (const classreg::Run& r : runs) rows.push_back(&r);
    // The roster and the runs overlap in part: Nobody Here is on the roster without a run and must
    // be listed as having done nothing, while the second name of kNames has a report but is not on
    // the roster.
    const Roster roster = readRoster("Smith John\tstudent\n" + kNames[0] + "\nNobody Here\n");
    const GradeScale scale = readGrades("A 2\nB 5\n");
    const std::vector<std::string> assigned = {"JK/RS", "CJK/CRS"};
    const std::vector<Student> people = students(rows, &roster);
    const Gradebook book = gradebook(people, &assigned, &scale);
    // The filter is not applied to `rows`, which keep all three runs. It serves to have
    // filterLine() word every condition set below, so that each wording is checked for Russian.
    Filter filter;
    filter.since = *trig::parseSince("01.12.2026");
    // The date as typed is kept beside the parsed one. The two dates are written in different
    // styles on purpose of the check at the end: the selection line must repeat them as typed,
    // "from 01.12.2026 to 2026-12-31".
    filter.sinceText = "01.12.2026";
    filter.until = *trig::parseUntil("2026-12-31");
    filter.untilText = "2026-12-31";
    filter.exercises = {"JK/RS"};
    filter.students = {"john"};
    filter.unfinishedOnly = true;
    const Heading heading{"Group 21-1", filterLine(filter)};
    PageFacts facts;
    facts.folders = {"results"};
    facts.generated = "2026-12-26 10:00:00 +03:00";
    facts.heading = heading;
    // The page gets pointers to `people` and `book`, so both must stay alive until html() has
    // returned.
    facts.students = &people;
    facts.book = &book;
    std::ostringstream grid, csvComma, csvSemicolon, page, runTable;
    gridTable(grid, book, heading);
    gridCsv(csvComma, book, ',');
    gridCsv(csvSemicolon, book, ';');
    html(page, rows, facts);
    // The 0 stands where render() passes the number of skipped files.
    table(runTable, rows, 0, heading, 3);
    const std::vector<std::string> names = {kNames[0], kNames[1]};
    const std::pair<const char*, std::string> outputs[] = {{"grid", grid.str()},
                                                           {"csv", csvComma.str()},
                                                           {"csv;", csvSemicolon.str()},
                                                           {"html", page.str()},
                                                           {"table", runTable.str()}};
    for (const auto& [what, text] : outputs) {
        SCOPED_TRACE(what);
        // Asks for the Cyrillic name on the roster only; the other name is merely allowed, and is
        // taken out before the next check.
        EXPECT_NE(text.find(kNames[0]), std::string::npos) << text;
        EXPECT_FALSE(hasCyrillic(without(text, names))) << without(text, names);
    }
    EXPECT_NE(grid.str().find("Did nothing (1): Nobody Here"), std::string::npos) << grid.str();
    EXPECT_NE(grid.str().find("h:mm:ss"), std::string::npos) << grid.str();
    // The student filter is shown in quotes, and in the page these must come out escaped as
    // &quot;.
    EXPECT_NE(page.str().find("Selection: from 01.12.2026 to 2026-12-31; exercises: JK/RS; students: &quot;john&quot;; "
                              "unfinished only"),
              std::string::npos);
}

// Every reason a file is skipped for, once per kind of fault.
TEST_F(Languages, EverySkipReasonIsTranslated)
{
    const std::string good = resultText("Smith John", "JK/RS", true, 5, "[1, 0, 2, 0]");
    // Changes the first occurrence of `from` in the good result, so each case has a single fault.
    // `from` must occur there: otherwise find() gives npos and replace() throws std::out_of_range,
    // which shows a case that no longer fits resultText().
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::string report = reportBytes("Абрамов Алексей");
    // Bytes and a label, with nothing worded in a language, so the same cases serve both passes.
    // Sizes go one byte over the limit. In the report cases, cutting two bytes removes the last
    // CRLF, and byte 9 is where the name begins, after the seven letters, colon and blank of
    // "Студент: ", so 0x98, a byte Windows-1251 leaves undefined, lands in front of the name.
    const struct {
        const char* what;
        bool isReport;
        std::string bytes;
    } cases[] = {
        {"too large", false, std::string(trig::kMaxResultBytes + 1, ' ')},
        {"not JSON: end", false, "["},
        {"not JSON: value", false, "[1,]"},
        {"not JSON: after", false, "{} x"},
        {"not JSON: key", false, "{1: 2}"},
        {"not JSON: repeated", false, "{\"a\": 1, \"a\": 2}"},
        {"not JSON: colon", false, "{\"a\" 1}"},
        {"not JSON: object", false, "{\"a\": 1 \"b\"}"},
        {"not JSON: array", false, "[1 2]"},
        {"not JSON: string", false, "\"abc"},
        {"not JSON: control", false, "\"a\tb\""},
        {"not JSON: escape", false, "\"\\x\""},
        {"not JSON: \\u", false, "\"\\u12\""},
        {"not JSON: surrogate", false, "\"\\ud800\""},
        {"not JSON: number", false, "[1.]"},
        {"not JSON: range", false, "[1e999]"},
        {"not JSON: deep", false, std::string(1000, '[')},
        {"not JSON: UTF-8", false, "\"\xFF\""},
        {"not an object", false, "[1]"},
        {"foreign", false, "{\"name\": \"x\"}"},
        {"version", false, with("\"format_version\": 1", "\"format_version\": 0.5")},
        {"newer", false, with("\"format_version\": 1", "\"format_version\": 2")},
        {"no key", false, with("\"host\"", "\"hostname\"")},
        {"not a string", false, with("\"lab-01\"", "7")},
        {"control", false, with("\"lab-01\"", "\"lab\\u0007\"")},
        {"too long", false, with("\"1.0.0\"", "\"" + std::string(40, 'v') + "\"")},
        {"empty", false, with("\"JK/RS\"", "\"  \"")},
        {"integer", false, with("\"stage\": 5", "\"stage\": 9")},
        {"boolean", false, with("true", "1")},
        {"time", false, with("\"2026-12-01T09:15:02+03:00\"", "\"yesterday\"")},
        {"mistakes", false, with("[1, 0, 2, 0]", "[1, 0]")},
        {"seconds", false, with("[61.5, 120.4, 7.0, null, null]", "[1]")},
        {"seconds value", false, with("[61.5, 120.4, 7.0, null, null]", "[1, 2, 3, 4, \"5\"]")},
        {"exercise", false, with("\"JK/RS\"", "\"??\"")},
        {"finished early", false, with("\"stage\": 5", "\"stage\": 3")},
        {"report too large", true, std::string(trig::kMaxReportBytes + 1, 'x')},
        {"report short", true, report.substr(0, report.size() - 2)},
        {"report code page", true, report.substr(0, 9) + "\x98" + report.substr(9)},
        {"report long", true, report + "x"},
        {"report line 1", true, "x" + report},
        {"report line 2", true, trig::utf8ToCp1251(without(trig::cp1251ToUtf8(report), {"  при"}))},
        {"report line 3", true, trig::utf8ToCp1251(without(trig::cp1251ToUtf8(report), {"ПТП "}))},
    };
    // Reads the bytes with the reader the case asks for. A case that is accepted by mistake gives
    // "(read)", which has no Cyrillic and so fails the check of the Russian reason below.
    const auto reason = [](bool isReport, const std::string& bytes) {
        const trig::Expected<classreg::Run> r = isReport ? runFromReport(bytes) : runFromResult(bytes);
        return !r ? r.error() : std::string("(read)");
    };
    std::vector<std::string> russian;
    // All the Russian reasons are collected before the one switch to English, so the language need
    // not change back and forth for every case.
    for (const auto& c : cases) russian.push_back(reason(c.isReport, c.bytes));
    english();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::string en = reason(cases[i].isReport, cases[i].bytes);
        // Guards the two checks after it: a reason that was never Russian would pass the English
        // check without having been translated.
        EXPECT_TRUE(hasCyrillic(russian[i])) << russian[i];
        EXPECT_FALSE(hasCyrillic(en)) << en;
        EXPECT_NE(en, russian[i]);
    }
}

// The walk of `dir`, which holds three files to skip, and of a folder
// missing beside it, in English: every reason English; `dir` removed.
void expectEnglishWalk(const fs::path& dir)
{
    // The missing folder is named as an argument of its own, so it is reported among the
    // unreadable folders and not among the skipped files.
    const Gathered g = gather({dir, dir / "missing"});
    // Removed as soon as the walk is over, before the checks; these need only what `g` holds.
    fs::remove_all(dir);
    EXPECT_EQ(g.skipped.size(), 3u);
    EXPECT_EQ(g.unreadableFolders.size(), 1u);
    for (const std::vector<Skipped>* list : {&g.skipped, &g.unreadableFolders})
        for (const Skipped& k : *list) EXPECT_FALSE(hasCyrillic(k.reason)) << k.file << ": " << k.reason;
}

#ifndef _WIN32
TEST_F(Languages, FolderWalkReasonsInEnglish)
{
    // The process id keeps test programs running at the same time out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("register-language-walk-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Opening a pipe for reading normally waits for a writer, and there is none here, so the walk
    // has to tell a pipe by its kind and skip it unopened.
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    // The target does not exist, so the name is listed in the folder but there is no file behind
    // it.
    fs::create_symlink("nowhere", dir / "gone.json");
    // The target "." is taken from where the link stands, so the link leads back into the same
    // folder; a walk that followed it would go round.
    fs::create_directory_symlink(".", dir / "again");
    english();
    expectEnglishWalk(dir);
}
#else
// Windows has no pipes or links to make here (Wine makes no symbolic
// links): a second name of a file, a file that is no result, a folder
// missing, and the system's text of that in English too.
TEST_F(Languages, FolderWalkReasonsInEnglish)
{
    const fs::path dir = fs::temp_directory_path() / ("register-language-walk-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Report.txt", std::ios::binary) << "not a report\r\n";
    // The temporary stream closes at the end of the statement, so the contents are written before
    // the hard link is made.
    std::ofstream(dir / "one.json", std::ios::binary) << "{";
    // One file under two names: one.json is skipped as damaged or as a repeat, and so is two.json,
    // which with Report.txt makes the three skips expectEnglishWalk() counts.
    fs::create_hard_link(dir / "one.json", dir / "two.json");
    english();
    expectEnglishWalk(dir);
}
#endif

TEST_F(Languages, ListProblemsAndCatalogueRefusalInEnglish)
{
    const fs::path dir = TRAINER_WORKDIR;
    const std::vector<trig::TTriggerInf> catalogue = trig::readCatalogue(dir / trig::kCatalogueFile);
    const std::vector<int> offered = solver::shippedRecords(dir);
    const fs::path out = fs::temp_directory_path() / ("register-language-list-" + std::to_string(::getpid()));
    fs::create_directories(out);
    // The refusal is tried on a copy, so that the catalogue in the working folder is not touched
    // if the refusal should fail. Overwriting allows for a folder left by an earlier run with the
    // same process id.
    fs::copy_file(dir / trig::kCatalogueFile, out / trig::kCatalogueFile, fs::copy_options::overwrite_existing);
    english();
    // Three lines and two problems of different kinds: JK/QQ is not an exercise on offer, and the
    // second JK/RS repeats the first line.
    const Assignment a = readAssignment("JK/RS\nJK/QQ\nJK/RS\n", catalogue, offered);
    // An ASSERT, because problems[0] and problems[1] are indexed below.
    ASSERT_EQ(a.problems.size(), 2u);
    for (const ListProblem& p : a.problems) EXPECT_FALSE(hasCyrillic(p.reason)) << p.reason;
    EXPECT_NE(a.problems[0].reason, a.problems[1].reason);
    try {
        // The target folder is the one the catalogue was read from, so writing there would replace
        // the source. The call must throw; reaching the next line is the failure.
        writeClassDirectory(out, out / trig::kCatalogueFile, catalogue, a.records);
        ADD_FAILURE() << "the catalogue read from was replaced";
    } catch (const std::runtime_error& e) {
        EXPECT_FALSE(hasCyrillic(e.what())) << e.what();
    }
    fs::remove_all(out);
}

// The command, run with a language asked for in each way.
class Chosen : public testing::Test {
protected:
    void SetUp() override
    {
        // Made anew for each test and removed after it; the results folder holds one good run, so
        // the command succeeds unless the arguments under test prevent it.
        root_ = fs::temp_directory_path() / ("register-language-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "results");
        std::ofstream(root_ / "results" / "run.json") << resultText("Smith John", "JK/RS", true, 5, "[1, 0, 2, 0]");
    }
    void TearDown() override { fs::remove_all(root_); }

    struct Ran {
        int status = -1;
        std::string out, err;
    };
    // `environment` nullptr: TRIGGER_TRAINER_LANG unset; `configured`
    // nullptr: no configuration file.
    Ran run(const std::string& args, const char* environment, const char* configured)
    {
        const fs::path conf = root_ / "trigger-trainer.conf";
        // One test calls run() many times, so the configuration of the call before must go first,
        // or nullptr would not mean that there is none.
        fs::remove(conf);
        if (configured) std::ofstream(conf) << "# the lab\nresults=/nonexistent\nlang=" << configured << "\n";
        // The variables are removed with env -u so that the settings of whoever runs the tests do
        // not decide the outcome. TRIGGER_TRAINER_CONF names the path in the test folder even when
        // no file was written there.
        std::string command =
            "env -u TRIGGER_TRAINER_LANG -u TRIGGER_TRAINER_RESULTS TRIGGER_TRAINER_CONF='" + conf.string() + "' ";
        // An empty string still sets the variable, to nothing, which is a different case from
        // nullptr and is tested as such.
        if (environment) command += std::string("TRIGGER_TRAINER_LANG='") + environment + "' ";
        // The paths are quoted for the shell, while `args` is not, so that it splits into several
        // options; a path inside it has to bring its own quotes. Standard error goes to a file to
        // be read apart from the output.
        command += std::string("'") + TRAINER_CLASS + "' '" + (root_ / "results").string() + "' " + args + " 2>'" +
                   (root_ / "err").string() + "'";
        Ran r;
        const testsupport::Ran ran = testsupport::runShell(command);
        r.out = ran.out;
        r.status = ran.status;
        std::ifstream err(root_ / "err");
        r.err.assign(std::istreambuf_iterator<char>(err), {});
        return r;
    }

    fs::path root_;
};

TEST_F(Chosen, OptionBeforeEnvironmentBeforeConfiguration)
{
    // The rows go from no choice at all, which gives Russian, to each source alone and then
    // against the others. An empty variable is passed over in favour of the configuration, and of
    // two options the last one counts. An unknown code does not fall through to the next source:
    // "--lang xx" with "en" in both other places still gives Russian. Codes are case-sensitive, so
    // EN is unknown.
    const struct {
        const char* args;
        const char* environment;
        const char* configured;
        bool english;
        bool told;  // an unknown code named on standard error
    } cases[] = {
        {"", nullptr, nullptr, false, false},
        {"", nullptr, "en", true, false},
        {"", "en", nullptr, true, false},
        {"", "ru", "en", false, false},
        {"", "", "en", true, false},
        {"--lang ru", "en", "en", false, false},
        {"--lang en", "ru", "ru", true, false},
        {"--lang=en", nullptr, "ru", true, false},
        {"--lang en --lang=ru", nullptr, nullptr, false, false},
        {"--csv --lang en", nullptr, nullptr, true, false},
        {"--lang xx", "en", "en", false, true},
        {"--lang=EN", nullptr, nullptr, false, true},
        {"", "xx", "en", false, true},
        {"", nullptr, "de", false, true},
    };
    for (const auto& c : cases) {
        // A null pointer must not be appended to a std::string, so the unset values get a text of
        // their own.
        SCOPED_TRACE(std::string(c.args) + " with " + (c.environment ? c.environment : "(unset)") +
                     ", lang=" + (c.configured ? c.configured : "(none)"));
        const Ran r = run(c.args, c.environment, c.configured);
        // Holds for unknown codes too: they are told of, but do not stop the command.
        EXPECT_EQ(r.status, 0) << r.err;
        // The table's or the CSV's first heading.
        std::string out = r.out;
        // The output of --csv begins with the three-byte order mark, which has to go before the
        // first heading can be compared.
        if (out.rfind("\xEF\xBB\xBF", 0) == 0) out.erase(0, 3);
        EXPECT_EQ(out.rfind(c.english ? "Student" : "Студент", 0), 0u) << r.out;
        if (c.told) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_NE(r.err.find("trigger-trainer-class: "), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
    }
}

TEST_F(Chosen, MistakesOnTheCommandLineInTheLanguageChosen)
{
    // "--lang" comes last on the command line and so lacks its value; in the English run it
    // follows "--lang en", which must already decide the language of the message.
    const char* const mistakes[] = {"--sort age", "--since yesterday", "--csv --html", "--frobnicate", "--lang"};
    for (const char* m : mistakes) {
        SCOPED_TRACE(m);
        const Ran ru = run(m, nullptr, nullptr);
        const Ran en = run(std::string("--lang en ") + m, nullptr, nullptr);
        // Mistakes in the arguments end with 2, while a folder that cannot be read ends with 1, as
        // the next test shows.
        EXPECT_EQ(ru.status, 2);
        EXPECT_EQ(en.status, 2);
        EXPECT_TRUE(hasCyrillic(ru.err)) << ru.err;
        EXPECT_FALSE(hasCyrillic(en.err)) << en.err;
        // The wording differs but not the number of lines, so a line missing from the translation
        // is noticed.
        EXPECT_EQ(std::count(en.err.begin(), en.err.end(), '\n'), std::count(ru.err.begin(), ru.err.end(), '\n'));
    }
    const Ran help = run("--lang en --help", nullptr, nullptr);
    EXPECT_EQ(help.status, 0);
    EXPECT_FALSE(hasCyrillic(help.out)) << help.out;
    EXPECT_NE(help.out.find("--lang"), std::string::npos);
}

// The help and every message name the command a teacher types, also when
// the build tree's program runs: never the program's own file name.
TEST_F(Chosen, HelpAndMessagesNameTheCommandAsInstalled)
{
    // Matches the name at the start of the text or after a character other than a hyphen:
    // "/trainer-class" is caught, while "trigger-trainer-class" is not, as a hyphen stands before
    // its "trainer".
    const std::regex bare("(^|[^-])trainer-class");
    for (const char* lang : {"ru", "en"}) {
        SCOPED_TRACE(lang);
        const std::string chosen = std::string("--lang ") + lang + " ";
        // Compared through std::string, since comparing two char pointers would compare addresses.
        const bool ru = lang == std::string("ru");
        const Ran help = run(chosen + "--help", nullptr, nullptr);
        EXPECT_EQ(help.out.rfind(ru ? "Использование: trigger-trainer-class [" : "Usage: trigger-trainer-class [", 0), 0u)
            << help.out;
        EXPECT_NE(help.out.find("\n       trigger-trainer-class --assign "), std::string::npos) << help.out;
        const Ran mistake = run(chosen + "--frobnicate", nullptr, nullptr);
        EXPECT_EQ(mistake.err.rfind("trigger-trainer-class: ", 0), 0u) << mistake.err;
        EXPECT_NE(mistake.err.find(ru ? "\nСправка: trigger-trainer-class --help\n" : "\nHelp: trigger-trainer-class --help\n"),
                  std::string::npos)
            << mistake.err;
        // run() has already given the good results folder, so this is a second one; one missing
        // folder is enough for the status 1.
        const Ran missing = run(chosen + "'" + (root_ / "absent").string() + "'", nullptr, nullptr);
        EXPECT_EQ(missing.status, 1);
        EXPECT_NE(missing.err.find("trigger-trainer-class: " + (root_ / "absent").string() + ": "), std::string::npos)
            << missing.err;
        for (const Ran* r : {&help, &mistake, &missing})
            EXPECT_FALSE(std::regex_search(r->out + r->err, bare)) << r->out << r->err;
    }
}

}  // namespace
