// The workbook window: one tab per stage of the exercise. The rules live in
// the Qt-free files beside it (frame.h, notation.h, ptp.h); this class owns
// the controls and applies what those rules return.
#pragma once

#include <QWidget>

#include <array>

namespace gui {
struct Session;
}

namespace ui {
class PageControl;
class DrawGrid;
class BitBtn;
class Panel;
class PaintBox;
class Label;
class Edit;
class ComboBox;
class Canvas;
}  // namespace ui

class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(gui::Session& session, QWidget* parent = nullptr);
    ~TForm2() override;

    // Runs the one-time set-up when the selection window asked for it.
    void FormActivate();
    void BitBtn1Click();
    void BitBtn7Click();

    ui::PageControl* PageControl1 = nullptr;
    std::array<QWidget*, 5> TabSheets{};  // TabSheet1..TabSheet5 at [0..4]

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
    std::array<ui::DrawGrid*, 3> dgCrn{};        // dgCrn1..3
    std::array<ui::Panel*, 3> Panels{};          // Panel1..3
    std::array<ui::PaintBox*, 9> PaintBoxes{};   // PaintBox1..9
    std::array<ui::DrawGrid*, 3> DrawGrids{};    // DrawGrid1..3
    std::array<ui::Label*, 18> Labels{};         // Label1..18
    ui::Edit* Edit1 = nullptr;
    ui::ComboBox* ComboBox1 = nullptr;
    ui::BitBtn* BitBtn4 = nullptr;
    ui::BitBtn* BitBtn5 = nullptr;
    ui::BitBtn* BitBtn6 = nullptr;

protected:
    bool event(QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    gui::Session& session_;
};
