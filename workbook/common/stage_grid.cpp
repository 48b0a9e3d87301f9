#include "workbook/common/stage_grid.h"

#include <QString>

#include "ui/dialogs.h"
#include "ui/drawgrid.h"

namespace gui {

void showMessages(const std::vector<std::string>& messages)
{
    for (const std::string& m : messages) ui::dialogs().message(QString::fromStdString(m));
}

void reportFault(ui::DrawGrid& grid, const trig::CheckResult& check, std::int32_t& counter)
{
    grid.setCell(check.col, check.row);
    for (const std::string& m : check.messages) {
        ui::dialogs().message(QString::fromStdString(m));
        grid.setFocus();
    }
    if (check.countsMistake) ++counter;
}

void freezeGrid(ui::DrawGrid& grid, int topRow)
{
    const int extra = grid.rowCount();
    grid.setRowCount(extra + 1);
    grid.setCell(grid.colCount() - 1, extra);
    grid.setTopRow(topRow);
    grid.setEnabled(false);
}

}  // namespace gui
