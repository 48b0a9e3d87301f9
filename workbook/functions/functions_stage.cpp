// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/functions/functions_stage.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "core/records.h"
#include "core/results/report.h"
#include "core/text.h"
#include "session/session.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/drawgrid.h"
#include "workbook/common/paint.h"
#include "workbook/common/stage_frame.h"
#include "workbook/common/stage_grid.h"
#include "workbook/functions/editor.h"
#include "workbook/functions/optimality.h"

namespace gui {

namespace {

// A formula line that shows a complete variant: drawn, its selection on
// the hidden third row, read-only.
void showReadOnly(ui::DrawGrid* g)
{
    g->show();
    g->update();
    g->setRow(2);
    // The top row is set after the selection has gone to row 2, so the formula in row 0 stays in
    // view.
    g->setTopRow(0);
    g->setEnabled(false);
}

}  // namespace

// The three grids share one drawing and one reader text, told apart by the captured grid number;
// only the first grid gets typing and selection handlers. The handlers capture this, so the stage
// must exist for as long as the controls can call them.
FunctionsStage::FunctionsStage(Session& session, const CodingTab& tab, StageFrame& frame)
    : session_(session), c_(tab), frame_(frame)
{
    for (int k = 0; k < 3; ++k) {
        const int grid = k + 1;
        ui::DrawGrid* g = c_.DrawGrids[k];
        g->onDrawCell = [this, grid](int, int, const QRect&, ui::DrawState, ui::Canvas& canvas) {
            drawFormula(grid, canvas);
        };
        g->onCellText = [this, grid](int, int) { return formulaText(grid); };
        g->setAccessibleTitle(QCoreApplication::translate("Functions", "Функция возбуждения"));
        // One line is shown; the rows below it only park the selection.
        g->setReaderRows(1);
    }
    ui::DrawGrid* line = c_.DrawGrids[0];
    line->onKeyPress = [this](char& key) { DrawGrid1KeyPress(key); };
    line->onSelectCell = [this](int col, int row, bool& canSelect) { DrawGrid1SelectCell(col, row, canSelect); };
    line->onEnter = [this] { DrawGrid1Enter(); };
    line->onExit = [this] { DrawGrid1Exit(); };
    c_.BitBtn6->onClick = [this] { BitBtn6Click(); };
}

QString FunctionsStage::formulaText(int grid) const
{
    // The formula the grid shows, named by its input, without moving the
    // shared cursor the drawing uses.
    const trig::ExerciseState& s = session_.state;
    // While a variant is being typed, grid 1 follows FormulaIndex, so with FormulaIndex 2 it shows
    // the second formula. Once VariantDone is set, each grid shows the formula of its own number.
    const int input = grid == 1 && !s.VariantDone ? s.FormulaIndex : grid;
    if (input < 1 || input > trig::kMaxInputs || s.ShownVariant < 1 || s.ShownVariant > trig::kMaxVariants) return {};
    const std::string name = grid == 1 && !s.VariantDone ? s.FormulaInputName.str()
                                                         : s.CurrentTrigger.BaseInputs[input - 1].str();
    return QString::fromStdString(trig::trimmedInputName(name) + " = " +
                                  s.VariantFormulas[s.ShownVariant - 1][input - 1]);
}

// Painting changes state: selectFormulaToDraw sets FormulaIndex, and dgOutputCode then reads it,
// so the order matters. After grid 3 is drawn the index stays 3 until something sets it again, so
// other code cannot count on it once the variant is complete.
void FunctionsStage::drawFormula(int grid, ui::Canvas& canvas)
{
    trig::ExerciseState& s = session_.state;
    trig::selectFormulaToDraw(s, grid);
    drawPlan(canvas, trig::dgOutputCode(s, widthOf(canvas)), cellGlyphs(session_.glyphs));
}

// Only row 1 is refused. Row 2 has to stay selectable, because DrawGrid1Exit and ShowCrnMstk park
// the selection there.
void FunctionsStage::DrawGrid1SelectCell(int col, int row, bool& canSelect)
{
    // The arrow keys must not take the selection off the visible first row.
    if (col == 0 && row == 1) canSelect = false;
}

// Brings the selection back from row 2, where DrawGrid1Exit parks it.
void FunctionsStage::DrawGrid1Enter()
{
    c_.DrawGrids[0]->setRow(0);
}

void FunctionsStage::DrawGrid1Exit()
{
    ui::DrawGrid* g = c_.DrawGrids[0];
    g->setRow(2);
    g->setTopRow(0);
}

void FunctionsStage::DrawGrid1KeyPress(char& key)
{
    trig::ExerciseState& s = session_.state;
    switch (trig::DrawGrid1KeyPress(s, key)) {
    case trig::FormulaKey::Ignored: return;
    case trig::FormulaKey::Edited: c_.DrawGrids[0]->update(); return;
    case trig::FormulaKey::Submitted: break;
    }
    // An ordering of the optimal function and a formula that passed the map check are treated
    // alike from here on; only a refusal differs.
    if (trig::submitFormula(s) == trig::Submission::Refused) {
        ShowCrnMstk();
        return;
    }
    accept();
}

void FunctionsStage::ShowCrnMstk()
{
    ui::DrawGrid* g = c_.DrawGrids[0];
    // The formula stays in view, unselected, behind the message.
    g->setRow(2);
    g->setTopRow(0);
    // An update would only queue the painting; repaint draws the unselected formula before the
    // message opens.
    g->repaint();
    ui::dialogs().message(QString::fromStdString(trig::translate("Functions", trig::kMapMismatch)));
    g->setRow(0);
    g->setFocus();
    // The formula is emptied only after the message, which it has to stay behind. FormulaIndex has
    // not moved, so the same input is typed again.
    trig::shownFormula(session_.state).clear();
    g->update();
}

void FunctionsStage::accept()
{
    trig::ExerciseState& s = session_.state;
    // Read before acceptFormula, which moves FormulaIndex on or, after the last input, back to 1.
    // With three inputs the last acceptance takes it from 3 to 1, and the number of the accepted
    // formula would be lost.
    const int typed = s.FormulaIndex;
    const trig::Acceptance done = trig::acceptFormula(s);
    if (!done.variantDone) {
        nextInput(typed + 1);
        return;
    }
    completeVariant();
    c_.BitBtn5->setEnabled(done.addEnabled);
    c_.ComboBox1->addItem(QString::fromStdString(done.item));
    c_.ComboBox1->setText(QString::fromStdString(done.item));
    c_.BitBtn6->show();
    c_.DrawGrids[0]->update();
    // The focus is on the variant list now: readers hear the last formula
    // accepted and the variant it completes.
    QStringList formulas;
    // VariantDone is set by now, so formulaText(1) gives the first formula and not the one under
    // the cursor. The list counts from 0: with two inputs, typed is 2 and entry 1 is the formula
    // just accepted.
    for (int k = 1; k <= s.BaseInputCount && k <= 3; ++k) formulas << formulaText(k);
    ui::announce(*c_.ComboBox1, QCoreApplication::translate("Functions", "%1 принято. %2: %3")
                                    .arg(formulas.value(typed - 1), QString::fromStdString(done.item),
                                         formulas.join(QStringLiteral(", "))));
}

// Takes the number of the input to be typed next, 2 or 3, after acceptFormula has already moved
// the state to it. Controls are hidden before they are moved, so they are not seen jumping.
void FunctionsStage::nextInput(int input)
{
    // The map of the input being typed moves into the middle band; the one
    // that leaves it goes back to its own place.
    if (input == 2) {
        c_.dgCrn[0]->hide();
        moveTop(c_.dgCrn[0], kMapTops[0]);
        c_.paintBox(4)->hide();
        moveTop(c_.paintBox(4), kNameBoxTops[0]);
        c_.paintBox(5)->show();
        c_.dgCrn[1]->show();
    } else if (input == 3) {
        // The second map was shown where it stood, so hiding it is enough; the third has to be
        // moved into the middle band first.
        c_.dgCrn[1]->hide();
        c_.paintBox(5)->hide();
        moveTop(c_.paintBox(6), kMiddleNameTop);
        c_.paintBox(6)->show();
        moveTop(c_.dgCrn[2], kMiddleMapTop);
        c_.dgCrn[2]->show();
    }
    c_.paintBox(7)->update();
    c_.DrawGrids[0]->update();
    // The line keeps the focus: readers hear what was accepted and what is
    // asked now.
    const trig::ExerciseState& s = session_.state;
    // The accepted input is input - 1, at index input - 2: for input 3 that is index 1. The
    // formulaText(1) below already names the new input, as it follows FormulaIndex.
    const std::string accepted = trig::trimmedInputName(s.CurrentTrigger.BaseInputs[input - 2].str()) + " = " +
                                 s.VariantFormulas[s.ShownVariant - 1][input - 2];
    ui::announce(*c_.DrawGrids[0], QCoreApplication::translate("Functions", "%1 принято. Функция входа %2")
                                       .arg(QString::fromStdString(accepted), formulaText(1)));
}

// Lays the tab out for a complete variant, starting from the map of the last input, the one still
// in the middle band. The first grid shows formula 1 from now on; the second and third appear only
// when there are that many inputs.
void FunctionsStage::completeVariant()
{
    const int m = session_.state.BaseInputCount;
    if (m == 1) {
        c_.dgCrn[0]->hide();
        moveTop(c_.dgCrn[0], kMapTops[0]);
        c_.paintBox(4)->hide();
        moveTop(c_.paintBox(4), kNameBoxTops[0]);
    } else {
        ui::DrawGrid* map = c_.dgCrn[m - 1];
        map->hide();
        moveTop(map, kMapTops[m - 1]);
        // The name boxes of the maps start at 4, so m = 2 gives box 5 and m = 3 gives box 6.
        c_.paintBox(m + 3)->hide();
        moveTop(c_.paintBox(m + 3), kNameBoxTops[m - 1]);
        showReadOnly(c_.DrawGrids[1]);
        c_.label(6)->show();
        c_.paintBox(8)->show();
        c_.paintBox(8)->update();
        if (m == 3) {
            showReadOnly(c_.DrawGrids[2]);
            c_.label(7)->show();
            c_.paintBox(9)->show();
            c_.paintBox(9)->update();
        }
    }
    c_.label(2)->hide();
    // The list is enabled first because a disabled widget cannot take the focus, and it takes the
    // focus before the formula line is disabled below.
    c_.ComboBox1->setEnabled(true);
    c_.ComboBox1->setFocus();
    ui::DrawGrid* line = c_.DrawGrids[0];
    moveTop(line, kShownLineTop);
    line->update();
    line->setEnabled(false);
    moveTop(c_.label(5), kShownLineTop);
    moveTop(c_.paintBox(7), kShownNameTop);
    c_.paintBox(7)->update();
}

// A variant that is not optimal only brings a message and leaves both buttons as they are, so
// another attempt can follow. For an optimal one the frame is told before the message, and endRun
// comes last, after both buttons are disabled.
void FunctionsStage::BitBtn6Click()
{
    trig::ExerciseState& s = session_.state;
    if (!trig::isOptimalVariant(s)) {
        ui::dialogs().message(QString::fromStdString(trig::translate("Optimality", trig::kNotOptimal)));
        return;
    }
    frame_.accepted(5);
    ui::dialogs().message(QString::fromStdString(trig::translate("Optimality", trig::kOptimal)));
    c_.BitBtn5->setEnabled(false);
    c_.BitBtn6->setEnabled(false);
    frame_.endRun();
}

}  // namespace gui
