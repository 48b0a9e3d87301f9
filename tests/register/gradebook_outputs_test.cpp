// SPDX-License-Identifier: GPL-3.0-or-later
// The gradebook written out (the terminal, both CSV forms, the page), the
// run table's login and heading, and the command's new options: the roster,
// the assignment, the scale, the lesson's window, the exercise filter and
// the spreadsheet file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "core/strings.h"
#include "tests/answerkey/key_command.h"
#include "tools/commands/register/classbook.h"
#include "tools/commands/register/gradebook.h"
#include "tools/commands/register/names.h"
#include "tools/commands/register/outputs.h"
#include "tools/commands/register/scan.h"

using namespace classreg;
namespace fs = std::filesystem;

namespace {

// The lesson every test here reads, written by make_lesson.py --four once:
// a roster of four, one of whom did nothing, one whose name was typed in
// two alphabets on her account; a guest; a run the day before the lesson;
// an exercise not set.
class LessonFiles : public ::testing::Environment {
public:
    // The directory name carries the process id, so two test processes running at once do not
    // write over each other. A leftover of the same name is removed first, and the script starts
    // from nothing.
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("register-lesson-" + std::to_string(::getpid()));
        fs::remove_all(root);
        // The single quotes keep a path with blanks one word for the shell.
        const std::string command = std::string("'") + TRAINER_SOURCE_DIR + "/tests/register/make_lesson.py' '" +
                                    root.string() + "' --four";
        // A fatal failure in an environment's set-up makes googletest skip the tests, so a missing
        // interpreter or a failing script is told once here and not as a failure of every test.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    void TearDown() override { fs::remove_all(root); }
    // Empty until SetUp runs, so it may be read in test bodies and fixtures but not while
    // namespace-scope objects are being initialised.
    static inline fs::path root;
};
// The initialiser is what registers the environment before main runs the tests. Googletest owns
// the object and deletes it, so nothing here may.
const auto* const kFiles = ::testing::AddGlobalTestEnvironment(new LessonFiles);

std::string read(const fs::path& file)
{
    // Binary mode and the stream buffer iterator keep each byte, blanks and line ends included. A
    // file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The lesson's runs grouped by the roster, with the assignment and scale,
// as the command would make them: the day before left out.
struct Book {
    // Members are initialised in the order declared, and each one below needs those above it. The
    // later ones hold pointers into the earlier, so the order must stay and a copied Book would
    // still point into the one it was copied from.
    Gathered files = gather({LessonFiles::root / "results"});
    Filter lesson = [] {
        Filter f;
        // Only the start of the window is set: midnight of the lesson's day lets that day's runs
        // in and drops the run of the day before. The literal is a valid date, so the result is
        // dereferenced unchecked.
        f.since = *trig::parseSince("04.01.2027");
        return f;
    }();
    std::vector<const classreg::Run*> rows = select(files.runs, lesson, SortBy::Name);
    Roster roster = readRoster(read(LessonFiles::root / "roster.txt"));
    GradeScale scale = readGrades(read(LessonFiles::root / "grades.txt"));
    // The order here is the order of the grid's columns. A run of an exercise not in this list
    // gets no column and is only counted in a note under the table.
    std::vector<std::string> assigned = {"JK/D", "JK/RS", "CJK/CRS"};
    std::vector<Student> people = students(rows, &roster);
    Gradebook book = gradebook(people, &assigned, &scale);
};

std::vector<std::string> lines(const std::string& text)
{
    // Blank lines are kept as empty strings, so indexes into the result count them; the newline
    // that ends the text adds no further element.
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// A terminal row's cells: columns are two blanks or more apart.
std::vector<std::string> cellsOf(const std::string& line)
{
    std::vector<std::string> out;
    static const std::regex gap(" {2,}");
    // Without the trim, a right-aligned first column would give an empty first cell, because its
    // padding would match the gap.
    std::string trimmed(trig::trimmed(line, " "));
    // The -1 asks for the pieces between the matches. A single blank does not split, so "2 ·
    // 0:08:20 (2)" stays one cell.
    for (std::sregex_token_iterator it(trimmed.begin(), trimmed.end(), gap, -1), end; it != end; ++it) out.push_back(*it);
    return out;
}

TEST(GradebookOutputs, TerminalGridWithItsHeadingTotalsGradesAndWhoDidNothing)
{
    const Book b;
    std::ostringstream out;
    gridTable(out, b.book, {"Группа 21-1", "Отбор: с 04.01.2027"});
    const std::vector<std::string> l = lines(out.str());
    // Fatal, because the checks below index up to l[9] and would read past the end of a shorter
    // output.
    ASSERT_GE(l.size(), 12u) << out.str();
    EXPECT_EQ(l[0], "Группа 21-1");
    EXPECT_EQ(l[1], "Отбор: с 04.01.2027");
    EXPECT_EQ(l[2], "");
    EXPECT_EQ(cellsOf(l[3]), (std::vector<std::string>{"№", "Студент", "Логин", "JK/D", "JK/RS", "CJK/CRS", "Завершено",
                                                        "Ошибок", "Время, ч:мм:сс", "Оценка"}));
    // Totals count finished exercises only. Sidorova has 1 + 0 + 4 = 5 mistakes and 0:11:40 +
    // 0:15:00 + 0:20:00 = 0:46:40. Ivanov's unfinished "этап 3" adds neither mistakes nor time.
    // Zaitsev finished nothing and gets dashes, while the guest's real zero is printed as 0.
    // Listed students come first, the guest last with a star.
    const std::vector<std::vector<std::string>> rows = {
        {"1", "Иванов Иван", "ivanov", "2 · 0:08:20 (2)", "этап 3", "—", "1 из 3", "2", "0:08:20", "5"},
        {"2", "Сидорова Анна", "sidorova", "1 · 0:11:40", "0 · 0:15:00", "4 · 0:20:00", "3 из 3", "5", "0:46:40", "4"},
        {"3", "Петров Пётр", "petrov", "3 · 0:01:40", "7 · 0:01:40", "10 · 0:01:40", "3 из 3", "20", "0:05:00",
         "вне шкалы"},
        {"4", "Зайцев Захар", "zaitsev", "—", "—", "—", "0 из 3", "—", "—", "—"},
        {"5", "Гость *", "guest", "0 · 0:01:00", "—", "—", "1 из 3", "0", "0:01:00", "5"},
    };
    // The first row is l[5]: two heading lines, a blank one, the column names and the line under
    // them come before it.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(cellsOf(l[5 + i]), rows[i]) << l[5 + i];
    // Every line of the table as wide as its heading: the columns line up.
    for (std::size_t i = 4; i < 10; ++i) EXPECT_EQ(trig::utf8Width(l[i]), trig::utf8Width(l[3])) << l[i];
    // The notes are looked for in the whole text, with their newlines where a line must start or
    // end there, so their order is left open.
    const std::string text = out.str();
    EXPECT_NE(text.find("\nВ клетке — лучший завершённый прогон: ошибки · время (ч:мм:сс)"), std::string::npos) << text;
    EXPECT_NE(text.find("Прогонов упражнений не из задания: 1"), std::string::npos) << text;
    EXPECT_NE(text.find("\n* нет в списке группы\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nНичего не сделали (1): Зайцев Захар\n"), std::string::npos) << text;
}

TEST(GradebookOutputs, GridCsvInBothForms)
{
    const Book b;
    // The separator decides the decimal mark. With a comma the seconds read 500.0 and the heading
    // "Время всего, с" needs quotes; with a semicolon they read 500,0 and the heading stands bare.
    // Cells hold mistakes alone, what is absent is an empty field, and the guest is told by "нет"
    // in the roster column, not by a star.
    const std::pair<char, const char*> cases[] = {
        {',', "\xEF\xBB\xBF" "Студент,Логин,В списке группы,JK/D,JK/RS,CJK/CRS,Завершено упражнений,Ошибок всего,"
              "\"Время всего, с\",Оценка\r\n"
              "Иванов Иван,ivanov,да,2,этап 3,,1,2,500.0,5\r\n"
              "Сидорова Анна,sidorova,да,1,0,4,3,5,2800.0,4\r\n"
              "Петров Пётр,petrov,да,3,7,10,3,20,300.0,вне шкалы\r\n"
              "Зайцев Захар,zaitsev,да,,,,0,,,\r\n"
              "Гость,guest,нет,0,,,1,0,60.0,5\r\n"},
        {';', "\xEF\xBB\xBF" "Студент;Логин;В списке группы;JK/D;JK/RS;CJK/CRS;Завершено упражнений;Ошибок всего;"
              "Время всего, с;Оценка\r\n"
              "Иванов Иван;ivanov;да;2;этап 3;;1;2;500,0;5\r\n"
              "Сидорова Анна;sidorova;да;1;0;4;3;5;2800,0;4\r\n"
              "Петров Пётр;petrov;да;3;7;10;3;20;300,0;вне шкалы\r\n"
              "Зайцев Захар;zaitsev;да;;;;0;;;\r\n"
              "Гость;guest;нет;0;;;1;0;60,0;5\r\n"},
    };
    for (const auto& [separator, text] : cases) {
        std::ostringstream out;
        gridCsv(out, b.book, separator);
        // The whole text is compared, so the byte order mark, the CRLF line ends and the count of
        // empty fields are checked as well.
        EXPECT_EQ(out.str(), text) << separator;
    }
}

TEST(GradebookOutputs, RunTableShowsTheLoginAndItsHeadingWhenAsked)
{
    const Book b;
    std::ostringstream plain, headed;
    table(plain, b.rows);
    // The empty first heading must leave no line behind: the filter line is expected as h[0]. The
    // final 4 is the number of students to print in place of the count of typed names.
    table(headed, b.rows, 0, {"", "Отбор: упражнения: JK/D"}, 4);
    const std::vector<std::string> p = lines(plain.str()), h = lines(headed.str());
    EXPECT_EQ(cellsOf(p[0]).back(), "Логин");
    EXPECT_NE(p[0].find("Время, ч:мм:сс"), std::string::npos) << p[0];
    // p[1] is the line under the column names, so p[2] is the first run: the one typed as
    // "Sidorova Anna".
    EXPECT_EQ(cellsOf(p[2]).back(), "sidorova") << p[2];  // Latin letters sort first
    EXPECT_EQ(h[0], "Отбор: упражнения: JK/D");
    EXPECT_EQ(h[1], "");
    EXPECT_EQ(h[2], p[0]);
    // Without a roster five names are typed; the roster makes them four students.
    EXPECT_NE(plain.str().find("студентов: 5\n"), std::string::npos) << plain.str();
    // The five typed names are Ivanov, Petrov, the guest and Sidorova in two alphabets. Her two
    // become one student, and Zaitsev has no run to be counted by.
    EXPECT_NE(headed.str().find("студентов: 4\n"), std::string::npos) << headed.str();
}

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    // The search resumes one byte after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

TEST(GradebookOutputs, PageOpensWithTheGradebookThenTablesOfOneWidthWithTotals)
{
    const Book b;
    // Facts keeps pointers to the students and the gradebook in b, so b must outlive each call to
    // html below.
    PageFacts facts;
    facts.folders = {"results"};
    facts.generated = "2027-01-04 12:00:00 +03:00";
    // The "<b>" is there to be escaped: the title and the first heading must both show it as text,
    // not as markup.
    facts.heading = {"Группа 21-1 <b>", "Отбор: с 04.01.2027 08:30 по 04.01.2027 10:05"};
    facts.notes = {"Список группы: roster.txt (студентов: 4)"};
    facts.students = &b.people;
    facts.book = &b.book;
    std::ostringstream out;
    html(out, b.rows, facts);
    const std::string page = out.str();
    EXPECT_NE(page.find("<title>Группа 21-1 &lt;b&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("<h1>Группа 21-1 &lt;b&gt;</h1>"), std::string::npos);
    EXPECT_NE(page.find(">Отбор: с 04.01.2027 08:30 по 04.01.2027 10:05</p>"), std::string::npos);
    EXPECT_NE(page.find(">Список группы: roster.txt (студентов: 4)</p>"), std::string::npos);
    // The gradebook first, then the summary on a page of its own.
    const std::size_t grid = page.find("<table class=\"grid\">");
    const std::size_t summary = page.find("<h2 class=\"page\">Сводка</h2>");
    ASSERT_NE(grid, std::string::npos);
    // Both positions must be checked before they are compared: npos is the largest value of its
    // type, so a missing summary would pass the comparison below.
    ASSERT_NE(summary, std::string::npos);
    EXPECT_LT(grid, summary);
    EXPECT_NE(page.find("<td class=\"done\"><b>2</b> · 0:08:20 <span class=\"tries\">(2)</span></td>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"open\">этап 3</td>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"grade\">4</td>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"grade\">вне шкалы</td>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"name\">Гость *</td>"), std::string::npos);
    EXPECT_NE(page.find("Ничего не сделали (1): Зайцев Захар"), std::string::npos);
    // A table per student who did something, each with the same columns and its totals.
    EXPECT_EQ(count(page, "<table class=\"runs\">"), 4u);
    // The same opening in all four tables means fixed column widths, so the tables line up down
    // the page whatever their contents.
    EXPECT_EQ(count(page, "<table class=\"runs\"><colgroup><col style=\"width:13%\">"), 4u);
    EXPECT_EQ(count(page, "<tfoot><tr><td colspan=\"3\">Итого: прогонов "), 4u);
    // Her heading: the login, and the name as also typed on her account.
    EXPECT_NE(page.find("<h3>Сидорова Анна <span class=\"login\">(sidorova)</span> <span class=\"login\">также "
                        "набрано: «Sidorova Anna»</span></h3>"),
              std::string::npos);
    // Sidorova's totals: 3 runs, 5 mistakes in the first stage, 46:40.
    EXPECT_NE(page.find("Итого: прогонов 3, завершено 3</td><td class=\"n\">5</td><td class=\"n\">0</td>"
                        "<td class=\"n\">0</td><td class=\"n\">0</td><td class=\"n sum\">5</td>"
                        "<td class=\"n sum\">0:46:40</td>"),
              std::string::npos);
    // The time's unit beside every time column.
    EXPECT_EQ(page.find(">Время</th><th>"), std::string::npos);
    EXPECT_NE(page.find("<th>Время, ч:мм:сс</th>"), std::string::npos);

    // The same facts are used again with one flag changed, so what is gone from the second page is
    // gone because of the flag.
    facts.gridOnly = true;
    std::ostringstream only;
    html(only, b.rows, facts);
    EXPECT_NE(only.str().find("<table class=\"grid\">"), std::string::npos);
    EXPECT_EQ(only.str().find("Сводка"), std::string::npos);
    EXPECT_EQ(only.str().find("<svg"), std::string::npos);
    EXPECT_EQ(only.str().find("<table class=\"runs\">"), std::string::npos);
}

// The command over the lesson's files, with the shipped catalogue.
class LessonCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test works in its own copy, named by process and test, so files it writes reach
        // neither the shared lesson nor another test.
        root_ = fs::temp_directory_path() /
                ("register-lesson-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::copy(LessonFiles::root, root_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root_); }

    using Ran = keytest::Output;
    // The command runs inside the copy, so file names in args are relative to it. The variables
    // unset and the configuration path that does not exist keep the developer's own settings out
    // of the result. The args reach the shell as they are, so a value with blanks needs its own
    // quotes, as --title has below.
    Ran run(const std::string& args, const fs::path& dir = TRAINER_WORKDIR)
    {
        return keytest::runShell("cd '" + root_.string() +
                                     "' && env -u TRIGGER_TRAINER_LANG -u TRIGGER_TRAINER_RESULTS "
                                     "TRIGGER_TRAINER_CONF=/nonexistent '" +
                                     TRAINER_CLASS + "' --dir '" + dir.string() + "' results " + args,
                                 root_ / "scratch");
    }

    fs::path root_;
};

TEST_F(LessonCommand, OptionsAndTheirMistakes)
{
    // Each file has its mistake on the second line, so the messages must give the right line
    // number. The temporary streams close at the end of each statement, before the command reads
    // the files.
    std::ofstream(root_ / "twice.txt") << "Иванов Иван\nиванов иван\n";
    std::ofstream(root_ / "unknown.txt") << "JK/D\nJK/QQ\n";
    std::ofstream(root_ / "badscale.txt") << "5 3\nотлично\n";
    struct Case {
        const char* args;
        int status;
        const char* out;  // what standard output holds ("" nothing asked)
        const char* err;  // what standard error holds
    };
    // The cases keep two failures apart: status 2 for a mistake in the options themselves, status
    // 1 for a file that is missing or holds a bad line.
    const Case cases[] = {
        {"--exercise jk/rs --sort date", 0, "  JK/RS  ", ""},
        {"--exercise JK/QQ", 2, "", "нет такого упражнения в каталоге: «JK/QQ»"},
        {"--since 04.01.2027 --until 04.01.2027", 0, "Отбор: с 04.01.2027 по 04.01.2027\n", ""},
        {"--since 4.1.2027", 2, "", "не дата: «4.1.2027» (пишите 2027-01-04 или 04.01.2027"},
        {"--until", 2, "", "после --until нужна дата"},
        {"--grades grades.txt", 2, "", "--grades нужен вместе с --assignment"},
        {"--xlsx", 2, "", "для --xlsx нужен -o ФАЙЛ"},
        {"--roster twice.txt", 1, "", "twice.txt:2: «иванов иван» — этот студент уже назван выше"},
        {"--grid --assignment unknown.txt", 1, "", "unknown.txt:2: «JK/QQ» — нет такого упражнения в каталоге"},
        {"--grid --assignment assignment.txt --grades badscale.txt", 1, "", "badscale.txt:2: «отлично» — нужны оценка"},
        {"--grid --roster missing.txt", 1, "", "missing.txt"},
        {"--title 'Группа 21-1' --grid --roster roster.txt --assignment assignment.txt --grades grades.txt "
         "--since 2027-01-04",
         0, "Группа 21-1\nОтбор: с 2027-01-04\n", ""},
        {"--grid --csv --roster roster.txt --assignment assignment.txt", 0, "\nЗайцев Захар,zaitsev,да,,,,0,,\r\n", ""},
        {"--assign assignment.txt --out x --grid", 2, "", "--assign не сочетается"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Ran r = run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (*c.out) {
            EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        }
        // An empty err is a demand, not a gap: the command must then print nothing at all on
        // standard error.
        if (*c.err) {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
    }
    // The exercise filter takes "jk/rs" for the tile JK/RS: its three runs, no other.
    const Ran jkrs = run("--exercise jk/rs");
    EXPECT_NE(jkrs.out.find("Прогонов: 3, завершено: 2"), std::string::npos) << jkrs.out;
    // The day before the lesson is left out, and with it Ivanov's best JK/D.
    const Ran lesson = run("--grid --roster roster.txt --assignment assignment.txt --since 04.01.2027 --until 04.01.2027");
    EXPECT_NE(lesson.out.find("2 · 0:08:20 (2)"), std::string::npos) << lesson.out;
    // Without the window, the run of the day before counts again: the cell goes from 2 mistakes
    // over two runs to 0 mistakes over three, the number in brackets being the runs made.
    const Ran term = run("--grid --roster roster.txt --assignment assignment.txt");
    EXPECT_NE(term.out.find("0 · 0:01:40 (3)"), std::string::npos) << term.out;
    // Without a catalogue the names cannot be checked: said, nothing printed.
    const Ran nowhere = run("--exercise JK/RS", root_ / "no-catalogue");
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_EQ(nowhere.out, "");
    EXPECT_NE(nowhere.err.find("TriggersInf.dat"), std::string::npos) << nowhere.err;
}

TEST_F(LessonCommand, WorkbookIsWrittenWholeOrNotAtAll)
{
    const Ran made = run("--xlsx -o class.xlsx --roster roster.txt --assignment assignment.txt --grades grades.txt");
    EXPECT_EQ(made.status, 0) << made.err;
    // The workbook goes to the file named by -o, and standard output must stay empty.
    EXPECT_EQ(made.out, "");
    std::ifstream file(root_ / "class.xlsx", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), {});
    // On an empty or missing file substr(0, 2) gives an empty string and does not throw, so the
    // check fails with a plain message.
    EXPECT_EQ(bytes.substr(0, 2), "PK");  // a ZIP, as every .xlsx
    // No temporary left beside it.
    for (const auto& e : fs::directory_iterator(root_))
        EXPECT_EQ(e.path().filename().string().find(".class.xlsx"), std::string::npos) << e.path();

    // The parent folder does not exist. The command must fail and name it, and must not create it
    // on the way.
    const Ran nowhere = run("--xlsx -o missing/class.xlsx");
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_NE(nowhere.err.find("missing"), std::string::npos) << nowhere.err;
    EXPECT_FALSE(fs::exists(root_ / "missing"));
}

}  // namespace
