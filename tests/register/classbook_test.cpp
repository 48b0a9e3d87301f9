// SPDX-License-Identifier: GPL-3.0-or-later
// The register's view: names grouped as a teacher reads them, times as each
// machine showed them, filters, orders, and the CSV, table and page made of
// them.
#include "tools/commands/register/classbook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/settings.h"
#include "core/strings.h"
#include "tests/support/system.h"
#include "tools/commands/register/names.h"
#include "tools/commands/register/outputs.h"

using namespace classreg;

namespace {

// The outputs as the text they write.
std::string tableText(const std::vector<const classreg::Run*>& runs, std::size_t skipped = 0)
{
    std::ostringstream out;
    table(out, runs, skipped);
    return out.str();
}
std::string csvText(const std::vector<const classreg::Run*>& runs, char separator)
{
    std::ostringstream out;
    csv(out, runs, separator);
    return out.str();
}
std::string htmlText(const std::vector<const classreg::Run*>& runs, const PageFacts& facts)
{
    std::ostringstream out;
    html(out, runs, facts);
    return out.str();
}

// Returns a value, so it cannot use ASSERT: a text that does not parse is recorded as a failure
// and a default Moment is returned, letting the test go on.
trig::Moment at(const char* iso)
{
    const trig::Expected<trig::Moment> m = trig::parseMoment(iso);
    EXPECT_TRUE(m) << iso;
    return m.value_or(trig::Moment{});
}

// Builds a run without any result file. It lasts ten minutes, and the stages reached take 60, 120,
// 180 seconds and so on; stage 2 fills only the first two times and leaves the others at their
// default. A stage above 5 would write past the five times.
classreg::Run run(const std::string& student, const std::string& exercise, const char* started, bool finished = true,
        int stage = 5, std::array<int, 4> mistakes = {0, 0, 0, 0})
{
    classreg::Run r;
    r.student = trig::trimmedUtf8(student);
    // The key is made from the name as typed, while student keeps the trimmed spelling for
    // display. Grouping goes by the key, so the two must be set together.
    r.key = nameKey(student);
    r.exercise = exercise;
    r.started = at(started);
    r.ended = r.started;
    r.ended.utc += 600;
    r.finished = finished;
    r.stage = static_cast<unsigned char>(stage);
    r.mistakes = mistakes;
    for (int k = 0; k < stage; ++k) r.seconds[k] = 60.0f * static_cast<float>(k + 1);
    r.file = student + exercise + started;
    return r;
}

TEST(StudentNames, GroupedTrimmedAndWithoutCase)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Pairs are told apart by key only: case and outer blanks are ignored, while inner blanks and
    // the difference between Ё and Е are kept. The non-Russian rows show that case is folded
    // outside basic Cyrillic and ASCII too.
    const Case cases[] = {
        {"Иванов Иван", "иванов иван", true},
        {"ИВАНОВ ИВАН", "Иванов Иван", true},
        {"  Иванов Иван\t", "Иванов Иван", true},
        {"Иванов Иван\u00a0", "иванов иван", true},  // a no-break space pasted from a list
        {"Ёлкин Пётр", "ёлкин пётр", true},
        {"Ёлкин", "Елкин", false},  // different letters, as typed
        {"Smith John", "SMITH JOHN", true},
        {"Émile Zoë", "émile zoË", true},
        {"Łukasz", "łukasz", true},
        {"Σωκράτης", "σωκράτης", true},
        {"Ґалаґан Їжак", "ґалаґан їжак", true},
        {"Иванов Иван", "Иванов  Иван", false},  // the name as typed: spaces inside count
        {"Иванов", "Иванова", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        EXPECT_EQ(nameKey(c.a) == nameKey(c.b), c.same);
    }
    EXPECT_EQ(trig::trimmedUtf8("\u3000 Пётр \u00a0"), "Пётр");
    EXPECT_EQ(trig::trimmedUtf8("   "), "");
    EXPECT_TRUE(nameContains("Иванов Иван", "ИВАН"));
    EXPECT_FALSE(nameContains("Петров", "иван"));
    // Width counts characters, not bytes: these five letters take ten bytes in UTF-8.
    EXPECT_EQ(trig::utf8Width("Ёлкин"), 5);
    // The ellipsis counts towards the limit, so a width of 8 leaves seven letters of the name.
    EXPECT_EQ(clipped("Константинопольский", 8), "Констан…");
    // The escape character and the byte that is not valid UTF-8 each become one U+FFFD; the
    // characters around them are kept.
    EXPECT_EQ(printable("a\x1b[31mb\xff"), "a\uFFFD[31mb\uFFFD");
}

TEST(Moments, ShownAsTheMachineShowedThem)
{
    struct Case {
        const char* text;
        const char* shown;
        const char* iso;
    };
    // The machine's own offset is kept, never converted to local time. Z becomes +00:00, an offset
    // without a colon gains one, and a fraction of a second is cut off, not rounded: 02.999 stays
    // 02.
    const Case cases[] = {
        {"2026-12-26T09:15:02+03:00", "2026-12-26 09:15:02 +03:00", "2026-12-26T09:15:02+03:00"},
        {"2026-12-26T09:15:02Z", "2026-12-26 09:15:02 +00:00", "2026-12-26T09:15:02+00:00"},
        {"2026-12-25T23:59:59-09:30", "2026-12-25 23:59:59 -09:30", "2026-12-25T23:59:59-09:30"},
        {"2028-02-29T00:00:00+0500", "2028-02-29 00:00:00 +05:00", "2028-02-29T00:00:00+05:00"},
        {"2026-12-26T09:15:02.999+03:00", "2026-12-26 09:15:02 +03:00", "2026-12-26T09:15:02+03:00"},
        // A computer whose clock lost its time, west of Greenwich.
        {"1969-12-31T20:30:00-03:30", "1969-12-31 20:30:00 -03:30", "1969-12-31T20:30:00-03:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const trig::Expected<trig::Moment> m = trig::parseMoment(c.text);
        ASSERT_TRUE(m);
        // The 1969 case is instant 0 in UTC but -12600 seconds on its own clock, so splitting it
        // into day and time has to round down for negative values, or the date would come out
        // wrong.
        EXPECT_EQ(trig::shown(*m), c.shown);
        EXPECT_EQ(trig::iso(*m), c.iso);
    }
    // The same instant on two machines.
    EXPECT_EQ(at("2026-12-26T09:00:00+03:00").utc, at("2026-12-26T06:00:00Z").utc);
    // Covers missing parts, fields out of range (month 13, hour 24, offset 19), 29 February in a
    // common year, and stray characters before or after the offset.
    for (const char* bad : {"", "2026-12-26", "2026-12-26T09:15+03:00", "2026-13-01T00:00:00Z", "2027-02-29T00:00:00Z",
                            "2026-12-26T24:00:00Z", "2026-12-26T09:15:02+19:00", "2026-12-26T09:15:02 +03:00",
                            "2026-12-26T09:15:02+03:00x", "26-12-26T09:15:02Z"})
        EXPECT_FALSE(trig::parseMoment(bad)) << bad;
}

TEST(Filters, SinceTakesEachMachinesClockUnlessAnOffsetIsGiven)
{
    const trig::Moment moscow = at("2026-12-01T01:00:00+03:00");  // 30 November 22:00 UTC
    const trig::Moment london = at("2026-11-30T23:30:00+00:00");
    struct Case {
        const char* since;
        bool moscow;
        bool london;
    };
    // London's run is ninety minutes later than Moscow's in UTC, yet "2026-12-01" admits only
    // Moscow, whose own clock already showed that day. With an offset the instants are compared:
    // 23:00 UTC leaves out Moscow at 22:00 and takes London at 23:30. The bound is inclusive, as
    // 01:00 against 01:00:01 shows.
    const Case cases[] = {
        {"2026-12-01", true, false},
        {"2026-11-30", true, true},
        {"2026-12-01T01:00", true, false},
        {"2026-12-01T01:00:01", false, false},
        {"2026-11-30T23:00+00:00", false, true},
        {"2026-11-30T22:00Z", true, true},
        {"2026-12-01T00:00+03:00", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.since);
        const trig::Expected<trig::Since> s = trig::parseSince(c.since);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->admits(moscow), c.moscow);
        EXPECT_EQ(s->admits(london), c.london);
    }
    // A date may stand alone, but a half-written one may not: a missing day, a T with no time
    // after it and hour 25 are all rejected.
    for (const char* bad : {"", "1.12.2026", "2026-12", "2026-12-01T", "2026-12-01T25:00", "вчера"})
        EXPECT_FALSE(trig::parseSince(bad)) << bad;
}

class Selection : public ::testing::Test {
protected:
    // The selections hold pointers into this vector, so it must not be resized while one is in
    // use. The second and third runs belong to one student, spelt differently and once with a
    // trailing blank.
    std::vector<classreg::Run> runs = {
        run("Петров Пётр", "JK/RS", "2026-12-02T10:00:00+03:00", false, 2, {1, 3, 0, 0}),
        run("иванов иван", "JK/D", "2026-12-01T09:00:00+03:00", true, 5, {0, 1, 0, 2}),
        run("Иванов Иван ", "JK/RS", "2026-12-03T09:00:00+03:00", true, 5, {2, 0, 0, 0}),
        run("Сидорова Анна", "J*K*/D", "2026-12-01T08:30:00+05:00", false, 4, {0, 0, 4, 1}),
        run("Абрамов", "", "2026-11-20T12:00:00+03:00"),  // a bare report
    };

    std::vector<std::string> names(const std::vector<const classreg::Run*>& rs)
    {
        std::vector<std::string> out;
        // A bare report has no exercise, so its line ends in the joining blank: "Абрамов ".
        for (const classreg::Run* r : rs) out.push_back(r->student + " " + r->exercise);
        return out;
    }
};

TEST_F(Selection, Orders)
{
    struct Case {
        SortBy order;
        std::vector<std::string> expected;
    };
    // By exercise, the runs without one go last, and equal exercises are ordered by name: Иванов
    // comes before Петров on JK/RS although he started a day later.
    const Case cases[] = {
        {SortBy::Name,
         {"Абрамов ", "иванов иван JK/D", "Иванов Иван JK/RS", "Петров Пётр JK/RS", "Сидорова Анна J*K*/D"}},
        {SortBy::Exercise,
         {"Сидорова Анна J*K*/D", "иванов иван JK/D", "Иванов Иван JK/RS", "Петров Пётр JK/RS", "Абрамов "}},
        // Sidorova started first: 08:30 at +05:00 is 03:30 UTC.
        {SortBy::Date,
         {"Абрамов ", "Сидорова Анна J*K*/D", "иванов иван JK/D", "Петров Пётр JK/RS", "Иванов Иван JK/RS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.order));
        // The empty filter admits every run, so only the order is under test.
        EXPECT_EQ(names(select(runs, {}, c.order)), c.expected);
    }
}

TEST_F(Selection, NamesInTheOrderOfTheAlphabet)
{
    const std::vector<classreg::Run> list = {
        run("Яковлев", "JK/D", "2026-12-01T09:00:00Z"), run("Жуков", "JK/D", "2026-12-01T09:00:00Z"),
        run("Ёлкин", "JK/D", "2026-12-01T09:00:00Z"),   run("Егоров", "JK/D", "2026-12-01T09:00:00Z"),
        run("Елкин", "JK/D", "2026-12-02T09:00:00Z"),   run("абрамов", "JK/D", "2026-12-01T09:00:00Z"),
    };
    // By code point Ё would come before А and small letters after all capitals; here Ё stands
    // right after Е and абрамов comes first. Елкин precedes Ёлкин although his run is a day later,
    // so the letter decides, not the date.
    EXPECT_EQ(names(select(list, {}, SortBy::Name)),
              (std::vector<std::string>{"абрамов JK/D", "Егоров JK/D", "Елкин JK/D", "Ёлкин JK/D", "Жуков JK/D",
                                        "Яковлев JK/D"}));
}

TEST_F(Selection, Filters)
{
    struct Case {
        const char* what;
        // The cases fill this by position: since, exercises, students, unfinished only. Changing
        // the order of its fields would change what they mean.
        Filter filter;
        std::vector<std::string> expected;
    };
    // Values inside one list are alternatives, while different criteria must all hold. In "all
    // together" Иванов also did JK/RS after the date, but fails on the name and on being finished.
    // An exercise nobody did gives an empty result, not an error.
    const Case cases[] = {
        {"unfinished", {std::nullopt, {}, {}, true}, {"Петров Пётр JK/RS", "Сидорова Анна J*K*/D"}},
        {"an exercise, spaces as a teacher types them", {std::nullopt, {"JK / RS"}, {}, false},
         {"Иванов Иван JK/RS", "Петров Пётр JK/RS"}},
        {"two exercises", {std::nullopt, {"JK/D", "J*K*/D"}, {}, false}, {"иванов иван JK/D", "Сидорова Анна J*K*/D"}},
        {"a student by part of the name, without case", {std::nullopt, {}, {"ИВАНОВ"}, false},
         {"иванов иван JK/D", "Иванов Иван JK/RS"}},
        {"since a day", {*trig::parseSince("2026-12-02"), {}, {}, false}, {"Иванов Иван JK/RS", "Петров Пётр JK/RS"}},
        {"all together", {*trig::parseSince("2026-12-01"), {"JK/RS"}, {"пётр"}, true}, {"Петров Пётр JK/RS"}},
        {"nothing", {std::nullopt, {"T/D"}, {}, false}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(names(select(runs, c.filter, SortBy::Name)), c.expected);
    }
}

TEST_F(Selection, GroupsAndTotals)
{
    const std::vector<const classreg::Run*> all = select(runs, {}, SortBy::Date);
    const std::vector<Group> students = byStudent(all);
    // Five runs but four students, since both spellings of Иванов share a key. The groups stand in
    // the order first met, which by date puts Иванов third, after Абрамов and Сидорова.
    ASSERT_EQ(students.size(), 4u);
    EXPECT_EQ(students[2].title, "иванов иван");  // spelt as in the first run
    EXPECT_EQ(students[2].runs.size(), 2u);
    const std::vector<Group> exercises = byExercise(all);
    ASSERT_EQ(exercises.size(), 4u);
    // By date the bare report comes first, so its group has to be moved to the end on purpose.
    EXPECT_EQ(exercises.back().title, "");  // bare reports last
    EXPECT_EQ(exercises[2].title, "JK/RS");
    EXPECT_EQ(exercises[2].runs.size(), 2u);

    const Totals t = totals(all);
    EXPECT_EQ(t.runs, 5);
    EXPECT_EQ(t.finished, 3);
    // Summed stage by stage: the first is 1 + 0 + 2 + 0 + 0 = 3. The four sums make 14, which over
    // five runs is the mean checked below.
    EXPECT_EQ(t.mistakes, (std::array<long long, 4>{3, 4, 4, 3}));
    // Only unfinished runs count, at index stage - 1: Петров stopped at stage 2 (index 1) and
    // Сидорова at stage 4 (index 3).
    EXPECT_EQ(t.stoppedAt, (std::array<int, 5>{0, 1, 0, 1, 0}));
    EXPECT_DOUBLE_EQ(t.meanMistakes(), 14.0 / 5);
    // The fifth stage was timed in the three finished runs only; the others never reached it and
    // do not count towards its time.
    EXPECT_EQ(t.timed[4], 3);
    EXPECT_EQ(duration(65), "0:01:05");  // hours always shown: one form for every time
    EXPECT_EQ(duration(3725.4), "1:02:05");
    // NaN marks a time that was not measured and is shown as a dash, not as zero.
    EXPECT_EQ(duration(NAN), "—");
}

TEST(Csv, FieldsQuotedAsRfc4180Asks)
{
    struct Case {
        const char* text;
        char separator;
        const char* field;
    };
    // A field is quoted only for its own separator, a quote or a line break, so a comma passes
    // bare when ';' separates. Text that a spreadsheet would take for a formula gets an apostrophe
    // first and is quoted afterwards, so the apostrophe ends up inside the quotes. Leading blanks
    // do not hide a formula, but " a=b" is none and stays as it is.
    const Case cases[] = {
        {"Иванов Иван", ',', "Иванов Иван"},
        {"Иванов, Иван", ',', "\"Иванов, Иван\""},
        {"Иванов, Иван", ';', "Иванов, Иван"},
        {"Иванов; Иван", ';', "\"Иванов; Иван\""},
        {"О\"Коннор", ',', "\"О\"\"Коннор\""},
        {"a\r\nb", ',', "\"a\r\nb\""},
        {"", ',', ""},
        {"=HYPERLINK(\"x\")", ',', "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+7", ';', "'+7"},
        {"@sum", ',', "'@sum"},
        // A sheet's import trims the blanks before a formula: a host, a
        // login or a version are written as they were read.
        {" =2+2", ',', "' =2+2"},
        {"\t-1", ';', "'\t-1"},
        {"\u00A0+7", ',', "'\u00A0+7"},
        {" a=b", ',', " a=b"},
    };
    for (const Case& c : cases) EXPECT_EQ(csvField(c.text, c.separator), c.field) << c.text;
}

TEST_F(Selection, CsvHasABomCrLfAndTheSeparatorsDecimals)
{
    classreg::Run& r = runs[0];
    r.record = 12;
    // Unmeasured stages become empty fields, not zeros. The total adds only what was measured:
    // 61.25 + 30.5 = 91.75. Both 61.25 and 91.75 lie exactly halfway and are rounded to the even
    // digit, giving 61.2 and 91.8.
    r.seconds = {61.25f, 30.5f, NAN, NAN, NAN};
    r.variants = 0;
    r.host = "lab-07";
    r.login = "petrov";
    r.version = "1.0.0";
    r.file = "/srv/results/a.json";
    // Every column of the row, in its place.
    const std::pair<char, const char*> cases[] = {
        {',', "Петров Пётр,JK/RS,12,нет,2,2026-12-02T10:00:00+03:00,2026-12-02T10:10:00+03:00,1,3,0,0,4,"
              "61.2,30.5,,,,91.8,0,lab-07,petrov,1.0.0,/srv/results/a.json\r\n"},
        {';', "Петров Пётр;JK/RS;12;нет;2;2026-12-02T10:00:00+03:00;2026-12-02T10:10:00+03:00;1;3;0;0;4;"
              "61,2;30,5;;;;91,8;0;lab-07;petrov;1.0.0;/srv/results/a.json\r\n"},
    };
    // With ';' the decimals take a comma, and they need no quotes because the comma no longer
    // separates fields.
    for (const auto& [separator, row] : cases) {
        SCOPED_TRACE(separator);
        const std::string text = csvText({&r}, separator);
        const std::string head = std::string("\xEF\xBB\xBF" "Студент") + separator + "Упражнение" + separator;
        ASSERT_EQ(text.rfind(head, 0), 0u);
        const std::size_t eol = text.find("\r\n");
        ASSERT_NE(eol, std::string::npos);
        // Comparing everything after the header line also shows that nothing follows the single
        // row.
        EXPECT_EQ(text.substr(eol + 2), row);
    }
}

TEST_F(Selection, TableAlignsItsColumns)
{
    const std::string t = tableText(select(runs, {}, SortBy::Name));
    std::vector<std::string> lines;
    // Counts on each line ending in a newline: p then lands exactly on t.size() after the last one
    // and the loop stops.
    for (std::size_t p = 0; p < t.size();) {
        const std::size_t e = t.find('\n', p);
        lines.push_back(t.substr(p, e - p));
        p = e + 1;
    }
    // Two lines of heading and five runs; the rows are read from index 2.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0].rfind("Студент", 0), 0u);
    // The exercise column starts at the same character on every line.
    const int col = trig::utf8Width(lines[0].substr(0, lines[0].find("Упражнение")));
    const char* const exercises[] = {"—", "JK/D", "JK/RS", "JK/RS", "J*K*/D"};
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string& l = lines[i + 2];
        SCOPED_TRACE(l);
        // At least two blanks separate the columns. They are part of the search, so the exercise
        // itself starts at + 2.
        const std::size_t at = l.find(std::string("  ") + exercises[i]);
        ASSERT_NE(at, std::string::npos);
        // Compared in characters, because the Cyrillic names before the column take two bytes a
        // letter and byte offsets would differ between rows.
        EXPECT_EQ(trig::utf8Width(l.substr(0, at + 2)), col);
    }
    EXPECT_NE(t.find("этап 2"), std::string::npos);
    EXPECT_NE(t.find("Прогонов: 5, завершено: 3, студентов: 4\n"), std::string::npos);
    // An empty selection still gets its summary line, and the skipped files are mentioned only
    // when there are some: the full table above ends its line after the students.
    EXPECT_NE(tableText({}, 2).find("Прогонов: 0, завершено: 0, студентов: 0; пропущено файлов: 2"), std::string::npos);
}

TEST_F(Selection, PageEscapesEveryTextAndDrawsItsCharts)
{
    runs[0].student = "<script>alert('x')</script> & Co";
    // The key has to follow the changed name, since the page groups its sections by key.
    runs[0].key = nameKey(runs[0].student);
    PageFacts facts;
    facts.folders = {"/srv/results/<group>"};
    facts.generated = "2026-12-26 09:00:00 +03:00";
    facts.skipped = {{"/srv/results/\"bad\".json", "повреждён: <nothing>"}};
    const std::string page = htmlText(select(runs, {}, SortBy::Name), facts);
    // Holds for the whole page, so the page may not carry a script of its own either.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; Co"), std::string::npos);
    EXPECT_NE(page.find("/srv/results/&lt;group&gt;"), std::string::npos);
    EXPECT_NE(page.find("/srv/results/&quot;bad&quot;.json"), std::string::npos);
    EXPECT_EQ(page.find("<group>"), std::string::npos);
    // Three charts, nothing fetched.
    std::size_t svgs = 0;
    for (std::size_t p = 0; (p = page.find("<svg", p)) != std::string::npos; ++p) ++svgs;
    EXPECT_EQ(svgs, 3u);
    // With no src, href or url( the page depends on no other file, so it can be copied or mailed
    // as it is and still shows in full.
    EXPECT_EQ(page.find("src="), std::string::npos);
    EXPECT_EQ(page.find("href="), std::string::npos);
    EXPECT_EQ(page.find("url("), std::string::npos);
    // A section for every student and every exercise.
    for (const char* h : {"<h3>иванов иван</h3>", "<h3>Абрамов</h3>", "<h3>JK/RS</h3>", "<h3>J*K*/D</h3>",
                          "<h3>Упражнение неизвестно (Report.txt)</h3>"})
        EXPECT_NE(page.find(h), std::string::npos) << h;
}

// "Which exercises cost most": the costliest first; of two that cost the
// same, the one met first in the runs.
TEST(Page, ExercisesCostliestFirstATieInTheOrderMet)
{
    // One run each, so the mean equals the run's mistakes: 3, 1, 3, 1. Both ties are met in the
    // reverse of alphabetical order, R/T before JK/RS and T/D before JK/D, so sorting ties by name
    // would be noticed.
    const std::vector<classreg::Run> list = {
        run("Абрамов", "R/T", "2026-12-01T09:00:00Z", true, 5, {1, 1, 1, 0}),
        run("Борисов", "T/D", "2026-12-01T09:00:00Z", true, 5, {1, 0, 0, 0}),
        run("Власов", "JK/RS", "2026-12-01T09:00:00Z", true, 5, {0, 3, 0, 0}),
        run("Глебов", "JK/D", "2026-12-01T09:00:00Z", true, 5, {0, 0, 0, 1}),
    };
    std::vector<const classreg::Run*> rows;
    // The pointers are taken straight from the list, not through select, which would put the runs
    // in an order of its own.
    for (const classreg::Run& r : list) rows.push_back(&r);
    const std::string page = htmlText(rows, {});
    const std::size_t chart = page.find("aria-label=\"Упражнения по средней цене");
    ASSERT_NE(chart, std::string::npos);
    // Cut at this chart's closing tag, so labels of a later chart cannot slip into the order.
    const std::string bars = page.substr(chart, page.find("</svg>", chart) - chart);
    std::vector<std::string> order;
    const std::string label = "text-anchor=\"end\">";
    // Each pass moves p past the label's opening and takes the text up to the next '<', so the
    // names are collected from the top of the markup down.
    for (std::size_t p = bars.find(label); p != std::string::npos; p = bars.find(label, p)) {
        p += label.size();
        order.push_back(bars.substr(p, bars.find('<', p) - p));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"R/T", "JK/RS", "T/D", "JK/D"}));
}

TEST(Settings, ConfigurationLines)
{
    struct Case {
        const char* text;
        std::optional<std::string> results;
    };
    // The last setting of a key wins, and blanks around key and value are dropped while those
    // inside the value stay. The key must match whole, so resultsx is another key, and an empty
    // value counts as no setting at all.
    const Case cases[] = {
        {"results=/srv/results\n", "/srv/results"},
        {"  results  =  /srv/results class \r\n", "/srv/results class"},
        {"# results=/old\nclass=/srv/class\n\nresults=/srv/new", "/srv/new"},
        {"results=/a\nresults=/b\n", "/b"},
        {"resultsx=/a\n", std::nullopt},
        {"results=\n", std::nullopt},
        {"#results=/a\n", std::nullopt},
        {"results /a\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(trig::configValue(c.text, "results"), c.results) << c.text;
}

TEST(Settings, DefaultFolderFromTheEnvironmentThenTheConfigurationThenResults)
{
    const std::filesystem::path conf = std::filesystem::temp_directory_path() / ("register-conf-" + std::to_string(::getpid()));
    std::ofstream(conf) << "# lab\nresults = /srv/trigger/results\n";
    testsupport::setVariable("TRIGGER_TRAINER_CONF", conf.string().c_str());
    // Both sources are set at once, so the next check shows that the environment wins over the
    // configuration file.
    testsupport::setVariable("TRIGGER_TRAINER_RESULTS", "/mnt/share");
    EXPECT_EQ(trig::defaultResultsFolder().path, "/mnt/share");
    // A variable that is set but empty counts as not set, and the configuration file is used
    // instead.
    testsupport::setVariable("TRIGGER_TRAINER_RESULTS", "");
    EXPECT_EQ(trig::defaultResultsFolder().path, "/srv/trigger/results");
    // The folder comes with where it was found, here the configuration file's own path.
    EXPECT_EQ(trig::defaultResultsFolder().from, conf.string());
    // A configuration file that is not there is no error: the built-in default takes over.
    testsupport::setVariable("TRIGGER_TRAINER_CONF", (conf.string() + ".missing").c_str());
    EXPECT_EQ(trig::defaultResultsFolder().path, "Results");
    // The variables belong to the whole process and would reach later tests. The checks above are
    // all EXPECT, so a failed one does not skip this cleanup.
    testsupport::unsetVariable("TRIGGER_TRAINER_CONF");
    testsupport::unsetVariable("TRIGGER_TRAINER_RESULTS");
    std::filesystem::remove(conf);
}

}  // namespace
