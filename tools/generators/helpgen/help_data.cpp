// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/generators/helpgen/help_data.h"

#include "core/codepage.h"
#include "core/exercise_name.h"
#include "core/map_layout.h"
#include "core/solver/solver.h"
#include "tools/commands/answerkey/answer_key.h"

#include <map>
#include <set>
#include <vector>

namespace trig::help {

namespace {

using Row = std::vector<std::string>;

// A table block: one "| " line per row, cells apart by " | " (a tab in the
// help window).
std::string table(const std::vector<Row>& rows)
{
    // Two rows {"D", "Q"} and {"0", "x"} give "| D | Q" and "| 0 | x", then a blank line. That
    // blank line is needed: parseMarkup joins adjacent "|" lines into one block, so without it two
    // tables in a row would run together.
    std::string out;
    for (const Row& row : rows) {
        out += "|";
        for (std::size_t c = 0; c < row.size(); ++c) out += (c == 0 ? " " : " | ") + row[c];
        out += '\n';
    }
    return out + '\n';
}

// The input's letter is a single code page 1251 byte, while the markup is UTF-8, so it is
// converted here. A byte the code page leaves unassigned shows as "?" and does not stop the build.
std::string letter(const solver::Input& in)
{
    std::string out;
    try {
        out = cp1251ToUtf8(std::string(1, in.letter));
    } catch (const EncodingError&) {
        out = "?";
    }
    // The markup reads a lone "*" as emphasis.
    if (in.inverted) out += "\\*";
    return out;
}

Row names(const std::vector<solver::Input>& inputs)
{
    Row r;
    for (const solver::Input& in : inputs) r.push_back(letter(in));
    return r;
}

// The markup's special characters in a matrix or map entry.
std::string entry(const std::string& s)
{
    // A backslash goes before each such character, so "a_1*" becomes "a\_1\*"; parseInline drops
    // the backslash and takes the next character literally.
    std::string out;
    for (const char c : s) {
        if (c == '*' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// Rows of a table (inputs, q, next) in pairs Q(t) = 0, 1.
std::string characteristic(const std::string& name, const std::vector<solver::Input>& inputs,
                           const std::vector<solver::TableRow>& rows)
{
    std::vector<Row> out;
    // The stars here are live markup for bold, so the caller passes `name` already escaped by
    // entry().
    out.push_back({"**" + name + "**"});
    Row head = names(inputs);
    head.push_back("Q(t+1)");
    out.push_back(head);
    // Rows r and r + 1 must share their inputs and differ in Q(t), 0 before 1. Eight rows for J
    // and K thus fold into four. The bound r + 1 < size() also keeps an empty table or an odd last
    // row from being read past its end.
    for (std::size_t r = 0; r + 1 < rows.size(); r += 2) {
        Row row;
        for (const int v : rows[r].inputs) row.push_back(std::to_string(v));
        // An empty next state turns into '?', which nextStateRule matches to no rule and so prints
        // in its two-value form.
        const auto at = [](const std::string& s) { return s.empty() ? '?' : s[0]; };
        row.push_back(nextStateRule(at(rows[r].next), at(rows[r + 1].next)));
        out.push_back(row);
    }
    return table(out);
}

std::string characteristicTables(const std::filesystem::path& dir)
{
    std::string out;
    std::set<std::string> done;
    for (const solver::Solution& s : solver::solveAll(dir)) {
        // The canonical name splits at the slash: "D/JK" gives synth "D" and base "JK". Without a
        // slash, npos + 1 wraps to 0, so both parts are the whole name and the set lets just one
        // table through.
        const std::string canonical = canonicalExerciseName(readCatalogueRecord(dir / kCatalogueFile, s.record));
        const std::size_t slash = canonical.find('/');
        const std::string synth = canonical.substr(0, slash), base = canonical.substr(slash + 1);
        if (done.insert(synth).second) {
            // The conversion table's first columns are the target's own table.
            std::vector<solver::TableRow> rows;
            // The last field stays empty because characteristic() reads only the inputs and the
            // next state.
            for (const solver::TableRow& r : s.codedTable) rows.push_back({r.inputs, r.q, r.next, {}});
            out += characteristic(entry(synth), s.synthInputs, rows);
        }
        if (done.insert(base).second) out += characteristic(entry(base), s.baseInputs, s.fullTable);
    }
    return out;
}

std::string fullTable(const solver::Solution& s)
{
    std::vector<Row> out;
    // Here Q(t) keeps a column of its own, one line per solver row, where characteristic() folds
    // each pair into one. The heading order must match the order the cells are pushed below.
    Row head = names(s.baseInputs);
    head.insert(head.end(), {"Q(t)", "Q(t+1)"});
    out.push_back(head);
    for (const solver::TableRow& r : s.fullTable) {
        Row row;
        for (const int v : r.inputs) row.push_back(std::to_string(v));
        row.insert(row.end(), {std::to_string(r.q), r.next});
        out.push_back(row);
    }
    return table(out);
}

std::string matrix(const solver::Solution& s)
{
    // The index into the matrix is the transition read as two bits, Q(t) then Q(t+1), so row 2 is
    // "1-0". The matrix may not have more rows than there are labels here.
    static const char* const transitions[] = {"0-0", "0-1", "1-0", "1-1"};
    std::vector<Row> out;
    Row head = {"Q(t)-Q(t+1)"};
    const Row inputs = names(s.baseInputs);
    head.insert(head.end(), inputs.begin(), inputs.end());
    out.push_back(head);
    for (std::size_t t = 0; t < s.matrix.size(); ++t) {
        Row row = {transitions[t]};
        for (const std::string& e : s.matrix[t]) row.push_back(entry(e));
        out.push_back(row);
    }
    return table(out);
}

std::string coded(const solver::Solution& s)
{
    std::vector<Row> out;
    // Columns run target inputs, Q(t), Q(t+1), then one per base input. A row's excitations must
    // therefore come in the order of baseInputs to stand under the right heading.
    Row head = names(s.synthInputs);
    head.insert(head.end(), {"Q(t)", "Q(t+1)"});
    const Row base = names(s.baseInputs);
    head.insert(head.end(), base.begin(), base.end());
    out.push_back(head);
    for (const solver::TableRow& r : s.codedTable) {
        Row row;
        for (const int v : r.inputs) row.push_back(std::to_string(v));
        row.insert(row.end(), {std::to_string(r.q), r.next});
        for (const std::string& e : r.excitations) row.push_back(entry(e));
        out.push_back(row);
    }
    return table(out);
}

// The map's corner: the row variables, a backslash, the column variables.
std::string corner(const solver::Solution& s)
{
    const int n = static_cast<int>(s.synthInputs.size());
    std::string rows, cols;
    for (int i = 0; i < n; ++i) {
        const bool onRows = i < mapRowBits(n);
        std::string& side = onRows ? rows : cols;
        side += (side.empty() ? "" : " ") + letter(s.synthInputs[static_cast<std::size_t>(i)]);
    }
    cols += (cols.empty() ? "" : " ") + std::string("Q(t)");
    // Four backslashes in the source are two in the markup, which parseInline reduces to the one
    // that is shown.
    return rows + " \\\\ " + cols;
}

std::string maps(const solver::Solution& s, bool assigned)
{
    std::string out;
    // Map k belongs to base input k, so both lists must keep the same order. `assigned` picks the
    // numbers in m.values over the symbolic entries in m.cells.
    for (std::size_t k = 0; k < s.maps.size(); ++k) {
        const solver::KarnaughMap& m = s.maps[k];
        std::vector<Row> rows;
        rows.push_back({"**" + letter(s.baseInputs[k]) + "**"});
        Row head = {corner(s)};
        head.insert(head.end(), m.colCodes.begin(), m.colCodes.end());
        rows.push_back(head);
        for (std::size_t r = 0; r < m.rowCodes.size(); ++r) {
            Row row = {m.rowCodes[r]};
            // The column count comes from m.cells even when m.values is printed, so the two must
            // have the same shape.
            for (std::size_t c = 0; c < m.cells[r].size(); ++c)
                row.push_back(assigned ? std::to_string(m.values[r][c]) : entry(m.cells[r][c]));
            rows.push_back(row);
        }
        out += table(rows);
    }
    return out;
}

std::string values(const solver::Solution& s)
{
    std::vector<Row> rows;
    for (const solver::FreeVariable& v : s.freeVariables) {
        std::string name = v.prompt;
        // A prompt may already end in "=", and dropping it avoids a doubled sign: "a=" with answer
        // "1" prints "a = 1".
        if (!name.empty() && name.back() == '=') name.pop_back();
        rows.push_back({entry(name) + " = " + v.answer});
    }
    return table(rows);
}

std::string functions(const solver::Solution& s)
{
    std::vector<Row> rows;
    // Function k is the equation of base input k, so the left side is taken by the same index.
    for (std::size_t k = 0; k < s.functions.size(); ++k)
        rows.push_back({letter(s.baseInputs[k]) + " = " + entry(answerkey::readableFormula(s.functions[k]))});
    return table(rows);
}

std::string expand(std::string_view directive, const std::filesystem::path& dir)
{
    // `directive` comes without its "@". The first space parts the word from the exercise, and
    // everything after that space is the exercise name.
    const std::size_t space = directive.find(' ');
    const std::string word(directive.substr(0, space));
    if (word == "characteristic-tables" && space == std::string_view::npos) return characteristicTables(dir);
    // Each entry is a plain function pointer taking a Solution; the two lambdas capture nothing,
    // so they convert to one and fix the `assigned` flag of maps().
    static const std::map<std::string, std::string (*)(const solver::Solution&)> parts = {
        {"full", fullTable},
        {"matrix", matrix},
        {"coded", coded},
        {"maps", [](const solver::Solution& s) { return maps(s, false); }},
        {"assigned", [](const solver::Solution& s) { return maps(s, true); }},
        {"values", values},
        {"functions", functions},
    };
    const auto part = parts.find(word);
    // These words need an exercise, so "@full" alone is refused. So is "@characteristic-tables"
    // with an argument, since that word is not in the map.
    if (part == parts.end() || space == std::string_view::npos) throw DirectiveError("unknown directive @" + std::string(directive));
    const std::string exercise(directive.substr(space + 1));
    int record = 0;
    // A failed lookup is turned into DirectiveError so that expandDirectives adds the line number.
    // The solve below is outside the try, so its own errors keep their type and text.
    try {
        record = solver::recordNamed(dir, exercise);
    } catch (const std::runtime_error&) {
        throw DirectiveError("no shipped exercise " + exercise);
    }
    return part->second(solver::solve(dir, record));
}

}  // namespace

std::string nextStateRule(char whenZero, char whenOne)
{
    // Equal values collapse to one character, but only for 0, 1 and x; a pair of '?' falls through
    // to the last line.
    if (whenZero == whenOne && (whenZero == '0' || whenZero == '1' || whenZero == 'x')) return std::string(1, whenZero);
    if (whenZero == '0' && whenOne == '1') return "Q(t)";
    // The two bytes are UTF-8 for U+0304, a combining macron drawn over the Q before it.
    if (whenZero == '1' && whenOne == '0') return "Q\xCC\x84(t)";
    return std::string("Q(t)=0: ") + whenZero + ", Q(t)=1: " + whenOne;
}

bool hasDirectives(std::string_view markup)
{
    // Only an "@" in the first column counts, the same test expandDirectives makes, so an indented
    // or mid-line "@" is ordinary text.
    return markup.starts_with('@') || markup.find("\n@") != std::string_view::npos;
}

std::string expandDirectives(std::string_view markup, const std::filesystem::path& workdir)
{
    std::string out;
    int line = 0;
    while (!markup.empty()) {
        const std::size_t end = markup.find('\n');
        std::string_view text = markup.substr(0, end);
        markup = end == std::string_view::npos ? std::string_view{} : markup.substr(end + 1);
        // Lines are counted in the source, not in the growing output, so messages point at what
        // the writer typed.
        ++line;
        // The CR must go before the text reaches expand(), or it would become part of the exercise
        // name. Copied lines also end in a bare LF, and a last line without one gains it.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (!text.starts_with('@')) {
            out += text;
            out += '\n';
            continue;
        }
        try {
            out += expand(text.substr(1), workdir);
        } catch (const DirectiveError& e) {
            throw DirectiveError("line " + std::to_string(line) + ": " + e.what());
        }
    }
    return out;
}

}  // namespace trig::help
