// SPDX-License-Identifier: GPL-3.0-or-later
// CSV for spreadsheets.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/text.h"
#include "core/results/iso_time.h"
#include "core/strings.h"
#include "tools/commands/register/outputs.h"

namespace classreg {

namespace {

// Writes two separated-value tables for spreadsheets, one with a row per run and one with a row
// per student and a column per exercise. Both begin with a UTF-8 byte order mark and a heading
// row, and both pass their rows through csvRow, which quotes the cells with csvField. The
// separator also decides the decimal mark: with a semicolon 12.5 becomes 12,5, with another
// separator the point stays. A number that is not known becomes an empty cell, so it cannot be
// read as zero. Headings and cells are built separately and match by position alone.
std::string decimal(double v, char separator)
{
    if (std::isnan(v)) return "";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    std::string s = buf;
    if (separator == ';')
        for (char& c : s)
            if (c == '.') c = ',';
    return s;
}

// The order here is the column order of csv(), which pushes its cells one by one to match; a
// heading added, dropped or moved needs the same change there. The texts are translated in csv(),
// at each call.
const char* const kHead[] = {
    TRIG_NOOP("Register", "Студент"),
    TRIG_NOOP("Register", "Упражнение"),
    TRIG_NOOP("Register", "Номер в каталоге"),
    TRIG_NOOP("Register", "Завершено"),
    TRIG_NOOP("Register", "Этап"),
    TRIG_NOOP("Register", "Начато"),
    TRIG_NOOP("Register", "Окончено"),
    TRIG_NOOP("Register", "Ошибки ПТП"),
    TRIG_NOOP("Register", "Ошибки МП"),
    TRIG_NOOP("Register", "Ошибки КТП"),
    TRIG_NOOP("Register", "Ошибки карт Карно"),
    TRIG_NOOP("Register", "Ошибок всего"),
    TRIG_NOOP("Register", "Время ПТП, с"),
    TRIG_NOOP("Register", "Время МП, с"),
    TRIG_NOOP("Register", "Время КТП, с"),
    TRIG_NOOP("Register", "Время карт Карно, с"),
    TRIG_NOOP("Register", "Время функций, с"),
    TRIG_NOOP("Register", "Время всего, с"),
    TRIG_NOOP("Register", "Вариантов"),
    TRIG_NOOP("Register", "Компьютер"),
    TRIG_NOOP("Register", "Пользователь"),
    TRIG_NOOP("Register", "Версия программы"),
    TRIG_NOOP("Register", "Файл"),
};

}  // namespace

std::string csvField(std::string_view text, char separator)
{
    std::string s(text);
    // A sheet reads "=..." as a formula, also after the blanks its import
    // trims; a name must stay a name.
    const std::string_view start = trig::trimmedUtf8(s);
    // The test looks past leading blanks, but the apostrophe goes before them: " =A1" becomes "'
    // =A1". It is added ahead of the quoting test, so a field that needs both gets the apostrophe
    // inside its quotes.
    if (!start.empty() && (start[0] == '=' || start[0] == '+' || start[0] == '-' || start[0] == '@'))
        s.insert(0, 1, '\'');
    // Quotes are added when the text holds the separator in use, a quote or a line break. "a, b"
    // therefore stays bare with a semicolon and is quoted with a comma.
    if (s.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) {
        // A quote inside the field is doubled, so a"b is written as "a""b".
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

namespace {

// A CSV row of fields, CR LF at its end.
void csvRow(std::ostream& out, const std::vector<std::string>& cells, char separator)
{
    std::string line;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c > 0) line += separator;
        line += csvField(cells[c], separator);
    }
    out << line << "\r\n";
}

}  // namespace

void csv(std::ostream& out, const std::vector<const Run*>& runs, char separator)
{
    std::vector<std::string> head;
    for (const char* h : kHead) head.push_back(trig::translate("Register", h));
    const std::string yes = trig::translate("Register", "да"), no = trig::translate("Register", "нет");
    out << "\xEF\xBB\xBF";
    const auto row = [&](const std::vector<std::string>& cells) { csvRow(out, cells, separator); };
    row(head);
    for (const Run* r : runs) {
        // These seven cells answer the first seven headings. The two loops below then add one cell
        // per array element, so the lengths of mistakes and seconds must agree with the stage
        // headings in kHead.
        std::vector<std::string> cells = {r->student,
                                          r->exercise,
                                          r->record > 0 ? std::to_string(r->record) : "",
                                          r->finished ? yes : no,
                                          std::to_string(r->stage),
                                          trig::iso(r->started),
                                          trig::iso(r->ended)};
        for (int m : r->mistakes) cells.push_back(std::to_string(m));
        cells.push_back(std::to_string(r->totalMistakes()));
        for (float s : r->seconds) cells.push_back(decimal(s, separator));
        cells.push_back(decimal(r->totalSeconds(), separator));
        // Zero variants is a real value and is written; a negative count leaves the cell empty.
        cells.push_back(r->variants >= 0 ? std::to_string(r->variants) : "");
        cells.push_back(r->host);
        cells.push_back(r->login);
        cells.push_back(r->version);
        cells.push_back(r->file);
        row(cells);
    }
}

}  // namespace classreg

namespace classreg {

void gridCsv(std::ostream& out, const Gradebook& book, char separator)
{
    const std::string yes = trig::translate("Register", "да"), no = trig::translate("Register", "нет");
    std::vector<std::string> head = {trig::translate("Register", "Студент"), trig::translate("Register", "Логин")};
    // This column depends on book.rostered here and again in the rows; the two tests must stay
    // alike, or the cells shift against their headings. The same goes for book.scale and the
    // grade.
    if (book.rostered) head.push_back(trig::translate("Register", "В списке группы"));
    for (const std::string& e : book.exercises) head.push_back(exerciseHeading(e));
    head.push_back(trig::translate("Register", "Завершено упражнений"));
    head.push_back(trig::translate("Register", "Ошибок всего"));
    head.push_back(trig::translate("Register", "Время всего, с"));
    if (book.scale) head.push_back(trig::translate("Register", "Оценка"));
    out << "\xEF\xBB\xBF";
    csvRow(out, head, separator);
    for (const GridRow& g : book.rows) {
        std::string logins;
        for (const std::string& l : g.student->logins) logins += (logins.empty() ? "" : ", ") + l;
        std::vector<std::string> cells = {g.student->name, logins};
        if (book.rostered) cells.push_back(g.student->listed ? yes : no);
        // Empty means no run, a bare number is the mistakes of a finished run, and a stage text
        // marks a run that was not finished.
        for (const GridCell& c : g.cells)
            cells.push_back(!c.shown ? ""
                            : c.shown->finished
                                ? std::to_string(c.shown->totalMistakes())
                                : trig::arg(trig::translate("Register", "этап %1"), {static_cast<long long>(c.shown->stage)}));
        cells.push_back(std::to_string(g.finished));
        // Without a finished exercise the sum is 0 but says nothing, so the cell is left empty.
        cells.push_back(g.finished > 0 ? std::to_string(g.mistakes) : "");
        cells.push_back(decimal(g.seconds, separator));
        if (book.scale) cells.push_back(gradeText(g));
        csvRow(out, cells, separator);
    }
}

}  // namespace classreg
