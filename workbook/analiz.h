// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook window: one tab per stage of the exercise. The frame's rules
// (help topics, unlocking, F2) are Qt-free in frame.h; each stage lives in a
// folder of its own, its Qt-free rules beside the handlers file that applies
// them to the controls made here (ptp/ptp_stage.h for stage 1, then
// matrix/matrix_stages.h, karnaugh/karnaugh_stage.h,
// functions/functions_stage.h); common/ holds what the stages share, among
// it the one interface through which they reach this window
// (stage_frame.h). The run's record and its end are run.h's. This class
// makes the controls, routes F1, F2 and the tabs, and answers the stages.
// A stage folder never includes a header of this folder.
#pragma once

#include <QWidget>

#include <array>
#include <memory>

#include "workbook/common/stage_frame.h"
#include "workbook/frame.h"
#include "workbook/karnaugh/coding_tab.h"

namespace gui {
struct Session;
class PtpStage;
class MatrixStages;
class KarnaughStage;
class FunctionsStage;
class Run;
}  // namespace gui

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
}  // namespace ui

class TForm2 : public QWidget, private gui::StageFrame {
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
    // Names the exercise chosen in the title, "Таблицы — JK / RS", so a
    // student and a screen reader see which one is open.
    void nameExercise(const trig::TTriggerInf& record);

    // Activation: the one-time set-up when the selection window asked for
    // it (SetupPending); every later activation does nothing.
    void FormActivate();
    // F2 released anywhere in the window: back from a glance at the
    // previous stage.
    void FormKeyUp(int key);
    // Stage 1's accept button: the check, and on success stage 2 opens
    // (handled in workbook/ptp).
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
    // What the stages ask of the frame (stage_frame.h).
    bool acceptOrReport(int stage, ui::DrawGrid& grid, const trig::CheckResult& check) override;
    void accepted(int stage) override;
    void unlock(int stage) override;
    void endRun() override;

    gui::CodingTab codingTab() const;
    void buildStage1Tab();
    void buildMatrixTabs();
    void buildCodingTab();
    void buildResultsTab();
    void connectHighlighting();
    void setUpWindow();
    void centreStageGrids();
    void glanceBack(const trig::TabSequence& seq);
    void closeSelectionWindow();
    // After an error that leaves no exercise: both windows close, the run
    // ends with a failure status.
    void endProgram();
    // Leaving by the exit button or the window's frame: the run's result
    // file when the run is not over.
    void leaveRun();

    gui::Session& session_;
    std::unique_ptr<gui::PtpStage> ptp_;
    std::unique_ptr<gui::MatrixStages> matrix_;
    std::unique_ptr<gui::KarnaughStage> karnaugh_;
    std::unique_ptr<gui::FunctionsStage> functions_;
    std::unique_ptr<gui::Run> run_;
    ui::KeyPreview* keyPreview_ = nullptr;
    bool controlsMade_ = false;
    bool closingProgram_ = false;
};
