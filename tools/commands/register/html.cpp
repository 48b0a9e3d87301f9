// SPDX-License-Identifier: GPL-3.0-or-later
// The printable page: no script, nothing fetched, charts as inline SVG.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/strings.h"
#include "core/text.h"
#include "tools/commands/register/classbook.h"
#include "core/results/iso_time.h"
#include "tools/commands/register/outputs.h"

namespace classreg {

namespace {

// Names typed by students may hold apostrophes: escaped as well.
std::string escaped(std::string_view text)
{
    return trig::htmlEscaped(text, trig::Apostrophe::Escaped);
}

const char* const kStageNames[kStages] = {TRIG_NOOP("Register", "ПТП"), TRIG_NOOP("Register", "МП"),
                                          TRIG_NOOP("Register", "КТП"), TRIG_NOOP("Register", "Карты Карно"),
                                          TRIG_NOOP("Register", "Функции")};

std::string stageName(int k) { return trig::translate("Register", kStageNames[k]); }

// A number as the page's language writes it: a decimal comma in Russian.
std::string decimal(double v, int decimals = 1)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    const std::string s = buf;
    const std::size_t point = s.find('.');
    if (point == std::string::npos) return s;
    //: A number on the page: %1 its whole part, %2 its tenths; the mark between is the language's.
    return trig::arg(trig::translate("Register", "%1,%2"), {s.substr(0, point), s.substr(point + 1)});
}

std::string px(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string cell(const std::string& text, const char* cls = nullptr)
{
    return std::string("<td") + (cls ? std::string(" class=\"") + cls + "\"" : "") + ">" + escaped(text) + "</td>";
}

std::string outcome(const Run& r)
{
    return r.finished
               ? trig::translate("Register", "завершено")
               : trig::arg(trig::translate("Register", "остановлен на этапе %1"), {static_cast<long long>(r.stage)});
}

std::string orDash(const std::string& s) { return s.empty() ? "—" : s; }

// A run's cells after its first column(s): dates, outcome, mistakes, times.
std::string runCells(const Run& r)
{
    std::string s = cell(orDash(trig::shown(r.started)), "when") + cell(orDash(trig::shown(r.ended)), "when") +
                    cell(outcome(r), r.finished ? "done" : "open");
    for (int m : r.mistakes) s += cell(std::to_string(m), "n");
    s += cell(std::to_string(r.totalMistakes()), "n sum");
    for (float t : r.seconds) s += cell(duration(t), "n");
    s += cell(duration(r.totalSeconds()), "n sum");
    return s;
}

std::string runHead(const std::string& first)
{
    const std::string total = "<th>" + escaped(trig::translate("Register", "всего")) + "</th>";
    std::string s = "<thead><tr><th rowspan=\"2\">" + escaped(first) + "</th><th rowspan=\"2\">" +
                    escaped(trig::translate("Register", "Начато")) + "</th><th rowspan=\"2\">" +
                    escaped(trig::translate("Register", "Окончено")) + "</th><th rowspan=\"2\">" +
                    escaped(trig::translate("Register", "Итог")) + "</th><th colspan=\"5\">" +
                    escaped(trig::translate("Register", "Ошибки")) + "</th><th colspan=\"6\">" +
                    escaped(trig::translate("Register", "Время")) + "</th></tr><tr>";
    for (int k = 0; k < kCountedStages; ++k) s += "<th>" + escaped(stageName(k)) + "</th>";
    s += total;
    for (int k = 0; k < kStages; ++k) s += "<th>" + escaped(stageName(k)) + "</th>";
    return s + total + "</tr></thead>";
}

// Vertical bars with a caption under each and the value above it.
std::string columns(const std::vector<std::string>& labels, const std::vector<double>& values,
                    const std::vector<std::string>& shownValues, const char* colour, const std::string& title)
{
    const double w = 640, h = 230, top = 24, bottom = 40, left = 20;
    const double maxV = std::max(1.0, *std::max_element(values.begin(), values.end()));
    const double slot = (w - 2 * left) / static_cast<double>(values.size());
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + px(w) + " " + px(h) +
                    "\" font-size=\"16\" role=\"img\" aria-label=\"" + escaped(title) + "\"><title>" + escaped(title) + "</title>";
    s += "<line x1=\"" + px(left) + "\" y1=\"" + px(h - bottom) + "\" x2=\"" + px(w - left) + "\" y2=\"" +
         px(h - bottom) + "\" stroke=\"#444\"/>";
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double bh = (h - top - bottom) * values[i] / maxV;
        const double x = left + slot * static_cast<double>(i) + slot * 0.2;
        const double y = h - bottom - bh;
        s += "<rect x=\"" + px(x) + "\" y=\"" + px(y) + "\" width=\"" + px(slot * 0.6) + "\" height=\"" + px(bh) +
             "\" fill=\"" + colour + "\"/>";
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
        double secs = 0;
        bool any = false;
        for (const Run* r : g.runs)
            if (!std::isnan(r->totalSeconds())) {
                secs += r->totalSeconds();
                any = true;
            }
        items.push_back({g.title, t.meanMistakes(), any ? secs / t.runs : NAN, t.runs});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.mistakes > b.mistakes; });
    if (items.empty())
        return "<p>" + escaped(trig::translate("Register", "Нет прогонов с известным упражнением.")) + "</p>";
    const double w = 640, row = 22, labelW = 110, valueW = 200, top = 6;
    const double h = top * 2 + row * static_cast<double>(items.size());
    double maxV = 0;
    for (const Item& i : items) maxV = std::max(maxV, i.mistakes);
    maxV = std::max(maxV, 1.0);
    const std::string title = trig::translate("Register", "Упражнения по средней цене: ошибок за прогон");
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + px(w) + " " + px(h) +
                    "\" role=\"img\" aria-label=\"" + escaped(title) + "\"><title>" + escaped(title) + "</title>";
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Item& i = items[k];
        const double y = top + row * static_cast<double>(k);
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

const char* const kStyle = R"(
body { font-family: "Liberation Sans", Arial, sans-serif; font-size: 10pt; color: #000; margin: 0 1em; }
h1 { font-size: 16pt; margin: 0.4em 0; }
h2 { font-size: 13pt; margin: 1.2em 0 0.4em; border-bottom: 1px solid #888; break-after: avoid; }
h3 { font-size: 11pt; margin: 1em 0 0.3em; break-after: avoid; }
p.facts { margin: 0.2em 0; }
figure { margin: 0.6em 0 1em; break-inside: avoid; }
div.pair { display: flex; gap: 2em; }
div.pair figure { flex: 1 1 0; }
figcaption { font-weight: bold; margin-bottom: 0.2em; }
svg { width: 100%; max-width: 17cm; height: auto; font-size: 12px; font-family: inherit; }
svg[font-size] { font-size: 16px; }
table { border-collapse: collapse; margin-bottom: 0.5em; }
th, td { border: 1px solid #999; padding: 1px 4px; }
th { background: #eee; font-weight: normal; }
td.n { text-align: right; }
td.sum { font-weight: bold; }
td.open { color: #a00; }
td.when, td.open, td.done { white-space: nowrap; }
tr { break-inside: avoid; }
section.group { break-inside: avoid; }
tfoot td { border-top: 2px solid #444; }
@page { size: A4 landscape; margin: 12mm; }
@media print { body { margin: 0; } h2.page { break-before: page; } }
)";

}  // namespace

void html(std::ostream& out, const std::vector<const Run*>& runs, const PageFacts& facts)
{
    const std::vector<Group> students = byStudent(runs);
    const std::vector<Group> exercises = byExercise(runs);
    const Totals all = totals(runs);

    std::string s = "<!DOCTYPE html>\n<html lang=\"" + escaped(trig::language()) +
                    "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                    escaped(trig::translate("Register", "Журнал группы — Синтез триггеров")) + "</title>\n<style>" +
                    std::string(kStyle) + "</style>\n</head>\n<body>\n<h1>" +
                    escaped(trig::translate("Register", "Журнал группы: синтез триггеров")) + "</h1>\n";
    std::string folders;
    for (const std::string& f : facts.folders) folders += (folders.empty() ? "" : ", ") + f;
    s += "<p class=\"facts\">" + escaped(trig::arg(trig::translate("Register", "Папки: %1"), {folders})) + "</p>\n";
    s += "<p class=\"facts\">" +
         escaped(trig::arg(trig::translate("Register",
                                           "Составлен: %1. Прогонов: %2, завершено: %3, студентов: %4, "
                                           "пропущено файлов: %5. Время — по часам компьютера, на котором "
                                           "шёл прогон, со смещением от UTC."),
                           {facts.generated, std::to_string(all.runs), std::to_string(all.finished),
                            std::to_string(students.size()), std::to_string(facts.skipped.size())})) +
         "</p>\n";

    // Charts: the two by stage side by side, the exercises below.
    s += "<h2>" + escaped(trig::translate("Register", "Сводка")) + "</h2>\n<div class=\"pair\">";
    {
        std::vector<std::string> labels;
        std::vector<double> values;
        std::vector<std::string> texts;
        for (int k = 0; k < kCountedStages; ++k) {
            labels.push_back(stageName(k));
            values.push_back(static_cast<double>(all.mistakes[k]));
            const std::string count = std::to_string(all.mistakes[k]);
            texts.push_back(all.runs ? trig::arg(trig::translate("Register", "%1 (%2 за прогон)"),
                                                 {count, decimal(static_cast<double>(all.mistakes[k]) / all.runs)})
                                     : count);
        }
        const std::string title = trig::translate("Register", "Ошибки по этапам, вся группа");
        s += "<figure><figcaption>" + escaped(title) + "</figcaption>" +
             columns(labels, values, texts, "#4f81bd", title) + "</figure>\n";
    }
    {
        std::vector<std::string> labels;
        std::vector<double> values;
        std::vector<std::string> texts;
        for (int k = 0; k < kStages; ++k) {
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
         escaped(trig::translate("Register",
                                 "Какие упражнения обходятся дороже всего (ошибок за прогон в среднем, "
                                 "среднее время)")) +
         "</figcaption>" + exerciseBars(exercises) + "</figure>\n";

    s += "<h2 class=\"page\">" + escaped(trig::translate("Register", "По студентам")) + "</h2>\n";
    const std::string byExerciseHead = runHead(trig::translate("Register", "Упражнение"));
    for (const Group& g : students) {
        s += "<section class=\"group\"><h3>" + escaped(g.title) + "</h3>\n<table>" + byExerciseHead + "<tbody>";
        for (const Run* r : g.runs) s += "<tr>" + cell(r->exercise.empty() ? "— (Report.txt)" : r->exercise) + runCells(*r) + "</tr>";
        s += "</tbody></table></section>\n";
        out << s;
        s.clear();
    }

    s += "<h2 class=\"page\">" + escaped(trig::translate("Register", "По упражнениям")) + "</h2>\n";
    const std::string byStudentHead = runHead(trig::translate("Register", "Студент"));
    for (const Group& g : exercises) {
        const Totals t = totals(g.runs);
        s += "<section class=\"group\"><h3>" +
             escaped(g.title.empty() ? trig::translate("Register", "Упражнение неизвестно (Report.txt)") : g.title) +
             "</h3>\n<p>" +
             escaped(trig::arg(trig::translate("Register", "Прогонов: %1, завершено: %2"),
                               {static_cast<long long>(t.runs), static_cast<long long>(t.finished)})) +
             "</p>\n<table>" + byStudentHead + "<tbody>";
        for (const Run* r : g.runs) s += "<tr>" + cell(r->student) + runCells(*r) + "</tr>";
        s += "</tbody><tfoot><tr><td colspan=\"4\">" + escaped(trig::translate("Register", "В среднем за прогон")) +
             "</td>";
        for (long long m : t.mistakes) s += cell(decimal(t.runs ? static_cast<double>(m) / t.runs : 0), "n");
        s += cell(decimal(t.meanMistakes()), "n sum");
        double sum = 0;
        int timed = 0;
        for (int k = 0; k < kStages; ++k) {
            s += cell(duration(t.timed[k] ? t.seconds[k] / t.timed[k] : NAN), "n");
            sum += t.seconds[k];
            timed = std::max(timed, t.timed[k]);
        }
        s += cell(duration(timed ? sum / t.runs : NAN), "n sum") + "</tr></tfoot></table></section>\n";
        out << s;
        s.clear();
    }

    if (!facts.skipped.empty()) {
        s += "<h2>" + escaped(trig::translate("Register", "Пропущенные файлы")) + "</h2>\n<table><thead><tr><th>" +
             escaped(trig::translate("Register", "Файл")) + "</th><th>" +
             escaped(trig::translate("Register", "Причина")) + "</th></tr></thead><tbody>";
        out << s;
        s.clear();
        for (const Skipped& k : facts.skipped) out << "<tr>" << cell(k.file) << cell(k.reason) << "</tr>";
        s += "</tbody></table>\n";
    }
    out << s << "</body>\n</html>\n";
}

}  // namespace classreg
