// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/karnaugh/karnaugh_stage.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <QStringList>

#include "core/text.h"
#include "session/session.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/drawgrid.h"
#include "ui/pagecontrol.h"
#include "workbook/common/paint.h"
#include "workbook/common/stage_frame.h"
#include "workbook/common/stage_grid.h"
#include "workbook/karnaugh/layout.h"
#include "workbook/karnaugh/maps.h"
#include "workbook/karnaugh/values.h"

namespace gui {

// Connects the controls of the input-coding tab to the exercise state and takes the tab from
// filling in the maps to typing formulas. enter() lays out the maps, and BitBtn4Click checks and
// freezes them. The free-variable answers typed into Edit1 are then substituted, or the questions
// are skipped when there are none. Either way mapCompletion evaluates the maps and openFormulaLine
// passes the focus to DrawGrid1; BitBtn5Click returns to the questions for another variant. The
// rules are trig functions working on session_.state, which the handlers here share. Those
// handlers capture `this`, so the stage must exist as long as the controls can fire events.
KarnaughStage::KarnaughStage(Session& session, const CodingTab& tab, StageFrame& frame)
    : session_(session), c_(tab), frame_(frame)
{
    for (int k = 0; k < 3; ++k) {
        // The state and the trig functions number maps from 1, the control arrays from 0. The
        // handlers copy `map`, since they run long after the loop has ended.
        const int map = k + 1;
        ui::DrawGrid* g = c_.dgCrn[k];
        g->onDrawCell = [this, map](int col, int row, const QRect& rect, ui::DrawState, ui::Canvas& canvas) {
            dgCrnDrawCell(map, col, row, rect, canvas);
        };
        g->onKeyPress = [this, map](char& key) { dgCrnKeyPress(map, key); };
        // Remembered so that TabSheet4Enter can return the focus to the same map.
        g->onEnter = [this, map] { session_.state.FocusedMap = map; };
        // The spoken text comes from the same plan that paints the cell, so the two cannot drift
        // apart. No canvas is at hand here, hence the nominal cell and text width.
        g->onCellText = [this, map](int col, int row) {
            return spokenText(trig::dgCrnDraw(session_.state, col, row, kNominalCell, map, nominalWidth));
        };
        // Builds on onCellText above for the bare entry and lets crnSpokenCell make the phrase
        // from it. Rows from readerRows() on yield an empty string.
        g->onCellSpoken = [this, g, map](int col, int row) {
            if (row >= g->readerRows()) return QString();
            const QString entry = g->onCellText(col, row);
            return QString::fromStdString(trig::crnSpokenCell(session_.state, map, col, row, entry.toStdString()));
        };
        g->setAccessibleTitle(QCoreApplication::translate("Maps", "Карта Карно %1").arg(map));
        // The header rows and the code column are headers, not rows and
        // columns of the map.
        g->setHeadersApart(true);
        ui::PaintBox* strip = c_.PaintBoxes[k];
        strip->onPaint = [this](ui::PaintBox& box, ui::Canvas& canvas) { headerPaint(box, canvas); };
        strip->onDescribe = [this, strip] {
            return spokenText(trig::OutputDGCrnHeadT(session_.state, strip->width(), nominalWidth));
        };
    }
    // PaintBox4..9 share one painter; the number captured here is what lets namePlan pick the
    // input.
    for (int number = 4; number <= 9; ++number) {
        ui::PaintBox* box = c_.paintBox(number);
        box->onPaint = [this, number](ui::PaintBox& b, ui::Canvas& canvas) { namePaint(number, b, canvas); };
        box->onDescribe = [this, number, box] { return spokenText(namePlan(number, box->width(), nominalWidth)); };
    }
    c_.TabSheet4->onEnter = [this] { TabSheet4Enter(); };
    c_.BitBtn4->onClick = [this] { BitBtn4Click(); };
    c_.Edit1->onKeyPress = [this](char& key) { Edit1KeyPress(key); };
    c_.BitBtn5->onClick = [this] { BitBtn5Click(); };
    c_.ComboBox1->onChange = [this] { ComboBox1Change(); };
}

// `map` is 1..3. The geometry depends on the state alone, so all three maps get the same size. The
// parent checks let enter() run this repeatedly without reparenting again, and show() is needed
// because Qt hides a widget whose parent changes.
void KarnaughStage::PreparationDGCrn(int map)
{
    ui::DrawGrid& grid = *c_.dgCrn[map - 1];
    ui::Panel& panel = *c_.Panels[map - 1];
    ui::PaintBox& box = *c_.PaintBoxes[map - 1];
    const trig::CrnGeometry geo = trig::PreparationDGCrn(session_.state);

    grid.setFont(timesNewRoman16());
    grid.setColCount(geo.cols);
    grid.setRowCount(geo.rows);
    grid.setFixedCols(1);
    grid.setFixedRows(2);
    // Starts at 1, so column 0 with the codes keeps its own width.
    for (int col = 1; col < geo.cols; ++col) grid.setColWidth(col, 150);
    grid.resize(geo.width, geo.height);
    // The strip covers row 0 right of column 0, inside the grid's border.
    if (panel.parentWidget() != &grid) panel.setParent(&grid);
    panel.setGeometry(71 + grid.borderWidth(), grid.borderWidth(), geo.panelWidth, panel.height());
    panel.show();
    if (box.parentWidget() != &panel) box.setParent(&panel);
    box.setFont(timesNewRoman16());
    box.setGeometry(box.x(), box.y(), geo.panelWidth, box.height());
    box.show();
}

void KarnaughStage::enter()
{
    trig::ExerciseState& s = session_.state;
    for (int map = 1; map <= 3; ++map) PreparationDGCrn(map);

    // Hidden first and shown again by count below: with two base inputs Label2 returns and Label3
    // stays hidden.
    c_.label(2)->hide();
    c_.label(3)->hide();
    for (int k = 0; k < 3; ++k) {
        // Relies on PreparationDGCrn having resized the grids already, as the label and name box
        // are placed from the grid's width.
        c_.Labels[k]->move(c_.dgCrn[k]->width() + 41, c_.Labels[k]->y());
        c_.PaintBoxes[k + 3]->move(c_.dgCrn[k]->width() + 29, c_.PaintBoxes[k + 3]->y());
        c_.PaintBoxes[k + 3]->show();
    }
    if (s.BaseInputCount > 1) c_.label(2)->show();
    if (s.BaseInputCount > 2) c_.label(3)->show();
    // Each map, and the label beside it, say whose map it is.
    for (int k = 0; k < 3; ++k) {
        const QString input = QString::fromStdString(
            trig::spokenInput(s.CurrentTrigger.BaseInputs[k], s.BaseInputMarks[k]));
        c_.dgCrn[k]->setAccessibleTitle(QCoreApplication::translate("Maps", "Карта Карно входа %1").arg(input));
        c_.Labels[k]->setAccessibleName(QCoreApplication::translate("Maps", "Вход %1").arg(input));
    }

    trig::enterKarnaughStage(s);
    c_.ComboBox1->hide();

    for (int k = 0; k < 3 && k < s.BaseInputCount; ++k) c_.dgCrn[k]->show();
    c_.dgCrn[0]->setFocus();
    for (ui::DrawGrid* g : c_.dgCrn)
        if (g->isVisible()) g->update();
}

void KarnaughStage::dgCrnDrawCell(int map, int col, int row, const QRect& rect, ui::Canvas& canvas)
{
    drawPlan(canvas, trig::dgCrnDraw(session_.state, col, row, cellRect(rect), map, widthOf(canvas)),
             headerGlyphs(session_.glyphs));
}

// applyKey supplies the current cell and the grid's size; what the key does is decided by the rule
// in trig, which works on the state.
void KarnaughStage::dgCrnKeyPress(int map, char& key)
{
    applyKey(*c_.dgCrn[map - 1], [&](int& col, int& row, int cols, int rows) {
        return trig::dgCrnKeyPress(session_.state, map, col, row, cols, rows, key);
    });
}

// Serves all three strips: the plan depends on the box's width and not on the map.
void KarnaughStage::headerPaint(ui::PaintBox& box, ui::Canvas& canvas)
{
    drawPlan(canvas, trig::OutputDGCrnHeadT(session_.state, box.width(), widthOf(canvas)),
             headerGlyphs(session_.glyphs));
}

void KarnaughStage::namePaint(int number, ui::PaintBox& box, ui::Canvas& canvas)
{
    drawPlan(canvas, namePlan(number, box.width(), widthOf(canvas)), headerGlyphs(session_.glyphs));
}

// Turns a box number into an input number k: box 5 gives 5 - 3 = 2 and box 9 gives 9 - 6 = 3, read
// at index k - 1. Painting and the spoken description both come through here and differ only in
// the text width they pass.
trig::DrawPlan KarnaughStage::namePlan(int number, int boxWidth, const trig::TextWidth& width) const
{
    const trig::ExerciseState& s = session_.state;
    // PaintBox4..6 beside the maps and PaintBox8, 9 beside the formula lines
    // name their own inputs; PaintBox7 the input whose formula is typed.
    const int k = number == 7 ? s.FormulaInputNo : number <= 6 ? number - 3 : number - 6;
    const std::string name = number == 7 ? s.FormulaInputName.str()
                             : k >= 1 && k <= trig::kMaxInputs ? s.CurrentTrigger.BaseInputs[k - 1].str()
                                                               : std::string();
    // A k outside 1..kMaxInputs gets mark 0 instead of reading beyond the array.
    const int mark = k >= 1 && k <= trig::kMaxInputs ? s.BaseInputMarks[k - 1] : 0;
    return trig::PBPaint(name, mark, boxWidth, width);
}

// The first map's enabled flag stands for all three. A FocusedMap outside 1..3 leaves the focus
// where it is.
void KarnaughStage::TabSheet4Enter()
{
    const int map = session_.state.FocusedMap;
    if (c_.dgCrn[0]->isEnabled() && map >= 1 && map <= 3) c_.dgCrn[map - 1]->setFocus();
}

void KarnaughStage::BitBtn4Click()
{
    trig::ExerciseState& s = session_.state;
    // check.grid is clamped before it is used as an index, so a result that names no map, such as
    // 0, falls on the first one.
    const trig::CheckResult check = trig::checkCrn(s);
    // A fault names the map it was found in.
    if (!frame_.acceptOrReport(4, *c_.dgCrn[std::clamp(check.grid, 1, 3) - 1], check)) return;

    frame_.accepted(4);
    c_.BitBtn4->setEnabled(false);
    for (ui::DrawGrid* g : c_.dgCrn) freezeGrid(*g, 2);
    c_.ComboBox1->show();

    // False means there is nothing to ask, and the maps go straight to evaluation.
    if (trig::listFreeVariables(s)) {
        c_.label(4)->show();
        c_.Edit1->show();
        // Readers hear the first question as the box closes on the entry field.
        c_.Edit1->setAccessibleName(QString::fromStdString(trig::freeVarPrompt(s, 1)));
        c_.Edit1->setFocus();
        ui::dialogs().message(QString::fromStdString(trig::translate("Maps", trig::kDefineVariables)));
        // Only the accessible name was set before the message; this also puts the question into
        // the visible label.
        prompt(1);
    } else {
        mapCompletion();
    }
}

void KarnaughStage::prompt(int entry)
{
    const QString question = QString::fromStdString(trig::freeVarPrompt(session_.state, entry));
    c_.label(4)->setCaption(question);
    c_.Edit1->setAccessibleName(question);
    rightAlignPrompt();
}

// Keeps the label's right edge against the entry field. With Edit1 at x = 300 and a label 120
// wide, the label moves to 180. Needed after every caption change, since the width may differ.
void KarnaughStage::rightAlignPrompt()
{
    ui::Label* l = c_.label(4);
    l->move(c_.Edit1->x() - l->width(), l->y());
}

void KarnaughStage::Edit1KeyPress(char& key)
{
    trig::ExerciseState& s = session_.state;
    // The text is read before the field is cleared below. PassOn leaves the key to the field;
    // every other outcome consumes it by setting it to 0.
    const trig::Edit1Answer answer = trig::Edit1KeyPress(s, c_.Edit1->text().toStdString(), key);
    if (answer.kind == trig::Edit1Answer::PassOn) return;
    key = 0;
    c_.Edit1->clear();
    if (answer.kind == trig::Edit1Answer::Refused) {
        ui::dialogs().message(QString::fromStdString(trig::translate("Maps", trig::kEnterZeroOrOne)));
        return;
    }

    // answer.next is the number of the next question, and 0 means that none is left.
    const bool last = answer.next == 0;
    if (last) {
        c_.Edit1->hide();
        c_.label(4)->hide();
        c_.TabSheet4->window()->update();
    } else {
        prompt(answer.next);
        // The entry field keeps the focus: readers hear the new question.
        ui::announce(*c_.Edit1, c_.Edit1->accessibleName());
    }
    // Reports per map whether the value changed it, so only those maps are repainted.
    const std::array<bool, trig::kMaxInputs> changed = trig::substituteEntry(s, answer.entry);
    for (int k = 0; k < trig::kMaxInputs; ++k)
        if (changed[k]) c_.dgCrn[k]->repaint();
    if (last) {
        // The last value stays in view a moment before the maps are evaluated.
        ui::dialogs().wait(1000);
        mapCompletion();
    }
}

// Reached from BitBtn4Click, from the last answer in Edit1KeyPress and from BitBtn5Click when
// there is nothing to ask.
void KarnaughStage::mapCompletion()
{
    const trig::Completion done = trig::completeMaps(session_.state);
    // A real paint: the wait lets no events through.
    for (ui::DrawGrid* g : c_.dgCrn)
        if (g->isVisible()) g->repaint();
    // The evaluated maps stay in view a moment.
    if (done.wait) ui::dialogs().wait(1000);
    openFormulaLine();
}

void KarnaughStage::openFormulaLine()
{
    trig::ExerciseState& s = session_.state;
    // Set before the line takes the focus, because FunctionsStage handles its enter event.
    s.FreeVarIndex = 1;
    s.FormulaIndex = 1;
    ui::DrawGrid* line = c_.DrawGrids[0];
    line->show();
    line->update();
    line->setFocus();
    for (ui::DrawGrid* g : c_.dgCrn) g->hide();
    c_.label(1)->hide();
    // Label2 stands at the middle band, where the first map is about to move, so it replaces
    // Label1.
    c_.label(2)->show();
    c_.label(3)->hide();
    for (int number = 4; number <= 6; ++number) c_.paintBox(number)->hide();
    // Name and number must change together: for PaintBox7 namePlan takes the name from one and the
    // mark from the other.
    s.FormulaInputName = s.CurrentTrigger.BaseInputs[0];
    s.FormulaInputNo = 1;
    c_.label(5)->show();
    c_.paintBox(7)->show();
    c_.paintBox(7)->update();
    c_.dgCrn[0]->show();
    // The first map goes from top 4 to 158, the second map's place, which is free because all maps
    // were hidden above.
    moveTop(c_.dgCrn[0], kMiddleMapTop);
    c_.paintBox(4)->show();
    moveTop(c_.paintBox(4), kMiddleNameTop);
    // The maps as the waits left them, then what the line asks.
    QStringList maps;
    for (int map = 1; map <= s.BaseInputCount && map <= 3; ++map) {
        ui::DrawGrid* g = c_.dgCrn[map - 1];
        maps << QString::fromStdString(trig::crnSpokenRows(s, map, [g](int col, int row) {
            return g->onCellText(col, row).toStdString();
        }));
    }
    maps << QCoreApplication::translate("Maps", "функция входа %1").arg(line->onCellText(0, 0));
    ui::announce(*line, maps.join(QStringLiteral(". ")));
}

void KarnaughStage::BitBtn5Click()
{
    trig::ExerciseState& s = session_.state;
    // Tells whether this variant has free variables to ask for; the state is renewed before any
    // control is touched.
    const bool ask = trig::startNewVariant(s);
    c_.BitBtn6->hide();
    c_.ComboBox1->setEnabled(false);

    // The formula area back to its start.
    ui::DrawGrid* line = c_.DrawGrids[0];
    line->hide();
    // A complete variant is shown with this line at 156; typing needs it back at 371, and its sign
    // and name box likewise.
    moveTop(line, kFormulaLineTops[0]);
    line->setEnabled(true);
    for (int k = 1; k < 3; ++k) {
        c_.DrawGrids[k]->hide();
        c_.DrawGrids[k]->setEnabled(true);
    }
    c_.label(5)->hide();
    moveTop(c_.label(5), kFormulaSignTops[0]);
    c_.label(6)->hide();
    c_.label(7)->hide();
    c_.paintBox(7)->hide();
    moveTop(c_.paintBox(7), kFormulaNameTops[0]);
    c_.paintBox(8)->hide();
    c_.paintBox(9)->hide();

    for (int k = 0; k < 3 && k < s.BaseInputCount; ++k) c_.dgCrn[k]->show();
    for (ui::DrawGrid* g : c_.dgCrn) g->update();

    c_.label(4)->show();
    c_.Edit1->show();
    if (ask) {
        prompt(1);
        c_.Edit1->setFocus();
    } else {
        // Nothing to ask: the maps are this variant's as they stand.
        c_.Edit1->hide();
        c_.label(4)->hide();
        mapCompletion();
    }
    rightAlignPrompt();
    c_.BitBtn5->setEnabled(false);
}

void KarnaughStage::ComboBox1Change()
{
    // False means there is nothing new to show, so neither redraw nor announcement follows.
    if (!trig::ComboBox1Change(session_.state, c_.ComboBox1->itemIndex())) return;
    for (ui::DrawGrid* g : c_.DrawGrids) g->update();
    // The list keeps the focus: readers hear the formulas of the variant shown.
    QStringList formulas;
    // Hidden formula lines are left out of the announcement.
    for (ui::DrawGrid* g : c_.DrawGrids)
        if (g->isVisible() && g->onCellText) formulas << g->onCellText(0, 0);
    ui::announce(*c_.ComboBox1, c_.ComboBox1->currentText() + QStringLiteral(": ") + formulas.join(QStringLiteral(", ")));
}

}  // namespace gui
