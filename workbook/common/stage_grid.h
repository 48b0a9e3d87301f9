// SPDX-License-Identifier: GPL-3.0-or-later
// What a stage handler does to its grid with a check's result.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "workbook/common/check.h"

class QFont;
class QWidget;

namespace ui {
class DrawGrid;
}

namespace gui {

// A typing rule applied to the grid's current cell: the rule may move the
// cell (Enter) and says whether the grid needs repainting.
using TypingRule = std::function<bool(int& col, int& row, int colCount, int rowCount)>;
void applyKey(ui::DrawGrid& grid, const TypingRule& rule);

// The stage grids' font: Times New Roman, 16 points.
QFont timesNewRoman16();

// Moves a control up or down, keeping its left edge.
void moveTop(QWidget* w, int top);

// Message boxes, in order.
void showMessages(const std::vector<std::string>& messages);

// Every stage's check applied to its grid: true when it accepted the
// stage, which the stage then freezes. Otherwise the cursor goes to the
// faulty cell, the messages are shown, the grid gets the focus back (or, as
// the check asks, the messages first and then the cursor and the focus),
// `counter` counts the mistake, and false.
bool acceptOrReport(ui::DrawGrid& grid, const trig::CheckResult& check, std::int32_t& counter);

// An accepted stage grid keeps showing its table read-only: one extra row
// below it takes the selection, the view goes back to `topRow`, and the
// grid is disabled.
void freezeGrid(ui::DrawGrid& grid, int topRow);

}  // namespace gui
