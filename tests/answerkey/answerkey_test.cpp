// SPDX-License-Identifier: GPL-3.0-or-later
// The answer key: its text read back is the worked solution of every
// exercise, each free variable under its map with its cell and each formula
// in both notations; the HTML page holds every exercise with bars, stars and
// subscripts where the program draws them; the command line picks
// exercises by name, several at once or from a list.
#include "core/notation/indices.h"
#include "tests/answerkey/key_command.h"
#include "tools/commands/answerkey/answer_key.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

namespace {

// Solves the exercises of one working directory and holds the answer key's output against those
// solutions in three ways: text split back into words, HTML searched for exact fragments, and the
// command run through a shell with its status and streams compared. The helpers that cut out a
// text block or an HTML element give an empty result when nothing matches, so the tests assert
// sizes before they index into one. Expected values are built from the fields of each Solution.
// The command tests share one scratch folder, which the list test removes as its last step.
const std::filesystem::path kDir = TRAINER_WORKDIR;

// Runs of blanks count as one separator, so the column widths of a table don't matter to a
// comparison: "0  →  1" gives the three words 0, → and 1.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The lines of the text between a heading and the next empty line.
std::vector<std::string> block(const std::string& text, const std::string& heading)
{
    std::vector<std::string> out;
    // The newlines on both sides make the heading match a whole line only; a heading on the very
    // first line of the text would not be found.
    const std::size_t at = text.find("\n" + heading + "\n");
    if (at == std::string::npos) return out;
    // The 2 stands for the two newlines around the heading: a match at 10 of a heading 3 bytes
    // long puts the body at 15.
    std::istringstream in(text.substr(at + heading.size() + 2));
    for (std::string line; std::getline(in, line) && !line.empty();) out.push_back(line);
    return out;
}

// A table's data rows as words, after its header and rule.
std::vector<std::vector<std::string>> rows(const std::vector<std::string>& lines, std::size_t from = 0)
{
    std::vector<std::vector<std::string>> out;
    // Two lines are skipped after `from`: the header and the rule. With from = 1 a caption line
    // goes too, and the data starts at index 3. Too few lines give no rows.
    for (std::size_t i = from + 2; i < lines.size(); ++i) out.push_back(words(lines[i]));
    return out;
}

TEST(AnswerKeyText, ReadsBackAsTheSolutionOfEveryExercise)
{
    for (const solver::Solution& s : solver::solveAll(kDir)) {
        SCOPED_TRACE(s.name);
        const std::string t = answerkey::text(s);
        // rfind with position 0 can match only at the start, so the exercise's title must open the
        // text.
        EXPECT_EQ(t.rfind("==== Упражнение «" + s.tileName + "» ====\n", 0), 0u);

        const auto full = rows(block(t, "1. Полная таблица переходов базового триггера"));
        // Stops the test here when the sizes differ, because the loop below uses one index for
        // both tables.
        ASSERT_EQ(full.size(), s.fullTable.size());
        for (std::size_t r = 0; r < full.size(); ++r) {
            std::vector<std::string> expected;
            for (int b : s.fullTable[r].inputs) expected.push_back(std::to_string(b));
            expected.push_back(std::to_string(s.fullTable[r].q));
            expected.push_back(s.fullTable[r].next);
            EXPECT_EQ(full[r], expected) << "row " << r + 1;
        }

        const auto mp = rows(block(t, "2. Матрица переходов базового триггера"));
        ASSERT_EQ(mp.size(), 4u);
        // Read in pairs, these give the order of the matrix rows: 0→0, 0→1, 1→0, 1→1. Row tr of
        // the text must agree with s.matrix[tr].
        const std::array<const char*, 4> from = {"0", "0", "1", "1"}, to = {"0", "1", "0", "1"};
        for (std::size_t tr = 0; tr < 4; ++tr) {
            std::vector<std::string> expected = {from[tr], "→", to[tr]};
            // The matrix entries follow the three words of the transition itself, so a row for two
            // inputs would have five words.
            expected.insert(expected.end(), s.matrix[tr].begin(), s.matrix[tr].end());
            EXPECT_EQ(mp[tr], expected);
        }

        const auto ctp = rows(block(t, "3. Кодированная таблица переходов"));
        ASSERT_EQ(ctp.size(), s.codedTable.size());
        for (std::size_t r = 0; r < ctp.size(); ++r) {
            const solver::TableRow& row = s.codedTable[r];
            std::vector<std::string> expected;
            for (int b : row.inputs) expected.push_back(std::to_string(b));
            expected.push_back(std::to_string(row.q));
            expected.push_back(row.next);
            // The row holds its words in column order: input values, the present state, the next
            // state, then the excitations of the base inputs.
            expected.insert(expected.end(), row.excitations.begin(), row.excitations.end());
            EXPECT_EQ(ctp[r], expected);
        }

        // Maps as laid out, then filled in; each after its input's name.
        const auto maps = block(t, "4. Карты Карно входов базового триггера");
        // The cut starts one character before the heading, so that the newline block() searches
        // for is still there.
        const auto filled = block(t.substr(t.find("Карты Карно после доопределения") - 1), "Карты Карно после доопределения");
        // Both layouts go through the same checks; the flag chooses whether a cell is compared
        // with its symbol in m.cells or its number in m.values.
        for (const auto& [lines, values] : {std::pair(maps, false), std::pair(filled, true)}) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines[0], "Вход " + answerkey::inputText(s.baseInputs[0]));
            const auto grid = rows(lines, 1);
            const solver::KarnaughMap& m = s.maps[0];
            // This equality also needs an empty line after the first map; otherwise the rows of
            // the next one would be counted in. The comparison is with s.maps[0].
            ASSERT_EQ(grid.size(), m.cells.size());
            for (std::size_t r = 0; r < grid.size(); ++r) {
                // Each line of the map opens with the code of its row, followed by the cells from
                // left to right.
                std::vector<std::string> expected = {m.rowCodes[r]};
                for (std::size_t c = 0; c < m.cells[r].size(); ++c)
                    expected.push_back(values ? std::to_string(m.values[r][c]) : m.cells[r][c]);
                EXPECT_EQ(grid[r], expected);
            }
        }

        // Free variables: a group per map, in the order the program asks;
        // a variable asked before is repeated under a later map with its value.
        const std::string freeHeading = "5. Доопределение свободных переменных (оптимальный вариант)";
        // Without free variables the section keeps its heading and says so in one sentence; there
        // are then no groups per map to look for.
        if (s.freeVariables.empty()) {
            const auto free = block(t, freeHeading);
            ASSERT_FALSE(free.empty());
            EXPECT_EQ(free[0], "Свободных переменных нет.");
        } else {
            const std::vector<std::vector<answerkey::Assignment>> all = answerkey::assignments(s);
            std::vector<std::string> asked;
            // The position of this section is kept, and each map's heading is searched from here
            // on, past the sections that precede it.
            const std::size_t from = t.find("\n" + freeHeading + "\n");
            ASSERT_NE(from, std::string::npos);
            for (std::size_t k = 0; k < s.maps.size(); ++k) {
                const std::string heading = "Карта входа " + answerkey::inputText(s.baseInputs[k]);
                const auto lines = block(t.substr(from), heading);
                // A map with no variables still takes one line, hence the minimum of 1: sizes 0, 1
                // and 3 expect 1, 1 and 3 lines. The loop below runs over the assignments, so the
                // text of that lone line isn't compared.
                ASSERT_EQ(lines.size(), std::max<std::size_t>(all[k].size(), 1u)) << heading;
                for (std::size_t i = 0; i < all[k].size(); ++i) {
                    const answerkey::Assignment& a = all[k][i];
                    const auto w = words(lines[i]);
                    // A line such as "b3 = 1 ..." splits into the name at 0, the equals sign at 1
                    // and the value at 2, so three words are needed before w[2] is read.
                    ASSERT_GE(w.size(), 3u);
                    EXPECT_EQ(w[0], a.variable);
                    EXPECT_EQ(w[2], std::to_string(a.value));
                    // The cell named by its map variables and codes, and the coded-table row it takes.
                    const solver::KarnaughMap& m = s.maps[k];
                    // The first two synthesis inputs label the rows and a third one moves to the
                    // columns, before Q(t). With one or two inputs the columns are labelled by
                    // Q(t) alone.
                    const std::size_t n = s.synthInputs.size();
                    std::string rowVars = answerkey::inputText(s.synthInputs[0]);
                    if (n > 1) rowVars += " " + answerkey::inputText(s.synthInputs[1]);
                    const std::string colVars = (n == 3 ? answerkey::inputText(s.synthInputs[2]) + " " : "") + "Q(t)";
                    // The table row is printed just as tableRows holds it, with no offset added,
                    // and the cell's own symbol closes the phrase.
                    const std::string cell = "клетка " + rowVars + " = " + m.rowCodes[a.mapRow] + ", " + colVars +
                                             " = " + m.colCodes[a.mapCol] + "; строка " +
                                             std::to_string(m.tableRows[a.mapRow][a.mapCol]) + " КТП: " +
                                             m.cells[a.mapRow][a.mapCol];
                    EXPECT_NE(lines[i].find(cell), std::string::npos) << lines[i] << "\n" << cell;
                    // Apart from "x", a variable is one letter and an index: "b3" must be found in
                    // a cell whose indices include "3". An "x" carries no index to look up.
                    if (a.variable != "x") {
                        const auto indices = trig::notation::indicesOf(m.cells[a.mapRow][a.mapCol]);
                        EXPECT_NE(std::find(indices.begin(), indices.end(), a.variable.substr(1)), indices.end());
                    }
                    // A negative askedWith marks the first time a variable is asked for, and only
                    // those go into the list compared with s.freeVariables. A repeat must carry
                    // the phrase naming its earlier map, and a first asking must not.
                    if (a.askedWith < 0) asked.push_back(a.variable + "=" + std::to_string(a.value));
                    EXPECT_EQ(lines[i].find("задана на карте") != std::string::npos, a.askedWith >= 0) << lines[i];
                }
            }
            std::vector<std::string> expected;
            // A prompt already ends in its equals sign, so "b3=" and "1" join to "b3=1", the same
            // shape as the entries of `asked`.
            for (const solver::FreeVariable& v : s.freeVariables) expected.push_back(v.prompt + v.answer);
            EXPECT_EQ(asked, expected);
        }

        const auto functions = block(t, "6. Оптимальные функции возбуждения входов");
        // There is one line per base input, and function k belongs to s.baseInputs[k]; the
        // assertion keeps both indices in range.
        ASSERT_EQ(functions.size(), s.functions.size());
        for (std::size_t k = 0; k < functions.size(); ++k)
            EXPECT_EQ(functions[k], answerkey::inputText(s.baseInputs[k]) + " = " +
                                        answerkey::readableFormula(s.functions[k]) + "   (набирается: " +
                                        s.functions[k] + ")");
    }
}

TEST(AnswerKeyText, FormulasReadWithABarBesideTheTypedForm)
{
    // In the typed form a small letter is the plain variable and a capital the inverted one, so
    // "jQ+Kq" reads as J, Q with a bar, plus K with a bar, Q. The bar is the combining character
    // U+0304 and must come after its letter. Neighbouring letters are joined by a dot, and a
    // constant stays as it is.
    const struct {
        const char* typed;
        const char* readable;
    } cases[] = {
        {"jQ+Kq", "J·Q\u0304 + K\u0304·Q"},
        {"1", "1"},
        {"q", "Q"},
        {"Q", "Q\u0304"},
        {"RsQ", "R\u0304·S·Q\u0304"},
        {"cj+CK+jkq", "C·J + C\u0304·K\u0304 + J·K·Q"},
    };
    for (const auto& c : cases) EXPECT_EQ(answerkey::readableFormula(c.typed), c.readable) << c.typed;
}

// Non-void elements open and close in order.
bool balanced(const std::string& html, std::string& why)
{
    // These elements have no closing tag; pushed on the stack, they would make the next closing
    // tag look wrong.
    static const std::vector<std::string> kVoid = {"meta", "br", "hr", "img", "link", "input"};
    std::vector<std::string> open;
    // Keeps a stack of open element names. For <b><i></b> the closing b meets i on top, and the
    // reason given is "</b> closes <i>".
    for (std::size_t p = html.find('<'); p != std::string::npos; p = html.find('<', p + 1)) {
        // The document type declaration starts with <! and opens no element.
        if (html.compare(p, 2, "<!") == 0) continue;
        const std::size_t end = html.find('>', p);
        if (end == std::string::npos) return why = "unclosed tag", false;
        const bool closing = html[p + 1] == '/';
        // `closing` counts as 1 or 0 here and leaves out the slash: in "</td>" the name starts at
        // 2 and is 4 - 1 - 1 = 2 characters long.
        std::string name = html.substr(p + 1 + closing, end - p - 1 - closing);
        // Attributes are dropped at the first space. A tag without a space stays whole, because
        // find then returns npos.
        name = name.substr(0, name.find(' '));
        if (std::find(kVoid.begin(), kVoid.end(), name) != kVoid.end()) continue;
        if (!closing) {
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            why = "</" + name + "> closes " + (open.empty() ? "nothing" : "<" + open.back() + ">");
            return false;
        } else {
            open.pop_back();
        }
    }
    // Each closing tag matched, but elements left on the stack were never closed; the innermost
    // one is reported.
    if (!open.empty()) return why = "<" + open.back() + "> never closed", false;
    return true;
}

// The search moves on by one character, so overlapping matches count as well: "aa" occurs twice in
// "aaa".
std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// The element <tag class="cls"> ... </tag> from `from` on.
std::string element(const std::string& html, const std::string& tag, const std::string& cls, std::size_t from = 0)
{
    // The class must be the tag's only attribute, written exactly this way; a tag with an id
    // beside it isn't matched.
    const std::size_t a = html.find("<" + tag + " class=\"" + cls + "\">", from);
    if (a == std::string::npos) return {};
    // The result holds the opening tag but not the closing one. It ends at the first closing tag
    // of that name, so it suits only elements that don't nest within themselves.
    return html.substr(a, html.find("</" + tag + ">", a) - a);
}

// An input as the program draws it: a star after an inverted one, its mark
// as a subscript.
std::string drawn(const solver::Input& in)
{
    // Marks 1, 2 and 3 pick r, s and e, and 0 means no subscript; the index is valid only for this
    // range. An inverted S with mark 1 becomes S, the star span, then <sub>r</sub>, in that order.
    return std::string(1, in.letter) + (in.inverted ? "<span class=\"star\">*</span>" : "") +
           (in.mark ? std::string("<sub>") + "rse"[in.mark - 1] + "</sub>" : "");
}

TEST(AnswerKeyHtml, OnePageWithEveryExerciseDrawnAsTheProgramDrawsIt)
{
    const std::vector<solver::Solution> all = solver::solveAll(kDir);
    const std::string html = answerkey::html(all);
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("@page { size: A4;"), std::string::npos);
    EXPECT_NE(html.find(".exercise { break-before: page; }"), std::string::npos);
    EXPECT_NE(html.find(".block { margin: 0 0 2.5mm; break-inside: avoid; }"), std::string::npos);
    std::string why;
    EXPECT_TRUE(balanced(html, why)) << why;
    EXPECT_EQ(count(html, "<section "), all.size());
    // The contents name every exercise as its tile does.
    const std::string contents = element(html, "ol", "contents");
    EXPECT_EQ(count(contents, "<li>"), all.size());

    // Counts the exercises whose coded table shows a mark. Were it to stay 0, the subscript checks
    // would have compared nothing but zeros, so the end of the test requires more.
    int marked = 0;
    for (std::size_t number = 1; number <= all.size(); ++number) {
        const solver::Solution& s = all[number - 1];
        SCOPED_TRACE(s.name);
        // The name is put together from the catalogue slots of the tile, tileSynth and tileBase,
        // while the tables further down use synthInputs and baseInputs.
        std::string tile;
        for (const solver::Input& in : s.tileSynth) tile += drawn(in);
        tile += "/";
        for (const solver::Input& in : s.tileBase) tile += drawn(in);
        // The link target #eN must agree with the id eN of the section looked up next; numbers
        // start at 1 and follow the order of the solutions passed in.
        EXPECT_NE(contents.find("<li><a href=\"#e" + std::to_string(number) + "\">" + tile + "</a></li>"),
                  std::string::npos);
        const std::size_t at = html.find("<section class=\"exercise\" id=\"e" + std::to_string(number) + "\">\n");
        ASSERT_NE(at, std::string::npos);
        const std::size_t next = html.find("</section>", at);
        const std::string section = html.substr(at, next - at);
        EXPECT_NE(section.find("<h2>Упражнение " + tile + "</h2>"), std::string::npos);
        // Every heading with its table or maps in one unbreakable block.
        EXPECT_EQ(count(section, "<h3>"), 6u);
        // Both counts being 6 proves that each heading stands directly at the start of a block, so
        // a page break can't part it from what follows.
        EXPECT_EQ(count(section, "<div class=\"block\">\n<h3>"), 6u);

        // The matrix: a bar for every inverted variable, a star after every inverted input.
        std::size_t bars = 0, stars = 0;
        // A capital B in a matrix entry is the inverted b, so the number of capitals is the number
        // of bars. The two checks on `inv` together also show that no other letter is barred
        // there.
        for (const auto& row : s.matrix)
            for (const std::string& e : row) bars += static_cast<std::size_t>(std::count(e.begin(), e.end(), 'B'));
        for (const solver::Input& in : s.baseInputs) stars += in.inverted;
        const std::string mp = element(section, "table", "mp");
        EXPECT_EQ(count(mp, "<span class=\"inv\">b</span>"), bars);
        EXPECT_EQ(count(mp, "<span class=\"inv\">"), bars);
        EXPECT_EQ(count(mp, "<span class=\"star\">*</span>"), stars);
        EXPECT_EQ(count(mp, "+"), 0u);  // OR is drawn as v

        // The input names of the coded table: stars and r, s, e subscripts.
        const std::string ctp = element(section, "table", "ctp");
        // Only the first table row is kept, so stars and subscripts are counted in the input names
        // and not in the cells below.
        const std::string ctpHead = ctp.substr(0, ctp.find("</tr>"));
        std::size_t inverted = 0, marks = 0;
        for (const auto* group : {&s.synthInputs, &s.baseInputs})
            for (const solver::Input& in : *group) {
                inverted += in.inverted;
                marks += in.mark != 0;
                EXPECT_NE(ctpHead.find("<th>" + drawn(in) + "</th>"), std::string::npos);
            }
        EXPECT_EQ(count(ctpHead, "<span class=\"star\">"), inverted);
        // An inverted input in the heading is shown by its star; the bar is left to formulas and
        // excitations.
        EXPECT_EQ(count(ctpHead, "<span class=\"inv\">"), 0u);
        EXPECT_EQ(count(ctpHead, "<sub>"), marks);
        marked += marks > 0;

        // The filled maps: every cell's value, every free variable in its cell.
        const std::vector<std::vector<answerkey::Assignment>> given = answerkey::assignments(s);
        // `from` steps through the filled maps in order, one for each entry of s.maps; the
        // assertion in the loop fails if the page has fewer.
        std::size_t from = section.find("<table class=\"map filled\">");
        for (std::size_t k = 0; k < s.maps.size(); ++k) {
            ASSERT_NE(from, std::string::npos);
            const std::string map = section.substr(from, section.find("</table>", from) - from);
            const solver::KarnaughMap& m = s.maps[k];
            std::size_t cell = 0;
            for (std::size_t r = 0; r < m.values.size(); ++r)
                for (std::size_t c = 0; c < m.values[r].size(); ++c) {
                    std::string vars;
                    // A cell may hold several variables, written in assignment order with commas
                    // between them, such as "b1 = 0, b3 = 1". A cell without any must have no span
                    // at all.
                    for (const answerkey::Assignment& a : given[k])
                        if (a.mapRow == static_cast<int>(r) && a.mapCol == static_cast<int>(c))
                            vars += (vars.empty() ? "" : ", ") + a.variable + " = " + std::to_string(a.value);
                    const std::string expected = "<td><b>" + std::to_string(m.values[r][c]) + "</b>" +
                                                 (vars.empty() ? "" : "<span class=\"vars\">" + vars + "</span>") +
                                                 "</td>";
                    // The search starts at the previous match, so a cell that occurs only before
                    // that point counts as missing.
                    cell = map.find(expected, cell);
                    EXPECT_NE(cell, std::string::npos) << "map " << k + 1 << " cell " << r << "," << c << ": " << expected;
                    // A search starting at npos finds nothing, so after a miss the next one starts
                    // at the top of the map; one wrong cell doesn't make the rest fail with it.
                    if (cell == std::string::npos) cell = 0;
                }
            from = section.find("<table class=\"map filled\">", from + 1);
        }

        // The functions: a bar over every inverted literal, a star after an inverted input.
        const std::string functions = element(section, "ul", "functions");
        std::size_t upper = 0;
        // Capitals in the typed formula are the inverted literals: "jQ+Kq" has Q and K, which
        // makes two bars.
        for (const std::string& f : s.functions)
            upper += static_cast<std::size_t>(std::count_if(f.begin(), f.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
        EXPECT_EQ(count(functions, "<span class=\"inv\">"), upper);
        // The number of stars is the one counted from the base inputs for the matrix, since each
        // function line is headed by its own input.
        EXPECT_EQ(count(functions, "<span class=\"star\">"), stars);
    }
    EXPECT_GT(marked, 0);
}

// The values of the free variables as the program asks for them, one
// numbered item per question: the same order as the map-by-map list of the
// text, every variable once, the undefined cells' x among them.
TEST(AnswerKeyHtml, FreeVariablesListedInTheOrderTheProgramAsks)
{
    // These two make sure that the catalogue really has an exercise with an x and one with more
    // than eight questions; without them those cases could go untested.
    int withX = 0, over = 0;
    for (const solver::Solution& s : solver::solveAll(kDir)) {
        SCOPED_TRACE(s.name);
        // Each exercise gets a page of its own, so the first "asked" list found belongs to it.
        const std::string html = answerkey::html({s});
        const std::string asked = element(html, "ol", "asked");
        if (s.freeVariables.empty()) {
            EXPECT_TRUE(asked.empty());
            continue;
        }
        std::vector<std::string> items;
        // The 4 is the length of "<li>". In "<li>b3 = 1</li>" with p = 0 the closing tag is at 10,
        // which leaves 10 - 0 - 4 = 6 characters: "b3 = 1".
        for (std::size_t p = asked.find("<li>"); p != std::string::npos; p = asked.find("<li>", p + 1))
            items.push_back(asked.substr(p + 4, asked.find("</li>", p) - p - 4));
        std::vector<std::string> expected;
        // Going map by map and dropping the repeats must give the very order of the questions in
        // s.freeVariables, which the loop after this one checks separately.
        for (const auto& map : answerkey::assignments(s))
            for (const answerkey::Assignment& a : map)
                if (a.askedWith < 0) expected.push_back(a.variable + " = " + std::to_string(a.value));
        EXPECT_EQ(items, expected);
        ASSERT_EQ(items.size(), s.freeVariables.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const solver::FreeVariable& v = s.freeVariables[i];  // "b3=", "1"
            // The prompt's last character, its equals sign, is cut off and written again with
            // blanks around it: "b3=" and "1" become "b3 = 1".
            EXPECT_EQ(items[i], v.prompt.substr(0, v.prompt.size() - 1) + " = " + v.answer);
        }
        // The addition binds tighter than the comparison, so this adds 1 for an exercise that has
        // an x of either value and 0 for the others.
        withX += std::count(items.begin(), items.end(), "x = 0") + std::count(items.begin(), items.end(), "x = 1") > 0;
        over += items.size() > 8;  // more than one row of columns
        // Before the filled maps, within the block of its heading.
        EXPECT_LT(html.find("<ol class=\"asked\">"), html.find("<table class=\"map filled\">"));
        EXPECT_GT(html.find("<ol class=\"asked\">"), html.find("<h3>5. "));
    }
    EXPECT_GT(withX, 0);
    EXPECT_GT(over, 0);
}

// A short key has no contents: a page of a few names alone would be a
// page of paper for nothing.
TEST(AnswerKeyHtml, ContentsOnlyForALongKey)
{
    const std::vector<solver::Solution> all = solver::solveAll(kDir);
    // The slices below take up to kContentsFrom solutions from the front, so the catalogue must
    // hold at least that many.
    ASSERT_GT(all.size(), answerkey::kContentsFrom);
    // The last two sizes sit on either side of the limit: one exercise fewer than kContentsFrom
    // gives no contents, exactly that many gives a full one.
    for (std::size_t n : {std::size_t{2}, std::size_t{4}, answerkey::kContentsFrom - 1, answerkey::kContentsFrom}) {
        SCOPED_TRACE(n);
        const std::string html = answerkey::html(std::vector<solver::Solution>(all.begin(), all.begin() + n));
        const std::string contents = element(html, "ol", "contents");
        EXPECT_EQ(count(contents, "<li>"), n >= answerkey::kContentsFrom ? n : 0);
        // The page title comes and goes with the contents, whereas the sections are there for any
        // number of exercises.
        EXPECT_EQ(count(html, "<h1>"), n >= answerkey::kContentsFrom ? 1u : 0u);
        EXPECT_EQ(count(html, "<section "), n);
    }
}

TEST(AnswerKeyHtml, MarksOfTheCatalogueAreDrawnInTheNameAsOnTheTile)
{
    // A record whose catalogue slots carry marks: its tile shows them.
    solver::Solution s = solver::solve(kDir, solver::recordNamed(kDir, "R/T"));
    // Each slot is given as letter, inverted, mark. The change is made to the solution in memory,
    // so the name on the page must come from tileSynth and not from a second look at the
    // catalogue.
    s.tileSynth = {{'R', false, 1}, {'S', true, 1}};
    const std::string html = answerkey::html({s});
    EXPECT_NE(html.find("<h2>Упражнение R<sub>r</sub>S<span class=\"star\">*</span><sub>r</sub>/T</h2>"),
              std::string::npos);
    // One exercise: no contents, its page first.
    EXPECT_EQ(html.find("class=\"contents\""), std::string::npos);
}

// A catalogue of a teacher's own may name inputs by any character: the
// page escapes what HTML would take for markup.
TEST(AnswerKeyHtml, LettersThatAreMarkupComeOutEscaped)
{
    solver::Solution s = solver::solve(kDir, solver::recordNamed(kDir, "JK/D"));
    s.tileSynth = {{'&', false, 0}, {'"', false, 0}};
    // The tile's letters reach the heading, whose part after the slash stays D, while this letter
    // reaches the trigger's description, the table heading, the map caption and the function list.
    // Each place has to escape by itself.
    s.baseInputs[0].letter = '<';
    const std::string html = answerkey::html({s});
    for (const char* part : {"<h2>Упражнение &amp;&quot;/D</h2>", "Базовый триггер: вход &lt;.", "<th>&lt;</th>",
                             "<caption>Вход &lt;</caption>", "<li>&lt; = "})
        EXPECT_NE(html.find(part), std::string::npos) << part;
}

using keytest::Output;

// The process number keeps test programs running at the same time out of each other's files.
const std::filesystem::path kScratch = std::filesystem::temp_directory_path() / ("answerkey-test-" + std::to_string(getpid()));

// The command on the shipped exercises (or with `args` alone), in Russian
// whatever the machine's environment and configuration ask for.
Output run(const std::string& args, bool shipped = true)
{
    // `args` goes into the shell line as it is, so a caller can pass several arguments but must
    // quote a name with blanks, as in 'JK / D'. The folder and the command are quoted here.
    return keytest::runShell("env -u TRIGGER_TRAINER_LANG TRIGGER_TRAINER_CONF='" + (kScratch / "absent.conf").string() +
                                 "' '" + TRAINER_KEY + "' " +
                                 (shipped ? "--dir '" + kDir.string() + "' " : std::string()) + args,
                             kScratch);
}

std::string writeList(const std::string& name, const std::string& content)
{
    return keytest::scratchFile(kScratch, name, content);
}

TEST(AnswerKeyCommand, PicksExercisesByNameAsTilesAndCatalogueWriteThem)
{
    const solver::Solution jkd = solver::solve(kDir, solver::recordNamed(kDir, "JK / D"));
    const solver::Solution jkrs = solver::solve(kDir, solver::recordNamed(kDir, "JK/RS"));
    struct Case {
        const char* args;
        int status;
        std::string out;  // empty: only the status is checked
    };
    // Status 1 answers a name the catalogue lacks, 2 an option the command doesn't take or one
    // without its value. Solutions are expected in the order of the arguments, not of the
    // catalogue.
    const std::vector<Case> cases = {
        {"JK/D", 0, answerkey::text(jkd)},
        {"'JK / D'", 0, answerkey::text(jkd)},
        {"--html JK/D", 0, answerkey::html({jkd})},
        {"'JK / DD'", 1, ""},
        {"JK/D JK/RS", 0, answerkey::text({jkd, jkrs})},
        {"JK/RS JK/D", 0, answerkey::text({jkrs, jkd})},
        {"--html JK/RS 'JK / D'", 0, answerkey::html({jkrs, jkd})},
        {"JK/D JK/DD", 1, ""},
        {"--html JK/D JK/D", 0, answerkey::html({jkd, jkd})},  // twice, as a list may ask
        {"--pdf", 2, ""},
        {"--dir", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Output r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        if (!c.out.empty()) {
            EXPECT_EQ(r.out, c.out);
        } else {
            // Here `out` must be empty, not merely ignored: for "JK/D JK/DD" the good name is not
            // printed either.
            EXPECT_TRUE(r.out.empty());
        }
    }
    const Output all = run("");
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.out, answerkey::text(solver::solveAll(kDir)));
    const Output help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Использование: trigger-trainer-key"), std::string::npos);
    EXPECT_NE(help.out.find("по умолчанию\n                    текущий каталог\n"), std::string::npos);
    // Both wrong names are reported in one go and in their order, with the valid one between them
    // passed over in silence.
    const Output unknown = run("JK/DD JK/D 'JK / RR'");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, "trigger-trainer-key: в каталоге нет упражнения «JK/DD»\n"
                           "trigger-trainer-key: в каталоге нет упражнения «JK / RR»\n");
}

TEST(AnswerKeyCommand, InstalledItsHelpNamesTheInstalledCommandAndFolder)
{
    // As the installed launcher starts it.
    const Output help = run("--installed /usr/share/trigger-trainer --help", false);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Использование: trigger-trainer-key [--html]", 0), 0u);
    EXPECT_NE(help.out.find("по умолчанию\n                    /usr/share/trigger-trainer\n"), std::string::npos);
    // The installed folder is the one read; a --dir of the caller's own wins.
    const Output wrong = run("--installed /nonexistent/trigger-trainer JK/D", false);
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("trigger-trainer-key: "), std::string::npos);
    const Output own = run("--installed /nonexistent/trigger-trainer --dir '" + kDir.string() + "' JK/D", false);
    EXPECT_EQ(own.status, 0);
    EXPECT_EQ(own.out, answerkey::text(solver::solve(kDir, solver::recordNamed(kDir, "JK/D"))));
}

TEST(AnswerKeyCommand, PrintsTheExercisesOfAListInItsOrder)
{
    auto solved = [](std::initializer_list<const char*> names) {
        std::vector<solver::Solution> out;
        for (const char* n : names) out.push_back(solver::solve(kDir, solver::recordNamed(kDir, n)));
        return out;
    };
    // A byte-order mark, Windows line ends, blanks, comments, both forms of a name.
    const std::string list = writeList("class.txt", "\xEF\xBB\xBF# 2nd year, group 3\r\nJK/RS\r\n\r\n  CJK / CD \r\n"
                                                    "\t# later: T/D\r\nJ*K*/D\r\nD/JK");
    const Output r = run("--assignment '" + list + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, answerkey::text(solved({"JK/RS", "CJK/CD", "J*K*/D", "D/JK"})));
    EXPECT_EQ(run("--html --assignment '" + list + "'").out, answerkey::html(solved({"JK/RS", "CJK/CD", "J*K*/D", "D/JK"})));
    // Names and lists together, in the order given.
    EXPECT_EQ(run("T/D --assignment '" + list + "' R/T").out,
              answerkey::text(solved({"T/D", "JK/RS", "CJK/CD", "J*K*/D", "D/JK", "R/T"})));

    // Every line that names no exercise is reported, with its number; nothing is printed.
    const std::string faulty = writeList("faulty.txt", "JK/RS\nJK/R S\nKJ/RS\n\nJK/D\njk/d\n");
    const Output bad = run("--html --assignment '" + faulty + "'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.out.empty());
    EXPECT_EQ(bad.err, "trigger-trainer-key: " + faulty + ", строка 3: в каталоге нет упражнения «KJ/RS»\n" +
                           "trigger-trainer-key: " + faulty + ", строка 6: в каталоге нет упражнения «jk/d»\n");
    // A list of nothing, and no list at all.
    const std::string empty = writeList("empty.txt", "# nobody yet\n\n");
    const Output none = run("--assignment '" + empty + "'");
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.out.empty());
    EXPECT_EQ(none.err, "trigger-trainer-key: " + empty + ": в списке нет упражнений\n");
    const Output missing = run("--assignment '" + (kScratch / "absent.txt").string() + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.out.empty());
    EXPECT_NE(missing.err.find("absent.txt"), std::string::npos);
    EXPECT_EQ(run("--assignment").status, 2);
    // The lists are read by several runs above, so the folder can go only after the last of them.
    std::filesystem::remove_all(kScratch);
}

}  // namespace
