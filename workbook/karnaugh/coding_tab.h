// SPDX-License-Identifier: GPL-3.0-or-later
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

// Where the tab's controls stand by design ([0..2] for maps and lines 1..3),
// and where they go while formulas are typed or a variant is shown.
inline constexpr std::array<int, 3> kMapTops = {4, 158, 312};          // dgCrn1..3
inline constexpr std::array<int, 3> kNameBoxTops = {42, 196, 350};     // PaintBox4..6
inline constexpr std::array<int, 3> kFormulaLineTops = {371, 220, 284};  // DrawGrid1..3
inline constexpr std::array<int, 3> kFormulaNameTops = {372, 223, 287};  // PaintBox7..9
inline constexpr std::array<int, 3> kFormulaSignTops = {372, 222, 286};  // Label5..7, "="
// The middle band: the map of the input whose formula is typed, its name box.
inline constexpr int kMiddleMapTop = kMapTops[1];
inline constexpr int kMiddleNameTop = kNameBoxTops[1];
// DrawGrid1 and its "=", and PaintBox7, while a complete variant is shown.
inline constexpr int kShownLineTop = 156;
inline constexpr int kShownNameTop = 157;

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
