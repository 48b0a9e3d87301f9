// SPDX-License-Identifier: GPL-3.0-or-later
// The gradebook's rules: which run a cell shows, how a roster ties names to
// students and lists who did nothing, the columns, the grades on a
// teacher's scale; the filters (the lesson's window, dates as teachers
// write them, exercises without regard to case) and how they are told.
#include "tools/commands/register/gradebook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/exercise_name.h"
#include "tools/commands/register/classbook.h"
#include "tools/commands/register/names.h"
#include "tools/commands/register/outputs.h"

using namespace classreg;
namespace fs = std::filesystem;

namespace {

// A run as a table of cases writes it.
struct Sketch {
    // Cases fill these fields by position and leave the tail to the defaults, so a new field
    // belongs at the end; one put in between would shift the values in the tables below.
    const char* student;
    const char* exercise;
    bool finished = true;
    // The default goes with finished = true; cases of unfinished runs give the stage reached.
    int stage = 5;
    int mistakes = 0;      // all in the first stage
    double seconds = 600;  // all in the first stage; NaN: no time
    // One start for all by default, so the order in time decides nothing unless a case sets it.
    const char* started = "2027-01-04T09:00:00+03:00";
    const char* login = "";
};

classreg::Run made(const Sketch& s, int n = 0)
{
    classreg::Run r;
    r.student = s.student;
    // The key is made from the typed name by nameKey, so the tests group "иванов иван" with
    // "Иванов Иван" by the same rule as the code under test.
    r.key = nameKey(s.student);
    r.login = s.login;
    r.exercise = s.exercise;
    r.finished = s.finished;
    r.stage = static_cast<unsigned char>(s.stage);
    r.mistakes = {s.mistakes, 0, 0, 0};
    // For NaN the field is left as Run sets it, which is how a run without a time is written. Only
    // the first stage is given, so the run's total equals this number.
    if (!std::isnan(s.seconds)) r.seconds[0] = static_cast<float>(s.seconds);
    const trig::Expected<trig::Moment> m = trig::parseMoment(s.started);
    // A fatal assertion cannot be used in a function that returns a value. The failure is
    // recorded, and value_or on the next line still gives a usable moment where a dereference
    // would not.
    EXPECT_TRUE(m) << s.started;
    r.started = m.value_or(trig::Moment{});
    // The end does not follow from the seconds: the times expected in these tests come from the
    // seconds field alone.
    r.ended = r.started;
    r.file = "run" + std::to_string(n) + ".json";
    return r;
}

std::vector<classreg::Run> made(const std::vector<Sketch>& sketches)
{
    std::vector<classreg::Run> out;
    // The index becomes the number in the file name, so runs alike in all else still differ by
    // file.
    for (std::size_t i = 0; i < sketches.size(); ++i) out.push_back(made(sketches[i], static_cast<int>(i)));
    return out;
}

std::vector<const classreg::Run*> pointers(const std::vector<classreg::Run>& runs)
{
    // The result points into the vector given. That vector must be a named one that outlives the
    // pointers and does not grow, so the output of made is stored before it is passed here.
    std::vector<const classreg::Run*> out;
    for (const classreg::Run& r : runs) out.push_back(&r);
    return out;
}

TEST(Gradebook, TheCellShowsTheBestRun)
{
    struct Case {
        const char* what;
        std::vector<Sketch> runs;
        int shown;  // index into runs; -1 none
    };
    // The rules in order: a finished run beats an unfinished one; among finished runs, fewer
    // mistakes, then the shorter time, then the earlier start; among unfinished ones, the further
    // stage, then fewer mistakes. So 1 mistake in 900 s beats 2 in 100 s. Where there are several
    // runs the answer is never the first, so code that simply returned the first would fail.
    const Case cases[] = {
        {"no run", {}, -1},
        {"the fewest mistakes", {{"a", "JK/D", true, 5, 3, 300}, {"a", "JK/D", true, 5, 1, 900}, {"a", "JK/D", true, 5, 2, 100}}, 1},
        {"a tie to the shorter time", {{"a", "JK/D", true, 5, 2, 700}, {"a", "JK/D", true, 5, 2, 650}}, 1},
        {"a tie in both to the earlier",
         {{"a", "JK/D", true, 5, 2, 600, "2027-01-05T09:00:00+03:00"}, {"a", "JK/D", true, 5, 2, 600, "2027-01-04T09:00:00+03:00"}},
         1},
        {"an unknown time after a known one", {{"a", "JK/D", true, 5, 2, NAN}, {"a", "JK/D", true, 5, 2, 3000}}, 1},
        {"finished before unfinished, whatever its mistakes", {{"a", "JK/D", false, 4, 0, 60}, {"a", "JK/D", true, 5, 9, 900}}, 1},
        {"without a finished run, the furthest stage", {{"a", "JK/D", false, 2, 0, 60}, {"a", "JK/D", false, 4, 5, 900}, {"a", "JK/D", false, 3, 0, 10}}, 1},
        {"the same stage: the fewer mistakes", {{"a", "JK/D", false, 3, 4, 60}, {"a", "JK/D", false, 3, 1, 900}}, 1},
        {"one run", {{"a", "JK/D", false, 1, 0, NAN}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<classreg::Run> runs = made(c.runs);
        const classreg::Run* best = bestRun(pointers(runs));
        if (c.shown < 0) {
            EXPECT_EQ(best, nullptr);
        } else {
            // Addresses are compared, not contents: the answer must be one of the runs passed in,
            // and the right one even where two look alike.
            EXPECT_EQ(best, &runs[static_cast<std::size_t>(c.shown)]);
        }
    }
}

TEST(Gradebook, RosterLines)
{
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> entries;
        std::vector<std::pair<int, std::string>> problems;
    };
    // A line with a problem is reported by its number, counted from 1, and gives no entry at all:
    // "иванов иван" with ivanov2 neither adds a student nor lends its login to the first. The
    // first case shows what is accepted silently: a byte order mark, a comment, CRLF, an empty
    // line, blanks around the name and the login, and a name without a login.
    const Case cases[] = {
        {"\xEF\xBB\xBF# group 21-1\r\nИванов Иван\tivanov\r\n\r\n  Сидорова Анна \t sidorova \nПетров Пётр\n",
         {{"Иванов Иван", "ivanov"}, {"Сидорова Анна", "sidorova"}, {"Петров Пётр", ""}},
         {}},
        {"Иванов Иван\nиванов иван\tivanov2\n", {{"Иванов Иван", ""}}, {{2, "этот студент уже назван выше"}}},
        {"Иванов Иван\ts1\nПетров Пётр\ts1\n", {{"Иванов Иван", "s1"}}, {{2, "этот логин уже назван выше"}}},
        {"\tivanov\n", {}, {{1, "нет имени перед табуляцией"}}},
        {"Иванов\tivanov\textra\n", {}, {{1, "после логина ещё одна табуляция: имя, табуляция, логин"}}},
        {"Ива\x1bнов\nПет\xff\n", {}, {{1, "не текст UTF-8 или управляющий символ"}, {2, "не текст UTF-8 или управляющий символ"}}},
        // A name with two spaces inside is another name, as everywhere.
        {"Иванов Иван\nИванов  Иван\n", {{"Иванов Иван", ""}, {"Иванов  Иван", ""}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Roster r = readRoster(c.text);
        std::vector<std::pair<std::string, std::string>> entries;
        // Entries and problems are turned into pairs so that whole lists can be compared and
        // printed when they differ.
        for (const Roster::Entry& e : r.entries) entries.emplace_back(e.name, e.login);
        EXPECT_EQ(entries, c.entries);
        std::vector<std::pair<int, std::string>> problems;
        for (const ListProblem& p : r.problems) problems.emplace_back(p.line, p.reason);
        EXPECT_EQ(problems, c.problems);
    }
}

// The students and their runs, as "name [logins]: exercises", in order.
std::vector<std::string> shown(const std::vector<Student>& students)
{
    std::vector<std::string> out;
    for (const Student& s : students) {
        std::string line = s.name + (s.listed ? "" : " (not listed)") + " [";
        // A line that still ends in the bracket has no login yet, so the first one gets no blank
        // before it: "[lab sidorova]".
        for (const std::string& l : s.logins) line += (line.back() == '[' ? "" : " ") + l;
        line += "]:";
        for (const classreg::Run* r : s.runs) line += " " + r->exercise;
        out.push_back(line);
    }
    return out;
}

TEST(Gradebook, StudentsByRosterOrByTheNameAsTyped)
{
    // One account's owner typed her name in two alphabets; a lab account
    // shared by two students; a guest not on the list.
    const std::vector<classreg::Run> runs = made({
        {"Sidorova Anna", "JK/D", true, 5, 0, 600, "2027-01-04T09:00:00+03:00", "sidorova"},
        {"Сидорова Анна", "JK/RS", true, 5, 0, 600, "2027-01-04T09:00:00+03:00", "sidorova"},
        {"иванов иван", "JK/D", true, 5, 0, 600, "2027-01-04T09:00:00+03:00", "lab"},
        {"Петров Пётр", "JK/D", true, 5, 0, 600, "2027-01-04T09:00:00+03:00", "lab"},
        // Typed on Sidorova's account, but the name is on the list: it is his.
        {"Петров Пётр", "T/D", true, 5, 0, 600, "2027-01-04T09:00:00+03:00", "sidorova"},
        {"Гость", "JK/D", true, 5, 0, 600, "2027-01-04T09:00:00+03:00", "guest"},
        {"Абрамов", "JK/D", true, 5, 0, 600, "2027-01-04T09:00:00+03:00", "guest2"},
    });
    const std::vector<const classreg::Run*> rows = pointers(runs);
    // The order disregards case, which puts "иванов иван" between the guest and Petrov, and Latin
    // names come before Cyrillic ones.
    EXPECT_EQ(shown(students(rows)),
              (std::vector<std::string>{"Sidorova Anna (not listed) [sidorova]: JK/D",
                                        "Абрамов (not listed) [guest2]: JK/D", "Гость (not listed) [guest]: JK/D",
                                        "иванов иван (not listed) [lab]: JK/D",
                                        "Петров Пётр (not listed) [lab sidorova]: JK/D T/D",
                                        "Сидорова Анна (not listed) [sidorova]: JK/RS"}))
        << "without a roster the name as typed groups: a shared login merges nobody";
    // Ivanov is listed without a login and Petrov with one he never used, so both can be matched
    // only by name.
    const Roster roster = readRoster("Сидорова Анна\tsidorova\nИванов Иван\nЗайцев Захар\tzaitsev\nПетров Пётр\tpetrov\n");
    ASSERT_TRUE(roster.problems.empty());
    const std::vector<Student> listed = students(rows, &roster);
    // The name is tried before the login. "Sidorova Anna" is not on the list, so her login takes
    // the run to Сидорова Анна; Petrov's run on the same account stays his. Listed students keep
    // the roster's order, the others follow by name. The roster's login stands first, then those
    // met in the runs: "petrov lab sidorova".
    EXPECT_EQ(shown(listed), (std::vector<std::string>{"Сидорова Анна [sidorova]: JK/D JK/RS", "Иванов Иван [lab]: JK/D",
                                                       "Зайцев Захар [zaitsev]:", "Петров Пётр [petrov lab sidorova]: JK/D T/D",
                                                       "Абрамов (not listed) [guest2]: JK/D",
                                                       "Гость (not listed) [guest]: JK/D"}));
    const Gradebook book = gradebook(listed);
    ASSERT_EQ(book.idle.size(), 1u);
    // Idle holds pointers to the students passed in, so listed has to live as long as the book.
    EXPECT_EQ(book.idle[0]->name, "Зайцев Захар");
    EXPECT_TRUE(book.rostered);
    // The students here are a temporary, which is enough for reading a flag in the same statement;
    // the book's pointers would be of no use after it.
    EXPECT_FALSE(gradebook(students(rows)).rostered);
}

TEST(Gradebook, ColumnsTotalsAndGrades)
{
    // Ivanov's two JK/D runs tie on mistakes, so the one of 500 s is shown. Petrov's last set
    // exercise has no time, and one run names no exercise.
    const std::vector<classreg::Run> runs = made({
        {"Иванов", "JK/D", true, 5, 2, 500},
        {"Иванов", "JK/D", true, 5, 2, 600},
        {"Иванов", "JK/RS", false, 3, 0, 300},
        {"Сидорова", "JK/D", true, 5, 1, 700},
        {"Сидорова", "JK/RS", true, 5, 0, 900},
        {"Сидорова", "CJK/CRS", true, 5, 4, 1200},
        {"Петров", "JK/D", true, 5, 3, 100},
        {"Петров", "JK/RS", true, 5, 7, 100},
        {"Петров", "CJK/CRS", true, 5, 10, NAN},
        {"Петров", "D/T", true, 5, 0, 100},
        {"Абрамов", "", true, 5, 1, NAN},  // a bare report
    });
    const std::vector<Student> people = students(pointers(runs));
    // Every exercise met: by name, the bare reports last.
    const Gradebook all = gradebook(people);
    EXPECT_EQ(all.exercises, (std::vector<std::string>{"CJK/CRS", "D/T", "JK/D", "JK/RS", ""}));
    // Without an assignment each exercise met has its own column, so no run can fall outside.
    EXPECT_EQ(all.outside, 0);
    EXPECT_FALSE(all.assigned);

    const std::vector<std::string> assigned = {"JK/D", "JK/RS", "CJK/CRS"};
    const GradeScale scale = readGrades("# grade, most mistakes\n5 3\n4 6\n3 10\n");
    ASSERT_TRUE(scale.problems.empty());
    const Gradebook book = gradebook(people, &assigned, &scale);
    // The columns follow the assignment as written, not the alphabet as above.
    EXPECT_EQ(book.exercises, assigned);
    EXPECT_EQ(book.outside, 2);  // Petrov's D/T, Abramov's report
    struct Row {
        const char* name;
        std::vector<std::string> cells;
        int finished;
        long long mistakes;
        double seconds;  // NaN: none timed
        // An empty grade has two causes, and the flag below tells them apart: nothing finished, or
        // more mistakes than the last step of the scale allows.
        std::optional<std::string> grade;
        bool beyond;
    };
    // Sidorova has 1 + 0 + 4 = 5 mistakes, over the 3 allowed for "5" and within the 6 for "4";
    // her time is 700 + 900 + 1200 = 2800. Petrov has 3 + 7 + 10 = 20, beyond the last step of 10,
    // so he gets no grade. His time is 100 + 100 = 200, as the untimed run adds nothing, and his
    // D/T counts in neither total.
    const Row expected[] = {
        {"Абрамов", {"—", "—", "—"}, 0, 0, NAN, std::nullopt, false},
        // The unfinished exercises are shown, not graded: the grade is for the
        // one finished. Nothing finished, nothing to grade (Абрамов).
        {"Иванов", {"2 · 0:08:20 (2)", "этап 3", "—"}, 1, 2, 500, "5", false},
        {"Петров", {"3 · 0:01:40", "7 · 0:01:40", "10 · —"}, 3, 20, 200, std::nullopt, true},
        {"Сидорова", {"1 · 0:11:40", "0 · 0:15:00", "4 · 0:20:00"}, 3, 5, 2800, "4", false},
    };
    // Fatal, because the loop indexes book.rows by the length of the expected table.
    ASSERT_EQ(book.rows.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Row& e = expected[i];
        const GridRow& g = book.rows[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(g.student->name, e.name);
        std::vector<std::string> cells;
        for (const GridCell& c : g.cells) cells.push_back(gridCellText(c));
        EXPECT_EQ(cells, e.cells);
        EXPECT_EQ(g.finished, e.finished);
        EXPECT_EQ(g.mistakes, e.mistakes);
        // NaN is equal to nothing, itself included, so "none timed" needs a check of its own.
        if (std::isnan(e.seconds)) {
            EXPECT_TRUE(std::isnan(g.seconds));
        } else {
            EXPECT_DOUBLE_EQ(g.seconds, e.seconds);
        }
        EXPECT_EQ(g.grade, e.grade);
        EXPECT_EQ(g.beyondScale, e.beyond);
    }
}

TEST(Gradebook, ScaleLinesAndTheFirstGradeThatAllows)
{
    // The last word of a line is the number and all before it is the grade, which may hold blanks,
    // as "удовл. с минусом" does.
    const GradeScale scale = readGrades("\xEF\xBB\xBF" "отлично 0\nхорошо 4\n  удовл. с минусом\t9 \n\n# last\nнеуд 1000\n");
    EXPECT_TRUE(scale.problems.empty());
    // A step's number is still allowed: 4 mistakes give "хорошо", 5 go on to the next step, and
    // 1001 pass the last one and give no grade.
    const std::pair<long long, std::optional<std::string>> grades[] = {
        {0, "отлично"}, {1, "хорошо"}, {4, "хорошо"}, {5, "удовл. с минусом"}, {1000, "неуд"}, {1001, std::nullopt}};
    for (const auto& [mistakes, grade] : grades) EXPECT_EQ(gradeFor(scale, mistakes), grade) << mistakes;
    // Not ordered: the first that allows, as the teacher wrote them.
    EXPECT_EQ(gradeFor(readGrades("3 10\n5 2\n"), 1), "3");

    // Each line breaks one rule: no number, a negative one, a word, a fraction, a number too
    // large, no grade before the number, a control character. Each must give exactly one problem
    // and no step.
    for (const char* bad : {"5\n", "5 -1\n", "5 three\n", "5 1.5\n", "5 9999999999\n", " 7\n", "5\x1b 3\n"}) {
        const GradeScale s = readGrades(bad);
        EXPECT_EQ(s.problems.size(), 1u) << bad;
        EXPECT_TRUE(s.steps.empty()) << bad;
    }
    // A bad line between two good ones is reported under its own number and adds no second problem
    // for its neighbours.
    const GradeScale mixed = readGrades("5 2\noops\n4 5\n");
    ASSERT_EQ(mixed.problems.size(), 1u);
    EXPECT_EQ(mixed.problems[0].line, 2);
}

TEST(Filters, DatesAsTeachersWriteThemAndTheLessonsEnd)
{
    // The five moments stand on the edges of a lesson from 08:30 to 10:05: a second before it, its
    // first second, the last second of its last minute, the minute after, and the next midnight.
    const trig::Moment early = *trig::parseMoment("2027-01-04T08:29:59+03:00");
    const trig::Moment start = *trig::parseMoment("2027-01-04T08:30:00+03:00");
    const trig::Moment inside = *trig::parseMoment("2027-01-04T10:05:59+03:00");
    const trig::Moment after = *trig::parseMoment("2027-01-04T10:06:00+03:00");
    const trig::Moment nextDay = *trig::parseMoment("2027-01-05T00:00:00+03:00");
    struct Case {
        const char* since;
        const char* until;
        std::vector<bool> admitted;  // early, start, inside, after, nextDay
    };
    // The end reaches as far as it was written. A date alone takes in the whole day, 10:05 the
    // whole minute up to 10:05:59, and 10:05:59 that second too, while 10:05:58 already leaves it
    // out.
    const Case cases[] = {
        {"04.01.2027", "04.01.2027", {true, true, true, true, false}},
        {"2027-01-04", "2027-01-04", {true, true, true, true, false}},
        {"04.01.2027 08:30", "04.01.2027 10:05", {false, true, true, false, false}},
        {"04.01.2027T08:30", "2027-01-04T10:05", {false, true, true, false, false}},
        {"2027-01-04 08:30:00", "2027-01-04 10:05:59", {false, true, true, false, false}},
        {"2027-01-04 08:30:00", "2027-01-04 10:05:58", {false, true, false, false, false}},
        // With an offset, one moment for all: 05:30 UTC is 08:30 in Moscow.
        {"04.01.2027 05:30Z", "04.01.2027 07:05+00:00", {false, true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.since) + " .. " + c.until);
        const trig::Expected<trig::Since> since = trig::parseSince(c.since);
        const trig::Expected<trig::Until> until = trig::parseUntil(c.until);
        ASSERT_TRUE(since) << since.error();
        ASSERT_TRUE(until) << until.error();
        std::vector<bool> admitted;
        // This list must keep the order of the moments in Case::admitted, since the answers are
        // compared by position.
        for (const trig::Moment& m : {early, start, inside, after, nextDay})
            admitted.push_back(since->admits(m) && until->admits(m));
        EXPECT_EQ(admitted, c.admitted);
    }
    // Refused by both parsers: a day or month of one digit, a year of two, a day the month lacks,
    // an hour past the clock, a "T" with no time after it, slashes, and a blank before the offset.
    for (const char* bad : {"4.01.2027", "04.1.2027", "04.01.27", "31.02.2027", "04.01.2027 25:00", "04.01.2027T",
                            "04/01/2027", "04.01.2027 10:05 +03:00"}) {
        EXPECT_FALSE(trig::parseSince(bad)) << bad;
        EXPECT_FALSE(trig::parseUntil(bad)) << bad;
    }
    EXPECT_EQ(trig::parseUntil("вчера").error(),
              "не дата: «вчера» (пишите 2027-01-04 или 04.01.2027, можно со временем: 04.01.2027 14:00)");
}

TEST(Filters, TheFiltersUsedAreTold)
{
    struct Case {
        const char* what;
        Filter filter;
        const char* line;
    };
    Filter lesson;
    lesson.since = *trig::parseSince("04.01.2027 08:30");
    // The words typed are kept beside the parsed moment, because the heading repeats them as they
    // were and does not format the moment anew. A filter set in code needs both.
    lesson.sinceText = "04.01.2027 08:30";
    lesson.until = *trig::parseUntil("04.01.2027 10:05");
    lesson.untilText = "04.01.2027 10:05";
    lesson.exercises = {"JK/RS", "CJK/CRS"};
    Filter untilOnly;
    untilOnly.until = *trig::parseUntil("2027-01-04");
    untilOnly.untilText = "2027-01-04";
    untilOnly.students = {"иван", "Петр"};
    untilOnly.unfinishedOnly = true;
    // The parts are joined by semicolons in a fixed order: window, exercises, students, unfinished
    // only. A filter with nothing set still gives a line, "все прогоны".
    const Case cases[] = {
        {"none", {}, "Отбор: все прогоны"},
        {"a lesson", lesson, "Отбор: с 04.01.2027 08:30 по 04.01.2027 10:05; упражнения: JK/RS, CJK/CRS"},
        {"the rest", untilOnly, "Отбор: по 2027-01-04; студенты: «иван», «Петр»; только незавершённые"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(filterLine(c.filter), c.line);
    }
    // Unlike filterLine, described gives nothing for an empty filter, so a caller can tell whether
    // any was used.
    EXPECT_TRUE(described({}).empty());
    // The lesson's window admits by the run's start.
    const std::vector<classreg::Run> runs = made({{"a", "JK/RS", true, 5, 0, 600, "2027-01-04T10:05:30+03:00"},
                                        {"a", "JK/RS", true, 5, 0, 600, "2027-01-04T10:06:00+03:00"},
                                        {"a", "JK/D", true, 5, 0, 600, "2027-01-04T09:00:00+03:00"}});
    // All conditions must hold together. The first run starts at 10:05:30, within the last minute;
    // the second starts at 10:06:00, too late; the third is in time but its JK/D is not among the
    // exercises asked for.
    EXPECT_TRUE(lesson.admits(runs[0]));
    EXPECT_FALSE(lesson.admits(runs[1]));
    EXPECT_FALSE(lesson.admits(runs[2]));
}

TEST(Filters, ExercisesAsTheTilesReadWithoutRegardToCase)
{
    const std::vector<trig::TTriggerInf> catalogue = trig::readCatalogue(fs::path(TRAINER_WORKDIR) / trig::kCatalogueFile);
    // Fatal, because the loop over the catalogue below would pass without checking anything if it
    // were empty.
    ASSERT_FALSE(catalogue.empty());
    struct Case {
        const char* name;
        std::vector<std::string> tiles;
    };
    // Case and blanks around the slash are ignored, but the slash itself is needed: "JKRS" names
    // nothing. An unknown or empty name gives an empty list and not the whole catalogue.
    const Case cases[] = {
        {"JK/RS", {"JK/RS"}},   {"jk/rs", {"JK/RS"}},     {"Jk / rS", {"JK/RS"}}, {"JK / RS", {"JK/RS"}},
        {"j*k*/d", {"J*K*/D"}}, {"cjk/crs", {"CJK/CRS"}}, {"jk/xx", {}},          {"", {}},
        {"JKRS", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(exercisesNamed(c.name, catalogue), c.tiles) << c.name;
    // A marked input: its mark a small letter, the case of either ignored.
    for (const trig::TTriggerInf& r : catalogue) {
        const std::string tile = trig::tileName(r);
        std::string lower;
        // Only the letters A to Z are lowered, by their fixed distance of 32; all other bytes of
        // the tile, marks and slashes included, stay as they are and no locale takes part.
        for (char ch : tile) lower += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch;
        const std::vector<std::string> named = exercisesNamed(lower, catalogue);
        // The tile must be among the answers, not the only one: tiles that differ only in case
        // would all answer to the same lowered name.
        EXPECT_NE(std::find(named.begin(), named.end(), tile), named.end()) << lower;
    }
}

}  // namespace
