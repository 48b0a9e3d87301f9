// SPDX-License-Identifier: GPL-3.0-or-later
// What a stage's handlers ask of the workbook frame, and all they know of
// it: the window implements this; a stage holds its own controls and this,
// never the window itself.
#pragma once

#include "workbook/common/check.h"

namespace ui {
class DrawGrid;
}

namespace gui {

class StageFrame {
public:
    // A stage check's verdict on `grid`: true when the check accepted the
    // stage; otherwise the fault is told by acceptOrReport (stage_grid.h)
    // and counted as a mistake of stage `stage` (1..4), and false.
    virtual bool acceptOrReport(int stage, ui::DrawGrid& grid, const trig::CheckResult& check) = 0;
    // Stage `stage` accepted, for the run's record: 1..4 its table or maps,
    // 5 the optimal claim.
    virtual void accepted(int stage) = 0;
    // Stage `stage` (2..4) opens: its tab appears and becomes the active
    // page, and its grid is laid out and takes the focus.
    virtual void unlock(int stage) = 0;
    // The claim succeeded: the results page in front, Report.txt, then the
    // run's result file.
    virtual void endRun() = 0;

protected:
    ~StageFrame() = default;
};

}  // namespace gui
