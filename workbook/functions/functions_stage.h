// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers of the input functions: the formula lines DrawGrid1..3 on
// the input-coding tab, the accept flow that walks the maps through the
// middle band and completes a variant, the optimality claim "Оптимальный",
// the results page and the report. They apply the rules of editor.h,
// carno_check.h, grafanlzr.h, optimality.h and core/results/report.h.
#pragma once

#include <QRect>

#include <array>
#include <functional>

#include "workbook/karnaugh/coding_tab.h"

namespace gui {
struct Session;
}
namespace ui {
class Canvas;
class Label;
class TabSheet;
}  // namespace ui

namespace gui {

class FunctionsStage {
public:
    // The results page: Label12..Label18 on TabSheet5.
    struct ResultsPage {
        ui::TabSheet* TabSheet5 = nullptr;
        std::array<ui::Label*, 7> Labels{};  // Label12..18
        ui::Label* label(int n) const { return Labels[n - 12]; }
    };
    struct Frame {
        std::function<void()> openResults;  // the results tab in front, every tab visible
        std::function<void()> claimed;      // the claim was right
        std::function<void()> saveResult;   // after the report: the run's result file
    };

    // Takes over the draw, key, select, enter and exit events of the
    // formula lines and the click of BitBtn6.
    FunctionsStage(Session& session, const CodingTab& tab, const ResultsPage& results, Frame frame);

    void DrawGrid1KeyPress(char& key);
    // DrawGrid1DrawCell .. DrawGrid3DrawCell (`grid` 1..3).
    void drawFormula(int grid, ui::Canvas& canvas);
    void DrawGrid1SelectCell(int col, int row, bool& canSelect);
    void DrawGrid1Enter();
    void DrawGrid1Exit();
    // The claim that the shown variant is optimal; on success the results
    // page and the report.
    void BitBtn6Click();

private:
    QString formulaText(int grid) const;
    void ShowCrnMstk();
    void accept();
    void nextInput(int input);
    void completeVariant();
    void fillResults();

    Session& session_;
    CodingTab c_;
    ResultsPage r_;
    Frame frame_;
};

}  // namespace gui
