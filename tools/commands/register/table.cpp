// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal table.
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

const char* const kHead[] = {
    TRIG_NOOP("Register", "Студент"),  TRIG_NOOP("Register", "Упражнение"), TRIG_NOOP("Register", "Начато"),
    TRIG_NOOP("Register", "Окончено"), TRIG_NOOP("Register", "Итог"),       TRIG_NOOP("Register", "ПТП"),
    TRIG_NOOP("Register", "МП"),       TRIG_NOOP("Register", "КТП"),        TRIG_NOOP("Register", "Карно"),
    TRIG_NOOP("Register", "Время"),    TRIG_NOOP("Register", "Компьютер")};

}  // namespace

void table(std::ostream& out, const std::vector<const Run*>& runs, std::size_t skipped)
{
    std::vector<std::string> head;
    for (const char* h : kHead) head.push_back(trig::translate("Register", h));
    // Columns holding numbers are aligned to the right.
    const std::vector<bool> right = {false, false, false, false, false, true, true, true, true, true, false};
    // The cells of a row are made twice, for the widths and for the line,
    // rather than kept: a year's runs would hold the table three times over.
    const auto cells = [](const Run& r) {
        std::vector<std::string> row = {clipped(r.student, 30), orDash(r.exercise), orDash(trig::shown(r.started)),
                                        orDash(trig::shown(r.ended)), outcome(r)};
        for (int m : r.mistakes) row.push_back(std::to_string(m));
        row.push_back(duration(r.totalSeconds()));
        row.push_back(orDash(clipped(r.host, 20)));
        return row;
    };
    std::vector<int> width;
    for (const std::string& h : head) width.push_back(trig::utf8Width(h));
    for (const Run* r : runs) {
        const std::vector<std::string> row = cells(*r);
        for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], trig::utf8Width(row[c]));
    }

    const auto line = [&](const std::vector<std::string>& cells) {
        std::string l;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string pad(static_cast<std::size_t>(width[c] - trig::utf8Width(cells[c])), ' ');
            if (c > 0) l += "  ";
            l += right[c] ? pad + cells[c] : cells[c] + (c + 1 < cells.size() ? pad : "");
        }
        out << l << '\n';
    };
    line(head);
    std::vector<std::string> rule;
    for (int w : width) {
        std::string dashes;
        for (int i = 0; i < w; ++i) dashes += "─";
        rule.push_back(dashes);
    }
    line(rule);
    for (const Run* r : runs) line(cells(*r));

    const Totals t = totals(runs);
    out << '\n'
        << trig::arg(trig::translate("Register", "Прогонов: %1, завершено: %2, студентов: %3"),
                     {t.runs, t.finished, static_cast<long long>(byStudent(runs).size())});
    if (skipped > 0)
        out << trig::arg(trig::translate("Register", "; пропущено файлов: %1 (их список — в потоке ошибок)"),
                         {static_cast<long long>(skipped)});
    out << '\n';
}

}  // namespace classreg
