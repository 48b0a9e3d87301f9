// SPDX-License-Identifier: GPL-3.0-or-later
// Input names and matrix expressions as they appear in grid cells: pure
// drawing plans, so the arithmetic is testable without a canvas.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace trig {

// A cell rectangle in canvas pixels (right and bottom exclusive).
struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
};

// One drawing step. Text is drawn with its cell top at y; glyphs have their
// top-left corner at (x, y). Which picture a glyph is (button-face or white
// background) is the drawer's choice.
struct DrawOp {
    enum Kind { Text, Star, Mark, Bar, And };
    Kind kind = Text;
    int x = 0;
    int y = 0;
    std::string text;  // Text only
    int mark = 0;      // Mark only: 1 r, 2 s, 3 e

    friend bool operator==(const DrawOp&, const DrawOp&) = default;
};
using DrawPlan = std::vector<DrawOp>;

// Width in pixels of a text in the current canvas font.
using TextWidth = std::function<int(std::string_view)>;

// OutputDGHead: an input name (letter plus "*" or a space) centred on its
// letter, the inversion star after an inverted letter, and the subscript of
// HeaderMarks[HeaderInput] (1-based) 12 pixels lower.
DrawPlan OutputDGHead(const CellRect& rect, int yOffset, std::string_view name, const MarkGroup& HeaderMarks,
                      int HeaderInput, const TextWidth& width);

// Vertical offsets of an expression drawer, from the cell top, and which of
// the optional characters it shows.
struct ExpressionStyle {
    int textOffset = 0;
    int barOffset = 0;
    int andOffset = 0;
    bool showX = false;    // coded table and Karnaugh cells
    bool showAnd = false;  // Karnaugh cells: V as the & glyph
};

inline constexpr ExpressionStyle kMatrixCellStyle{4, 5, 0, false, false};
inline constexpr ExpressionStyle kCodedCellStyle{1, 2, 0, true, false};
inline constexpr ExpressionStyle kKarnaughCellStyle{1, 2, 9, true, true};

// An expression drawn character by character, centred as a block on the
// width of its lower-case form: B is b with the bar, + is v, V the & glyph.
DrawPlan expressionPlan(const CellRect& rect, std::string_view expression, const ExpressionStyle& style,
                        const TextWidth& width);

// What a plan shows, as plain text for screen readers: its texts in order,
// an inverted variable (b with the bar) as B, v for OR as +, the & glyph as
// V, an inversion star as *, a subscript mark as its letter r, s or e.
std::string planText(const DrawPlan& plan);

}  // namespace trig
