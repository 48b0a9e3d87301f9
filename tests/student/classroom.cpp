// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/program.h"
#include "app/selection.h"
#include "app/vyibor.h"
#include "core/notation/indices.h"
#include "help/help_window.h"
#include "ui/controls.h"
#include "ui/drawgrid.h"
#include "ui/pagecontrol.h"
#include "workbook/analiz.h"
#include "workbook/functions/carno_check.h"

namespace student {

namespace {

// Events handled until `done` holds; a bounded number of rounds, no clock.
template <class Done>
void until(Done done, const char* what)
{
    // The condition is tested before each round, so one that already holds handles no events at
    // all.
    for (int round = 0; round < 200; ++round) {
        if (done()) return;
        QCoreApplication::processEvents();
    }
    // The 200th round's events may have met the condition, so it is tested once more before giving
    // up.
    if (!done()) throw std::runtime_error(std::string("the program never got to: ") + what);
}

// Cuts at each '+', so the result has one more term than the formula has plus signs: "ab+Q" gives
// "ab" and "Q". An empty formula gives one empty term, so the list is never empty, which
// rotatedTerms relies on.
std::vector<std::string> termsOf(const std::string& formula)
{
    std::vector<std::string> terms;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = formula.find('+', start);
        // For the last term `end` is npos, and substr cuts the oversized count down to what is
        // left of the string.
        terms.push_back(formula.substr(start, end - start));
        if (end == std::string::npos) return terms;
        start = end + 1;
    }
}

std::string joined(const std::vector<std::string>& terms)
{
    std::string out;
    // The plus sign goes in only once `out` holds something. An empty list gives an empty string,
    // which otherCoding reads as a map without a 1.
    for (const std::string& t : terms) out += (out.empty() ? "" : "+") + t;
    return out;
}

std::string letters(const solver::Solution& s)
{
    std::string out;
    // The order of the synthesis inputs is kept, since nonOptimalCover takes a letter's position
    // as its variable number.
    for (const solver::Input& in : s.synthInputs) out += in.letter;
    return out;
}

// The optimal maps as the map check reads them: [col][row], 2 outside.
trig::MapValues optimalMap(const solver::Solution& s, int k)
{
    trig::MapValues map{};
    // Cells that the loop below does not reach keep the 2. The copy also swaps the indices, from
    // [row][col] in the solution to [col][row] here.
    for (auto& column : map) column.fill(2);
    const solver::KarnaughMap& m = s.maps[k - 1];
    for (std::size_t row = 0; row < m.values.size(); ++row)
        for (std::size_t col = 0; col < m.values[row].size(); ++col) map[col][row] = m.values[row][col];
    return map;
}

}  // namespace

std::vector<std::string> renamedMatrix(const solver::Solution& s)
{
    // With no index in the reference this stays 0 and the new numbers begin at 1; with a largest
    // index of 5 they begin at 6.
    int largest = 0;
    for (const std::string& e : solver::mpEntries(s))
        for (const std::string& index : trig::notation::indicesOf(e)) largest = std::max(largest, std::stoi(index));
    int next = largest + 1;
    std::vector<std::string> out;
    for (const auto& row : s.matrix) {
        // A new table of replacements for each row, while `next` runs on through the whole matrix:
        // an index is shared inside its row but not carried over into the next one.
        std::map<std::string, int> fresh;
        for (const std::string& e : row) {
            out.push_back(trig::notation::renumbered(e, fresh, next));
            // A higher number can have more digits (9 may become 10), so an entry that fitted the
            // cell before may no longer do so. It is better to stop here than to type an entry the
            // cell cannot hold.
            if (out.back().size() > static_cast<std::size_t>(trig::kTypedCap))
                throw std::runtime_error("renamed entry " + out.back() + " is longer than a cell takes");
        }
    }
    return out;
}

std::optional<std::string> nonOptimalCover(const solver::Solution& s, int k)
{
    // `at` throws when k is outside 1..number of functions.
    const std::string f = s.functions.at(k - 1);
    const int n = static_cast<int>(s.synthInputs.size());
    const std::string names = letters(s);
    const trig::MapValues map = optimalMap(s, k);
    // The constant 1 is a product with no literals, so it is held as one empty term. Its first
    // split, for a first input J, is then "j+J".
    const std::vector<std::string> terms = f == "1" ? std::vector<std::string>{""} : termsOf(f);
    // Literals in canonical order: inputs 1..n, then Q; lower case direct.
    std::vector<char> direct;
    for (char c : names) direct.push_back(static_cast<char>(c - 'A' + 'a'));
    direct.push_back('q');
    // The variable number of a literal of either case: with inputs J and K, both 'j' and 'J' give
    // 0, 'k' gives 1 and 'Q' gives 2. A character that is no literal gives n + 1, past every
    // variable.
    auto slot = [&](char c) {
        const char lower = c == 'Q' ? 'q' : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        return std::find(direct.begin(), direct.end(), lower) - direct.begin();
    };
    // Tries the terms in order, and for each the inputs and then Q; the first candidate that
    // passes the map check is returned.
    for (std::size_t t = 0; t < terms.size(); ++t)
        for (int v = 0; v <= n; ++v) {
            const char lit = direct[v];
            const char inv = lit == 'q' ? 'Q' : static_cast<char>(lit - 'a' + 'A');
            // Only a variable missing from the term can split it; one already there would appear
            // twice or against its own inverse.
            if (std::any_of(terms[t].begin(), terms[t].end(), [&](char c) { return slot(c) == v; })) continue;
            auto with = [&](char c) {
                std::string term = terms[t];
                // Inserting before the first literal of a higher variable keeps the canonical
                // order: with inputs J and K, adding 'k' to "jq" gives "jkq".
                term.insert(std::find_if(term.begin(), term.end(), [&](char l) { return slot(l) > v; }), c);
                return term;
            };
            // A term equals itself times a variable plus itself times the inverse, so the function
            // stays the same while the formula gets longer: "j+kq" split over K in its first term
            // becomes "jk+jK+kq".
            std::vector<std::string> split = terms;
            split[t] = with(lit);
            split.insert(split.begin() + static_cast<std::ptrdiff_t>(t) + 1, with(inv));
            const std::string candidate = joined(split);
            // Every split adds a term and literals, so the length is tested first and only a
            // formula that can be typed goes to the map check.
            if (candidate.size() <= static_cast<std::size_t>(trig::kMaxFormula) &&
                trig::mapCheck(candidate, map, n, names))
                return candidate;
        }
    return std::nullopt;
}

std::string rotatedTerms(const std::string& formula)
{
    std::vector<std::string> terms = termsOf(formula);
    // "a+b+c" becomes "b+c+a"; a single term comes back unchanged.
    std::rotate(terms.begin(), terms.begin() + 1, terms.end());
    return joined(terms);
}

std::vector<std::string> shuffledFunctions(const solver::Solution& s)
{
    std::vector<std::string> out = s.functions;
    // Starts from the first function and moves only to one with strictly more terms, so the
    // earliest wins a tie. There must be at least one function. If each has a single term, the
    // result equals the optimal functions.
    std::size_t most = 0;
    for (std::size_t k = 1; k < out.size(); ++k)
        if (termsOf(out[k]).size() > termsOf(out[most]).size()) most = k;
    out[most] = rotatedTerms(out[most]);
    return out;
}

namespace {

std::vector<std::vector<std::vector<int>>> optimalMaps(const solver::Solution& s)
{
    std::vector<std::vector<std::vector<int>>> maps;
    for (const solver::KarnaughMap& m : s.maps) maps.push_back(m.values);
    return maps;
}

// The map's 1-cells as minterms in canonical literal order.
std::string mintermSum(const solver::Solution& s, const solver::KarnaughMap& layout,
                       const std::vector<std::vector<int>>& values)
{
    const int n = static_cast<int>(s.synthInputs.size());
    std::vector<std::string> terms;
    for (std::size_t row = 0; row < values.size(); ++row)
        for (std::size_t col = 0; col < values[row].size(); ++col) {
            // A map without a 1 leaves no terms and gives an empty string.
            if (values[row][col] != 1) continue;
            // Table rows are numbered from 1; less one, the bits of the number are the values of
            // the variables.
            const int r = layout.tableRows[row][col] - 1;
            std::string term;
            for (int j = 1; j <= n; ++j) {
                const char letter = s.synthInputs[j - 1].letter;
                // Bit n holds input 1, bit 1 holds input n and bit 0 holds Q; a set bit gives the
                // lower-case letter. With inputs J and K, table row 6 gives r = 5, binary 101, and
                // the term "jKq".
                term += (r >> (n + 1 - j)) & 1 ? static_cast<char>(letter - 'A' + 'a') : letter;
            }
            term += r & 1 ? 'q' : 'Q';
            terms.push_back(term);
        }
    return joined(terms);
}

}  // namespace

std::optional<Coding> otherCoding(const solver::Solution& s)
{
    Coding c;
    std::map<std::string, int> values;
    std::vector<int> dontCares;
    for (const solver::FreeVariable& v : s.freeVariables) {
        // Any answer other than "0" is turned into "0", so the new answer differs from the
        // reference in every variable.
        c.answers.push_back(v.answer == "0" ? "1" : "0");
        // Answers to "x=" have no name and are used up in the order asked. The others are filed
        // under the prompt without its first and last characters, the name under which the map
        // expressions look them up.
        if (v.prompt == "x=") dontCares.push_back(std::stoi(c.answers.back()));
        else values[v.prompt.substr(1, v.prompt.size() - 2)] = std::stoi(c.answers.back());
    }
    // Not reset between maps: the don't-care answers form one sequence over all of them.
    std::size_t nextDontCare = 0;
    bool other = false;
    for (std::size_t k = 0; k < s.maps.size(); ++k) {
        const solver::KarnaughMap& m = s.maps[k];
        std::vector<std::vector<int>> map = m.values;
        // Map order: column by column, as the "x" cells are answered.
        for (std::size_t col = 0; col < map[0].size(); ++col)
            for (std::size_t row = 0; row < map.size(); ++row) {
                const std::string& e = m.cells[row][col];
                // The columns form the outer loop so that each "x" cell takes the answer given for
                // it. `at` throws if the maps hold more such cells than there were answers.
                map[row][col] = e == "x" ? dontCares.at(nextDontCare++) : solver::expressionValue(e, values);
            }
        c.maps.push_back(map);
        // A map that comes out the same keeps its optimal function; only a changed one needs a new
        // formula.
        if (map == m.values) {
            c.formulas.push_back(s.functions[k]);
            continue;
        }
        other = true;
        c.formulas.push_back(mintermSum(s, m, map));
        // One map that cannot be typed gives up the whole coding, since a variant needs a formula
        // for every map.
        if (c.formulas.back().empty() || c.formulas.back().size() > static_cast<std::size_t>(trig::kMaxFormula))
            return std::nullopt;
    }
    if (!other) return std::nullopt;
    return c;
}

Plan plan(const solver::Solution& s)
{
    Plan p;
    // The starting point is a first variant that is already optimal: the reference answers and
    // maps with reordered functions. It stands if neither attempt below succeeds.
    p.second = shuffledFunctions(s);
    p.first.answers = solver::answers(s);
    p.first.maps = optimalMaps(s);
    p.first.formulas = p.second;
    // The first base input that has such a cover is enough. The other formulas stay optimal, and
    // so do the answers and maps, because the cover fits the same maps.
    for (int k = 1; k <= static_cast<int>(s.functions.size()); ++k)
        if (std::optional<std::string> cover = nonOptimalCover(s, k)) {
            p.first.formulas = s.functions;
            p.first.formulas[k - 1] = *cover;
            p.firstOptimal = false;
            return p;
        }
    // Other answers give other maps, so the first variant is replaced as a whole. `second` still
    // holds the optimal coding for the variant that follows.
    if (std::optional<Coding> c = otherCoding(s)) {
        p.first = *c;
        p.firstOptimal = false;
    }
    return p;
}

// The members' order matters at the end: windows_ is declared last and so destroyed first, while
// the session, the dialogs and the temporary directory still exist.
Classroom::Classroom(const std::filesystem::path& workdir, int record) : solution(solver::solve(workdir, record))
{
    if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
    // Set before the windows are made, as they are built on this session and the run writes its
    // files in this directory.
    session.dir = dir_.path().toStdString();
    // Only files directly in the working directory are copied; its subfolders are left out.
    for (const auto& entry : std::filesystem::directory_iterator(workdir))
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), session.dir / entry.path().filename());
    // As the program starts: the selection window, the workbook, the help window.
    windows_ = std::make_unique<gui::ProgramWindows>(session);
}

// Defined here and not in the header, because unique_ptr needs the complete ProgramWindows to
// delete it.
Classroom::~Classroom() = default;

Seen Classroom::seen(std::size_t messagesBefore, std::size_t errorsBefore) const
{
    Seen s;
    // The counts taken before the action serve as offsets, so only what was added since is copied.
    s.messages.assign(dialogs.messages.begin() + static_cast<std::ptrdiff_t>(messagesBefore), dialogs.messages.end());
    s.errors.assign(dialogs.errors.begin() + static_cast<std::ptrdiff_t>(errorsBefore), dialogs.errors.end());
    // The program's stage counters start at index 1, these at 0. They are running totals, not the
    // change made by the action.
    for (int k = 0; k < 4; ++k) s.counters[k] = session.state.MistakeCounters[k + 1];
    return s;
}

template <class Action>
Seen Classroom::watch(Action action)
{
    // The sizes are taken first, and pending events are handled after the action, so that a
    // message they bring up still counts as part of it. An exception from the action passes
    // straight through.
    const std::size_t m = dialogs.messages.size(), e = dialogs.errors.size();
    action();
    QCoreApplication::processEvents();
    return seen(m, e);
}

void Classroom::click(QWidget* w)
{
    // A disabled widget would ignore the click, and the run would fail later at a place that says
    // little about the cause.
    if (!w->isVisible() || !w->isEnabled()) throw std::runtime_error("cannot click " + w->objectName().toStdString());
    QTest::mouseClick(w, Qt::LeftButton);
}

void Classroom::clickCell(ui::DrawGrid* grid, int col, int row)
{
    const QRect r = grid->cellRect(col, row);
    if (r.isEmpty()) throw std::runtime_error("no cell to click");
    // The border width moves the centre of the cell from the grid's inner area to the widget's own
    // coordinates; the test after it confirms that the intended cell was hit.
    QTest::mouseClick(grid, Qt::LeftButton, {}, r.center() + QPoint(grid->borderWidth(), grid->borderWidth()));
    if (grid->col() != col || grid->row() != row) throw std::runtime_error("the click did not select the cell");
}

void Classroom::type(QWidget* w, const std::string& keys)
{
    for (char k : keys) {
        // Return and Backspace are sent as keys of their own; every other character is sent as it
        // is.
        if (k == '\r') QTest::keyClick(w, Qt::Key_Return);
        else if (k == '\b') QTest::keyClick(w, Qt::Key_Backspace);
        else QTest::keyClick(w, k);
    }
}

void Classroom::typeEntries(ui::DrawGrid* grid, const std::vector<std::string>& entries)
{
    type(grid, solver::keys(entries));
}

void Classroom::erase(ui::DrawGrid* grid, std::size_t characters) { type(grid, std::string(characters, '\b')); }

Seen Classroom::start(const QString& name)
{
    return watch([&] {
        // The answer is queued before the window is shown, so that it is ready when the name
        // dialog asks.
        dialogs.queueInput(name);
        windows_->form1().show();
        until([&] { return !session.state.StudentName.empty(); }, "the name dialog");
    });
}

Seen Classroom::chooseTile()
{
    return watch([&] {
        ui::PageControl* tabs = windows_->form1().PageControl1;
        // The tab the selection window lays the exercise's tile out on.
        const std::vector<trig::TilePlace> places =
            trig::layoutTiles(windows_->form1().Catalogue, windows_->form1().Playable);
        // The place is looked up by the zero-based record number; the kSyncTab tiles are on page 1
        // and the rest on page 0.
        const int tab = places.at(solution.record).tab == trig::kSyncTab ? 1 : 0;
        if (tabs->activePageIndex() != tab)
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        if (tabs->activePageIndex() != tab) throw std::runtime_error("the tile's tab did not open");
        ui::PaintBox* tile = windows_->form1().TriggerBoxes.at(solution.record);
        if (!tile || !tile->isVisible()) throw std::runtime_error("no tile shown for " + solution.name);
        QTest::mouseClick(tile, Qt::LeftButton);
        // A visible window is not enough: typing must also wait until the setup is no longer
        // pending.
        until([&] { return windows_->form2().isVisible() && !session.state.SetupPending; }, "the workbook");
        windows_->form2().activateWindow();
        // Waits for the focus for at most 50 rounds and goes on without it, unlike the waits above
        // that throw.
        for (int round = 0; round < 50 && !windows_->form2().isActiveWindow(); ++round) QCoreApplication::processEvents();
    });
}

int Classroom::wrongPtpRow() const
{
    // Takes the first row that has a next state to compare with and returns it counted from 1.
    for (std::size_t r = 0; r < solution.fullTable.size(); ++r)
        if (!solution.fullTable[r].next.empty()) return static_cast<int>(r) + 1;
    throw std::runtime_error("a full table with no reference");
}

namespace {
// Never returns what it was given: "0" gives "1", and anything else, an expression or "x"
// included, gives "0".
std::string otherValue(const std::string& v) { return v == "0" ? "1" : "0"; }
}  // namespace

Checked Classroom::tableWithSlip(ui::DrawGrid* grid, QWidget* accept, int col, int row,
                                 std::vector<std::string> entries, std::size_t wrong, const std::string& slip)
{
    // Kept before the slip overwrites it, for the correction. `wrong` counts from 0 in typing
    // order, not in grid rows.
    const std::string right = entries[wrong];
    entries[wrong] = slip;
    Checked c;
    c.slip = watch([&] {
        clickCell(grid, col, row);
        typeEntries(grid, entries);
        click(accept);
    });
    c.accepted = watch([&] {
        // The check has put the cursor on the wrong entry.
        erase(grid, slip.size());
        type(grid, right);
        click(accept);
    });
    return c;
}

Checked Classroom::fullTable()
{
    TForm2& f = windows_->form2();
    const int m = static_cast<int>(solution.baseInputs.size());
    // The row counts from 1 and the entries from 0, so row 3 is entry 2.
    const std::size_t w = static_cast<std::size_t>(wrongPtpRow()) - 1;
    const std::vector<std::string> entries = solver::ptpEntries(solution);
    return tableWithSlip(f.dgPTP, f.BitBtn1, m + 1, 1, entries, w, otherValue(entries[w]));
}

Checked Classroom::matrix()
{
    TForm2& f = windows_->form2();
    // The slip is a constant that differs from the reference entry, while the correction puts back
    // the renamed entry, not the reference's own.
    return tableWithSlip(f.dgMP, f.BitBtn2, 1, 1, renamedMatrix(solution), 0,
                         solution.matrix[0][0] == "1" ? "0" : "1");
}

Checked Classroom::codedTable()
{
    TForm2& f = windows_->form2();
    const int n = static_cast<int>(solution.synthInputs.size());
    const std::vector<std::string> entries = solver::ctpEntries(solution);
    return tableWithSlip(f.dgCTP, f.BitBtn3, n + 1, 1, entries, 0, otherValue(entries[0]));
}

Checked Classroom::maps()
{
    TForm2& f = windows_->form2();
    Checked c;
    const std::string right = solution.maps[0].cells[0][0];
    c.slip = watch([&] {
        // All maps share one accept button, so each grid is filled before it is pressed, and only
        // the first entry of map 1 is wrong. That is why tableWithSlip, made for a single grid, is
        // not used.
        for (int k = 1; k <= static_cast<int>(solution.maps.size()); ++k) {
            std::vector<std::string> entries = solver::mapEntries(solution, k);
            if (k == 1) entries[0] = otherValue(right);
            clickCell(f.dgCrn[k - 1], 1, 2);
            typeEntries(f.dgCrn[k - 1], entries);
        }
        click(f.BitBtn4);
    });
    c.accepted = watch([&] {
        // One backspace is enough, since otherValue gives a single character.
        erase(f.dgCrn[0], 1);
        type(f.dgCrn[0], right);
        click(f.BitBtn4);
    });
    return c;
}

Seen Classroom::freeVariables(const std::vector<std::string>& answers, bool slip)
{
    TForm2& f = windows_->form2();
    std::vector<QString> prompts;
    Seen s = watch([&] {
        for (std::size_t i = 0; i < answers.size(); ++i) {
            if (!f.Edit1->isVisible()) throw std::runtime_error("Edit1 is not there to answer");
            // Read before typing, because the answer moves the program on to the next question.
            // The slip does not add a second prompt.
            prompts.push_back(f.label(4)->caption());
            if (slip && i == 0) type(f.Edit1, "2\r");
            type(f.Edit1, answers[i] + "\r");
        }
    });
    // Added afterwards, since watch builds its own Seen and knows nothing of the prompts.
    s.prompts = prompts;
    return s;
}

std::string Classroom::wrongFormula(const std::vector<std::vector<int>>& map)
{
    // "1" is wrong wherever the map has a 0. A map without one is 1 everywhere, and there "q" is
    // wrong in the cells where Q is 0.
    for (const auto& row : map)
        if (std::find(row.begin(), row.end(), 0) != row.end()) return "1";
    return "q";
}

Checked Classroom::formulas(const std::optional<std::string>& wrong, const std::vector<std::string>& typed)
{
    ui::DrawGrid* line = windows_->form2().DrawGrids[0];
    Checked c;
    // Without a wrong formula nothing is typed, and the slip part only records the counters as
    // they stand.
    c.slip = watch([&] {
        if (wrong) type(line, *wrong + "\r");
    });
    c.accepted = watch([&] {
        for (const std::string& formula : typed) {
            // Tested before each formula, because the same line takes them all and may close after
            // any of them.
            if (!line->isVisible() || !line->isEnabled()) throw std::runtime_error("the formula line is closed");
            type(line, formula + "\r");
        }
    });
    return c;
}

Seen Classroom::claimOptimal()
{
    return watch([&] { click(windows_->form2().BitBtn6); });
}

Seen Classroom::addVariant()
{
    return watch([&] { click(windows_->form2().BitBtn5); });
}

void Classroom::solveWithSlips(const QString& name)
{
    start(name);
    chooseTile();
    fullTable();
    matrix();
    codedTable();
    maps();
    // The wrong formula below is chosen from the plan's first maps, which can differ from the
    // optimal ones, so that it is wrong for the coding just answered.
    const Plan p = plan(solution);
    freeVariables(p.first.answers, true);
    formulas(wrongFormula(p.first.maps[0]), p.first.formulas);
    // The first claim is made on a variant that is not optimal; a second variant with the
    // reference answers then leads to the claim that must open the results. With an optimal first
    // variant only the final claim is made.
    if (!p.firstOptimal) {
        claimOptimal();
        addVariant();
        freeVariables(solver::answers(solution), false);
        formulas(std::nullopt, p.second);
    }
    claimOptimal();
    if (!resultsInFront()) throw std::runtime_error("the results page is not in front");
}

std::array<QString, 4> Classroom::resultCounts() const
{
    return {windows_->form2().label(13)->caption(), windows_->form2().label(14)->caption(), windows_->form2().label(15)->caption(),
            windows_->form2().label(16)->caption()};
}

TForm2& Classroom::workbook() { return windows_->form2(); }

QWidget& Classroom::selectionWindow() { return windows_->form1(); }

QString Classroom::resultName() const { return windows_->form2().label(18)->caption(); }

bool Classroom::resultsInFront() const { return windows_->form2().PageControl1->activePageIndex() == 4; }

std::string Classroom::reportBytes() const
{
    std::ifstream in(session.dir / "Report.txt", std::ios::binary);
    // A report that cannot be opened gives an empty string, the same as an empty report.
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace student
