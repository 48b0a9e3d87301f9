// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook window: one tab per stage of the exercise. Its rules are
// Qt-free: the frame's (help topics, unlocking, F2) in frame.h and stage 1's
// in ptp.h beside it; the notation drawn in grid cells and the checks' common
// result in common/ (notation.h, check.h); the later stages' in their folders
// (matrix/, karnaugh/, functions/), each beside the handlers file that applies
// them here (matrix_stages.h, karnaugh_stage.h, functions_stage.h). This class
// owns the controls, and applies what the frame's and stage 1's rules return.
#pragma once

#include <QWidget>

#include <array>
#include <memory>

#include "workbook/frame.h"
#include "workbook/karnaugh/coding_tab.h"
#include "workbook/results/run_record.h"

namespace gui {
struct Session;
class MatrixStages;
class KarnaughStage;
class FunctionsStage;
}

namespace ui {
class PageControl;
class TabSheet;
class DrawGrid;
class BitBtn;
class Panel;
class PaintBox;
class Label;
class Edit;
class ComboBox;
class KeyPreview;
class Canvas;
}  // namespace ui

class TForm2 : public QWidget {
    Q_OBJECT

public:
    // The window with its five tabs; the stage controls on them are made
    // by createControls.
    explicit TForm2(gui::Session& session, QWidget* parent = nullptr);
    ~TForm2() override;

    // Makes the stage controls and their handlers, once: at the first show or
    // set-up at the latest, so a run that never gets here does not pay for them.
    void createControls();
    void setVisible(bool visible) override;

    // Activation: the one-time set-up when the selection window asked for
    // it (SetupPending); every later activation does nothing.
    void FormActivate();
    // F2 released anywhere in the window: back from a glance at the
    // previous stage.
    void FormKeyUp(int key);
    // Stage 1's accept button: the check, and on success stage 2 opens.
    void BitBtn1Click();
    // The accept buttons of stages 2 and 3 (handled in workbook/matrix).
    void BitBtn2Click();
    void BitBtn3Click();
    // The map check, a new variant and the variant list (workbook/karnaugh).
    void BitBtn4Click();
    void BitBtn5Click();
    void ComboBox1Change();
    // The optimality claim (workbook/functions).
    void BitBtn6Click();
    // Exit: closes the selection window (ending the program), then this one.
    void BitBtn7Click();
    // F1 in a stage control: its help topic in the help window.
    void showHelpFor(trig::HelpControl control);

    ui::PageControl* PageControl1 = nullptr;
    std::array<ui::TabSheet*, 5> TabSheets{};  // TabSheet1..5 at [0..4]

    // Tab 1.
    ui::DrawGrid* dgPTP = nullptr;
    ui::BitBtn* BitBtn1 = nullptr;
    ui::BitBtn* BitBtn7 = nullptr;
    // Tab 2.
    ui::DrawGrid* dgMP = nullptr;
    ui::BitBtn* BitBtn2 = nullptr;
    // Tab 3.
    ui::DrawGrid* dgCTP = nullptr;
    ui::BitBtn* BitBtn3 = nullptr;
    // Tab 4.
    std::array<ui::DrawGrid*, 3> dgCrn{};       // dgCrn1..3
    std::array<ui::Panel*, 3> Panels{};         // Panel1..3
    std::array<ui::PaintBox*, 9> PaintBoxes{};  // PaintBox1..9
    std::array<ui::DrawGrid*, 3> DrawGrids{};   // DrawGrid1..3
    ui::Edit* Edit1 = nullptr;
    ui::ComboBox* ComboBox1 = nullptr;
    ui::BitBtn* BitBtn4 = nullptr;
    ui::BitBtn* BitBtn5 = nullptr;
    ui::BitBtn* BitBtn6 = nullptr;
    // Labels 1..7 on tab 4, 8..18 on the results page.
    std::array<ui::Label*, 18> Labels{};  // Label1..18 at [0..17]

    ui::Label* label(int n) const { return Labels[n - 1]; }
    ui::PaintBox* paintBox(int n) const { return PaintBoxes[n - 1]; }

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    gui::CodingTab codingTab() const;
    void buildStage1Tab();
    void buildMatrixTabs();
    void buildCodingTab();
    void buildResultsTab();
    void connectHighlighting();
    void setUpWindow();
    void sizePtpGrid();
    void openMatrixGrid();
    void centreStageGrids();
    void dgPTPDrawCell(int col, int row, const QRect& rect, ui::Canvas& canvas);
    void glanceBack(const trig::TabSequence& seq);
    void closeSelectionWindow();
    // After an error that leaves no exercise: both windows close, the run
    // ends with a failure status.
    void endProgram();
    // Stage `stage` accepted (5: the optimal claim), for the result file.
    void stageAccepted(int stage);
    // The run's result file, once per run; ResultError when it cannot be
    // written.
    void saveResult();
    // Leaving before the claim succeeded: the result file of an unfinished
    // run, its error shown and the leaving going on.
    void saveUnfinishedResult();

    gui::Session& session_;
    std::unique_ptr<gui::MatrixStages> matrix_;
    std::unique_ptr<gui::KarnaughStage> karnaugh_;
    std::unique_ptr<gui::FunctionsStage> functions_;
    ui::KeyPreview* keyPreview_ = nullptr;
    bool controlsMade_ = false;
    bool closingProgram_ = false;
    bool ptpSized_ = false;
    bool mpOpened_ = false;
    trig::RunRecord run_;
    bool resultSaved_ = false;
};
