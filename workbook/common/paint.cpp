// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/common/paint.h"

#include <QString>

#include "session/session.h"
#include "ui/canvas.h"

namespace gui {

// Carries drawing plans onto a canvas: picks the pictures for header or entry cells, converts
// rectangles, supplies text widths, then replays the steps in order. The glyph sets point into the
// Glyphs passed in, which must outlive them.
GlyphSet headerGlyphs(const Glyphs& g)
{
    return {&g.StarGlyph, {&g.MarkGlyphs[0], &g.MarkGlyphs[1], &g.MarkGlyphs[2]}, &g.BarGlyph, &g.AndGlyph};
}

GlyphSet cellGlyphs(const Glyphs& g)
{
    return {&g.StarGlyphW, {&g.MarkGlyphsW[0], &g.MarkGlyphsW[1], &g.MarkGlyphsW[2]}, &g.BarGlyph, &g.AndGlyph};
}

trig::CellRect cellRect(const QRect& r)
{
    // QRect::right() is left + width - 1, so the exclusive edge is computed: left 10 and width 20
    // give 30, not 29.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

trig::TextWidth widthOf(const ui::Canvas& canvas)
{
    // The canvas is captured by reference and must outlive the returned function.
    return [&canvas](std::string_view s) { return canvas.textWidth(s); };
}

void drawPlan(ui::Canvas& canvas, const trig::DrawPlan& plan, const GlyphSet& glyphs)
{
    auto image = [&](const QImage* img, int x, int y) {
        if (img && !img->isNull()) canvas.draw(x, y, *img);
    };
    for (const trig::DrawOp& op : plan) {
        switch (op.kind) {
        case trig::DrawOp::Text: canvas.textOut(op.x, op.y, std::string_view(op.text)); break;
        case trig::DrawOp::Star: image(glyphs.star, op.x, op.y); break;
        case trig::DrawOp::Mark:
            if (op.mark >= 1 && op.mark <= 3) image(glyphs.marks[op.mark - 1], op.x, op.y);
            break;
        case trig::DrawOp::Bar: image(glyphs.bar, op.x, op.y); break;
        case trig::DrawOp::And: image(glyphs.andSign, op.x, op.y); break;
        }
    }
}

QString spokenText(const trig::DrawPlan& plan)
{
    return QString::fromStdString(trig::planText(plan));
}

int nominalWidth(std::string_view text)
{
    // Eight pixels per byte; planText ignores positions, so no real font need match.
    return 8 * static_cast<int>(text.size());
}

}  // namespace gui
