// SPDX-License-Identifier: GPL-3.0-or-later
// The printable page: no script, nothing fetched, charts as inline SVG.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/strings.h"
#include "core/text.h"
#include "tools/commands/register/classbook.h"
#include "core/results/iso_time.h"
#include "tools/commands/register/gradebook.h"
#include "tools/commands/register/outputs.h"

namespace classreg {

namespace {

// Names typed by students may hold apostrophes: escaped as well.
std::string escaped(std::string_view text)
{
    // cell() and th() escape through here. Markup put together by hand must call it for each text
    // taken from runs, rosters or translations.
    return trig::htmlEscaped(text, trig::Apostrophe::Escaped);
}

// A number as the page's language writes it: a decimal comma in Russian.
std::string decimal(double v, int decimals = 1)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    const std::string s = buf;
    const std::size_t point = s.find('.');
    // With no decimals there is no point to replace. Otherwise the two halves go into the
    // translated pattern, so 2.5 becomes "2,5" where the pattern has a comma.
    if (point == std::string::npos) return s;
    //: A number on the page: %1 its whole part, %2 its tenths; the mark between is the language's.
    return trig::arg(trig::translate("Register", "%1,%2"), {s.substr(0, point), s.substr(point + 1)});
}

// Coordinates in SVG need a decimal point in any language, so they must not go through decimal(),
// whose mark follows the translation.
std::string px(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// The text is escaped but cls is written as it is, so it must be a fixed class name. Markup passed
// as text would show up as characters, which is why cells with inner tags are written out
// elsewhere.
std::string cell(const std::string& text, const char* cls = nullptr)
{
    return std::string("<td") + (cls ? std::string(" class=\"") + cls + "\"" : "") + ">" + escaped(text) + "</td>";
}

std::string outcome(const Run& r)
{
    return r.finished ? trig::translate("Register", "завершено")
                      : trig::arg(trig::translate("Register", "этап %1"), {static_cast<long long>(r.stage)});
}

std::string orDash(const std::string& s) { return s.empty() ? "—" : s; }

// "2026-12-26 09:15" as the machine showed it, to the minute; its offset
// after it where it is not `usual`, the one most runs on the page have.
std::string whenShort(const trig::Moment& m, int usual)
{
    // The text is cut by position: the first 16 characters are the date, hour and minute, and the
    // offset starts at 19. With a usual offset of 180, "2026-12-26 09:15:42+03:00" becomes
    // "2026-12-26 09:15"; with another one the result is "2026-12-26 09:15+03:00". Anything of 19
    // characters or less is returned whole.
    const std::string s = trig::shown(m);
    if (s.size() <= 19) return s;
    return s.substr(0, 16) + (m.offset == usual ? "" : s.substr(19));
}

// The offset from UTC most of the runs were dated with.
int usualOffset(const std::vector<const Run*>& runs)
{
    std::map<int, int> count;
    for (const Run* r : runs)
        if (r->date().known) ++count[r->date().offset];
    int best = 0, most = 0;
    // The map runs from the smallest offset up and a later one must have strictly more runs, so a
    // tie goes to the smaller: two runs at 120 and two at 180 give 120. Without a dated run the
    // result is 0.
    for (const auto& [offset, n] : count)
        if (n > most) {
            best = offset;
            most = n;
        }
    return best;
}

// "+03:00".
std::string offsetText(int minutes)
{
    // The sign is taken off first, since division and remainder of a negative number would both
    // carry it. -210 gives 210, then 3 and 30, and so "-03:30".
    const int off = minutes < 0 ? -minutes : minutes;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", minutes < 0 ? '-' : '+', off / 60, off % 60);
    return buf;
}

// The short names the students' tables head the counted stages with.
const char* const kShortStages[kCountedStages] = {TRIG_NOOP("Register", "ПТП"), TRIG_NOOP("Register", "МП"),
                                                  TRIG_NOOP("Register", "КТП"), TRIG_NOOP("Register", "Карно")};

std::string timeUnitHeading()
{
    return trig::arg(trig::translate("Register", "%1, %2"), {trig::translate("Register", "Время"), durationUnit()});
}

// `span` goes into the tag unescaped, as ready attributes such as rowspan="2"; only the heading's
// text is escaped.
std::string th(const std::string& text, const char* span = nullptr)
{
    return std::string("<th") + (span ? std::string(" ") + span : "") + ">" + escaped(text) + "</th>";
}

// A student's table: a run a row, the mistakes of each counted stage and
// the time; its foot the student's totals. Every student's table has the
// same columns of the same widths.
const char* const kRunColumns =
    "<colgroup><col style=\"width:13%\"><col style=\"width:23%\"><col style=\"width:15%\">"
    "<col style=\"width:7%\"><col style=\"width:7%\"><col style=\"width:7%\"><col style=\"width:8%\">"
    "<col style=\"width:8%\"><col style=\"width:12%\"></colgroup>";

// The two header rows make nine columns, as many as kRunColumns sets widths for: three headings
// span both rows, five stand under the mistakes, one under the time. studentRow and studentFoot
// must fill the same nine, and the widths add up to 100%.
std::string studentHead()
{
    std::string s = std::string(kRunColumns) + "<thead><tr>" +
                    th(trig::translate("Register", "Упражнение"), "rowspan=\"2\"") +
                    th(trig::translate("Register", "Дата"), "rowspan=\"2\"") +
                    th(trig::translate("Register", "Итог"), "rowspan=\"2\"") +
                    th(trig::translate("Register", "Ошибки"), "colspan=\"5\"") + th(trig::translate("Register", "Время")) +
                    "</tr><tr>";
    for (const char* k : kShortStages) s += th(trig::translate("Register", k));
    return s + th(trig::translate("Register", "всего")) + th(durationUnit()) + "</tr></thead>";
}

std::string studentRow(const Run& r, int usual)
{
    // A bare report has no exercise name and gets the same label as its grid column. `usual` must
    // be the offset the legend above the tables names, because a date printed without an offset
    // relies on it.
    std::string s = "<tr>" + cell(r.exercise.empty() ? "— (Report.txt)" : r.exercise) +
                    cell(orDash(whenShort(r.date(), usual)), "when") + cell(outcome(r), r.finished ? "done" : "open");
    for (int m : r.mistakes) s += cell(std::to_string(m), "n");
    return s + cell(std::to_string(r.totalMistakes()), "n sum") + cell(duration(r.totalSeconds()), "n sum") + "</tr>";
}

std::string studentFoot(const std::vector<const Run*>& runs)
{
    const Totals t = totals(runs);
    // The label spans exercise, date and outcome, so the sums that follow stand under the columns
    // they add up.
    std::string s = "<tfoot><tr><td colspan=\"3\">" +
                    escaped(trig::arg(trig::translate("Register", "Итого: прогонов %1, завершено %2"),
                                      {static_cast<long long>(t.runs), static_cast<long long>(t.finished)})) +
                    "</td>";
    long long all = 0;
    for (long long m : t.mistakes) {
        s += cell(std::to_string(m), "n");
        all += m;
    }
    return s + cell(std::to_string(all), "n sum") + cell(duration(secondsSpent(runs)), "n sum") + "</tr></tfoot>";
}

// The exercises' averages per run, an exercise a row, headed by its name:
// mistakes of each counted stage, time of each stage.
std::string exerciseTable(const std::vector<Group>& exercises)
{
    // The column spans are fixed numbers: 5 is the counted stages and their total, 6 is all the
    // stages and their total. A change to kCountedStages or kStages has to be carried over to
    // them.
    std::string s = "<table class=\"means\"><thead><tr>" +
                    th(trig::translate("Register", "Упражнение"), "rowspan=\"2\"") +
                    th(trig::translate("Register", "Прогонов"), "rowspan=\"2\"") +
                    th(trig::translate("Register", "Завершено"), "rowspan=\"2\"") +
                    th(trig::translate("Register", "Ошибок за прогон"), "colspan=\"5\"") +
                    th(trig::arg(trig::translate("Register", "Время за прогон, %1"), {durationUnit()}), "colspan=\"6\"") +
                    "</tr><tr>";
    for (const char* k : kShortStages) s += th(trig::translate("Register", k));
    s += th(trig::translate("Register", "всего"));
    for (int k = 0; k < kStages; ++k) s += th(stageName(k));
    s += th(trig::translate("Register", "всего")) + "</tr></thead><tbody>";
    for (const Group& g : exercises) {
        const Totals t = totals(g.runs);
        s += "<tr><td class=\"ex\"><h3>" +
             escaped(g.title.empty() ? trig::translate("Register", "Упражнение неизвестно (Report.txt)") : g.title) +
             "</h3></td>" + cell(std::to_string(t.runs), "n") + cell(std::to_string(t.finished), "n");
        // The cast keeps the fraction: 7 mistakes in 2 runs are 3.5, not 3. The test for zero runs
        // avoids dividing by zero.
        for (long long m : t.mistakes) s += cell(decimal(t.runs ? static_cast<double>(m) / t.runs : 0), "n");
        s += cell(decimal(t.meanMistakes()), "n sum");
        double sum = 0;
        int timed = 0;
        for (int k = 0; k < kStages; ++k) {
            // A stage's mean is taken over the runs that have a time for it, not over all runs of
            // the exercise. Where there are none, NaN is passed on instead of a mean.
            s += cell(duration(t.timed[k] ? t.seconds[k] / t.timed[k] : NAN), "n");
            sum += t.seconds[k];
            timed = std::max(timed, t.timed[k]);
        }
        s += cell(duration(timed ? sum / t.runs : NAN), "n sum") + "</tr>";
    }
    return s + "</tbody></table>";
}

std::string gridSection(const Gradebook& book)
{
    std::string s = "<table class=\"grid\"><thead><tr>" + th(trig::translate("Register", "№")) +
                    th(trig::translate("Register", "Студент")) + th(trig::translate("Register", "Логин"));
    for (const std::string& e : book.exercises) s += th(exerciseHeading(e));
    s += th(trig::translate("Register", "Завершено")) + th(trig::translate("Register", "Ошибок")) + th(timeUnitHeading());
    if (book.scale) s += th(trig::translate("Register", "Оценка"));
    s += "</tr></thead><tbody>";
    bool unlisted = false;
    for (std::size_t n = 0; n < book.rows.size(); ++n) {
        const GridRow& g = book.rows[n];
        const Student& st = *g.student;
        // The star needs a roster. Without one nobody is listed, and every student would be
        // marked.
        const bool mark = book.rostered && !st.listed;
        // Remembered over all rows, so the note that explains the star appears below the table
        // only if a star was printed.
        unlisted = unlisted || mark;
        std::string logins;
        for (const std::string& l : st.logins) logins += (logins.empty() ? "" : ", ") + l;
        s += "<tr>" + cell(std::to_string(n + 1), "n") + cell(st.name + (mark ? " *" : ""), "name") +
             cell(orDash(logins), "login");
        for (const GridCell& c : g.cells) {
            if (!c.shown) {
                s += "<td class=\"none\">—</td>";
                continue;
            }
            const Run& r = *c.shown;
            // Holds markup of its own, so it cannot pass through cell(). The cells below are
            // written by hand for that reason and escape their texts separately.
            const std::string more =
                c.runs > 1 ? " <span class=\"tries\">(" + std::to_string(c.runs) + ")</span>" : std::string();
            if (r.finished)
                s += "<td class=\"done\"><b>" + std::to_string(r.totalMistakes()) + "</b> · " +
                     escaped(duration(r.totalSeconds())) + more + "</td>";
            else
                s += "<td class=\"open\">" +
                     escaped(trig::arg(trig::translate("Register", "этап %1"), {static_cast<long long>(r.stage)})) +
                     more + "</td>";
        }
        s += cell(trig::arg(trig::translate("Register", "%1 из %2"),
                            {static_cast<long long>(g.finished), static_cast<long long>(book.exercises.size())}),
                  "n") +
             cell(g.finished > 0 ? std::to_string(g.mistakes) : "—", "n sum") + cell(duration(g.seconds), "n sum");
        // The dash stands for a row without a grade, as the legend says; a row beyond the scale
        // has its own text from gradeText.
        if (book.scale) s += cell(orDash(gradeText(g)), "grade");
        s += "</tr>";
    }
    s += "</tbody></table>\n<p class=\"legend\">" + escaped(gridLegend(book));
    if (unlisted) s += " " + escaped(trig::translate("Register", "* нет в списке группы"));
    s += "</p>\n";
    if (const std::string idle = idleLine(book); !idle.empty()) s += "<p class=\"idle\">" + escaped(idle) + "</p>\n";
    return s;
}

// Vertical bars with a caption under each and the value above it.
std::string columns(const std::vector<std::string>& labels, const std::vector<double>& values,
                    const std::vector<std::string>& shownValues, const char* colour, const std::string& title)
{
    const double w = 640, h = 230, top = 24, bottom = 40, left = 20;
    // `values` must not be empty: the maximum is read straight from it and the slot width divides
    // by its size. The floor of 1.0 covers the case of all zeros, which would otherwise divide by
    // zero below and now gives bars of no height.
    const double maxV = std::max(1.0, *std::max_element(values.begin(), values.end()));
    // `labels` and `shownValues` are read by the same index as `values` and need at least as many
    // entries.
    const double slot = (w - 2 * left) / static_cast<double>(values.size());
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + px(w) + " " + px(h) +
                    "\" font-size=\"16\" role=\"img\" aria-label=\"" + escaped(title) + "\"><title>" + escaped(title) + "</title>";
    s += "<line x1=\"" + px(left) + "\" y1=\"" + px(h - bottom) + "\" x2=\"" + px(w - left) + "\" y2=\"" +
         px(h - bottom) + "\" stroke=\"#444\"/>";
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Bars are scaled to the height left between the margins, 230 - 24 - 40 = 166. With a
        // maximum of 8, a value of 4 gives a bar 83 high.
        const double bh = (h - top - bottom) * values[i] / maxV;
        // A bar takes the middle 60% of its slot, with 20% free on either side. Four values give
        // slots of 150, so the first bar starts at 20 + 30 = 50 and is 90 wide.
        const double x = left + slot * static_cast<double>(i) + slot * 0.2;
        // SVG counts y downwards, so the bar's top is the base line less its height: 230 - 40 - 83
        // = 107.
        const double y = h - bottom - bh;
        s += "<rect x=\"" + px(x) + "\" y=\"" + px(y) + "\" width=\"" + px(slot * 0.6) + "\" height=\"" + px(bh) +
             "\" fill=\"" + colour + "\"/>";
        // The value sits 6 above its bar, centred at 0.3 of a slot from the bar's left edge. The
        // top margin of 24 leaves room for it over the tallest bar.
        s += "<text x=\"" + px(x + slot * 0.3) + "\" y=\"" + px(y - 6) + "\" text-anchor=\"middle\">" +
             escaped(shownValues[i]) + "</text>";
        s += "<text x=\"" + px(x + slot * 0.3) + "\" y=\"" + px(h - bottom + 18) + "\" text-anchor=\"middle\">" +
             escaped(labels[i]) + "</text>";
    }
    return s + "</svg>";
}

// Horizontal bars: one row per exercise, the costliest first.
std::string exerciseBars(const std::vector<Group>& exercises)
{
    struct Item {
        std::string name;
        double mistakes;
        double seconds;
        int runs;
    };
    std::vector<Item> items;
    for (const Group& g : exercises) {
        if (g.title.empty()) continue;  // bare reports name no exercise
        const Totals t = totals(g.runs);
        items.push_back({g.title, t.meanMistakes(), secondsSpent(g.runs) / t.runs, t.runs});
    }
    // Strictly greater in a stable sort: exercises with equal means keep the order in which they
    // came.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.mistakes > b.mistakes; });
    // Checked before any drawing, so a page made from bare reports alone gets a sentence instead
    // of an empty chart.
    if (items.empty())
        return "<p>" + escaped(trig::translate("Register", "Нет прогонов с известным упражнением.")) + "</p>";
    const double w = 640, row = 22, labelW = 110, valueW = 200, top = 6;
    // The height follows the number of exercises: ten rows give 12 + 220 = 232.
    const double h = top * 2 + row * static_cast<double>(items.size());
    double maxV = 0;
    for (const Item& i : items) maxV = std::max(maxV, i.mistakes);
    // As in columns(), at least 1, so that exercises without a single mistake do not cause a
    // division by zero.
    maxV = std::max(maxV, 1.0);
    const std::string title = trig::translate("Register", "Упражнения по средней цене: ошибок за прогон");
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + px(w) + " " + px(h) +
                    "\" role=\"img\" aria-label=\"" + escaped(title) + "\"><title>" + escaped(title) + "</title>";
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Item& i = items[k];
        const double y = top + row * static_cast<double>(k);
        // The widest bar gets what the name and value areas leave, 640 - 110 - 200 = 330. With a
        // maximum of 6, an exercise at 3 is 165 wide. The area on the right is kept free for the
        // text after the bar.
        const double bw = (w - labelW - valueW) * i.mistakes / maxV;
        s += "<text x=\"" + px(labelW - 8) + "\" y=\"" + px(y + 15) + "\" text-anchor=\"end\">" + escaped(i.name) +
             "</text>";
        s += "<rect x=\"" + px(labelW) + "\" y=\"" + px(y + 3) + "\" width=\"" + px(bw) + "\" height=\"" +
             px(row - 6) + "\" fill=\"#c0504d\"/>";
        s += "<text x=\"" + px(labelW + bw + 6) + "\" y=\"" + px(y + 15) + "\">" +
             escaped(trig::arg(trig::translate("Register", "%1 ош., %2, прогонов: %3"),
                               {decimal(i.mistakes), duration(i.seconds), std::to_string(i.runs)})) +
             "</text>";
    }
    return s + "</svg>";
}

// The class names here are the ones the functions above and html() write, so renaming one means
// changing both places. A style rule outranks an attribute on the element: the font size that
// columns() sets on its svg would lose to the 12px of the general svg rule, and the svg[font-size]
// rule restores the 16px. h2.page starts a new sheet, in print only.
const char* const kStyle = R"(
body { font-family: "Liberation Sans", Arial, sans-serif; font-size: 9pt; color: #000; margin: 0 1em; }
h1 { font-size: 15pt; margin: 0.2em 0; }
h2 { font-size: 12pt; margin: 0.8em 0 0.3em; border-bottom: 1px solid #888; break-after: avoid; }
h3 { font-size: 10pt; margin: 0 0 0.15em; break-after: avoid; }
h3 span.login { font-weight: normal; color: #444; }
p.facts, p.subtitle { margin: 0.1em 0; }
p.legend, p.idle { margin: 0.3em 0; font-size: 8pt; }
p.idle { font-weight: bold; }
p.count { margin: 0 0 0.15em; font-size: 8pt; }
figure { margin: 0.3em 0 0.6em; break-inside: avoid; }
div.pair { display: flex; gap: 1.5em; }
div.pair figure { flex: 1 1 0; }
figcaption { font-weight: bold; margin-bottom: 0.2em; }
svg { width: 100%; max-width: 17cm; height: auto; font-size: 12px; font-family: inherit; }
svg[font-size] { font-size: 16px; }
div.pair svg { max-height: 5.2cm; }
table { border-collapse: collapse; margin-bottom: 0.4em; font-size: 8pt; }
th, td { border: 1px solid #999; padding: 0 3px; }
th { background: #eee; font-weight: normal; }
td.n { text-align: right; }
td.sum { font-weight: bold; }
td.open { color: #a00; }
td.when, td.open, td.done, td.grade { white-space: nowrap; }
table.runs { width: 100%; table-layout: fixed; }
table.runs td { overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }
table.grid { width: 100%; font-size: 9pt; }
table.grid td { padding: 1px 4px; }
table.grid td.done, table.grid td.open, table.grid td.none, table.grid td.grade { text-align: center; }
table.grid td.none { color: #888; }
table.grid td.grade { font-weight: bold; }
span.tries { font-size: 7pt; color: #555; }
div.cols { columns: 2; column-gap: 8mm; }
table.means { width: 100%; }
table.means h3 { margin: 0; font-size: 8pt; }
tr { break-inside: avoid; }
section.group { break-inside: avoid; margin-bottom: 0.4em; }
tfoot td { border-top: 2px solid #444; font-weight: bold; }
@page { size: A4 landscape; margin: 10mm; }
@media print { body { margin: 0; } h2.page { break-before: page; } }
)";

}  // namespace

void html(std::ostream& out, const std::vector<const Run*>& runs, const PageFacts& facts)
{
    // Must live until the end of the function, because `people` and `book` refer to what it holds
    // or borrows.
    const Shown shown(runs, facts);
    const std::vector<Student>& people = shown.students();
    const Gradebook& book = shown.book();
    const std::vector<Group> exercises = byExercise(runs);
    const Totals all = totals(runs);
    long long active = 0;
    // Counts students with at least one run. A listed student without any is in the grid and the
    // idle line but not in this number.
    for (const Student& st : people) active += st.runs.empty() ? 0 : 1;

    const std::string register_ = trig::translate("Register", "Журнал группы: синтез триггеров");
    const std::string title = shownTitle(facts.heading);
    std::string s = "<!DOCTYPE html>\n<html lang=\"" + escaped(trig::language()) +
                    "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                    escaped(facts.heading.title.empty() ? trig::translate("Register", "Журнал группы — Синтез триггеров")
                                                        : facts.heading.title) +
                    "</title>\n<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n<h1>" + escaped(title) +
                    "</h1>\n";
    // With a title given, the register's usual name moves to a subtitle; without one it is the
    // main heading already and would appear twice.
    if (!facts.heading.title.empty()) s += "<p class=\"subtitle\">" + escaped(register_) + "</p>\n";
    std::string folders;
    for (const std::string& f : facts.folders) folders += (folders.empty() ? "" : ", ") + f;
    s += "<p class=\"facts\">" + escaped(shownFilters(facts.heading)) + "</p>\n";
    for (const std::string& n : facts.notes) s += "<p class=\"facts\">" + escaped(n) + "</p>\n";
    s += "<p class=\"facts\">" + escaped(trig::arg(trig::translate("Register", "Папки: %1"), {folders})) + "</p>\n";
    s += "<p class=\"facts\">" +
         escaped(trig::arg(trig::translate("Register",
                                           "Составлен: %1. Прогонов: %2, завершено: %3, студентов: %4, "
                                           "пропущено файлов: %5. Время — по часам компьютера, на котором "
                                           "шёл прогон, со смещением от UTC."),
                           {facts.generated, std::to_string(all.runs), std::to_string(all.finished),
                            std::to_string(active), std::to_string(facts.skipped.size())})) +
         "</p>\n";

    // The gradebook first, on its own page.
    s += "<h2>" + escaped(trig::translate("Register", "Ведомость")) + "</h2>\n" + gridSection(book);
    // The text is written out and cleared after each large part, so a long register is not held in
    // memory whole. Later code may only append to `s`, since what came before is already gone.
    out << s;
    s.clear();

    // A grid-only page skips the charts, the exercise averages and the students' tables; the list
    // of skipped files below still follows.
    if (!facts.gridOnly) {
        // Charts: the two by stage side by side, the exercises below.
        s += "<h2 class=\"page\">" + escaped(trig::translate("Register", "Сводка")) + "</h2>\n<div class=\"pair\">";
        {
            std::vector<std::string> labels;
            std::vector<double> values;
            std::vector<std::string> texts;
            for (int k = 0; k < kCountedStages; ++k) {
                labels.push_back(stageName(k));
                values.push_back(static_cast<double>(all.mistakes[k]));
                const std::string count = std::to_string(all.mistakes[k]);
                // Without runs there is no mean, so the bare count is shown. 12 mistakes in 8 runs
                // give 12 with 1.5 per run, the mark as the language writes it.
                texts.push_back(all.runs ? trig::arg(trig::translate("Register", "%1 (%2 за прогон)"),
                                                     {count, decimal(static_cast<double>(all.mistakes[k]) / all.runs)})
                                         : count);
            }
            const std::string chart = trig::translate("Register", "Ошибки по этапам, вся группа");
            s += "<figure><figcaption>" + escaped(chart) + "</figcaption>" +
                 columns(labels, values, texts, "#4f81bd", chart) + "</figure>\n";
        }
        {
            std::vector<std::string> labels;
            std::vector<double> values;
            std::vector<std::string> texts;
            for (int k = 0; k < kStages; ++k) {
                // The array counts stages from 0, the label from 1.
                labels.push_back(std::to_string(k + 1) + ". " + stageName(k));
                values.push_back(all.stoppedAt[k]);
                texts.push_back(std::to_string(all.stoppedAt[k]));
            }
            s += "<figure><figcaption>" +
                 escaped(trig::arg(trig::translate("Register", "Где остановились незавершённые прогоны (всего %1)"),
                                   {static_cast<long long>(all.runs - all.finished)})) +
                 "</figcaption>" +
                 columns(labels, values, texts, "#9bbb59",
                         trig::translate("Register", "Где остановились незавершённые прогоны")) +
                 "</figure>\n";
        }
        s += "</div>\n<figure><figcaption>" +
             escaped(trig::arg(trig::translate("Register",
                                               "Какие упражнения обходятся дороже всего (ошибок за прогон в среднем, "
                                               "среднее время, %1)"),
                               {durationUnit()})) +
             "</figcaption>" + exerciseBars(exercises) + "</figure>\n";

        // Each exercise's averages; its runs are in the students' tables.
        s += "<h2>" + escaped(trig::translate("Register", "По упражнениям")) + "</h2>\n" + exerciseTable(exercises) + "\n";
        out << s;
        s.clear();

        // Worked out once over all runs, not per student: the legend states it for the whole
        // section, and the rows leave out exactly this offset.
        const int usual = usualOffset(runs);
        s += "<h2 class=\"page\">" + escaped(trig::translate("Register", "По студентам")) + "</h2>\n<p class=\"legend\">" +
             escaped(trig::arg(trig::translate("Register",
                                               "Дата — начало прогона (у Report.txt — время файла) по часам его "
                                               "компьютера; смещение от UTC — %1, где не указано другое."),
                               {offsetText(usual)})) +
             "</p>\n<div class=\"cols\">";
        // The same for each student, so it is built once and copied into every table.
        const std::string head = studentHead();
        for (const Student& st : people) {
            if (st.runs.empty()) continue;  // in the gradebook's list of who did nothing
            std::string logins;
            for (const std::string& l : st.logins) logins += (logins.empty() ? "" : ", ") + l;
            std::string typed;
            // Each name is put in the language's quotation marks before joining, so a name with a
            // comma in it can still be told from two names.
            for (const std::string& t : st.typed)
                typed += (typed.empty() ? "" : ", ") + trig::arg(trig::translate("Register", "«%1»"), {t});
            // The names are escaped one by one, because the spans around them are markup. A
            // student without logins or other spellings gets no empty brackets.
            s += "<section class=\"group\"><h3>" + escaped(st.name) +
                 (logins.empty() ? "" : " <span class=\"login\">(" + escaped(logins) + ")</span>") +
                 (typed.empty() ? ""
                                : " <span class=\"login\">" +
                                      escaped(trig::arg(trig::translate("Register", "также набрано: %1"), {typed})) +
                                      "</span>") +
                 "</h3>\n<table class=\"runs\">" + head + "<tbody>";
            for (const Run* r : st.runs) s += studentRow(*r, usual);
            s += "</tbody>" + studentFoot(st.runs) + "</table></section>\n";
            // Written out per student, so `s` holds at most one student's table besides the
            // section's opening.
            out << s;
            s.clear();
        }
        s += "</div>\n";
    }

    if (!facts.skipped.empty()) {
        s += "<h2>" + escaped(trig::translate("Register", "Пропущенные файлы")) + "</h2>\n<table><thead><tr><th>" +
             escaped(trig::translate("Register", "Файл")) + "</th><th>" +
             escaped(trig::translate("Register", "Причина")) + "</th></tr></thead><tbody>";
        // The rows below go straight to `out`, so the table's head has to be written first; left
        // in `s`, it would come after its own rows.
        out << s;
        s.clear();
        for (const Skipped& k : facts.skipped) out << "<tr>" << cell(k.file) << cell(k.reason) << "</tr>";
        s += "</tbody></table>\n";
    }
    // `s` holds whatever has not been written yet, such as the end of the last table or column
    // block. It is empty after a grid-only page without skipped files, and the closing tags follow
    // either way.
    out << s << "</body>\n</html>\n";
}

}  // namespace classreg
