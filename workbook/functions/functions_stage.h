// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers of the input functions: the formula lines DrawGrid1..3 on
// the input-coding tab, the accept flow that walks the maps through the
// middle band and completes a variant, and the optimality claim
// "Оптимальный", whose success ends the run. They apply the rules of
// editor.h, carno_check.h, grafanlzr.h and optimality.h, and reach the frame
// through StageFrame (common/stage_frame.h) alone.
#pragma once

#include <QRect>

#include "workbook/karnaugh/coding_tab.h"

namespace gui {
struct Session;
class StageFrame;
}  // namespace gui
namespace ui {
class Canvas;
}

namespace gui {

class FunctionsStage {
public:
    // Takes over the draw, key, select, enter and exit events of the
    // formula lines and the click of BitBtn6.
    FunctionsStage(Session& session, const CodingTab& tab, StageFrame& frame);

    void DrawGrid1KeyPress(char& key);
    // DrawGrid1DrawCell .. DrawGrid3DrawCell (`grid` 1..3).
    void drawFormula(int grid, ui::Canvas& canvas);
    void DrawGrid1SelectCell(int col, int row, bool& canSelect);
    void DrawGrid1Enter();
    void DrawGrid1Exit();
    // The claim that the shown variant is optimal; on success the run ends.
    void BitBtn6Click();

private:
    QString formulaText(int grid) const;
    void ShowCrnMstk();
    void accept();
    void nextInput(int input);
    void completeVariant();

    Session& session_;
    CodingTab c_;
    StageFrame& frame_;
};

}  // namespace gui
