// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers of the Karnaugh maps on the input-coding tab: laying the
// maps out when stage 3 is accepted, drawing them with their headers and
// the base inputs' names, typing and checking them, the free variables
// answered in Edit1, the map completion into a coding variant, a new
// variant ("Добавить") and the variant shown (ComboBox1). They apply the
// rules of layout.h, maps.h and values.h to the controls the window owns,
// and reach the frame through StageFrame (common/stage_frame.h) alone.
#pragma once

#include <QRect>

#include "workbook/common/notation.h"
#include "workbook/karnaugh/coding_tab.h"

namespace gui {
struct Session;
class StageFrame;
}  // namespace gui
namespace ui {
class Canvas;
class PaintBox;
}  // namespace ui

namespace gui {

class KarnaughStage {
public:
    // Takes over the events of the maps, their header strips and name
    // boxes, Edit1, BitBtn4, BitBtn5 and ComboBox1.
    KarnaughStage(Session& session, const CodingTab& tab, StageFrame& frame);

    // The Karnaugh stage entry: the maps sized and shown for the base
    // inputs, their labels placed, the tab's state emptied.
    void enter();

    void dgCrnDrawCell(int map, int col, int row, const QRect& rect, ui::Canvas& canvas);
    void dgCrnKeyPress(int map, char& key);
    void headerPaint(ui::PaintBox& box, ui::Canvas& canvas);
    // PBPaint of the name boxes PaintBox4..9 (`number`).
    void namePaint(int number, ui::PaintBox& box, ui::Canvas& canvas);
    void TabSheet4Enter();

    // The map check; on success the free variables are asked, or the maps
    // are completed at once when there are none.
    void BitBtn4Click();
    void Edit1KeyPress(char& key);
    // A new coding variant from the accepted maps.
    void BitBtn5Click();
    void ComboBox1Change();

private:
    trig::DrawPlan namePlan(int number, int boxWidth, const trig::TextWidth& width) const;
    void PreparationDGCrn(int map);
    void prompt(int entry);
    void rightAlignPrompt();
    void mapCompletion();
    void openFormulaLine();

    Session& session_;
    CodingTab c_;
    StageFrame& frame_;
};

}  // namespace gui
