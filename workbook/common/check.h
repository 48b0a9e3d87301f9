// SPDX-License-Identifier: GPL-3.0-or-later
// What a stage's accept check found: the handler shows the messages in
// order, puts the grid's current cell on (col, row), gives the grid the
// focus and counts the mistake; on success it freezes the stage.
#pragma once

#include <string>
#include <vector>

namespace trig {

struct CheckResult {
    bool accepted = false;
    std::vector<std::string> messages;  // UTF-8, in the order shown
    int grid = 0;                       // which of a stage's grids (the maps: 1..3)
    int col = 0;                        // cell to select when not accepted
    int row = 0;
    bool countsMistake = false;
    // Stage 1 tells its fault before it moves the cursor; the later stages
    // move the cursor to the faulty cell first.
    bool cellAfterMessages = false;

    // A fault at (col, row) reported by `messages`, counted as a mistake.
    static CheckResult fault(int col, int row, std::vector<std::string> messages)
    {
        CheckResult c;
        c.messages = std::move(messages);
        c.col = col;
        c.row = row;
        c.countsMistake = true;
        return c;
    }
    // Success, announced by `message`.
    static CheckResult success(std::string message)
    {
        CheckResult c;
        c.accepted = true;
        c.messages.push_back(std::move(message));
        return c;
    }
};

}  // namespace trig
