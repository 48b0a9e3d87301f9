// SPDX-License-Identifier: GPL-3.0-or-later
// What every output of the gradebook shows alike: the students and grid
// a page or workbook is made of, a cell, a grade, a column's heading, the
// legend and who did nothing.
#include <string>

#include "core/text.h"
#include "tools/commands/register/classbook.h"
#include "tools/commands/register/outputs.h"

namespace classreg {

// Supplies the wording that the outputs of the gradebook share. Shown borrows the students and the
// grid its caller already has, or builds what is lacking from the runs; students come first,
// because the grid points into them, and borrowed ones must outlive the Shown. The functions after
// it turn a Gradebook, its rows and its cells into translated text. They return plain text, so an
// output with markup has to escape it.
Shown::Shown(const std::vector<const Run*>& runs, const PageFacts& facts)
{
    if (!facts.students) own_ = classreg::students(runs);
    students_ = facts.students ? facts.students : &own_;
    if (!facts.book) ownBook_ = gradebook(*students_);
    book_ = facts.book ? facts.book : &*ownBook_;
}

std::string shownTitle(const Heading& heading)
{
    return heading.title.empty() ? trig::translate("Register", "Журнал группы: синтез триггеров") : heading.title;
}

std::string shownFilters(const Heading& heading)
{
    return heading.filters.empty() ? trig::translate("Register", "Отбор: все прогоны") : heading.filters;
}

std::string gridCellText(const GridCell& cell)
{
    if (!cell.shown) return "—";
    const Run& r = *cell.shown;
    std::string text =
        r.finished ? trig::arg(trig::translate("Register", "%1 · %2"), {std::to_string(r.totalMistakes()), duration(r.totalSeconds())})
                   : trig::arg(trig::translate("Register", "этап %1"), {static_cast<long long>(r.stage)});
    // The count covers all the student's runs of this exercise, though the text before it
    // describes just the one chosen by bestRun.
    if (cell.runs > 1) text += " (" + std::to_string(cell.runs) + ")";
    return text;
}

std::string gradeText(const GridRow& row)
{
    if (row.grade) return *row.grade;
    // An empty result means the row was not graded at all, which differs from having more mistakes
    // than the scale allows. The CSV leaves it empty, the page puts a dash there.
    return row.beyondScale ? trig::translate("Register", "вне шкалы") : "";
}

std::string exerciseHeading(const std::string& exercise)
{
    return exercise.empty() ? "— (Report.txt)" : exercise;
}

std::string gridLegend(const Gradebook& book)
{
    std::string s = trig::arg(
        trig::translate("Register",
                        "В клетке — лучший завершённый прогон: ошибки · время (%1); в скобках — число прогонов, "
                        "если их больше одного; «этап N» — не завершено, дальше этапа N не дошёл; «—» — не начато. "
                        "«Завершено», «Ошибок» и «Время» — по завершённым упражнениям."),
        {durationUnit()});
    if (book.scale)
        s += " " + trig::translate("Register", "Оценка — за завершённые упражнения задания, незавершённые не оцениваются; «—» — ни одно не завершено.");
    if (book.assigned && book.outside > 0)
        s += " " + trig::arg(trig::translate("Register", "Прогонов упражнений не из задания: %1 (в таблицах прогонов)."),
                             {static_cast<long long>(book.outside)});
    return s;
}

std::string idleLine(const Gradebook& book)
{
    // An empty string tells the caller to leave the whole line out.
    if (book.idle.empty()) return "";
    std::string names;
    for (const Student* s : book.idle) names += (names.empty() ? "" : ", ") + s->name;
    return trig::arg(trig::translate("Register", "Ничего не сделали (%1): %2"),
                     {std::to_string(book.idle.size()), names});
}

}  // namespace classreg
