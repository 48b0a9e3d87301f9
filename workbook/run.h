// SPDX-License-Identifier: GPL-3.0-or-later
// One exercise's run as the workbook leaves it: begun when the workbook is
// set up, each stage's acceptance recorded where the stage accepts it, and
// its end in one place: after the optimal claim the results page, then
// Report.txt, then the result file for the register; after leaving early
// the result file alone.
#pragma once

#include <array>

#include "workbook/results/run_record.h"

namespace gui {
struct Session;
}
namespace ui {
class Label;
class TabSheet;
}  // namespace ui

namespace gui {

class Run {
public:
    // The results page: Label12..Label18 on TabSheet5.
    struct ResultsPage {
        ui::TabSheet* TabSheet5 = nullptr;
        std::array<ui::Label*, 7> Labels{};  // Label12..18
        ui::Label* label(int n) const { return Labels[n - 12]; }
    };

    Run(Session& session, const ResultsPage& results);

    // The workbook set up: stage 1 begins, the exercise named as its tile
    // reads. A file error goes to the caller.
    void begin();
    // Stage `stage` accepted: 1..4 its table or maps, 5 the optimal claim.
    void accepted(int stage);
    // After the claim, with the results page in front: the page filled,
    // then Report.txt, whose error is told and the end goes on, then the
    // result file, whose ResultError goes to the caller. Once.
    void finish();
    // Leaving before the claim: the result file of an unfinished run, its
    // error told and the leaving going on. Nothing once the run is over.
    void leave();

private:
    void fillResults();
    // The run's result file, once; ResultError when it cannot be written.
    void saveResult();

    Session& session_;
    ResultsPage r_;
    trig::RunRecord record_;
    bool finished_ = false;
    bool resultSaved_ = false;
};

}  // namespace gui
