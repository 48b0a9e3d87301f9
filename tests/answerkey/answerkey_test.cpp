// SPDX-License-Identifier: GPL-3.0-or-later
// The answer key: its text read back is the worked solution of every
// exercise; the HTML page holds every exercise with bars and subscripts
// where the program draws them; the command line picks exercises by name.
#include "tools/answerkey/answer_key.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

const std::filesystem::path kDir = TRAINER_WORKDIR;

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
    const std::size_t at = text.find("\n" + heading + "\n");
    if (at == std::string::npos) return out;
    std::istringstream in(text.substr(at + heading.size() + 2));
    for (std::string line; std::getline(in, line) && !line.empty();) out.push_back(line);
    return out;
}

// A table's data rows as words, after its header and rule.
std::vector<std::vector<std::string>> rows(const std::vector<std::string>& lines, std::size_t from = 0)
{
    std::vector<std::vector<std::string>> out;
    for (std::size_t i = from + 2; i < lines.size(); ++i) out.push_back(words(lines[i]));
    return out;
}

TEST(AnswerKeyText, ReadsBackAsTheSolutionOfEveryExercise)
{
    for (const solver::Solution& s : solver::solveAll(kDir)) {
        SCOPED_TRACE(s.name);
        const std::string t = answerkey::text(s);
        EXPECT_EQ(t.rfind("==== Упражнение «" + s.name + "»", 0), 0u);

        const auto full = rows(block(t, "1. Полная таблица переходов базового триггера"));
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
        const std::array<const char*, 4> from = {"0", "0", "1", "1"}, to = {"0", "1", "0", "1"};
        for (std::size_t tr = 0; tr < 4; ++tr) {
            std::vector<std::string> expected = {from[tr], "→", to[tr]};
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
            expected.insert(expected.end(), row.excitations.begin(), row.excitations.end());
            EXPECT_EQ(ctp[r], expected);
        }

        // Maps as laid out, then filled in; each after its input's name.
        const auto maps = block(t, "4. Карты Карно входов базового триггера");
        const auto filled = block(t.substr(t.find("Карты Карно после доопределения") - 1), "Карты Карно после доопределения");
        for (const auto& [lines, values] : {std::pair(maps, false), std::pair(filled, true)}) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines[0], "Вход " + answerkey::inputText(s.baseInputs[0]));
            const auto grid = rows(lines, 1);
            const solver::KarnaughMap& m = s.maps[0];
            ASSERT_EQ(grid.size(), m.cells.size());
            for (std::size_t r = 0; r < grid.size(); ++r) {
                std::vector<std::string> expected = {m.rowCodes[r]};
                for (std::size_t c = 0; c < m.cells[r].size(); ++c)
                    expected.push_back(values ? std::to_string(m.values[r][c]) : m.cells[r][c]);
                EXPECT_EQ(grid[r], expected);
            }
        }

        const auto free = block(t, "5. Доопределение свободных переменных (оптимальный вариант)");
        ASSERT_FALSE(free.empty());
        std::vector<std::string> answers;
        for (const solver::FreeVariable& v : s.freeVariables) answers.push_back(v.prompt + v.answer);
        if (s.freeVariables.empty()) {
            EXPECT_EQ(free[0], "Свободных переменных нет.");
        } else {
            EXPECT_EQ(words(free[0]), answers);
        }

        const auto functions = block(t, "6. Оптимальные функции возбуждения входов");
        ASSERT_EQ(functions.size(), s.functions.size());
        for (std::size_t k = 0; k < functions.size(); ++k)
            EXPECT_EQ(functions[k], answerkey::inputText(s.baseInputs[k]) + " = " + s.functions[k]);
    }
}

// Non-void elements open and close in order.
bool balanced(const std::string& html, std::string& why)
{
    static const std::vector<std::string> kVoid = {"meta", "br", "hr", "img", "link", "input"};
    std::vector<std::string> open;
    for (std::size_t p = html.find('<'); p != std::string::npos; p = html.find('<', p + 1)) {
        if (html.compare(p, 2, "<!") == 0) continue;
        const std::size_t end = html.find('>', p);
        if (end == std::string::npos) return why = "unclosed tag", false;
        const bool closing = html[p + 1] == '/';
        std::string name = html.substr(p + 1 + closing, end - p - 1 - closing);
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
    if (!open.empty()) return why = "<" + open.back() + "> never closed", false;
    return true;
}

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// The element <tag class="cls"> ... </tag> from `from` on.
std::string element(const std::string& html, const std::string& tag, const std::string& cls, std::size_t from = 0)
{
    const std::size_t a = html.find("<" + tag + " class=\"" + cls + "\">", from);
    if (a == std::string::npos) return {};
    return html.substr(a, html.find("</" + tag + ">", a) - a);
}

TEST(AnswerKeyHtml, OnePageWithEveryExerciseDrawnAsTheProgramDrawsIt)
{
    const std::vector<solver::Solution> all = solver::solveAll(kDir);
    const std::string html = answerkey::html(all);
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find(".inv { text-decoration: overline; }"), std::string::npos);
    EXPECT_NE(html.find("@media print"), std::string::npos);
    std::string why;
    EXPECT_TRUE(balanced(html, why)) << why;
    EXPECT_EQ(count(html, "<section "), all.size());

    int marked = 0;
    for (const solver::Solution& s : all) {
        SCOPED_TRACE(s.name);
        std::string name;
        for (char c : s.name) name += c == '&' ? "&amp;" : std::string(1, c);
        const std::size_t at = html.find("<section id=\"r" + std::to_string(s.record) + "\">\n<h2>Упражнение «" + name + "»");
        ASSERT_NE(at, std::string::npos);
        const std::size_t next = html.find("</section>", at);
        const std::string section = html.substr(at, next - at);

        // The matrix: a bar for every inverted variable and inverted input.
        std::size_t bars = 0;
        for (const auto& row : s.matrix)
            for (const std::string& e : row) bars += static_cast<std::size_t>(std::count(e.begin(), e.end(), 'B'));
        for (const solver::Input& in : s.baseInputs) bars += in.inverted;
        const std::string mp = element(section, "table", "mp");
        EXPECT_EQ(count(mp, "<span class=\"inv\">"), bars);
        EXPECT_EQ(count(mp, "+"), 0u);  // OR is drawn as v

        // The input names of the coded table: bars and r, s, e subscripts.
        const std::string ctpHead = element(section, "table", "ctp").substr(0, element(section, "table", "ctp").find("</tr>"));
        std::size_t inverted = 0, marks = 0;
        for (const auto* group : {&s.synthInputs, &s.baseInputs})
            for (const solver::Input& in : *group) {
                inverted += in.inverted;
                marks += in.mark != 0;
                if (in.mark) {
                    EXPECT_NE(ctpHead.find(std::string("<sub>") + "rse"[in.mark - 1] + "</sub>"), std::string::npos);
                }
            }
        EXPECT_EQ(count(ctpHead, "<span class=\"inv\">"), inverted);
        EXPECT_EQ(count(ctpHead, "<sub>"), marks);
        marked += marks > 0;

        // The functions: a bar over every inverted literal.
        const std::string functions = element(section, "ul", "functions");
        std::size_t upper = 0;
        for (const std::string& f : s.functions)
            upper += static_cast<std::size_t>(std::count_if(f.begin(), f.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
        for (const solver::Input& in : s.baseInputs) upper += in.inverted;
        EXPECT_EQ(count(functions, "<span class=\"inv\">"), upper);
    }
    EXPECT_GT(marked, 0);
}

struct Output {
    int status = -1;
    std::string out;
};

Output run(const std::string& args)
{
    Output r;
    const std::string command = std::string("'") + TRAINER_KEY + "' --dir '" + kDir.string() + "' " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(AnswerKeyCommand, PicksExercisesByNameAsTilesAndCatalogueWriteThem)
{
    const solver::Solution jkd = solver::solve(kDir, solver::recordNamed(kDir, "JK / D"));
    struct Case {
        const char* args;
        int status;
        std::string out;  // empty: only the status is checked
    };
    const std::vector<Case> cases = {
        {"JK/D", 0, answerkey::text(jkd)},
        {"'JK / D'", 0, answerkey::text(jkd)},
        {"--html JK/D", 0, answerkey::html({jkd})},
        {"'JK / DD'", 1, ""},
        {"JK/D JK/RS", 2, ""},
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
            EXPECT_TRUE(r.out.empty());
        }
    }
    const Output all = run("");
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.out, answerkey::text(solver::solveAll(kDir)));
    const Output help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Использование: trainer-key"), std::string::npos);
}

}  // namespace
