// The controls of the input-coding tab, as the window owns them: the maps
// with their header strips and name boxes, the free-variable field, the
// formula lines, the variant list and the buttons.
#pragma once

#include <array>

namespace ui {
class BitBtn;
class ComboBox;
class DrawGrid;
class Edit;
class Label;
class PaintBox;
class Panel;
class TabSheet;
}  // namespace ui

namespace gui {

struct CodingTab {
    ui::TabSheet* TabSheet4 = nullptr;
    std::array<ui::DrawGrid*, 3> dgCrn{};       // dgCrn1..3
    std::array<ui::Panel*, 3> Panels{};         // Panel1..3
    std::array<ui::PaintBox*, 9> PaintBoxes{};  // PaintBox1..9
    std::array<ui::DrawGrid*, 3> DrawGrids{};   // DrawGrid1..3
    std::array<ui::Label*, 7> Labels{};         // Label1..7
    ui::Edit* Edit1 = nullptr;
    ui::ComboBox* ComboBox1 = nullptr;
    ui::BitBtn* BitBtn4 = nullptr;
    ui::BitBtn* BitBtn5 = nullptr;
    ui::BitBtn* BitBtn6 = nullptr;

    ui::Label* label(int n) const { return Labels[n - 1]; }
    ui::PaintBox* paintBox(int n) const { return PaintBoxes[n - 1]; }
};

}  // namespace gui
