// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers of stages 2 and 3: the transition matrix grid dgMP with its
// accept button BitBtn2, and the coded transition table dgCTP with BitBtn3.
// The workbook window owns the controls and its frame keys (F1, F2); these
// handlers apply the rules of mp.h, mp_check.h, ctp.h and ctp_check.h.
#pragma once

#include <QRect>

#include <functional>

namespace gui {
struct Session;
}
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
    // What the frame does when a stage is accepted.
    struct Frame {
        std::function<void(int stage)> unlockStage;  // the tab becomes the active page
        std::function<void()> enterKarnaugh;         // lays out the maps of stage 4
    };

    // Takes over the controls' draw, key and click events.
    MatrixStages(Session& session, const Controls& controls, Frame frame);

    void dgMPDrawCell(int col, int row, const QRect& rect, ui::Canvas& canvas);
    void dgMPKeyPress(char key);
    // The matrix check; on success stage 3 opens.
    void BitBtn2Click();

    void dgCTPDrawCell(int col, int row, const QRect& rect, ui::Canvas& canvas);
    void dgCTPKeyPress(char key);
    // The coded-table check; on success stage 4 opens.
    void BitBtn3Click();

    // Keeps the coded table centred on its page (the window was resized).
    void centre();

private:
    void openCodedTable();

    Session& session_;
    Controls c_;
    Frame frame_;
    bool ctpOpened_ = false;
};

}  // namespace gui
