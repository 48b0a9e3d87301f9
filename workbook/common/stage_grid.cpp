// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/common/stage_grid.h"

#include <QString>

#include "ui/canvas.h"
#include "ui/dialogs.h"
#include "ui/drawgrid.h"

namespace gui {

QFont timesNewRoman16()
{
    return ui::font("Times New Roman", ui::pointsToPixels(16));
}

void moveTop(QWidget* w, int top)
{
    w->move(w->x(), top);
}

void applyKey(ui::DrawGrid& grid, const TypingRule& rule)
{
    // The rule works on copies, so setCell is called only when the rule really moved the cell, and
    // an ordinary typed character leaves the selection alone.
    int col = grid.col();
    int row = grid.row();
    const bool repaint = rule(col, row, grid.colCount(), grid.rowCount());
    if (col != grid.col() || row != grid.row()) grid.setCell(col, row);
    if (repaint) grid.update();
}

void showMessages(const std::vector<std::string>& messages)
{
    for (const std::string& m : messages) ui::dialogs().message(QString::fromStdString(m));
}

bool acceptOrReport(ui::DrawGrid& grid, const trig::CheckResult& check, std::int32_t& counter)
{
    if (check.accepted) return true;
    if (!check.cellAfterMessages) grid.setCell(check.col, check.row);
    for (const std::string& m : check.messages) {
        ui::dialogs().message(QString::fromStdString(m));
        if (!check.cellAfterMessages) grid.setFocus();
    }
    if (check.cellAfterMessages) {
        grid.setCell(check.col, check.row);
        grid.setFocus();
    }
    // Only a check that sets countsMistake adds to the counter; other refusals still show their
    // messages and return false.
    if (check.countsMistake) ++counter;
    return false;
}

void freezeGrid(ui::DrawGrid& grid, int topRow)
{
    const int extra = grid.rowCount();
    // Rows count from 0, so the old row count is the index of the added row: 9 rows become 10 and
    // the selection goes to row 9. The row must exist before setCell names it, and topRow is set
    // last so that it decides the view.
    grid.setRowCount(extra + 1);
    // Readers are not told of the row that only parks the selection.
    grid.setReaderRows(extra);
    grid.setCell(grid.colCount() - 1, extra);
    grid.setTopRow(topRow);
    grid.setEnabled(false);
}

}  // namespace gui
