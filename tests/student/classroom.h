// SPDX-License-Identifier: GPL-3.0-or-later
// A virtual student at the real program: the three windows of a run in a
// copy of the working directory, the dialog seam faked, and an exercise
// solved stage by stage from its worked solution through key and mouse
// events only, with one typical slip per stage. Shared by the student
// tests and the benchmark; it throws std::runtime_error where the program
// does not let the student go on.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/solver/solver.h"
#include "session/session.h"
#include "ui/testing/recording_dialogs.h"

class QWidget;
class TForm2;
namespace gui {
class ProgramWindows;
}

namespace ui {
class DrawGrid;
}

namespace student {

// What the dialog seam showed during one action, and the counters after it.
struct Seen {
    std::vector<QString> messages;
    std::vector<QString> errors;
    std::array<int, 4> counters{};  // stages 1..4
    std::vector<QString> prompts;   // free-variable prompts, as asked
};

// A stage's check pressed once on a slip, once corrected.
struct Checked {
    Seen slip;
    Seen accepted;
};

// A matrix with every index renumbered past the reference's, kept shared
// within a row as the reference shares it: dgMP's typing order.
std::vector<std::string> renamedMatrix(const solver::Solution& s);
// A formula for base input k (1-based) that passes the map check of the
// optimal maps but is not an ordering of the optimal function: one term
// split in two over a variable it lacks. Nothing when no split passes.
std::optional<std::string> nonOptimalCover(const solver::Solution& s, int k);
// The optimal function with its terms rotated by one.
std::string rotatedTerms(const std::string& formula);
// The optimal functions, the one with the most terms rotated.
std::vector<std::string> shuffledFunctions(const solver::Solution& s);

// A coding variant: the free-variable answers, the 0/1 maps they give
// ([map][row][col] from the first data cell) and formulas that the editor
// accepts for them.
struct Coding {
    std::vector<std::string> answers;
    std::vector<std::vector<std::vector<int>>> maps;
    std::vector<std::string> formulas;
};
// Every free variable given the other value, each map written as the sum
// of its 1-cells; nothing when that gives no other maps, a map without a 1
// or a formula too long to type.
std::optional<Coding> otherCoding(const solver::Solution& s);

// How the student gets to the optimal claim: the first variant, and
// whether it is the optimal one; if not, the second is the optimal coding
// with shuffled functions. A non-optimal first variant comes from a cover
// that is not optimal where one exists, else from other free-variable values.
struct Plan {
    Coding first;
    bool firstOptimal = true;
    std::vector<std::string> second;
};
Plan plan(const solver::Solution& s);

class Classroom {
public:
    // The windows created as the program creates them, none shown yet.
    Classroom(const std::filesystem::path& workdir, int record);
    ~Classroom();
    Classroom(const Classroom&) = delete;
    Classroom& operator=(const Classroom&) = delete;

    // The selection window shown; its name dialog answered with `name`.
    Seen start(const QString& name);
    // The exercise's tile clicked (its tab first); the workbook set up.
    Seen chooseTile();

    // Stage 1: one row wrong (wrongPtpRow), then corrected.
    Checked fullTable();
    // Stage 2, renamed: cell (1, 1) wrong, then corrected.
    Checked matrix();
    // Stage 3: the next state of row 1 wrong, then corrected.
    Checked codedTable();
    // Stage 4: map 1's cell (1, 2) wrong, then corrected.
    Checked maps();
    // The free variables answered in Edit1 as asked; with a slip, the first
    // answer is a "2" first.
    Seen freeVariables(const std::vector<std::string>& answers, bool slip);
    // One variant's formulas, after the wrong one (if any) for base input 1.
    Checked formulas(const std::optional<std::string>& wrong, const std::vector<std::string>& typed);
    // "Оптимальный" and "Добавить" clicked.
    Seen claimOptimal();
    Seen addVariant();

    // The whole road with every slip: what the benchmark runs.
    void solveWithSlips(const QString& name);

    // The results page: its counts and name as shown, the page in front.
    std::array<QString, 4> resultCounts() const;
    QString resultName() const;
    bool resultsInFront() const;
    std::string reportBytes() const;

    // The workbook window, for leaving it as a student does.
    TForm2& workbook();
    QWidget& selectionWindow();

    int wrongPtpRow() const;
    // A wrong formula for a map: "1" where the map has a 0, else "q".
    static std::string wrongFormula(const std::vector<std::vector<int>>& map);

    const solver::Solution solution;
    ui::testing::RecordingDialogs dialogs;
    gui::Session session;

private:
    Seen seen(std::size_t messagesBefore, std::size_t errorsBefore) const;
    template <class Action>
    Seen watch(Action action);
    void clickCell(ui::DrawGrid* grid, int col, int row);
    void click(QWidget* w);
    void type(QWidget* w, const std::string& keys);
    void typeEntries(ui::DrawGrid* grid, const std::vector<std::string>& entries);
    void erase(ui::DrawGrid* grid, std::size_t characters);
    // Types a table from cell (col, row) with entry `wrong` replaced by
    // `slip` and accepts it; then puts that entry right where the check left
    // the cursor and accepts again.
    Checked tableWithSlip(ui::DrawGrid* grid, QWidget* accept, int col, int row, std::vector<std::string> entries,
                          std::size_t wrong, const std::string& slip);

    QTemporaryDir dir_;
    std::unique_ptr<gui::ProgramWindows> windows_;
};

}  // namespace student
