// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/ptp/ptp_stage.h"

#include <QCoreApplication>

#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/drawgrid.h"
#include "ui/pagecontrol.h"
#include "session/session.h"
#include "workbook/common/paint.h"
#include "workbook/common/stage_frame.h"
#include "workbook/common/stage_grid.h"
#include "workbook/ptp/ptp.h"

namespace gui {

// Connects the transition table's grid and its accept button to the rules in ptp.h. Painting and
// the spoken cell text both ask trig::ptpCell what a cell holds, while key presses go through
// trig::dgPTPKeyPress, which edits the shared session state. open() must run once the base input
// count is known, and centre() does nothing before it. A successful check closes this stage and
// unlocks the next through the frame.
PtpStage::PtpStage(Session& session, const Controls& controls, StageFrame& frame)
    : session_(session), c_(controls), frame_(frame)
{
    // The handlers capture this, so the stage must stay at the same address for as long as the
    // grid and button can call them.
    c_.dgPTP->onDrawCell = [this](int col, int row, const QRect& rect, ui::DrawState, ui::Canvas& canvas) {
        dgPTPDrawCell(col, row, rect, canvas);
    };
    c_.dgPTP->onKeyPress = [this](char& key) { dgPTPKeyPress(key); };
    c_.dgPTP->onCellText = [this](int col, int row) {
        trig::ExerciseState& s = session_.state;
        const trig::PtpCell cell = trig::ptpCell(s, col, row);
        // No canvas is at hand here, so the header is laid out in a nominal cell with nominal
        // widths and only its text is taken from the plan.
        if (cell.kind == trig::PtpCell::Header)
            return spokenText(
                trig::OutputDGHead(kNominalCell, 0, cell.text, s.BaseInputMarks, cell.input, nominalWidth));
        return QString::fromStdString(cell.text);
    };
    // Named as its tab is, in the window's words.
    c_.dgPTP->setAccessibleTitle(QCoreApplication::translate("TForm2", "Полная таблица переходов"));
    c_.BitBtn1->onClick = [this] { BitBtn1Click(); };
}

void PtpStage::open()
{
    const int n = session_.state.BaseInputCount;
    const QWidget* page = c_.TabSheet1;
    const trig::GridGeometry geo = trig::ptpGeometry(n, page->width(), page->height());
    ui::DrawGrid& g = *c_.dgPTP;
    g.setColCount(geo.cols);
    g.setRowCount(geo.rows);
    // All the columns but the last are fixed, which leaves Q(t+1), at index n + 1, as the only one
    // to move in.
    g.setFixedCols(n + 1);
    g.setFixedRows(1);
    g.setGeometry(geo.left, geo.top, geo.width, geo.height);
    g.setCell(n + 1, 1);
    g.setFocus();
    // From here on centre() may move the grid.
    opened_ = true;
}

void PtpStage::centre()
{
    if (!opened_) return;
    const trig::GridGeometry geo =
        trig::ptpGeometry(session_.state.BaseInputCount, c_.TabSheet1->width(), c_.TabSheet1->height());
    // The size depends only on the input count, so a resized page changes the position alone, and
    // the current cell and the answers are untouched.
    c_.dgPTP->move(geo.left, geo.top);
}

void PtpStage::dgPTPDrawCell(int col, int row, const QRect& rect, ui::Canvas& canvas)
{
    trig::ExerciseState& s = session_.state;
    // The shared header fields are set from this stage's marks on each cell drawn, since the
    // header plan below reads them from the state.
    s.HeaderMarks = s.BaseInputMarks;
    const trig::PtpCell cell = trig::ptpCell(s, col, row);
    if (cell.kind == trig::PtpCell::Text) {
        // Centred horizontally by the canvas's own measure: a text 7 px wide in a 91 px cell
        // starts 42 px in.
        canvas.textOut(rect.left() + (rect.width() - canvas.textWidth(std::string_view(cell.text))) / 2, rect.top(),
                       std::string_view(cell.text));
    } else if (cell.kind == trig::PtpCell::Header) {
        s.HeaderInput = cell.input;
        drawPlan(canvas,
                 trig::OutputDGHead(cellRect(rect), 0, cell.text, s.HeaderMarks, s.HeaderInput, widthOf(canvas)),
                 headerGlyphs(session_.glyphs));
    }
}

void PtpStage::dgPTPKeyPress(char key)
{
    // The entry goes to the current row's Q(t+1) whatever column is current:
    // only the row moves.
    ui::DrawGrid& g = *c_.dgPTP;
    int row = g.row();
    const bool repaint = trig::dgPTPKeyPress(session_.state, row, g.rowCount(), key);
    // The rule works on a copy of the row, so the grid is told only of a real move. This is
    // separate from repainting: Enter onto a filled row moves but returns false.
    if (row != g.row()) g.setRow(row);
    if (repaint) g.update();
}

void PtpStage::BitBtn1Click()
{
    const trig::CheckResult check = trig::checkPTP(session_.state);
    // On a fault nothing below runs, so the button and grid stay usable for another try.
    if (!frame_.acceptOrReport(1, *c_.dgPTP, check)) return;
    // The acceptance is recorded and the button and grid are locked before the success message is
    // shown; stage 2 is unlocked last.
    frame_.accepted(1);
    c_.BitBtn1->setEnabled(false);
    freezeGrid(*c_.dgPTP, 1);
    showMessages(check.messages);
    frame_.unlock(2);
}

}  // namespace gui
