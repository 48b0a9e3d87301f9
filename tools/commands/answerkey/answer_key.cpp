// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commands/answerkey/answer_key.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>

#include "core/codepage.h"
#include "core/notation/indices.h"
#include "core/strings.h"
#include "core/text.h"

namespace answerkey {

namespace {

using Name = std::function<std::string(const solver::Input&)>;
using Grid = std::vector<std::vector<std::string>>;

// Row labels of the transition matrix, indexed by the same number as the rows of s.matrix. Both
// label arrays must keep that order and have an entry for each of the kMPRowCount rows.
const char* const kTransitions[] = {"0 → 0", "0 → 1", "1 → 0", "1 → 1"};
// English names a transition as the program's matrix draws it.
const char* const kDrawnTransitions[] = {"0-0", "0-1", "1-0", "1-1"};
// Source strings, translated by heading() at the moment of use. The text and the page both pick
// headings by fixed index 0 to 5, so the order here sets the section order in both, and the number
// is part of the translated string.
const char* const kHeadings[] = {
    TRIG_NOOP("AnswerKey", "1. Полная таблица переходов базового триггера"),
    TRIG_NOOP("AnswerKey", "2. Матрица переходов базового триггера"),
    TRIG_NOOP("AnswerKey", "3. Кодированная таблица переходов"),
    TRIG_NOOP("AnswerKey", "4. Карты Карно входов базового триггера"),
    TRIG_NOOP("AnswerKey", "5. Доопределение свободных переменных (оптимальный вариант)"),
    TRIG_NOOP("AnswerKey", "6. Оптимальные функции возбуждения входов"),
};

// Texts of the key in the run's language. A translated text goes into the
// page escaped; the arguments of a pattern, markup already, as they are.
std::string heading(int i) { return trig::translate("AnswerKey", kHeadings[i]); }
// Returned unescaped, like filledMaps() below: these two serve the plain text, while the page has
// longer sentences of its own and escapes them on the spot.
std::string noFreeVariables() { return trig::translate("AnswerKey", "Свободных переменных нет."); }
std::string filledMaps() { return trig::translate("AnswerKey", "Карты Карно после доопределения"); }
// The caption of an input's map; `input` as text or as HTML markup.
std::string inputCaption(const std::string& input, bool html)
{
    const std::string pattern = trig::translate("AnswerKey", "Вход %1");
    // The pattern is escaped before the input is put in. Done the other way round, an input such
    // as R<sub>s</sub> would show its tags as text on the page.
    return trig::arg(html ? trig::htmlEscaped(pattern) : pattern, {input});
}
// Already escaped, so callers put it into the page as it is; a second escaping would spoil any
// entity in it.
std::string pageTitle() { return trig::htmlEscaped(trig::translate("AnswerKey", "Синтез триггеров: ответы")); }

// Converts one CP1251 byte, which may become several UTF-8 bytes, hence the string result. A byte
// with no conversion gives U+FFFD, the replacement character, so one bad letter does not stop the
// key from being made.
std::string letterUtf8(char letter)
{
    try {
        return trig::cp1251ToUtf8(std::string(1, letter));
    } catch (const trig::EncodingError&) {
        return "\xEF\xBF\xBD";
    }
}

// Joins the inputs as rendered by f, with the separator before each one but the first. For J and
// K, ", " gives "J, K" as used in sentences, and an empty separator gives "JK" as used in tile
// names.
std::string group(const std::vector<solver::Input>& inputs, const Name& f, const std::string& between)
{
    std::string out;
    for (const solver::Input& in : inputs) out += (out.empty() ? "" : between) + f(in);
    return out;
}

// Columns padded to their widest cell; a rule under the header row.
std::string textTable(const Grid& rows)
{
    // Width is counted in screen columns, not bytes: the arrow in "0 → 1" takes three bytes in
    // UTF-8 but one column, and Cyrillic letters take two bytes each. With size() the columns
    // after such cells would not line up.
    const auto width = [](const std::string& cell) { return static_cast<std::size_t>(trig::utf8Columns(cell)); };
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) {
            // The list grows as longer rows turn up, so rows need not have equal lengths. All
            // widths must be final before the first line is written, hence the separate pass.
            if (widths.size() <= c) widths.push_back(0);
            widths[c] = std::max(widths[c], width(row[c]));
        }
    std::string out;
    auto line = [&](const std::vector<std::string>& row) {
        std::string l;
        for (std::size_t c = 0; c < row.size(); ++c) {
            l += row[c];
            // Pads to the column width plus a gap of two: a cell of 2 columns in a column 5 wide
            // gets 5 spaces. The last cell gets none, so lines carry no trailing padding.
            if (c + 1 < row.size()) l += std::string(widths[c] - width(row[c]) + 2, ' ');
        }
        out += l + "\n";
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        line(rows[r]);
        if (r == 0) {
            std::vector<std::string> rule;
            // The rule is made as an ordinary row of dashes, each as wide as its column, so line()
            // puts the same gaps into it as into the data.
            for (std::size_t w : widths) rule.push_back(std::string(w, '-'));
            line(rule);
        }
    }
    return out;
}

// The rows of each table, cells already in the output's notation.
struct Tables {
    // Row 0 of every grid is its header; textTable() draws the rule after it and htmlTable() makes
    // it th cells. Entry k of maps and of filled is the same map before and after the free
    // variables get values, and belongs to base input k.
    Grid full, matrix, coded;
    std::vector<Grid> maps, filled;
};

// The map's row variables (inputs 1 and 2) and column variables (input 3, Q(t)).
std::pair<std::string, std::string> mapVariables(const solver::Solution& s, const Name& name)
{
    // Splits the variables between the two sides of a map. One input gives rows by that input and
    // columns by Q(t); two give rows by both; with three, the third joins Q(t) on the column side.
    // The row and column codes of the map have to follow the same split.
    const std::size_t n = s.synthInputs.size();
    std::string rowVars;
    for (std::size_t j = 0; j < std::min<std::size_t>(n, 2); ++j) rowVars += (j ? " " : "") + name(s.synthInputs[j]);
    return {rowVars, (n == 3 ? name(s.synthInputs[2]) + " " : std::string()) + "Q(t)"};
}

// `html`: the cells are markup, and a text of the program's is escaped.
Tables tables(const solver::Solution& s, const Name& name, const std::function<std::string(const std::string&)>& entry,
              bool html)
{
    // Text and page share this one layout and differ in the callbacks: name renders an input and
    // entry renders a matrix or map entry. The text passes inputText and an identity function, the
    // page passes inputHtml and entryHtml.
    Tables t;
    std::vector<std::string> head;
    for (const solver::Input& in : s.baseInputs) head.push_back(name(in));
    head.push_back("Q(t)");
    head.push_back("Q(t+1)");
    t.full.push_back(head);
    for (const solver::TableRow& r : s.fullTable) {
        std::vector<std::string> row;
        for (int b : r.inputs) row.push_back(std::to_string(b));
        row.push_back(std::to_string(r.q));
        // The next state is already a string and bypasses entry(), so it appears the same in text
        // and page.
        row.push_back(r.next);
        t.full.push_back(row);
    }

    // The single translated text inside the grids, and so the one place where the html flag
    // matters; the other cells come from the callbacks or are plain codes and digits.
    const std::string transition = trig::translate("AnswerKey", "Переход");
    head = {html ? trig::htmlEscaped(transition) : transition};
    for (const solver::Input& in : s.baseInputs) head.push_back(name(in));
    t.matrix.push_back(head);
    for (int tr = 0; tr < trig::kMPRowCount; ++tr) {
        std::vector<std::string> row = {trig::isRussian() ? kTransitions[tr] : kDrawnTransitions[tr]};
        for (const std::string& e : s.matrix[tr]) row.push_back(entry(e));
        t.matrix.push_back(row);
    }

    // The header is reused from the matrix, so it has to be emptied first. The coded table then
    // puts the synthesised inputs and both states before the base inputs, and the rows below must
    // be filled in that same order.
    head.clear();
    for (const solver::Input& in : s.synthInputs) head.push_back(name(in));
    head.push_back("Q(t)");
    head.push_back("Q(t+1)");
    for (const solver::Input& in : s.baseInputs) head.push_back(name(in));
    t.coded.push_back(head);
    for (const solver::TableRow& r : s.codedTable) {
        std::vector<std::string> row;
        for (int b : r.inputs) row.push_back(std::to_string(b));
        row.push_back(std::to_string(r.q));
        row.push_back(r.next);
        for (const std::string& e : r.excitations) row.push_back(entry(e));
        t.coded.push_back(row);
    }

    const auto [rowVars, colVars] = mapVariables(s, name);
    for (const solver::KarnaughMap& m : s.maps) {
        // Each map is laid out twice by the same code, first with its entries and then with the
        // values 0 and 1. The two grids therefore have the same shape, which filledMapHtml()
        // relies on when it matches notes to cells.
        for (bool values : {false, true}) {
            Grid grid;
            // The corner cell names both sides, row variables before the backslash and column
            // variables after it. It shifts the data by one row and one column against m.cells.
            std::vector<std::string> top = {rowVars + " \\ " + colVars};
            top.insert(top.end(), m.colCodes.begin(), m.colCodes.end());
            grid.push_back(top);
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

std::string inputsLine(const solver::Solution& s, const Name& name, bool html)
{
    // Escapes the patterns alone. The lists from name are markup already in the page, and the
    // finished phrases of inputs() go into the outer pattern as arguments, so nothing is escaped
    // twice.
    auto pattern = [html](std::string p) { return html ? trig::htmlEscaped(p) : p; };
    auto inputs = [&](const std::vector<solver::Input>& g) {
        const std::string list = group(g, name, ", ");
        // Singular and plural are separate patterns, since a translation may need different words:
        // one input gives "вход D", two give "входы J, K".
        return g.size() == 1 ? trig::arg(pattern(trig::translate("AnswerKey", "вход %1")), {list})
                             : trig::arg(pattern(trig::translate("AnswerKey", "входы %1")), {list});
    };
    return trig::arg(pattern(trig::translate("AnswerKey", "Синтезируемый триггер: %1. Базовый триггер: %2.")),
                     {inputs(s.synthInputs), inputs(s.baseInputs)});
}

// Takes finished markup and does not escape it, so callers escape the letter first. The line
// itself is drawn by the .inv rules in kStyle.
std::string bar(const std::string& s) { return "<span class=\"inv\">" + s + "</span>"; }

// An input as the program draws it: the letter, a star after an inverted
// one, the mark as a subscript.
std::string inputHtml(const solver::Input& in)
{
    std::string out = trig::htmlEscaped(letterUtf8(in.letter));
    if (in.inverted) out += "<span class=\"star\">*</span>";
    // Marks 1, 2 and 3 pick r, s and e. Any other value means no subscript, and the range test
    // also keeps the index inside the literal.
    if (in.mark >= 1 && in.mark <= 3) out += std::string("<sub>") + "rse"[in.mark - 1] + "</sub>";
    return out;
}

// Built from the inputs and not from s.tileName, so stars and subscripts are drawn as in the rest
// of the page.
std::string tileHtml(const solver::Solution& s)
{
    return group(s.tileSynth, inputHtml, "") + "/" + group(s.tileBase, inputHtml, "");
}

// A matrix or map entry as drawn: B as b with a bar, + as v.
std::string entryHtml(const std::string& e)
{
    // Only the letter gets the bar; the index after it is copied as an ordinary character. So
    // b3(B1+b2) becomes b3(b1 v b2) with a bar over the b of b1.
    std::string out;
    for (char c : e) {
        if (c == 'B') out += bar("b");
        else if (c == '+') out += " v ";
        else out += trig::htmlEscaped(std::string(1, c));
    }
    return out;
}

// A formula as drawn: capital letters, a bar over an inverted one, OR as
// the program's formula line draws it (v in Russian, + in English).
std::string formulaHtml(const std::string& f)
{
    // Case works the other way round here than in the output: a typed small letter is a direct
    // variable and is drawn as a capital, a typed capital is inverted and gets a bar. So jQ+k is
    // drawn as J, Q with a bar, the OR sign, K. Products stay side by side without a dot, unlike
    // in readableFormula().
    const char* const orSign = trig::isRussian() ? " v " : " + ";
    std::string out;
    for (char c : f) {
        // The cctype functions are undefined for negative values other than EOF, and a plain char
        // may be negative, hence the cast.
        const auto u = static_cast<unsigned char>(c);
        if (c == '+') out += orSign;
        else if (std::islower(u)) out += trig::htmlEscaped(std::string(1, static_cast<char>(std::toupper(u))));
        else if (std::isupper(u)) out += bar(trig::htmlEscaped(std::string(1, c)));
        else out += trig::htmlEscaped(std::string(1, c));
    }
    return out;
}

// Cells and caption go in unescaped and must be markup already. The first row becomes the header,
// and an empty caption leaves out the caption element.
std::string htmlTable(const Grid& rows, const char* cls, const std::string& caption = {})
{
    std::string out = std::string("<table class=\"") + cls + "\">\n";
    if (!caption.empty()) out += "<caption>" + caption + "</caption>\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out += "<tr>";
        for (const std::string& cell : rows[r]) out += r == 0 ? "<th>" + cell + "</th>" : "<td>" + cell + "</td>";
        out += "</tr>\n";
    }
    return out + "</table>\n";
}

// A heading and what belongs to it, kept on one page.
std::string block(const std::string& heading, const std::string& body, const char* cls = "block")
{
    // The heading is escaped here, so callers pass heading(i) as plain text; the body must be
    // finished markup.
    return std::string("<div class=\"") + cls + "\">\n<h3>" + trig::htmlEscaped(heading) + "</h3>\n" + body + "</div>\n";
}

// Names a map cell by its variables and their codes. With row variables R S, row code 01 and
// column code 1, it reads "R S = 01, Q(t) = 1". The order of variables comes from mapVariables(),
// the same as in the map's corner cell.
std::string cellText(const solver::Solution& s, const solver::KarnaughMap& m, const Assignment& a)
{
    const auto [rowVars, colVars] = mapVariables(s, inputText);
    return rowVars + " = " + m.rowCodes[a.mapRow] + ", " + colVars + " = " + m.colCodes[a.mapCol];
}

}  // namespace

std::string inputText(const solver::Input& in)
{
    // The order letter, star, mark is the same as in inputHtml(), so text and page name an input
    // alike. An inverted S with mark 2 comes out as S*_s.
    std::string out = letterUtf8(in.letter);
    if (in.inverted) out += '*';
    if (in.mark >= 1 && in.mark <= 3) out += std::string("_") + "rse"[in.mark - 1];
    return out;
}

std::string readableFormula(const std::string& typed)
{
    std::string out;
    // True at the start and after each plus, where no dot may stand; every other character is a
    // factor and gets a dot before it. So jQ+k becomes J·Q̄ + K.
    bool termStart = true;
    for (char c : typed) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '+') {
            out += " + ";
            termStart = true;
            continue;
        }
        if (!termStart) out += "·";
        termStart = false;
        if (std::islower(u)) {
            out += static_cast<char>(std::toupper(u));
        } else if (std::isupper(u)) {
            out += c;
            // A combining mark attaches to the character before it, so it must be appended after
            // the letter.
            out += "\xCC\x84";  // U+0304, the macron over the letter before it
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::vector<Assignment>> assignments(const solver::Solution& s)
{
    // The program's order of questions: map by map, column by column, down
    // each column; a cell's variables in their order, each variable once.
    std::vector<std::vector<Assignment>> out(s.maps.size());
    // Kept across all maps, keyed by the index without its b. A variable met again reuses the
    // stored value and does not use up another question. If map 0 holds b1 and later b1+b2, the
    // questions are b1= and b2=, and the second cell lists b1 with its earlier value.
    std::map<std::string, std::pair<int, int>> asked;  // variable -> (map, value)
    std::size_t next = 0;
    auto take = [&](const std::string& prompt) {
        // The prompt must be the very one this walk expects next. A mismatch means the solver and
        // this walk order the cells differently, and going on would print values against the wrong
        // variables, so it throws.
        if (next >= s.freeVariables.size() || s.freeVariables[next].prompt != prompt)
            throw std::logic_error("the free variables are not asked in map order");
        return std::stoi(s.freeVariables[next++].answer);
    };
    for (std::size_t k = 0; k < s.maps.size(); ++k) {
        const solver::KarnaughMap& m = s.maps[k];
        // Taken from the first row, so the rows must be equally long; a map without rows counts as
        // having no columns.
        const std::size_t cols = m.cells.empty() ? 0 : m.cells[0].size();
        // Columns outside, rows inside: swapping the loops would break the match with the prompts
        // that take() checks.
        for (std::size_t c = 0; c < cols; ++c)
            for (std::size_t r = 0; r < m.cells.size(); ++r) {
                const std::string& e = m.cells[r][c];
                Assignment a;
                a.mapRow = static_cast<int>(r);
                a.mapCol = static_cast<int>(c);
                a.tableRow = m.tableRows[r][c];
                a.entry = e;
                // Each x cell is a question of its own, even though all share the prompt x=, so it
                // never goes into the asked table.
                if (e == "x") {
                    a.variable = "x";
                    a.value = take("x=");
                    out[k].push_back(a);
                    continue;
                }
                std::vector<std::string> seen;
                for (const std::string& v : trig::notation::indicesOf(e)) {
                    // An entry may use a variable several times or in both polarities; in b1b2+B1
                    // the index 1 counts once.
                    if (std::find(seen.begin(), seen.end(), v) != seen.end()) continue;
                    seen.push_back(v);
                    a.variable = "b" + v;
                    if (const auto found = asked.find(v); found != asked.end()) {
                        // The map where the question was first put, which can be the current map
                        // if an earlier cell of it had the variable.
                        a.askedWith = found->second.first;
                        a.value = found->second.second;
                    } else {
                        // One record serves all variables of the cell, so the value left by the
                        // variable before has to be overwritten here.
                        a.askedWith = -1;
                        a.value = take("b" + v + "=");
                        asked[v] = {static_cast<int>(k), a.value};
                    }
                    out[k].push_back(a);
                }
            }
    }
    // The check at the other end: take() catches a question that is missing or out of order, this
    // one catches questions that no cell accounts for.
    if (next != s.freeVariables.size()) throw std::logic_error("free variables left over after the maps");
    return out;
}

std::string text(const solver::Solution& s)
{
    // The identity function leaves entries in the typed notation, with B for an inverted variable
    // and + for OR, which the legend at the end explains.
    const Tables t = tables(s, inputText, [](const std::string& e) { return e; }, false);
    std::string out = trig::arg(trig::translate("AnswerKey", "==== Упражнение «%1» ===="), {s.tileName}) + "\n" +
                      inputsLine(s, inputText, false) + "\n\n";
    out += heading(0) + "\n" + textTable(t.full) + "\n";
    out += heading(1) + "\n" + textTable(t.matrix) + "\n";
    out += heading(2) + "\n" + textTable(t.coded) + "\n";
    out += heading(3) + "\n";
    for (std::size_t k = 0; k < t.maps.size(); ++k)
        out += inputCaption(inputText(s.baseInputs[k]), false) + "\n" + textTable(t.maps[k]) + "\n";

    out += heading(4) + "\n";
    if (s.freeVariables.empty()) {
        out += noFreeVariables() + "\n\n";
    } else {
        out += trig::translate("AnswerKey",
                               "По картам, в порядке вопросов программы: значение, клетка карты, строка кодированной "
                               "таблицы (КТП)\nи запись в ней.") +
               "\n\n";
        // One list per map, in map order, so k also picks the base input and the map for
        // cellText().
        const auto all = assignments(s);
        for (std::size_t k = 0; k < all.size(); ++k) {
            out += trig::arg(trig::translate("AnswerKey", "Карта входа %1"), {inputText(s.baseInputs[k])}) + "\n";
            // A map without free variables still gets its line, so the reader sees that it was not
            // left out.
            if (all[k].empty()) out += "  " + trig::translate("AnswerKey", "свободных переменных нет") + "\n";
            for (const Assignment& a : all[k]) {
                std::string name = a.variable;
                // Pads to three characters so that x, b1 and b10 line up; the maximum keeps
                // resize() from cutting a longer name.
                name.resize(std::max<std::size_t>(name.size(), 3), ' ');
                const std::string value = std::to_string(a.value), cell = cellText(s, s.maps[k], a),
                                  row = std::to_string(a.tableRow);
                out += "  ";
                // A negative askedWith marks the place of the question. Otherwise the line also
                // names the input on whose map the value was set, so the reader can find it there.
                if (a.askedWith < 0)
                    out += trig::arg(trig::translate("AnswerKey", "%1 = %2   клетка %3; строка %4 КТП: %5"),
                                     {name, value, cell, row, a.entry});
                else
                    out += trig::arg(
                        trig::translate("AnswerKey", "%1 = %2   клетка %3; строка %4 КТП: %5; задана на карте входа %6"),
                        {name, value, cell, row, a.entry, inputText(s.baseInputs[a.askedWith])});
                out += "\n";
            }
            out += "\n";
        }
    }
    out += filledMaps() + "\n";
    for (std::size_t k = 0; k < t.filled.size(); ++k)
        out += inputCaption(inputText(s.baseInputs[k]), false) + "\n" + textTable(t.filled[k]) + "\n";
    out += heading(5) + "\n";
    for (std::size_t k = 0; k < s.functions.size(); ++k)
        out += trig::arg(trig::translate("AnswerKey", "%1 = %2   (набирается: %3)"),
                         {inputText(s.baseInputs[k]), readableFormula(s.functions[k]), s.functions[k]}) +
               "\n";
    return out + "\n" +
           trig::translate("AnswerKey",
                           "Обозначения. Входы: * после буквы — инверсный вход, _r, _s, _e — индексы r, s, e у входов "
                           "R и S.\n"
                           "Матрица и карты: b с номером — свободная переменная, B — её инверсия (b с чертой), + — "
                           "ИЛИ.\n"
                           "Функции: черта над буквой — инверсия, · — И, + — ИЛИ; в скобках формула, как её набирают в "
                           "программе:\n"
                           "строчная буква — прямой вход, заглавная — инверсный, q и Q — состояние Q(t) прямое и "
                           "инверсное.") +
           "\n";
}

std::string text(const std::vector<solver::Solution>& all)
{
    std::string out;
    // Each exercise ends with a line break already, so the extra one makes an empty line between
    // two, with none before the first.
    for (std::size_t i = 0; i < all.size(); ++i) out += (i ? "\n" : "") + text(all[i]);
    return out;
}

namespace {

// Goes into the page as it is. The class names tie it to the markup built in this code, so
// renaming one means changing both places. Each exercise starts a new printed page through
// .exercise, and .block keeps a heading with its tables.
const char* const kStyle = R"(@page { size: A4; margin: 11mm 13mm; }
html { font-family: "Liberation Serif", "Times New Roman", serif; font-size: 10pt; color: #000; }
body { margin: 0; }
h1 { font-size: 16pt; margin: 0 0 4mm; }
h2 { font-size: 14pt; margin: 0 0 1mm; padding-bottom: 0.5mm; border-bottom: 0.8pt solid #000; }
h3 { font-size: 10pt; margin: 0 0 1mm; }
p { margin: 0 0 2mm; }
.exercise { break-before: page; }
.running { font-size: 8pt; margin: 0 0 1mm; }
/* A heading with its table or maps: one box, never broken across pages. */
.block { margin: 0 0 2.5mm; break-inside: avoid; }
.column { display: inline-block; vertical-align: top; margin-right: 6mm; }
.maps { display: flex; flex-wrap: wrap; gap: 1mm 5mm; align-items: flex-start; }
table { border-collapse: collapse; }
caption { text-align: left; font-weight: bold; padding-bottom: 0.6mm; }
th, td { border: 0.6pt solid #000; padding: 0.3em 0.45em 0.12em; text-align: center; line-height: 1.1; }
th { font-weight: bold; }
td:first-child, th:first-child { white-space: nowrap; }
/* A bar drawn as a border above the letter's own box: clear of the letter,
   of the line above and of the cell border, which the cell's top padding
   keeps apart. It stops short of the box's sides, so that the bars of
   neighbouring letters stay 0.22em apart, two pixels and more on a screen
   and in print, and two inverted literals never read as one inverted
   product. */
.inv { display: inline-block; position: relative; line-height: 1; padding-top: 0.12em; margin: 0 0.05em; }
.inv::before { content: ""; position: absolute; top: 0; left: 0.06em; right: 0.06em; border-top: 0.075em solid #000; }
.star { font-size: 90%; }
sub { font-size: 72%; line-height: 0; vertical-align: -0.3em; }
.vars { display: block; font-size: 8pt; white-space: nowrap; }
.functions { margin: 0 0 1mm; padding: 0; list-style: none; font-size: 11pt; }
.functions li { margin: 0 0 1mm; line-height: 1.3; }
.legend { font-size: 8.5pt; }
/* Down the columns in the order asked; the numbers hang in the gaps. */
.asked { columns: 8; column-gap: 6mm; margin: 0 0 1.5mm; padding-left: 6mm; font-size: 9pt; }
.asked li { break-inside: avoid; white-space: nowrap; }
.contents { columns: 5; margin: 0; padding-left: 8mm; }
.contents li { break-inside: avoid; }
a { color: #000; text-decoration: none; }
)";

// A filled map: in each cell its value and, under it, the values of the
// free variables standing there.
std::string filledMapHtml(const solver::Solution& s, std::size_t k, const Grid& grid,
                          const std::vector<Assignment>& list)
{
    // One note per cell, without the header row and the code column that the grid has.
    std::vector<std::vector<std::string>> notes(s.maps[k].cells.size(),
                                                std::vector<std::string>(s.maps[k].colCodes.size()));
    for (const Assignment& a : list) {
        std::string& n = notes[a.mapRow][a.mapCol];
        // A cell with several variables collects them in one note, such as "b1 = 0, b2 = 1".
        // Variables asked earlier are in the list too, so every cell shows all the values that
        // decide it.
        n += (n.empty() ? "" : ", ") + a.variable + " = " + std::to_string(a.value);
    }
    Grid cells = grid;
    // Starts at 1 on both axes to skip the header row and the code column, hence the minus one
    // when looking up the note.
    for (std::size_t r = 1; r < cells.size(); ++r)
        for (std::size_t c = 1; c < cells[r].size(); ++c) {
            const std::string& n = notes[r - 1][c - 1];
            cells[r][c] = "<b>" + cells[r][c] + "</b>" + (n.empty() ? "" : "<span class=\"vars\">" + n + "</span>");
        }
    return htmlTable(cells, "map filled", inputCaption(inputHtml(s.baseInputs[k]), true));
}

// The values as the program asks for them, one question after another, so
// that a student's answers are checked down the list.
std::string askedHtml(const solver::Solution& s)
{
    std::string out = "<p class=\"legend\">" +
                      trig::htmlEscaped(trig::translate("AnswerKey", "Значения в порядке вопросов программы:")) +
                      "</p>\n<ol class=\"asked\">\n";
    // Walks the solver's questions directly, so a variable shared by several cells is listed once,
    // while the filled maps repeat it in each of its cells.
    for (const solver::FreeVariable& v : s.freeVariables) {
        // Cuts the prompt at the equals sign, b1= to b1; a prompt without one is kept whole, as
        // substr() then runs to the end.
        const std::string name = v.prompt.substr(0, v.prompt.find('='));
        out += "<li>" + trig::htmlEscaped(name) + " = " + trig::htmlEscaped(v.answer) + "</li>\n";
    }
    return out + "</ol>\n";
}

// Exercise `number` (from 1) of the page; a list may name one twice.
std::string exerciseHtml(const solver::Solution& s, std::size_t number)
{
    const Tables t = tables(s, inputHtml, entryHtml, true);
    // The id is the target of the contents links, so it must be numbered as html() numbers them:
    // e1 is the first exercise.
    std::string out = "<section class=\"exercise\" id=\"e" + std::to_string(number) + "\">\n";
    out += "<p class=\"running\">" + pageTitle() + "</p>\n";
    out += "<h2>" + trig::arg(trig::htmlEscaped(trig::translate("AnswerKey", "Упражнение %1")), {tileHtml(s)}) +
           "</h2>\n<p class=\"inputs\">" + inputsLine(s, inputHtml, true) + "</p>\n";
    // The full table beside the matrix and the coded table: the tallest
    // tables side by side.
    out += "<div class=\"column\">\n" + block(heading(0), htmlTable(t.full, "ptp")) + "</div>\n";
    out += "<div class=\"column\">\n" + block(heading(1), htmlTable(t.matrix, "mp")) +
           block(heading(2), htmlTable(t.coded, "ctp")) + "</div>\n";
    std::string maps = "<div class=\"maps\">\n";
    for (std::size_t k = 0; k < t.maps.size(); ++k)
        maps += htmlTable(t.maps[k], "map", inputCaption(inputHtml(s.baseInputs[k]), true));
    out += block(heading(3), maps + "</div>\n");

    // The maps after the free variables are given their values.
    const auto all = assignments(s);
    std::string filled = "<div class=\"maps\">\n";
    for (std::size_t k = 0; k < t.filled.size(); ++k) filled += filledMapHtml(s, k, t.filled[k], all[k]);
    filled += "</div>\n";
    // Both forms introduce the filled maps in the same block; with free variables the list of
    // answers comes first, for checking a student's work before the maps.
    const std::string note =
        s.freeVariables.empty()
            ? "<p>" + trig::htmlEscaped(trig::translate("AnswerKey", "Свободных переменных нет. Карты Карно после доопределения:")) +
                  "</p>\n"
            : askedHtml(s) + "<p class=\"legend\">" +
                  trig::htmlEscaped(trig::translate("AnswerKey", "Карты Карно после доопределения; в клетке её значение, под ним — "
                                                       "значения свободных переменных клетки.")) +
                  "</p>\n";
    out += block(heading(4), note + filled);

    std::string functions = "<ul class=\"functions\">\n";
    // Function k belongs to base input k, as the maps do.
    for (std::size_t k = 0; k < s.functions.size(); ++k)
        functions += "<li>" + inputHtml(s.baseInputs[k]) + " = " + formulaHtml(s.functions[k]) + "</li>\n";
    functions += "</ul>\n<p class=\"legend\">" +
                 trig::htmlEscaped(trig::translate("AnswerKey", "Черта над буквой — инверсия, v — ИЛИ, * после буквы — инверсный "
                                                      "вход; r, s, e — индексы входов R и S.")) +
                 "</p>\n";
    out += block(heading(5), functions);
    return out + "</section>\n";
}

}  // namespace

// The style sheet is embedded, so the page can be saved or printed as one file. Sections follow
// the order of the given list, and the contents, when present, come before them.
std::string html(const std::vector<solver::Solution>& all)
{
    // The page's language is the run's, for the browser's hyphenation and voices.
    std::string out = "<!DOCTYPE html>\n<html lang=\"" + trig::htmlEscaped(trig::language()) +
                      "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + pageTitle() + "</title>\n<style>\n" +
                      kStyle + "</style>\n</head>\n<body>\n";
    // A contents page pays for itself in a long key only: a short one
    // would print a page of a few names, and each page names its exercise.
    if (all.size() >= kContentsFrom) {
        out += "<h1>" + trig::htmlEscaped(trig::translate("AnswerKey", "Синтез триггеров: ответы к упражнениям")) +
               "</h1>\n<ol class=\"contents\">\n";
        for (std::size_t i = 0; i < all.size(); ++i)
            out += "<li><a href=\"#e" + std::to_string(i + 1) + "\">" + tileHtml(all[i]) + "</a></li>\n";
        out += "</ol>\n";
    }
    // Passes i + 1 to match the numbers in the contents links.
    for (std::size_t i = 0; i < all.size(); ++i) out += exerciseHtml(all[i], i + 1);
    return out + "</body>\n</html>\n";
}

}  // namespace answerkey
