// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/solver/solver.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/exercise_name.h"
#include "core/map_layout.h"
#include "core/notation/expression.h"
#include "core/notation/indices.h"
#include "core/setup.h"

namespace solver {

namespace {

// Count must not exceed the named slots, since the first character of each is read. Callers pass
// inputCount for names as written and the expanded count for normalised ones.
std::vector<Input> inputsOf(const trig::InputGroup& names, const trig::MarkGroup& marks, int count)
{
    std::vector<Input> out;
    for (int k = 0; k < count; ++k) out.push_back({names[k][0], trig::isInverted(names[k]), marks[k]});
    return out;
}

}  // namespace

// Returns zero-based catalogue positions in file order. The three files are read once for the
// whole pass.
std::vector<int> shippedRecords(const std::filesystem::path& dir)
{
    const auto catalogue = trig::readCatalogue(dir / trig::kCatalogueFile);
    const auto ptp = trig::readPtpFile(dir / trig::kPtpFile);
    const auto baseMP = trig::readBaseMPFile(dir / trig::kBaseMPFile);
    std::vector<int> out;
    // The order matters: hasReferences relies on a record that recordFault has accepted.
    for (std::size_t n = 0; n < catalogue.size(); ++n)
        if (!trig::recordFault(catalogue[n]) && trig::hasReferences(catalogue[n], ptp, baseMP))
            out.push_back(static_cast<int>(n));
    return out;
}

// The first match in catalogue order wins. An exercise that is in the catalogue but lacks
// references is reported as not shipped, like an unknown name.
int recordNamed(const std::filesystem::path& dir, std::string_view name)
{
    const std::vector<trig::TTriggerInf> records = trig::readCatalogue(dir / trig::kCatalogueFile);
    for (int n : shippedRecords(dir))
        if (trig::namesExercise(name, records[n])) return n;
    throw std::runtime_error("no shipped exercise " + std::string(name));
}

trig::ExerciseList exerciseList(std::string_view text, const std::filesystem::path& dir)
{
    const std::vector<trig::TTriggerInf> records = trig::readCatalogue(dir / trig::kCatalogueFile);
    return trig::readExerciseList(text, records, shippedRecords(dir));
}

std::string keys(const std::vector<std::string>& entries)
{
    std::string k;
    // The carriage return follows the last entry too: "0", "1" becomes "0\r1\r", and no entries
    // give an empty string.
    for (const std::string& e : entries) k += e + "\r";
    return k;
}

std::vector<std::string> ptpEntries(const trig::ExerciseState& s)
{
    std::vector<std::string> e;
    // PTPAnswers is used for its length alone, which setUpExerciseData sets to the rows of the
    // base table.
    for (std::size_t r = 0; r < s.PTPAnswers.size(); ++r) e.push_back(s.BasePTPRef[r].str());
    return e;
}

std::vector<std::string> mpEntries(const trig::ExerciseState& s)
{
    std::vector<std::string> e;
    for (int t = 0; t < trig::kMPRowCount; ++t)
        for (int c = 0; c < s.BaseInputCount; ++c) e.push_back(s.MPRef[4 * c + t][0].str());
    return e;
}

// Builds each row from the synthesised trigger's next state and the matrix answers, so MPAnswers
// must be filled first. The result is indexed by base input, then by table row.
CodedTable codedTable(const trig::ExerciseState& s)
{
    const int n = s.SynthInputCount;
    const int m = s.BaseInputCount;
    const int rows = 1 << (n + 1);
    CodedTable t;
    t.entries.assign(m, {});
    int next = 1;
    for (int r = 1; r <= rows; ++r) {
        const std::string q1 = s.SynthPTPRec.NextState[r - 1].str();
        t.next.push_back(q1);
        const int q = (r - 1) % 2;
        // Picks the matrix row by the transition from q to q1, counted from 1: 0 to 0 is row 1, 0
        // to 1 is row 2, 1 to 0 is row 3, 1 to 1 is row 4. Zero marks an undefined next state,
        // whose entries all become "x".
        const int row = q1 == "x" ? 0 : 2 * q + (q1 == "1" ? 1 : 0) + 1;
        // The map is new for each table row but shared by the row's entries, so an index keeps its
        // link between base inputs within one row. The counter next runs on through the table,
        // which keeps the variables of different rows apart.
        std::map<std::string, int> fresh;
        for (int k = 0; k < m; ++k)
            t.entries[k].push_back(row == 0 ? "x"
                                            : trig::notation::renumbered(s.MPAnswers[4 * k + row - 1].str(), fresh, next));
    }
    return t;
}

std::vector<std::string> ctpEntries(const CodedTable& t)
{
    // The whole next-state column comes first, then the excitations row by row.
    std::vector<std::string> e = t.next;
    for (std::size_t r = 0; r < t.next.size(); ++r)
        for (const auto& column : t.entries) e.push_back(column[r]);
    return e;
}

std::vector<std::string> mapEntries(const CodedTable& t, int n, int k)
{
    std::vector<std::string> e;
    // Map rows are numbered from 2 and columns from 1, as crnTableRow expects; it returns a table
    // row counted from 1, hence the final - 1. The base input k also counts from 1.
    for (int row = 2; row < 2 + trig::mapRows(n); ++row)
        for (int col = 1; col <= trig::mapColumns(n); ++col)
            e.push_back(t.entries[k - 1][trig::crnTableRow(n, col, row) - 1]);
    return e;
}

// Throws both when the text does not parse and when evaluation fails, as for a variable without a
// value; a missing variable is not taken as 0.
int expressionValue(const std::string& text, const std::map<std::string, int>& values)
{
    const trig::Expected<trig::notation::Expr> e = trig::notation::parse(text, trig::notation::Grammar::Lenient);
    if (!e) throw std::runtime_error(e.error());
    const trig::Expected<bool> v = trig::notation::evaluate(*e, [&](const std::string& index) -> std::optional<bool> {
        const auto found = values.find(index);
        if (found == values.end()) return std::nullopt;
        return found->second != 0;
    });
    if (!v) throw std::runtime_error("no value for a variable of " + text);
    return *v ? 1 : 0;
}

// Evaluates a sum of products at one table row. A lowercase letter stands for the value itself, an
// uppercase one for its inverse. With letters "JK" and row 6, row - 1 is binary 101, so J = 1, K =
// 0 and q = 1: in "jQ+Kq" the first term is 0, the second 1, and the result is 1.
int formulaValue(const std::string& formula, const std::string& letters, int row)
{
    const int n = static_cast<int>(letters.size());
    if (formula == "1") return 1;
    if (formula == "0") return 0;
    int result = 0;
    std::size_t start = 0;
    while (start <= formula.size()) {
        // Without a further "+" the term runs to the end of the formula; start then becomes size +
        // 1, which ends the loop.
        const std::size_t end = std::min(formula.find('+', start), formula.size());
        int term = 1;
        for (std::size_t i = start; i < end; ++i) {
            const char c = formula[i];
            int bit = 0;
            if (c == 'q' || c == 'Q') {
                bit = (row - 1) & 1;
            } else {
                const std::size_t j = letters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
                if (j == std::string::npos) throw std::runtime_error("no input " + std::string(1, c));
                // The first input is the highest bit and q the lowest: with two inputs, letter 0
                // is shifted by 2 and letter 1 by 1.
                bit = ((row - 1) >> (n - static_cast<int>(j))) & 1;
            }
            const bool direct = std::islower(static_cast<unsigned char>(c)) != 0;
            term &= direct ? bit : 1 - bit;
        }
        result |= term;
        start = end + 1;
    }
    return result;
}

namespace {

std::string lettersOf(const trig::ExerciseState& s)
{
    std::string letters;
    // Needs the normalised names: the position of a letter here is its bit position in
    // formulaValue, and table rows are counted over the expanded inputs.
    for (int j = 0; j < s.SynthInputCount; ++j) letters += s.CurrentTrigger.SynthInputs[j][0];
    return letters;
}

// Per coded-table row, values of its variables that give every base input
// the value of its optimal function there; variables are fresh per row.
std::map<std::string, int> optimalValues(const trig::ExerciseState& s, const CodedTable& t)
{
    const int m = s.BaseInputCount;
    const std::string letters = lettersOf(s);
    std::map<std::string, int> chosen;
    for (std::size_t r = 1; r <= t.next.size(); ++r) {
        std::vector<std::string> vars;
        // Collects the row's variables once each, over all base inputs, because one assignment has
        // to satisfy all of their entries together.
        for (int k = 1; k <= m; ++k)
            for (const std::string& v : trig::notation::indicesOf(t.entries[k - 1][r - 1]))
                if (std::find(vars.begin(), vars.end(), v) == vars.end()) vars.push_back(v);
        bool found = false;
        // Tries every assignment, bit j of b being the value of variable j: 3 variables take at
        // most 8 tries. The first fit wins, starting from all zeros. A row without variables still
        // gets one try, which checks its constant entries against the optimal functions.
        for (unsigned b = 0; b < (1u << vars.size()) && !found; ++b) {
            std::map<std::string, int> values;
            for (std::size_t j = 0; j < vars.size(); ++j) values[vars[j]] = (b >> j) & 1;
            found = true;
            for (int k = 1; k <= m && found; ++k) {
                const std::string& e = t.entries[k - 1][r - 1];
                // An "x" entry can take either value, so it does not restrict the choice;
                // optimalPrompts answers it separately.
                if (e == "x") continue;
                const int target = formulaValue(s.CurrentTrigger.OptimalFunctions[k - 1].str(), letters,
                                                static_cast<int>(r));
                found = expressionValue(e, values) == target;
            }
            // insert does not replace existing keys; since variables are not shared between rows,
            // nothing chosen earlier is lost.
            if (found) chosen.insert(values.begin(), values.end());
        }
        if (!found) throw std::runtime_error("row " + std::to_string(r) + " cannot give the optimal coding");
    }
    return chosen;
}

// The prompts and answers in the order they are asked.
std::vector<FreeVariable> optimalPrompts(const trig::ExerciseState& s, const CodedTable& t)
{
    const int n = s.SynthInputCount;
    const std::string letters = lettersOf(s);
    const std::map<std::string, int> chosen = optimalValues(s, t);
    std::vector<FreeVariable> out;
    std::vector<std::string> asked;
    // The asking order is map by map, down each column and then on to the next. solve walks the
    // cells in this same order to hand out the "x" answers, so the two loops must change together.
    for (int k = 1; k <= s.BaseInputCount; ++k)
        for (int col = 1; col <= trig::mapColumns(n); ++col)
            for (int row = 2; row < 2 + trig::mapRows(n); ++row) {
                const int r = trig::crnTableRow(n, col, row);
                const std::string& e = t.entries[k - 1][r - 1];
                // Each "x" cell is a prompt of its own, even if another map has an "x" for the
                // same table row; its answer is the optimal function's value there.
                if (e == "x") {
                    const int v = formulaValue(s.CurrentTrigger.OptimalFunctions[k - 1].str(), letters, r);
                    out.push_back({"x=", std::to_string(v)});
                    continue;
                }
                for (const std::string& v : trig::notation::indicesOf(e)) {
                    // A variable is asked only where it first appears, and the list is kept across
                    // maps, so one shared by two base inputs gets a single prompt.
                    if (std::find(asked.begin(), asked.end(), v) != asked.end()) continue;
                    asked.push_back(v);
                    out.push_back({"b" + v + "=", std::to_string(chosen.at(v))});
                }
            }
    return out;
}

}  // namespace

std::vector<std::string> optimalAnswers(const trig::ExerciseState& s, const CodedTable& t)
{
    std::vector<std::string> out;
    for (const FreeVariable& v : optimalPrompts(s, t)) out.push_back(v.answer);
    return out;
}

// Runs the exercise from set-up to maps on a local state, taking the reference matrix as the
// student's answers and the optimal coding for the free variables. It throws for a record that is
// not shipped.
Solution solve(const std::filesystem::path& dir, int record)
{
    const std::vector<int> shipped = shippedRecords(dir);
    if (std::find(shipped.begin(), shipped.end(), record) == shipped.end())
        throw std::runtime_error("record " + std::to_string(record) + " is not a shipped exercise");
    const auto catalogue = trig::readCatalogue(dir / trig::kCatalogueFile);

    trig::ExerciseState s;
    s.SelectedTrigger = record;
    trig::setUpExerciseData(s, dir);
    const int n = s.SynthInputCount;
    const int m = s.BaseInputCount;

    Solution out;
    out.record = record;
    out.name = trig::exerciseName(catalogue[record]);
    out.tileName = trig::tileName(catalogue[record]);
    // The tile shows the inputs as the catalogue writes them, while the lists below use the
    // expanded names from the state: a lone R is one input here and the pair R, S there.
    out.tileSynth = inputsOf(catalogue[record].SynthInputs, catalogue[record].SynthMarks,
                             trig::inputCount(catalogue[record].SynthInputs));
    out.tileBase = inputsOf(catalogue[record].BaseInputs, catalogue[record].BaseMarks,
                            trig::inputCount(catalogue[record].BaseInputs));
    out.synthInputs = inputsOf(s.CurrentTrigger.SynthInputs, s.SynthInputMarks, n);
    out.baseInputs = inputsOf(s.CurrentTrigger.BaseInputs, s.BaseInputMarks, m);

    for (int r = 1; r <= (1 << (m + 1)); ++r) {
        TableRow row;
        // The first input takes the highest bit, as in formulaValue: with m = 2, row 6 has r - 1 =
        // 5, giving inputs 1, 0 and q = 1.
        for (int k = 1; k <= m; ++k) row.inputs.push_back(((r - 1) >> (m + 1 - k)) & 1);
        row.q = (r - 1) & 1;
        row.next = s.BasePTPRef[r - 1].str();
        out.fullTable.push_back(row);
    }
    for (int t = 0; t < trig::kMPRowCount; ++t)
        for (int c = 0; c < m; ++c) out.matrix[t].push_back(s.MPRef[4 * c + t][0].str());

    // The reference matrix accepted as typed.
    for (int t = 0; t < trig::kMPRowCount; ++t)
        for (int c = 0; c < m; ++c) s.MPAnswers[4 * c + t] = out.matrix[t][c];
    // codedTable reads MPAnswers, so it can run only after the loop above has filled them.
    const CodedTable table = codedTable(s);
    for (int r = 1; r <= (1 << (n + 1)); ++r) {
        TableRow row;
        for (int k = 1; k <= n; ++k) row.inputs.push_back(((r - 1) >> (n + 1 - k)) & 1);
        row.q = (r - 1) & 1;
        row.next = table.next[r - 1];
        for (int k = 0; k < m; ++k) row.excitations.push_back(table.entries[k][r - 1]);
        out.codedTable.push_back(row);
    }

    out.freeVariables = optimalPrompts(s, table);
    // Every variable's value and, in map order, every "x" cell's own.
    std::map<std::string, int> values;
    std::vector<int> dontCares;
    for (const FreeVariable& v : out.freeVariables) {
        // The prompt text tells the two kinds apart. For a variable the leading "b" and the final
        // "=" are cut off, so "b12=" is stored under "12", the index expressionValue looks up.
        if (v.prompt == "x=") dontCares.push_back(std::stoi(v.answer));
        else values[v.prompt.substr(1, v.prompt.size() - 2)] = std::stoi(v.answer);
    }
    // Kept outside the loop over the maps, because the "x" answers form one list for all of them.
    std::size_t nextDontCare = 0;
    for (int k = 1; k <= m; ++k) {
        KarnaughMap map;
        const int rows = trig::mapRows(n), cols = trig::mapColumns(n);
        for (int i = 0; i < rows; ++i) map.rowCodes.push_back(trig::grayText(i, trig::mapRowBits(n)));
        for (int i = 0; i < cols; ++i) map.colCodes.push_back(trig::grayText(i, trig::mapColumnBits(n)));
        map.tableRows.assign(rows, std::vector<int>(cols, 0));
        map.cells.assign(rows, std::vector<std::string>(cols));
        map.values.assign(rows, std::vector<int>(cols, 0));
        for (int col = 1; col <= cols; ++col)
            for (int row = 2; row < 2 + rows; ++row) {
                // The same table row serves this cell in every map; only the column of
                // table.entries changes with k.
                const int r = trig::crnTableRow(n, col, row);
                const std::string& e = table.entries[k - 1][r - 1];
                map.tableRows[row - 2][col - 1] = r;
                map.cells[row - 2][col - 1] = e;
                // An "x" cell takes the next answer in asking order, and at() throws if the list
                // runs out; other cells are computed from the variables.
                map.values[row - 2][col - 1] = e == "x" ? dontCares.at(nextDontCare++) : expressionValue(e, values);
            }
        out.maps.push_back(map);
    }
    for (int k = 0; k < m; ++k) out.functions.push_back(s.CurrentTrigger.OptimalFunctions[k].str());
    return out;
}

// Each solve call checks the shipped list again and so rereads the files. An exception from one
// record ends the whole run.
std::vector<Solution> solveAll(const std::filesystem::path& dir)
{
    std::vector<Solution> out;
    for (int n : shippedRecords(dir)) out.push_back(solve(dir, n));
    return out;
}

std::vector<std::string> ptpEntries(const Solution& s)
{
    std::vector<std::string> e;
    for (const TableRow& r : s.fullTable) e.push_back(r.next);
    return e;
}

// Yields the entries row by row across the inputs, in the order of the overload that takes the
// state.
std::vector<std::string> mpEntries(const Solution& s)
{
    std::vector<std::string> e;
    for (const auto& row : s.matrix) e.insert(e.end(), row.begin(), row.end());
    return e;
}

std::vector<std::string> ctpEntries(const Solution& s)
{
    std::vector<std::string> e;
    // Two passes keep the coded table's order: all next states first, then each row's excitations.
    for (const TableRow& r : s.codedTable) e.push_back(r.next);
    for (const TableRow& r : s.codedTable) e.insert(e.end(), r.excitations.begin(), r.excitations.end());
    return e;
}

// Here k counts base inputs from 1; a number without a map makes at() throw. The cells come row by
// row, unlike the column order of the prompts.
std::vector<std::string> mapEntries(const Solution& s, int k)
{
    std::vector<std::string> e;
    for (const auto& row : s.maps.at(k - 1).cells) e.insert(e.end(), row.begin(), row.end());
    return e;
}

// One answer per prompt in the order asked, with repeated "x=" prompts each keeping their own.
std::vector<std::string> answers(const Solution& s)
{
    std::vector<std::string> e;
    for (const FreeVariable& v : s.freeVariables) e.push_back(v.answer);
    return e;
}

}  // namespace solver
