// What a stage handler does to its grid with a check's result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "workbook/common/check.h"

namespace ui {
class DrawGrid;
}

namespace gui {

// Message boxes, in order.
void showMessages(const std::vector<std::string>& messages);

// A failed check: the cursor goes to the faulty cell, the messages are
// shown, the grid gets the focus back and `counter` counts the mistake.
void reportFault(ui::DrawGrid& grid, const trig::CheckResult& check, std::int32_t& counter);

// An accepted stage grid keeps showing its table read-only: one extra row
// below it takes the selection, the view goes back to `topRow`, and the
// grid is disabled.
void freezeGrid(ui::DrawGrid& grid, int topRow);

}  // namespace gui
