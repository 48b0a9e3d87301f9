// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers of stages 2 and 3: the transition matrix grid dgMP with its
// accept button BitBtn2, and the coded transition table dgCTP with BitBtn3.
// The workbook window owns the controls and its frame keys (F1, F2); these
// handlers apply the rules of mp.h, mp_check.h, ctp.h and ctp_check.h and
// reach the frame through StageFrame (common/stage_frame.h) alone.
#pragma once

#include <QRect>

namespace gui {
struct Session;
class StageFrame;
}  // namespace gui
namespace ui {
class BitBtn;
class Canvas;
class DrawGrid;
class TabSheet;
}  // namespace ui

namespace gui {

class MatrixStages {
public:
    struct Controls {
        ui::TabSheet* TabSheet2 = nullptr;
        ui::DrawGrid* dgMP = nullptr;
        ui::BitBtn* BitBtn2 = nullptr;
        ui::TabSheet* TabSheet3 = nullptr;
        ui::DrawGrid* dgCTP = nullptr;
        ui::BitBtn* BitBtn3 = nullptr;
        ui::BitBtn* BitBtn5 = nullptr;  // "Добавить" on the coding tab
    };
    // Takes over the controls' draw, key and click events.
    MatrixStages(Session& session, const Controls& controls, StageFrame& frame);

    // Stage 2 opens: dgMP sized for the base inputs, centred, its current
    // cell (1, 1), shown with the focus.
    void openMatrix();
    // Stage 3 opens: dgCTP laid out for both triggers, its answers emptied.
    void openCodedTable();

    void dgMPDrawCell(int col, int row, const QRect& rect, ui::Canvas& canvas);
    void dgMPKeyPress(char key);
    // The matrix check; on success stage 3 opens.
    void BitBtn2Click();

    void dgCTPDrawCell(int col, int row, const QRect& rect, ui::Canvas& canvas);
    void dgCTPKeyPress(char key);
    // The coded-table check; on success stage 4 opens.
    void BitBtn3Click();

    // Keeps the opened grids centred on their pages (the window was resized).
    void centre();

private:
    Session& session_;
    Controls c_;
    StageFrame& frame_;
    bool mpOpened_ = false;
    bool ctpOpened_ = false;
};

}  // namespace gui
