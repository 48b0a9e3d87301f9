// SPDX-License-Identifier: GPL-3.0-or-later
// Result files and bare reports as the register reads them: what is taken,
// and why everything else is skipped.
#include "tools/commands/register/run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "core/codepage.h"
#include "core/exercise_name.h"

using namespace classreg;

namespace {

// A well-formed result with members replaced (dropped where the new text
// is empty) or added.
std::string result(const std::map<std::string, std::string>& changes = {})
{
    // Pairs in a vector keep the order written here, which a map would sort. The values are JSON
    // text, so a string carries its own quotes and a change can put in a value of another kind.
    const std::vector<std::pair<std::string, std::string>> members = {
        {"format", "\"trigger-trainer-result\""},
        {"format_version", "1"},
        {"student", "\"Иванов Иван\""},
        {"exercise", "\"JK/RS\""},
        {"record", "12"},
        {"finished", "true"},
        {"stage", "5"},
        {"started", "\"2026-12-26T09:15:02+03:00\""},
        {"ended", "\"2026-12-26T09:41:10+03:00\""},
        {"mistakes", "[0, 2, 1, 0]"},
        {"stage_seconds", "[61.2, 300.5, 240.0, 400.1, 90.3]"},
        {"variants", "2"},
        {"program_version", "\"1.0.0\""},
        {"host", "\"lab-07\""},
        {"login", "\"student\""},
    };
    std::string s = "{\n";
    // Starts with all the changes; the loop strikes out those that belong to a known member, and
    // what remains are new keys to append.
    std::map<std::string, std::string> added = changes;
    for (const auto& [k, v] : members) {
        std::string text = v;
        if (const auto c = changes.find(k); c != changes.end()) {
            // Struck out before the test for an empty text, so a member that is dropped is not
            // added again at the end.
            added.erase(k);
            if (c->second.empty()) continue;
            text = c->second;
        }
        // The opening "{\n" is two characters long, so a greater size means a member has been
        // written and a comma is due. Counting by position would leave a comma in front when the
        // first member is dropped.
        if (s.size() > 2) s += ",\n";
        s += "  \"" + k + "\": " + text;
    }
    // Each new key brings its comma in front, which needs at least one member before it.
    for (const auto& [k, v] : added) s += ",\n  \"" + k + "\": " + v;
    return s + "\n}\n";
}

// The reason, or an empty text for a run that was read, so a file accepted by mistake fails a
// comparison with any reason expected.
std::string reasonOf(const trig::Expected<Run>& r)
{
    return r ? "" : r.error();
}

TEST(ResultFile, WellFormedFileGivesItsRun)
{
    const auto r = runFromResult(result());
    ASSERT_TRUE(r.has_value()) << reasonOf(r);
    const classreg::Run& run = *r;
    EXPECT_EQ(run.student, "Иванов Иван");
    // The key is the name in small letters, Cyrillic ones included, beside the name as it is
    // shown.
    EXPECT_EQ(run.key, "иванов иван");
    EXPECT_EQ(run.exercise, "JK/RS");
    EXPECT_EQ(run.record, 12);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.stage, 5);
    EXPECT_EQ(trig::shown(run.started), "2026-12-26 09:15:02 +03:00");
    // The time is kept in seconds of UTC: 09:15:02 at +03:00 is 06:15:02, hence the 6 hours in the
    // sum. The offset is kept apart, in minutes, so that shown() can give back the local time.
    EXPECT_EQ(run.started.utc, trig::daysFromCivil(2026, 12, 26) * 86400 + 6 * 3600 + 15 * 60 + 2);
    EXPECT_EQ(run.ended.offset, 180);
    EXPECT_EQ(run.mistakes, (std::array<int, 4>{0, 2, 1, 0}));
    EXPECT_FLOAT_EQ(run.seconds[1], 300.5f);
    // 61.2 + 300.5 + 240.0 + 400.1 + 90.3 = 1092.1; the tolerance allows for decimals that have no
    // exact binary form.
    EXPECT_NEAR(run.totalSeconds(), 1092.1, 0.01);
    EXPECT_EQ(run.variants, 2);
    EXPECT_EQ(run.host, "lab-07");
    EXPECT_EQ(run.login, "student");
    EXPECT_EQ(run.version, "1.0.0");
    EXPECT_EQ(run.source, classreg::Run::Source::Result);
}

TEST(ResultFile, AcceptedVariants)
{
    struct Case {
        const char* what;
        std::string text;
        // Looks at what its own case is about, as the cases change different members.
        std::function<void(const classreg::Run&)> check;
    };
    const Case cases[] = {
        {"unknown keys of any kind", result({{"comment", "{\"nested\": [1, {\"deep\": null}], \"s\": \"x\"}"}}),
         [](const classreg::Run& r) { EXPECT_EQ(r.exercise, "JK/RS"); }},
        {"an unfinished run with stages never unlocked",
         result({{"finished", "false"}, {"stage", "2"}, {"stage_seconds", "[61.2, 30.0, null, null, null]"}}),
         [](const classreg::Run& r) {
             EXPECT_FALSE(r.finished);
             EXPECT_EQ(r.stage, 2);
             // A null stage time becomes NaN, and the total must leave it out, since adding a NaN
             // would make the whole sum NaN: 61.2 + 30.0 = 91.2.
             EXPECT_TRUE(std::isnan(r.seconds[2]));
             EXPECT_NEAR(r.totalSeconds(), 91.2, 0.01);
         }},
        {"the name's blanks are trimmed", result({{"student", "\"  Петров Пётр\\u00a0\""}}),
         [](const classreg::Run& r) { EXPECT_EQ(r.student, "Петров Пётр"); }},
        {"escapes and a surrogate pair", result({{"student", "\"\\u0418\\u0432\\u0430\\u043d \\ud83d\\ude00 \\\"Q\\\"\""}}),
         [](const classreg::Run& r) { EXPECT_EQ(r.student, "Иван 😀 \"Q\""); }},
        {"the last code point as a surrogate pair", result({{"student", "\"A \\udbff\\udfff\""}}),
         [](const classreg::Run& r) { EXPECT_EQ(r.student, "A \xF4\x8F\xBF\xBF"); }},
        {"UTC written as Z, with a fraction", result({{"started", "\"2026-12-26T06:15:02.250Z\""}}),
         [](const classreg::Run& r) { EXPECT_EQ(trig::shown(r.started), "2026-12-26 06:15:02 +00:00"); }},
        {"a western offset", result({{"ended", "\"2026-12-25T22:41:10-05:00\""}}),
         [](const classreg::Run& r) { EXPECT_EQ(r.ended.utc, trig::daysFromCivil(2026, 12, 26) * 86400 + 3 * 3600 + 41 * 60 + 10); }},
        {"an exercise whose tile shows marks", result({{"exercise", "\"RrSr/T\""}}),
         [](const classreg::Run& r) { EXPECT_EQ(r.exercise, "RrSr/T"); }},
        {"keys in another order", "{\"login\":\"s\",\"host\":\"h\",\"program_version\":\"1\",\"variants\":1,"
                                  "\"stage_seconds\":[1,2,3,4,5],\"mistakes\":[1,1,1,1],\"ended\":\"2026-01-01T00:00:00Z\","
                                  "\"started\":\"2026-01-01T00:00:00Z\",\"stage\":5,\"finished\":true,\"record\":1,"
                                  "\"exercise\":\"CJ*K*/CD\",\"student\":\"A\",\"format_version\":1,"
                                  "\"format\":\"trigger-trainer-result\"}",
         [](const classreg::Run& r) { EXPECT_EQ(r.exercise, "CJ*K*/CD"); }},
        {"empty host and login", result({{"host", "\"\""}, {"login", "\"\""}}),
         [](const classreg::Run& r) { EXPECT_EQ(r.host, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = runFromResult(c.text);
        // An ASSERT, because the check that follows dereferences the result.
        ASSERT_TRUE(r.has_value()) << reasonOf(r) << "\n" << c.text;
        c.check(*r);
    }
}

TEST(ResultFile, SkippedWithTheirReason)
{
    struct Case {
        std::string text;
        const char* reason;  // its start
    };
    // Each case rests on the good result with one change, or on text that fails earlier. The
    // repeated key is a fault of the JSON, found before the format is looked at. Stage 3 is valid
    // by itself and is refused only because result() says the run is finished. February 30 has the
    // right shape but is no date, and a blank in place of the T is refused as well.
    const Case cases[] = {
        // Not JSON at all, or cut short as a crash mid-copy leaves it.
        {"", "повреждён: не JSON: неожиданный конец"},
        {result().substr(0, 120), "повреждён: не JSON"},
        {result() + "x", "повреждён: не JSON: текст после документа"},
        {"{\"format\": \"trigger-trainer-result\", \"format\": 1}", "повреждён: не JSON: ключ повторяется"},
        {"{\"a\": 01}", "повреждён: не JSON"},
        {"{\"a\": [1,]}", "повреждён: не JSON"},
        {"{\"a\": \"\x80\"}", "повреждён: не JSON: не UTF-8"},
        {"{\"a\": \"\\ud800\"}", "повреждён: не JSON: непарный суррогат"},
        {"{\"a\": \"\\udc00\"}", "повреждён: не JSON: непарный суррогат"},
        {"{\"a\": \"\\ud800\\u0041\"}", "повреждён: не JSON: непарный суррогат"},
        {"{\"a\": 1e999}", "повреждён: не JSON: число вне диапазона"},
        {std::string(40, '[') + std::string(40, ']'), "повреждён: не JSON: слишком глубокая вложенность"},
        {std::string(trig::kMaxResultBytes + 1, ' '), "слишком большой"},
        // Foreign and newer.
        {"[1, 2]", "чужой файл"},
        {"{\"name\": \"package.json\"}", "чужой файл"},
        {result({{"format", "\"trigger-trainer-key\""}}), "чужой файл"},
        {result({{"format_version", "2"}}), "новая версия формата (2)"},
        {result({{"format_version", "0"}}), "повреждён: ключ «format_version»"},
        {result({{"format_version", "\"1\""}}), "повреждён: ключ «format_version»"},
        // A required key missing or of the wrong kind.
        {result({{"student", ""}}), "повреждён: нет ключа «student»"},
        {result({{"exercise", ""}}), "повреждён: нет ключа «exercise»"},
        {result({{"stage_seconds", ""}}), "повреждён: нет ключа «stage_seconds»"},
        {result({{"login", ""}}), "повреждён: нет ключа «login»"},
        {result({{"student", "42"}}), "повреждён: ключ «student» — не строка"},
        {result({{"student", "\"" + std::string(65, 'x') + "\""}}), "повреждён: ключ «student» — слишком длинная"},
        {result({{"exercise", "\"JK RS\""}}), "повреждён: ключ «exercise» — не имя упражнения"},
        {result({{"exercise", "\"<b>/D\""}}), "повреждён: ключ «exercise» — не имя упражнения"},
        {result({{"record", "0"}}), "повреждён: ключ «record»"},
        {result({{"record", "1.5"}}), "повреждён: ключ «record»"},
        {result({{"finished", "1"}}), "повреждён: ключ «finished»"},
        {result({{"stage", "6"}}), "повреждён: ключ «stage»"},
        {result({{"stage", "3"}}), "повреждён: ключ «stage» — завершённый прогон не на этапе 5"},
        {result({{"started", "\"2026-12-26T09:15:02\""}}), "повреждён: ключ «started»"},
        {result({{"started", "\"2026-02-30T09:15:02+03:00\""}}), "повреждён: ключ «started»"},
        {result({{"ended", "\"2026-12-26 09:41:10+03:00\""}}), "повреждён: ключ «ended»"},
        {result({{"mistakes", "[0, 2, 1]"}}), "повреждён: ключ «mistakes» — не массив из четырёх чисел"},
        {result({{"mistakes", "[0, 2, -1, 0]"}}), "повреждён: ключ «mistakes»"},
        {result({{"mistakes", "[0, 2, \"1\", 0]"}}), "повреждён: ключ «mistakes»"},
        {result({{"stage_seconds", "[1, 2, 3, 4]"}}), "повреждён: ключ «stage_seconds» — не массив из пяти"},
        {result({{"stage_seconds", "[1, 2, 3, 4, -5]"}}), "повреждён: ключ «stage_seconds»"},
        {result({{"stage_seconds", "[1, 2, 3, 4, true]"}}), "повреждён: ключ «stage_seconds»"},
        {result({{"variants", "16"}}), "повреждён: ключ «variants»"},
        {result({{"host", "null"}}), "повреждён: ключ «host» — не строка"},
    };
    for (const Case& c : cases) {
        // Shortened because one of the cases is longer than the largest file allowed and would
        // flood the trace.
        SCOPED_TRACE(c.text.substr(0, 200));
        const std::string reason = reasonOf(runFromResult(c.text));
        // The reason has to start with the text given, so a case may leave out the details that
        // follow. An accepted file gives an empty reason, where rfind() finds nothing, and fails.
        EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << reason;
    }
}

// The six lines Report.txt holds, in Windows-1251.
std::string report(const std::string& name, const std::array<std::string, 4>& counts, const char* eol = "\r\n")
{
    const std::string text = "Студент: " + name + eol + "Количество допущенных ошибок  при заполнении:" + eol +
                             "ПТП базового триггера: " + counts[0] + eol + "МП базового триггера: " + counts[1] + eol +
                             "КТП: " + counts[2] + eol + "карт Карно: " + counts[3] + eol;
    // Written in UTF-8 above and converted at the end, name included, so a name must have its
    // characters in code page 1251.
    return trig::utf8ToCp1251(text);
}

TEST(BareReport, TheSixLinesGiveAFinishedRunOfAnUnknownExercise)
{
    struct Case {
        std::string bytes;
        const char* student;
        std::array<int, 4> mistakes;
    };
    // Names in Cyrillic and in Latin letters, counts of more than one digit, and Ё, which lies
    // apart from the other Cyrillic capitals in code page 1251.
    const Case cases[] = {
        {report("Иванов Иван", {"0", "2", "1", "0"}), "Иванов Иван", {0, 2, 1, 0}},
        {report("Smith J.", {"10", "0", "0", "123"}), "Smith J.", {10, 0, 0, 123}},
        {report("Ёлкина", {"1", "1", "1", "1"}, "\n"), "Ёлкина", {1, 1, 1, 1}},  // lost its CRs on the way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.student);
        const auto r = runFromReport(c.bytes);
        ASSERT_TRUE(r.has_value()) << reasonOf(r);
        const classreg::Run& run = *r;
        EXPECT_EQ(run.student, c.student);
        EXPECT_EQ(run.mistakes, c.mistakes);
        // The report has no line for the state of the run, the exercise or the time. The run is
        // taken as finished at stage 5, with an empty exercise, record 0 and a start marked as not
        // known, so check `known` before using the time.
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.stage, 5);
        EXPECT_EQ(run.exercise, "");
        EXPECT_EQ(run.record, 0);
        EXPECT_EQ(run.source, classreg::Run::Source::Report);
        EXPECT_FALSE(run.started.known);
    }
}

TEST(BareReport, AnythingElseIsSkipped)
{
    // Cutting two bytes off this removes the last CRLF, and an unfinished sixth line does not
    // count as a line; adding a CRLF makes an empty seventh one, which is one too many.
    const std::string good = report("Иванов", {"0", "2", "1", "0"});
    struct Case {
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"", "не отчёт программы: меньше шести строк"},
        {good.substr(0, good.size() - 2), "не отчёт программы: меньше шести строк"},
        {good + "\r\n", "не отчёт программы: больше шести строк"},
        {"Student: x\r\n" + good.substr(good.find('\n') + 1), "не отчёт программы: строка 1"},
        {report("Иванов", {"0", "два", "1", "0"}), "не отчёт программы: строка 4"},
        {report("Иванов", {"0", "2", "-1", "0"}), "не отчёт программы: строка 5"},
        {report("Иванов", {"0", "2", "1", ""}), "не отчёт программы: строка 6"},
        {std::string("\x98") + good, "не отчёт программы: не Windows-1251"},
        {std::string(trig::kMaxReportBytes + 1, 'x'), "слишком большой для Report.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The whole reason is compared here, not just its start as for result files.
        EXPECT_EQ(reasonOf(runFromReport(c.bytes)), c.reason);
    }
}

// A name as the dialog took it, blank or with control characters in it, is
// the student's run all the same: shown, escaped where it cannot be shown.
TEST(StudentNames, BlankOrControlCharactersAreShownEscaped)
{
    struct Case {
        const char* json;  // the name as a JSON string's contents
        const char* name;  // the same name as text, as Report.txt holds it
        const char* shown;
    };
    // A blank or empty name is replaced by a text, while a control character is escaped in place.
    // The literals are split as "a\x7f" "b" because a hexadecimal escape takes every hex digit
    // that follows, and b is one of them.
    const Case cases[] = {
        {"   ", "   ", "(без имени)"},
        {"", "", "(без имени)"},
        {"Иванов\\tИван", "Иванов\tИван", "Иванов\\tИван"},
        {"a\\u007fb", "a\x7f" "b", "a\\x7fb"},
        {"a\\u001bb", "a\x1b" "b", "a\\x1bb"},
        {"a\\u0085b", "a\u0085b", "a\\u0085b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The JSON form carries its control characters as escapes, since a raw one inside a string
        // would make the file not JSON at all.
        const trig::Expected<classreg::Run> fromResult = runFromResult(result({{"student", std::string("\"") + c.json + "\""}}));
        ASSERT_TRUE(fromResult) << fromResult.error();
        // The same text is expected from both readers, so a student whose name holds such
        // characters is shown alike from a result file and from a report.
        EXPECT_EQ(fromResult->student, c.shown);
        // Code page 1251 has no C1 controls.
        if (std::string_view(c.name).find("\u0085") != std::string_view::npos) continue;
        const trig::Expected<classreg::Run> fromReport = runFromReport(report(c.name, {"0", "2", "1", "0"}));
        ASSERT_TRUE(fromReport) << fromReport.error();
        EXPECT_EQ(fromReport->student, c.shown);
    }
}

TEST(ExerciseNames, PlausibleAsTheTilesReadThem)
{
    // A mark, the small letter after a capital, and a star may both follow an input, but the star
    // has to come before the mark: "R*s" is good and "Rr*" is not. Cyrillic capitals pass as well.
    for (const char* good : {"JK/RS", "J*K*/D", "R/T", "CJK/CRS", "C*D*/C*R*S*", "RrSr/T", "D/R*sS*s", "CEe/CD",
                             "ДК/D"})
        EXPECT_TRUE(trig::plausibleExercise(good)) << good;
    // Among the faults: no slash or two of them, an empty side, a blank, a small letter or a star
    // with no capital before it, a second star or mark, four inputs on one side where three are
    // accepted, and a byte that is not UTF-8.
    for (const char* bad : {"", "JK", "JK/", "/D", "JK//D", "J K/D", "jk/d", "*J/D", "J**/D", "JK/D/T", "JK/D*/*",
                            "rS/T", "Rrr/T", "Rr*/T", "JKLM/D", "J\xFF/D"})
        EXPECT_FALSE(trig::plausibleExercise(bad)) << bad;
    // Blanks go at the ends and around the slash. A name with a blank in it is not plausible, as
    // "J K/D" shows, so a spaced name has to be compacted before it is tested.
    EXPECT_EQ(trig::compactExercise(" JK / RS "), "JK/RS");
}

}  // namespace
