// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/answerkey/answer_key.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace answerkey {

namespace {

// Renders solved exercises as an answer key, either plain text or a single HTML page. Both forms
// pass each solution through tables(), which turns it into rows of finished strings using two
// callbacks, one for input names and one for entries; the content is thus shared and only the
// notation differs. textTable or htmlTable then lays the rows out, and the public functions add
// headings, free-variable answers and excitation functions around them. For HTML the callbacks
// return markup, so escaping happens inside them and htmlTable inserts cells unchanged.
const char* const kTransitions[] = {"0 → 0", "0 → 1", "1 → 0", "1 → 1"};
// Both output forms pick these by index, so the order here is the order of the sections.
const char* const kHeadings[] = {
    "1. Полная таблица переходов базового триггера",
    "2. Матрица переходов базового триггера",
    "3. Кодированная таблица переходов",
    "4. Карты Карно входов базового триггера",
    "5. Доопределение свободных переменных (оптимальный вариант)",
    "6. Оптимальные функции возбуждения входов",
};
const char* const kNoFreeVariables = "Свободных переменных нет.";
const char* const kFilledMaps = "Карты Карно после доопределения";
const char* const kInput = "Вход ";
const char* const kTextLegend =
    "Обозначения: B — инверсия переменной b, + — ИЛИ; в функциях строчная буква — прямой вход,\n"
    "заглавная — инверсный, q и Q — состояние Q(t) прямое и инверсное.";

// The separator goes in only once something has been written, so there is none in front. The
// callers here pass an empty one, and the inputs J and K come out as JK.
std::string group(const std::vector<solver::Input>& inputs, const std::function<std::string(const solver::Input&)>& f,
                  const std::string& between)
{
    std::string out;
    for (const solver::Input& in : inputs) out += (out.empty() ? "" : between) + f(in);
    return out;
}

// Characters (code points) of UTF-8 text.
std::size_t width(const std::string& utf8)
{
    // Counts the bytes that do not continue a character, that is, those whose top two bits are not
    // 10. The arrow takes three bytes, so "0 → 0" is seven bytes long but five wide.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Columns padded to their widest cell; a rule under the header row.
std::string textTable(const std::vector<std::vector<std::string>>& rows)
{
    // Grows as longer rows turn up, so rows may differ in length. It must be complete before the
    // first line is written.
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (widths.size() <= c) widths.push_back(0);
            widths[c] = std::max(widths[c], width(row[c]));
        }
    std::string out;
    auto line = [&](const std::vector<std::string>& row) {
        std::string l;
        for (std::size_t c = 0; c < row.size(); ++c) {
            l += row[c];
            // Pads to the column's width plus two spaces, except after the last cell. A five-wide
            // cell in a seven-wide column gets 7 - 5 + 2 = 4 spaces. The width is the column's
            // maximum, so the unsigned subtraction cannot wrap.
            if (c + 1 < row.size()) l += std::string(widths[c] - width(row[c]) + 2, ' ');
        }
        out += l + "\n";
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        line(rows[r]);
        if (r == 0) {
            // The rule is laid out as an ordinary row of dashes, which keeps it aligned with the
            // columns.
            std::vector<std::string> rule;
            for (std::size_t w : widths) rule.push_back(std::string(w, '-'));
            line(rule);
        }
    }
    return out;
}

// The rows of each table, cells already in the output's notation.
struct Tables {
    // Row 0 of every table is its heading; both layouts rely on that.
    std::vector<std::vector<std::string>> full, matrix, coded;
    // One table per Karnaugh map: maps holds the entries before the free variables are settled,
    // filled holds the resulting digits.
    std::vector<std::vector<std::vector<std::string>>> maps, filled;
};

// The name callback formats inputs, and entry formats matrix, excitation and map cells. Digits,
// next states and map codes go in as they are.
Tables tables(const solver::Solution& s, const std::function<std::string(const solver::Input&)>& name,
              const std::function<std::string(const std::string&)>& entry)
{
    Tables t;
    std::vector<std::string> head;
    // The heading order must match the order in which the row loop below pushes its cells: inputs,
    // Q(t), Q(t+1).
    for (const solver::Input& in : s.baseInputs) head.push_back(name(in));
    head.push_back("Q(t)");
    head.push_back("Q(t+1)");
    t.full.push_back(head);
    for (const solver::TableRow& r : s.fullTable) {
        std::vector<std::string> row;
        for (int b : r.inputs) row.push_back(std::to_string(b));
        row.push_back(std::to_string(r.q));
        row.push_back(r.next);
        t.full.push_back(row);
    }

    head = {"Переход"};
    for (const solver::Input& in : s.baseInputs) head.push_back(name(in));
    t.matrix.push_back(head);
    // The row number selects both the transition label and the matrix row, so the labels must
    // cover every row counted by kMPRowCount.
    for (int tr = 0; tr < trig::kMPRowCount; ++tr) {
        std::vector<std::string> row = {kTransitions[tr]};
        for (const std::string& e : s.matrix[tr]) row.push_back(entry(e));
        t.matrix.push_back(row);
    }

    head.clear();
    for (const solver::Input& in : s.synthInputs) head.push_back(name(in));
    head.push_back("Q(t)");
    head.push_back("Q(t+1)");
    for (const solver::Input& in : s.baseInputs) head.push_back(name(in));
    t.coded.push_back(head);
    // The excitations follow the next state in base input order, to stand under the headings
    // pushed last.
    for (const solver::TableRow& r : s.codedTable) {
        std::vector<std::string> row;
        for (int b : r.inputs) row.push_back(std::to_string(b));
        row.push_back(std::to_string(r.q));
        row.push_back(r.next);
        for (const std::string& e : r.excitations) row.push_back(entry(e));
        t.coded.push_back(row);
    }

    // Row variables x1 (x2) down, (x3) Q(t) across.
    const std::size_t n = s.synthInputs.size();
    std::string rowVars, colVars;
    for (std::size_t j = 0; j < std::min<std::size_t>(n, 2); ++j) rowVars += (j ? " " : "") + name(s.synthInputs[j]);
    colVars = (n == 3 ? name(s.synthInputs[2]) + " " : std::string()) + "Q(t)";
    for (const solver::KarnaughMap& m : s.maps) {
        // Each map is built twice under the same codes, first with its entries and then with its
        // values, and yields one table for each list.
        for (bool values : {false, true}) {
            std::vector<std::vector<std::string>> grid;
            std::vector<std::string> top = {rowVars + " \\ " + colVars};
            top.insert(top.end(), m.colCodes.begin(), m.colCodes.end());
            grid.push_back(top);
            // Row codes and values are read by the indexes of cells, so they must have at least
            // its shape.
            for (std::size_t r = 0; r < m.cells.size(); ++r) {
                std::vector<std::string> row = {m.rowCodes[r]};
                for (std::size_t c = 0; c < m.cells[r].size(); ++c)
                    row.push_back(values ? std::to_string(m.values[r][c]) : entry(m.cells[r][c]));
                grid.push_back(row);
            }
            (values ? t.filled : t.maps).push_back(grid);
        }
    }
    return t;
}

// Works character by character on the source, so the ampersand of an entity just written is not
// escaped again. Bytes of multi-byte characters pass through unchanged.
std::string escaped(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// Expects text that is already escaped. The overline itself comes from the inv class in the style
// sheet written by html().
std::string bar(const std::string& s) { return "<span class=\"inv\">" + s + "</span>"; }

std::string inputHtml(const solver::Input& in)
{
    const std::string letter = escaped(std::string(1, in.letter));
    std::string out = in.inverted ? bar(letter) : letter;
    // Marks 1, 2 and 3 become the subscripts r, s and e. Any other value adds nothing, and the
    // test keeps the index inside the string.
    if (in.mark >= 1 && in.mark <= 3) out += std::string("<sub>") + "rse"[in.mark - 1] + "</sub>";
    return out;
}

// A matrix or map entry as drawn: B as b with a bar, + as v.
std::string entryHtml(const std::string& e)
{
    // Only the letter gets the bar and the index stays outside it: "b1+B2" becomes b1 ∨ b2 with a
    // bar over the second b.
    std::string out;
    for (char c : e) {
        if (c == 'B') out += bar("b");
        else if (c == '+') out += " ∨ ";
        else out += escaped(std::string(1, c));
    }
    return out;
}

// A formula as drawn: capital letters, a bar over an inverted one, v for +.
std::string formulaHtml(const std::string& f)
{
    std::string out;
    for (char c : f) {
        // The character functions are undefined for negative values, which a plain char can hold
        // in non-ASCII text.
        const unsigned char u = static_cast<unsigned char>(c);
        // Case carries the inversion here, so "jQ" is drawn as J followed by a barred Q.
        if (c == '+') out += " ∨ ";
        else if (std::islower(u)) out += escaped(std::string(1, static_cast<char>(std::toupper(u))));
        else if (std::isupper(u)) out += bar(escaped(std::string(1, c)));
        else out += escaped(std::string(1, c));
    }
    return out;
}

// Cells are inserted as they are, so they must already be valid markup. The newline after the
// opening tag matters: html() looks for it when it adds a caption.
std::string htmlTable(const std::vector<std::vector<std::string>>& rows, const char* cls)
{
    std::string out = std::string("<table class=\"") + cls + "\">\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out += "<tr>";
        for (const std::string& cell : rows[r]) out += r == 0 ? "<th>" + cell + "</th>" : "<td>" + cell + "</td>";
        out += "</tr>\n";
    }
    return out + "</table>\n";
}

// The exercise name comes in separately because the HTML caller has to escape it first, while the
// text caller passes it unchanged.
std::string title(const solver::Solution& s, const std::function<std::string(const solver::Input&)>& name,
                  const std::string& quotedName)
{
    return "Упражнение «" + quotedName + "»: триггер " + group(s.synthInputs, name, "") + " на базе триггера " +
           group(s.baseInputs, name, "");
}

}  // namespace

// The plain-text counterpart of inputHtml: a star for inversion, then an underscore and the mark.
// An inverted S with mark 2 reads "S*_s".
std::string inputText(const solver::Input& in)
{
    std::string out(1, in.letter);
    if (in.inverted) out += '*';
    if (in.mark >= 1 && in.mark <= 3) out += std::string("_") + "rse"[in.mark - 1];
    return out;
}

std::string text(const solver::Solution& s)
{
    // Entries already use the plain notation, so they are returned untouched.
    const Tables t = tables(s, inputText, [](const std::string& e) { return e; });
    std::string out = "==== " + title(s, inputText, s.name) + " ====\n\n";
    out += std::string(kHeadings[0]) + "\n" + textTable(t.full) + "\n";
    out += std::string(kHeadings[1]) + "\n" + textTable(t.matrix) + "\n";
    out += std::string(kHeadings[2]) + "\n" + textTable(t.coded) + "\n";
    out += std::string(kHeadings[3]) + "\n";
    // Maps are matched to base inputs by position, so the solution must list them in the same
    // order; the same holds for the filled maps and the functions.
    for (std::size_t k = 0; k < t.maps.size(); ++k)
        out += kInput + inputText(s.baseInputs[k]) + "\n" + textTable(t.maps[k]) + "\n";
    out += std::string(kHeadings[4]) + "\n";
    if (s.freeVariables.empty()) {
        out += std::string(kNoFreeVariables) + "\n";
    } else {
        std::string answers;
        // The prompt brings its own equals sign: "x=" with the answer "1" gives "x=1". Two spaces
        // separate the answers.
        for (const solver::FreeVariable& v : s.freeVariables) answers += (answers.empty() ? "" : "  ") + v.prompt + v.answer;
        out += answers + "\n";
    }
    out += std::string(kFilledMaps) + "\n";
    for (std::size_t k = 0; k < t.filled.size(); ++k)
        out += kInput + inputText(s.baseInputs[k]) + "\n" + textTable(t.filled[k]) + "\n";
    out += std::string(kHeadings[5]) + "\n";
    for (std::size_t k = 0; k < s.functions.size(); ++k)
        out += inputText(s.baseInputs[k]) + " = " + s.functions[k] + "\n";
    return out + "\n" + kTextLegend + "\n";
}

std::string text(const std::vector<solver::Solution>& all)
{
    std::string out;
    // Each exercise ends with a newline, so the extra one leaves a blank line between two of them.
    // An empty list gives an empty string.
    for (std::size_t i = 0; i < all.size(); ++i) out += (i ? "\n" : "") + text(all[i]);
    return out;
}

std::string html(const std::vector<solver::Solution>& all)
{
    // The class names in these styles must match those written below and in bar(). When printed,
    // every section after the first starts a new page.
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Синтез триггеров: ответы</title>\n<style>\n"
        "body { font-family: \"Times New Roman\", serif; font-size: 12pt; margin: 1.5em; color: #000; }\n"
        "h1 { font-size: 18pt; }\n"
        "h2 { font-size: 15pt; border-bottom: 1px solid #000; }\n"
        "h3 { font-size: 12pt; margin: 0.8em 0 0.3em; }\n"
        "table { border-collapse: collapse; margin: 0.3em 1.5em 0.6em 0; display: inline-table; vertical-align: top; }\n"
        "th, td { border: 1px solid #000; padding: 1px 8px; text-align: center; }\n"
        "th { background: #eee; }\n"
        ".inv { text-decoration: overline; }\n"
        ".map caption { font-weight: bold; text-align: left; }\n"
        "section { break-inside: avoid-page; }\n"
        "section + section { break-before: page; }\n"
        "@media print { body { margin: 0; } th { background: none; } a { color: #000; text-decoration: none; } }\n"
        "</style>\n</head>\n<body>\n<h1>Синтез триггеров: ответы к упражнениям</h1>\n";
    // A list of contents is written only for several exercises. Its links use the record number,
    // as the section ids do, so record numbers must differ within one page.
    if (all.size() > 1) {
        out += "<ol class=\"contents\">\n";
        for (const solver::Solution& s : all)
            out += "<li><a href=\"#r" + std::to_string(s.record) + "\">" + group(s.synthInputs, inputHtml, "") + " / " +
                   group(s.baseInputs, inputHtml, "") + "</a></li>\n";
        out += "</ol>\n";
    }
    for (const solver::Solution& s : all) {
        const Tables t = tables(s, inputHtml, entryHtml);
        out += "<section id=\"r" + std::to_string(s.record) + "\">\n<h2>" + title(s, inputHtml, escaped(s.name)) + "</h2>\n";
        out += std::string("<h3>") + kHeadings[0] + "</h3>\n" + htmlTable(t.full, "ptp");
        out += std::string("<h3>") + kHeadings[1] + "</h3>\n" + htmlTable(t.matrix, "mp");
        out += std::string("<h3>") + kHeadings[2] + "</h3>\n" + htmlTable(t.coded, "ctp");
        auto maps = [&](const std::vector<std::vector<std::vector<std::string>>>& grids) {
            std::string m = "<div>\n";
            for (std::size_t k = 0; k < grids.size(); ++k) {
                std::string table = htmlTable(grids[k], "map");
                // The first newline ends the opening table tag, so the caption lands directly
                // after it, as HTML requires a caption to come first in its table.
                table.insert(table.find('\n') + 1, "<caption>" + std::string(kInput) + inputHtml(s.baseInputs[k]) +
                                                       "</caption>\n");
                m += table;
            }
            return m + "</div>\n";
        };
        out += std::string("<h3>") + kHeadings[3] + "</h3>\n" + maps(t.maps);
        out += std::string("<h3>") + kHeadings[4] + "</h3>\n";
        if (s.freeVariables.empty()) {
            out += std::string("<p>") + kNoFreeVariables + "</p>\n";
        } else {
            out += "<p class=\"answers\">";
            for (std::size_t i = 0; i < s.freeVariables.size(); ++i) {
                const std::string& p = s.freeVariables[i].prompt;
                // Strips the equals sign: "x=" becomes x, and for other prompts the first and last
                // characters are cut and b is put in front, so "b12=" becomes b12. The prompt must
                // not be empty, since substr(1) would throw.
                out += (i ? ", " : "") + (p == "x=" ? std::string("x") : "b" + p.substr(1, p.size() - 2)) + " = " +
                       s.freeVariables[i].answer;
            }
            out += "</p>\n";
        }
        out += std::string("<h3>") + kFilledMaps + "</h3>\n" + maps(t.filled);
        out += std::string("<h3>") + kHeadings[5] + "</h3>\n<ul class=\"functions\">\n";
        // Takes the name from the base input at the same position and draws the formula in
        // capitals and bars.
        for (std::size_t k = 0; k < s.functions.size(); ++k)
            out += "<li>" + inputHtml(s.baseInputs[k]) + " = " + formulaHtml(s.functions[k]) + "</li>\n";
        out += "</ul>\n</section>\n";
    }
    return out + "</body>\n</html>\n";
}

}  // namespace answerkey
