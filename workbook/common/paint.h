// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the Qt-free plans of notation.h on a canvas.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <string_view>

#include "workbook/common/notation.h"

namespace gui {
struct Glyphs;
}
namespace ui {
class Canvas;
}

namespace gui {

// The pictures a plan's glyphs stand for; null images are skipped.
struct GlyphSet {
    const QImage* star = nullptr;
    std::array<const QImage*, 3> marks{};  // marks 1..3 at [0..2]
    const QImage* bar = nullptr;
    const QImage* andSign = nullptr;
};

// Header cells have the button-face background of fixed cells.
GlyphSet headerGlyphs(const Glyphs& g);
// Entry cells are white.
GlyphSet cellGlyphs(const Glyphs& g);

// A Qt cell rectangle as the drawers measure it (right and bottom exclusive).
trig::CellRect cellRect(const QRect& r);
// Text widths in the canvas's current font; names and expressions are ASCII.
trig::TextWidth widthOf(const ui::Canvas& canvas);

void drawPlan(ui::Canvas& canvas, const trig::DrawPlan& plan, const GlyphSet& glyphs);

// A plan as text for screen readers (the plan computed without a canvas:
// positions do not matter there).
QString spokenText(const trig::DrawPlan& plan);
// Widths for plans that are read, not drawn.
int nominalWidth(std::string_view text);
// A cell rectangle for plans that are read, not drawn.
inline constexpr trig::CellRect kNominalCell{0, 0, 150, 30};

}  // namespace gui
