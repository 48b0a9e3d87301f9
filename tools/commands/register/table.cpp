// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal tables: the runs, and the gradebook.
#include <algorithm>
#include <string>
#include <vector>

#include "core/strings.h"
#include "core/text.h"
#include "tools/commands/register/classbook.h"
#include "tools/commands/register/names.h"
#include "tools/commands/register/outputs.h"

namespace classreg {

namespace {

std::string outcome(const Run& r)
{
    return r.finished ? trig::translate("Register", "завершено")
                      : trig::arg(trig::translate("Register", "этап %1"), {static_cast<long long>(r.stage)});
}

std::string orDash(const std::string& s) { return s.empty() ? "—" : s; }

// The texts are only marked here and translated when table() prints them. The order is tied to
// three places in table(): the flags in `right`, the cells of a row, and head[9], the time column.
// A column added here must be added there too.
const char* const kHead[] = {
    TRIG_NOOP("Register", "Студент"),  TRIG_NOOP("Register", "Упражнение"), TRIG_NOOP("Register", "Начато"),
    TRIG_NOOP("Register", "Окончено"), TRIG_NOOP("Register", "Итог"),       TRIG_NOOP("Register", "ПТП"),
    TRIG_NOOP("Register", "МП"),       TRIG_NOOP("Register", "КТП"),        TRIG_NOOP("Register", "Карно"),
    TRIG_NOOP("Register", "Время"),    TRIG_NOOP("Register", "Компьютер"),  TRIG_NOOP("Register", "Логин")};

// The blank line follows only if a title or filters were printed, so a table without either starts
// at the top.
void printHeading(std::ostream& out, const Heading& heading)
{
    if (!heading.title.empty()) out << heading.title << '\n';
    if (!heading.filters.empty()) out << heading.filters << '\n';
    if (!heading.title.empty() || !heading.filters.empty()) out << '\n';
}

// The columns padded to their widths, two blanks between; `right` ones
// aligned to the right. A row ends at its last character; the heading
// (`whole`) is as wide as the rule under it.
void alignedLine(std::ostream& out, const std::vector<std::string>& cells, const std::vector<int>& width,
                 const std::vector<bool>& right, bool whole = false)
{
    // Widths are counted with utf8Width, not in bytes, as a Cyrillic letter takes two bytes but
    // one place. "МП" in a column of width 5 gets three blanks, before it if the column is a
    // `right` one, after it otherwise. No cell may be wider than its entry in `width`: the
    // negative difference would become a huge count of blanks.
    std::string l;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const std::string pad(static_cast<std::size_t>(width[c] - trig::utf8Width(cells[c])), ' ');
        if (c > 0) l += "  ";
        l += right[c] ? pad + cells[c] : cells[c] + (whole || c + 1 < cells.size() ? pad : "");
    }
    out << l << '\n';
}

std::vector<std::string> rule(const std::vector<int>& width)
{
    std::vector<std::string> out;
    for (int w : width) {
        std::string dashes;
        // The line character is several bytes long in UTF-8, so it is appended as a string;
        // std::string's count-and-character constructor takes single bytes only.
        for (int i = 0; i < w; ++i) dashes += "─";
        out.push_back(dashes);
    }
    return out;
}

}  // namespace

// Goes over the runs twice, first to find the widths and then to print, and ends with a line of
// totals. `runs` is printed in the order it comes in.
void table(std::ostream& out, const std::vector<const Run*>& runs, std::size_t skipped, const Heading& heading,
           long long students)
{
    printHeading(out, heading);
    std::vector<std::string> head;
    for (const char* h : kHead) head.push_back(trig::translate("Register", h));
    // Entry 9 is the time heading, which gets the unit of its values after a comma.
    head[9] = trig::arg(trig::translate("Register", "%1, %2"), {head[9], durationUnit()});
    // Columns holding numbers are aligned to the right.
    const std::vector<bool> right = {false, false, false, false, false, true, true, true, true, true, false, false};
    // The cells of a row are made twice, for the widths and for the line,
    // rather than kept: a year's runs would hold the table three times over.
    const auto cells = [](const Run& r) {
        // Five texts, then one cell for each entry of `mistakes`, then time, computer and login.
        // With the twelve headings that makes four counts; a different number would shift the
        // later cells out from under their headings.
        std::vector<std::string> row = {clipped(r.student, 30), orDash(r.exercise), orDash(trig::shown(r.started)),
                                        orDash(trig::shown(r.ended)), outcome(r)};
        for (int m : r.mistakes) row.push_back(std::to_string(m));
        row.push_back(duration(r.totalSeconds()));
        row.push_back(orDash(clipped(r.host, 20)));
        row.push_back(orDash(clipped(r.login, 20)));
        return row;
    };
    // The widths start from the headings, so a column whose values are all short, or a table with
    // no runs, still fits its heading.
    std::vector<int> width;
    for (const std::string& h : head) width.push_back(trig::utf8Width(h));
    for (const Run* r : runs) {
        const std::vector<std::string> row = cells(*r);
        for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], trig::utf8Width(row[c]));
    }

    alignedLine(out, head, width, right, true);
    alignedLine(out, rule(width), width, right);
    for (const Run* r : runs) alignedLine(out, cells(*r), width, right);

    const Totals t = totals(runs);
    // A count of students from the caller is printed as it is, 0 included; only a negative one
    // makes byStudent() count them from the runs.
    out << '\n'
        << trig::arg(trig::translate("Register", "Прогонов: %1, завершено: %2, студентов: %3"),
                     {t.runs, t.finished, students >= 0 ? students : static_cast<long long>(byStudent(runs).size())});
    if (skipped > 0)
        out << trig::arg(trig::translate("Register", "; пропущено файлов: %1 (их список — в потоке ошибок)"),
                         {static_cast<long long>(skipped)});
    out << '\n';
}

}  // namespace classreg

namespace classreg {

// Keeps every row in memory, unlike table(), and prints nothing of the grid until the last one is
// made, because the widths depend on all of them.
void gridTable(std::ostream& out, const Gradebook& book, const Heading& heading)
{
    printHeading(out, heading);
    std::vector<std::string> head = {trig::translate("Register", "№"), trig::translate("Register", "Студент"),
                                     trig::translate("Register", "Логин")};
    for (const std::string& e : book.exercises) head.push_back(exerciseHeading(e));
    head.push_back(trig::translate("Register", "Завершено"));
    head.push_back(trig::translate("Register", "Ошибок"));
    head.push_back(trig::arg(trig::translate("Register", "%1, %2"), {trig::translate("Register", "Время"), durationUnit()}));
    if (book.scale) head.push_back(trig::translate("Register", "Оценка"));
    std::vector<bool> right = {true, false, false};
    // Number, name and login have their own flags; resize() fills in true for every column after
    // them. With two exercises and a scale there are nine columns, the last six aligned to the
    // right.
    right.resize(head.size(), true);

    bool unlisted = false;
    std::vector<std::vector<std::string>> rows;
    for (std::size_t n = 0; n < book.rows.size(); ++n) {
        const GridRow& g = book.rows[n];
        const Student& s = *g.student;
        std::string logins;
        for (const std::string& l : s.logins) logins += (logins.empty() ? "" : ", ") + l;
        // A mark after a name the roster lacks, told in the legend.
        const bool mark = book.rostered && !s.listed;
        unlisted = unlisted || mark;
        // The mark is added after clipping, so a long name cannot push it out of the cell.
        std::vector<std::string> row = {std::to_string(n + 1), clipped(s.name, 30) + (mark ? " *" : ""),
                                        logins.empty() ? "—" : clipped(logins, 20)};
        // There must be one cell for each exercise, in the order of book.exercises, or the totals
        // would stand under the wrong headings.
        for (const GridCell& c : g.cells) row.push_back(gridCellText(c));
        row.push_back(trig::arg(trig::translate("Register", "%1 из %2"),
                                {static_cast<long long>(g.finished), static_cast<long long>(book.exercises.size())}));
        // "0" means exercises finished without a mistake; the dash means that none was finished.
        row.push_back(g.finished > 0 ? std::to_string(g.mistakes) : "—");
        row.push_back(duration(g.seconds));
        // The same condition as for the heading: a row longer than `head` would index past the end
        // of `width`.
        if (book.scale) row.push_back(gradeText(g).empty() ? "—" : gradeText(g));
        rows.push_back(std::move(row));
    }
    std::vector<int> width;
    for (const std::string& h : head) width.push_back(trig::utf8Width(h));
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], trig::utf8Width(row[c]));
    alignedLine(out, head, width, right, true);
    alignedLine(out, rule(width), width, right);
    for (const auto& row : rows) alignedLine(out, row, width, right);

    out << '\n' << gridLegend(book) << '\n';
    // The mark is explained only if some row carries it.
    if (unlisted) out << trig::translate("Register", "* нет в списке группы") << '\n';
    if (const std::string idle = idleLine(book); !idle.empty()) out << idle << '\n';
}

}  // namespace classreg
