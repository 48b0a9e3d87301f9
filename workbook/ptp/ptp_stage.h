// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers of stage 1: the full transition table grid dgPTP with its
// accept button BitBtn1 on tab 1. The workbook window owns the controls and
// its frame keys (F1); these handlers apply the rules of ptp.h and reach
// the frame through StageFrame (common/stage_frame.h) alone.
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

class PtpStage {
public:
    struct Controls {
        ui::TabSheet* TabSheet1 = nullptr;
        ui::DrawGrid* dgPTP = nullptr;
        ui::BitBtn* BitBtn1 = nullptr;
    };

    // Takes over the grid's draw and key-press events and the button's click.
    PtpStage(Session& session, const Controls& controls, StageFrame& frame);

    // The set-up's last step: dgPTP sized for the base inputs and centred,
    // its current cell row 1 of Q(t+1), with the focus.
    void open();

    void dgPTPDrawCell(int col, int row, const QRect& rect, ui::Canvas& canvas);
    void dgPTPKeyPress(char key);
    // The check; on success stage 2 opens.
    void BitBtn1Click();

    // Keeps the table centred on its page (the window was resized).
    void centre();

private:
    Session& session_;
    Controls c_;
    StageFrame& frame_;
    bool opened_ = false;
};

}  // namespace gui
