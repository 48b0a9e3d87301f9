// SPDX-License-Identifier: GPL-3.0-or-later
// The class register's lists of a teacher's own (the roster, the scale of
// grades, the assignment) and the gradebook made with them, written to the
// terminal, as CSV and as its page. Input: three 16-bit lengths (taken
// modulo 2001, 501 and 501) each followed by that many bytes, the roster,
// the scale and the assignment; then runs of four bytes each, at most 40:
// whose (one of the roster's names, with its capitals changed or not, or
// one of two names not on it), the login (the student's own or a shared
// one), the exercise (of the first eight shipped, or a bare report's
// none), finished or the stage, and the mistakes.
//
// A roster holds each name and login once, every name clean and trimmed;
// every run belongs to one student, the roster's in its order first; a
// cell shows one of its student's runs of its exercise that none beats; a
// grade is the scale's first that allows the mistakes, given only to whom
// finished every column; those who did nothing are the listed without a
// run. The terminal grid is UTF-8 and its lines of one width, the CSV
// parses back into a record per student of the heading's width, the page
// names every student, escaped.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/codepage.h"
#include "core/exercise_name.h"
#include "core/strings.h"
#include "tests/fuzz/fuzz_common.h"
#include "tools/commands/register/assignment.h"
#include "tools/commands/register/gradebook.h"
#include "tools/commands/register/names.h"
#include "tools/commands/register/outputs.h"

namespace {

namespace fs = std::filesystem;

struct Catalogue {
    std::vector<trig::TTriggerInf> records = trig::readCatalogue(fs::path(TRAINER_WORKDIR) / trig::kCatalogueFile);
    std::vector<int> offered = solver::shippedRecords(TRAINER_WORKDIR);
};
const Catalogue& catalogue()
{
    static const Catalogue c;
    return c;
}

// Whether `a` beats `b` as a cell's run (bestRun's order, less the date).
bool beats(const classreg::Run& a, const classreg::Run& b)
{
    const auto time = [](const classreg::Run& r) {
        const double s = r.totalSeconds();
        return std::isnan(s) ? INFINITY : s;
    };
    if (a.finished != b.finished) return a.finished;
    if (a.finished) {
        if (a.totalMistakes() != b.totalMistakes()) return a.totalMistakes() < b.totalMistakes();
        return time(a) < time(b);
    }
    if (a.stage != b.stage) return a.stage > b.stage;
    return a.totalMistakes() < b.totalMistakes();
}

// The name with its Latin and Cyrillic capitals turned small.
std::string lowered(const std::string& name)
{
    return classreg::nameKey(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(fuzz::bytes(data, size));
    const std::string rosterText(in.take(in.u16() % 2001));
    const std::string gradesText(in.take(in.u16() % 501));
    const std::string assignmentText(in.take(in.u16() % 501));

    const classreg::Roster roster = classreg::readRoster(rosterText);
    std::set<std::string> names, logins;
    for (const classreg::Roster::Entry& e : roster.entries) {
        FUZZ_EXPECT(!e.name.empty() && classreg::printable(e.name) == e.name && trig::trimmedUtf8(e.name) == e.name);
        FUZZ_EXPECT(names.insert(classreg::nameKey(e.name)).second);
        FUZZ_EXPECT(e.login.empty() || logins.insert(e.login).second);
        FUZZ_EXPECT(e.login.find('\t') == std::string::npos);
    }
    for (const classreg::ListProblem& p : roster.problems) FUZZ_EXPECT(p.line >= 1 && !p.reason.empty());

    const classreg::GradeScale scale = classreg::readGrades(gradesText);
    for (const classreg::GradeScale::Step& s : scale.steps) FUZZ_EXPECT(!s.grade.empty() && s.most >= 0);
    for (long long m : {0LL, 1LL, 7LL, 1000000LL}) {
        const std::optional<std::string> g = classreg::gradeFor(scale, m);
        const auto first = std::find_if(scale.steps.begin(), scale.steps.end(),
                                        [&](const classreg::GradeScale::Step& s) { return s.most >= m; });
        FUZZ_EXPECT(g ? first != scale.steps.end() && *g == first->grade : first == scale.steps.end());
    }

    const Catalogue& c = catalogue();
    const classreg::Assignment a = classreg::readAssignment(assignmentText, c.records, c.offered);
    std::vector<std::string> assigned;
    for (int n : a.records) {
        FUZZ_EXPECT(std::find(c.offered.begin(), c.offered.end(), n) != c.offered.end());
        const std::string tile = trig::tileName(c.records[static_cast<std::size_t>(n)]);
        FUZZ_EXPECT(std::find(assigned.begin(), assigned.end(), tile) == assigned.end());  // each once
        assigned.push_back(tile);
    }

    // The runs: names from the roster, as typed or with other capitals.
    std::vector<std::string> exercises;
    for (std::size_t k = 0; k < c.offered.size() && k < 8; ++k)
        exercises.push_back(trig::tileName(c.records[static_cast<std::size_t>(c.offered[k])]));
    exercises.push_back("");
    std::vector<classreg::Run> runs;
    for (int n = 0; n < 40 && !in.empty(); ++n) {
        const std::uint8_t who = in.byte(), what = in.byte(), how = in.byte(), mistakes = in.byte();
        classreg::Run r;
        const std::size_t pick = who % (roster.entries.size() + 2);
        if (pick < roster.entries.size()) {
            const classreg::Roster::Entry& e = roster.entries[pick];
            r.student = who & 0x80 ? lowered(e.name) : e.name;
            r.login = who & 0x40 ? "lab" : e.login;
        } else {
            r.student = pick == roster.entries.size() ? "Гость" : "Guest";
            r.login = who & 0x40 ? "lab" : "guest";
        }
        r.key = classreg::nameKey(r.student);
        r.exercise = exercises[what % exercises.size()];
        r.finished = how % 6 == 5;
        r.stage = static_cast<unsigned char>(r.finished ? 5 : 1 + how % 5);
        r.mistakes = {mistakes % 4, mistakes / 4 % 4, mistakes / 16 % 4, mistakes / 64};
        if (how & 0x80) r.seconds[0] = static_cast<float>(how);
        r.started.known = true;
        r.started.utc = 1800000000 + n * 60;
        r.ended = r.started;
        r.file = std::to_string(n) + ".json";
        runs.push_back(r);
    }
    std::vector<const classreg::Run*> rows;
    for (const classreg::Run& r : runs) rows.push_back(&r);

    const bool useRoster = !roster.entries.empty() && (rosterText.size() % 2 == 0);
    const std::vector<classreg::Student> people = classreg::students(rows, useRoster ? &roster : nullptr);
    std::size_t held = 0;
    for (std::size_t i = 0; i < people.size(); ++i) {
        held += people[i].runs.size();
        if (useRoster && i < roster.entries.size()) {
            FUZZ_EXPECT(people[i].listed && people[i].name == roster.entries[i].name);
        } else {
            FUZZ_EXPECT(!people[i].listed && !people[i].runs.empty());
        }
    }
    FUZZ_EXPECT(held == runs.size());  // every run is one student's

    const bool useAssignment = !assigned.empty();
    const bool useScale = useAssignment && !scale.steps.empty();
    const classreg::Gradebook book =
        classreg::gradebook(people, useAssignment ? &assigned : nullptr, useScale ? &scale : nullptr);
    FUZZ_EXPECT(book.rows.size() == people.size());
    std::size_t idle = 0;
    for (const classreg::Student& s : people) idle += s.listed && s.runs.empty();
    FUZZ_EXPECT(book.idle.size() == idle);
    for (const classreg::GridRow& g : book.rows) {
        FUZZ_EXPECT(g.cells.size() == book.exercises.size());
        int finished = 0;
        for (std::size_t col = 0; col < g.cells.size(); ++col) {
            const classreg::GridCell& cell = g.cells[col];
            int of = 0;
            for (const classreg::Run* r : g.student->runs)
                if (r->exercise == book.exercises[col]) {
                    ++of;
                    FUZZ_EXPECT(cell.shown && !beats(*r, *cell.shown));
                }
            FUZZ_EXPECT(cell.runs == of && (of > 0) == (cell.shown != nullptr));
            if (cell.shown) FUZZ_EXPECT(cell.shown->exercise == book.exercises[col]);
            finished += cell.shown && cell.shown->finished;
        }
        FUZZ_EXPECT(g.finished == finished);
        if (useScale && g.finished > 0) {
            FUZZ_EXPECT(g.grade == classreg::gradeFor(scale, g.mistakes) && g.beyondScale == !g.grade);
        } else {
            FUZZ_EXPECT(!g.grade && !g.beyondScale);
        }
    }

    std::ostringstream grid;
    classreg::gridTable(grid, book, {"title", "filters"});
    const std::string text = grid.str();
    FUZZ_EXPECT(trig::isValidUtf8(text));
    std::istringstream lines(text);
    std::vector<std::string> table;
    for (std::string l; std::getline(lines, l);) table.push_back(l);
    FUZZ_EXPECT(table.size() >= book.rows.size() + 5);
    for (std::size_t i = 4; i < 5 + book.rows.size(); ++i)
        FUZZ_EXPECT(trig::utf8Width(table[i]) == trig::utf8Width(table[3]));

    for (const char separator : {',', ';'}) {
        std::ostringstream csv;
        classreg::gridCsv(csv, book, separator);
        const std::string out = csv.str();
        FUZZ_EXPECT(out.rfind("\xEF\xBB\xBF", 0) == 0 && trig::isValidUtf8(out));
        const auto records = fuzz::csvRecords(std::string_view(out).substr(3), separator);
        FUZZ_EXPECT(records.size() == book.rows.size() + 1);
        for (std::size_t i = 1; i < records.size(); ++i) {
            FUZZ_EXPECT(records[i].size() == records[0].size());
            const std::string& name = book.rows[i - 1].student->name;
            FUZZ_EXPECT(records[i][0] == name || records[i][0] == "'" + name);
        }
    }

    classreg::PageFacts facts;
    facts.students = &people;
    facts.book = &book;
    facts.gridOnly = rosterText.size() % 3 == 0;
    std::ostringstream page;
    classreg::html(page, rows, facts);
    const std::string html = page.str();
    FUZZ_EXPECT(trig::isValidUtf8(html) && html.find("</html>") != std::string::npos);
    for (const classreg::Student& s : people)
        FUZZ_EXPECT(html.find(trig::htmlEscaped(s.name, trig::Apostrophe::Escaped)) != std::string::npos);
    return 0;
}
