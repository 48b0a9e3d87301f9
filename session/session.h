// SPDX-License-Identifier: GPL-3.0-or-later
// What the three windows of a run share: the exercise state, the glyph
// bitmaps and the working directory.
#pragma once

#include <QImage>

#include <array>
#include <filesystem>
#include <string>

#include "core/exercise.h"

class QWidget;
class TForm3;

namespace gui {

struct Glyphs {
    // Button-face background, loaded by the selection window.
    QImage StarGlyph;                   // Star.bmp
    std::array<QImage, 3> MarkGlyphs;   // sm_r.bmp, sm_s.bmp, sm_e.bmp: marks 1..3 at [0..2]
    // White background, loaded by the workbook's set-up.
    QImage StarGlyphW;                  // Star_w.bmp
    std::array<QImage, 3> MarkGlyphsW;  // sm_r_w.bmp, sm_s_w.bmp, sm_e_w.bmp
    QImage BarGlyph;                    // _.bmp
    QImage AndGlyph;                    // &.bmp
};

// Loads a BMP from the working directory; trig::FileError when it is
// missing, empty, cut off or not a readable bitmap.
QImage loadGlyph(const std::filesystem::path& dir, const char* file);

struct Session {
    trig::ExerciseState state;
    Glyphs glyphs;
    std::filesystem::path dir = ".";  // the working directory
    // Where the run's result file goes; empty: Results in the working directory.
    std::string results;
    // The lab's check found the results folder wrong: the run's result goes
    // straight to the outbox.
    bool keepResults = false;
    // The windows of the run. Closing Form1, the main window, ends the program.
    QWidget* Form1 = nullptr;
    QWidget* Form2 = nullptr;
    TForm3* Form3 = nullptr;
};

}  // namespace gui
