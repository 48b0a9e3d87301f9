// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/matrix/matrix_stages.h"

#include <QCoreApplication>

#include "session/session.h"
#include "ui/controls.h"
#include "ui/drawgrid.h"
#include "ui/pagecontrol.h"
#include "workbook/common/paint.h"
#include "workbook/common/stage_frame.h"
#include "workbook/common/stage_grid.h"
#include "workbook/matrix/ctp.h"
#include "workbook/matrix/ctp_check.h"
#include "workbook/matrix/mp.h"
#include "workbook/matrix/mp_check.h"

namespace gui {

// Connects the two grids and their accept buttons to the rules in trig, with the session state as
// the one store that painting, spoken text, keys and checks share. A stage is opened, its keys
// edit the answers in that state, and its button runs the check. Only an accepted check disables
// the button, freezes the grid and unlocks the next stage. The callbacks capture this, so the
// object must stay alive as long as the controls can raise events.
MatrixStages::MatrixStages(Session& session, const Controls& controls, StageFrame& frame)
    : session_(session), c_(controls), frame_(frame)
{
    c_.dgMP->onDrawCell = [this](int col, int row, const QRect& rect, ui::DrawState, ui::Canvas& canvas) {
        dgMPDrawCell(col, row, rect, canvas);
    };
    c_.dgMP->onKeyPress = [this](char& key) { dgMPKeyPress(key); };
    // Spoken text comes from the same plan as the painted cell, so the two cannot drift apart. No
    // canvas is at hand here, hence the nominal cell and text width.
    c_.dgMP->onCellText = [this](int col, int row) {
        return spokenText(trig::dgMPDrawCell(session_.state, col, row, kNominalCell, nominalWidth));
    };
    c_.dgMP->setAccessibleTitle(QCoreApplication::translate("MatrixStages", "Матрица переходов"));
    c_.BitBtn2->onClick = [this] { BitBtn2Click(); };

    c_.dgCTP->onDrawCell = [this](int col, int row, const QRect& rect, ui::DrawState, ui::Canvas& canvas) {
        dgCTPDrawCell(col, row, rect, canvas);
    };
    c_.dgCTP->onKeyPress = [this](char& key) { dgCTPKeyPress(key); };
    c_.dgCTP->onCellText = [this](int col, int row) {
        return spokenText(
            trig::dgCTPDrawCell(session_.state, col, row, kNominalCell, c_.dgCTP->colCount(), nominalWidth));
    };
    c_.dgCTP->setAccessibleTitle(QCoreApplication::translate("MatrixStages", "Кодированная таблица переходов"));
    c_.BitBtn3->onClick = [this] { BitBtn3Click(); };
}

void MatrixStages::openMatrix()
{
    const QWidget* page = c_.TabSheet2;
    const trig::GridGeometry geo = trig::mpGeometry(session_.state.BaseInputCount, page->width(), page->height());
    ui::DrawGrid& g = *c_.dgMP;
    g.setFont(timesNewRoman16());
    g.setColCount(geo.cols);
    // The grid keeps its own height; geo.height only took part in working out geo.top.
    g.setGeometry(geo.left, geo.top, geo.width, g.height());
    g.setCell(1, 1);
    g.show();
    g.setFocus();
    mpOpened_ = true;
}

// Painting also writes to the state: a header cell sets HeaderInput and its HeaderMarks entry,
// which is why the state is not passed as const.
void MatrixStages::dgMPDrawCell(int col, int row, const QRect& rect, ui::Canvas& canvas)
{
    drawPlan(canvas, trig::dgMPDrawCell(session_.state, col, row, cellRect(rect), widthOf(canvas)),
             headerGlyphs(session_.glyphs));
}

void MatrixStages::dgMPKeyPress(char key)
{
    // The key rules get col and row by reference, because Enter moves the current cell instead of
    // editing.
    applyKey(*c_.dgMP, [&](int& col, int& row, int cols, int rows) {
        return trig::dgMPKeyPress(session_.state, col, row, cols, rows, key);
    });
}

void MatrixStages::BitBtn2Click()
{
    trig::ExerciseState& s = session_.state;
    const trig::CheckResult check = trig::checkMP(s);
    // On a refusal none of the steps below run, so stage 3 stays locked and the student can
    // correct the matrix and try again.
    if (!frame_.acceptOrReport(2, *c_.dgMP, check)) return;
    c_.BitBtn2->setEnabled(false);
    freezeGrid(*c_.dgMP, 1);
    showMessages(check.messages);
    frame_.accepted(2);
    frame_.unlock(3);
}

void MatrixStages::openCodedTable()
{
    trig::ExerciseState& s = session_.state;
    const trig::CtpGeometry geo = trig::ctpGeometry(s.SynthInputCount, s.BaseInputCount, c_.TabSheet3->width(),
                                                    c_.TabSheet3->height());
    ui::DrawGrid& g = *c_.dgCTP;
    g.setFont(timesNewRoman16());
    g.setColCount(geo.cols);
    g.setRowCount(geo.rows);
    g.setFixedCols(geo.fixedCols);
    g.setFixedRows(1);
    for (int col = 0; col < static_cast<int>(geo.colWidths.size()); ++col) g.setColWidth(col, geo.colWidths[col]);
    g.setGeometry(geo.left, geo.top, geo.width, geo.height);
    // Columns 0 to n are fixed, so n + 1 is the first one that takes typing: with two synthesised
    // inputs the cursor starts in column 3, just under the header.
    g.setCell(s.SynthInputCount + 1, 1);
    g.show();
    g.setFocus();
    ctpOpened_ = true;
    // Every call empties the answers, so opening the stage again discards what was typed.
    trig::clearCTPAnswers(s);
}

// Only the position changes; sizes stay as set on opening. A grid not yet opened is left alone,
// and each flag stays set after acceptance, so a frozen grid is still moved.
void MatrixStages::centre()
{
    const trig::ExerciseState& s = session_.state;
    if (mpOpened_) {
        const trig::GridGeometry geo = trig::mpGeometry(s.BaseInputCount, c_.TabSheet2->width(), c_.TabSheet2->height());
        c_.dgMP->move(geo.left, geo.top);
    }
    if (!ctpOpened_) return;
    const trig::CtpGeometry geo = trig::ctpGeometry(s.SynthInputCount, s.BaseInputCount, c_.TabSheet3->width(),
                                                    c_.TabSheet3->height());
    c_.dgCTP->move(geo.left, geo.top);
}

void MatrixStages::dgCTPDrawCell(int col, int row, const QRect& rect, ui::Canvas& canvas)
{
    drawPlan(canvas,
             trig::dgCTPDrawCell(session_.state, col, row, cellRect(rect), c_.dgCTP->colCount(), widthOf(canvas)),
             headerGlyphs(session_.glyphs));
}

void MatrixStages::dgCTPKeyPress(char key)
{
    applyKey(*c_.dgCTP, [&](int& col, int& row, int cols, int rows) {
        return trig::dgCTPKeyPress(session_.state, col, row, cols, rows, key);
    });
}

void MatrixStages::BitBtn3Click()
{
    trig::ExerciseState& s = session_.state;
    // Needs an accepted matrix: the check reads the skeletons and row patterns that checkMP stored
    // in the same state.
    const trig::CheckResult check = trig::checkCTP(s);
    if (!frame_.acceptOrReport(3, *c_.dgCTP, check)) return;
    c_.BitBtn3->setEnabled(false);
    // The coding tab's button is switched off together with the accept button, once the table is
    // accepted.
    c_.BitBtn5->setEnabled(false);
    freezeGrid(*c_.dgCTP, 1);
    showMessages(check.messages);
    frame_.accepted(3);
    frame_.unlock(4);
}

}  // namespace gui
