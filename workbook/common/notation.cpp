// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/common/notation.h"

#include <cctype>

namespace trig {

// Turns input names and matrix expressions into ordered lists of drawing steps, and such lists
// back into plain text. Both builders measure text through a callback, so positions follow
// whatever font the caller measures with. Step order carries meaning: the conversion to text
// recognises an inverted variable by a bar step coming straight after its b.
DrawPlan OutputDGHead(const CellRect& rect, int yOffset, std::string_view name, const MarkGroup& HeaderMarks,
                      int HeaderInput, const TextWidth& width)
{
    DrawPlan plan;
    const int W = rect.width();
    const int y = rect.top + yOffset;
    // An empty name counts as a space, so L[0] stays valid and a mark still has a width to sit
    // beside.
    const std::string L(1, name.empty() ? ' ' : name[0]);
    const int r = L[0] == 'R' ? 1 : 0;
    const std::string trimmed = trimmedInputName(name);

    if (trimmed.size() < 2) {
        if (!trimmed.empty()) plan.push_back({DrawOp::Text, rect.left + (W - width(trimmed)) / 2, y, trimmed});
    } else {
        // The 4 keeps room for the star: in a 150-pixel cell with an 8-pixel letter, the letter
        // starts at 69 and the star at 77, or 76 for R.
        const int x = rect.left + (W - width(L) - 4) / 2;
        plan.push_back({DrawOp::Text, x, y, L});
        // The star tucks one pixel closer under the overhang of R.
        plan.push_back({DrawOp::Star, x + width(L) - r, y + 4, {}});
    }

    // A mark outside 1..3 has no picture; an input number outside 1..3 has no mark.
    if (HeaderInput >= 1 && HeaderInput <= kMaxInputs) {
        const int m = HeaderMarks[HeaderInput - 1];
        if (m >= 1 && m <= 3) {
            // Placed without the star's 4 pixels, so on an inverted name it
            // sits 2 pixels further right of the letter.
            const int x = rect.left + (W - width(L)) / 2 + width(L);
            plan.push_back({DrawOp::Mark, x, y + 12, {}, m});
        }
    }
    return plan;
}

DrawPlan expressionPlan(const CellRect& rect, std::string_view expression, const ExpressionStyle& style,
                        const TextWidth& width)
{
    std::string lower(expression);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    // Skipped characters count here but do not advance d: with 8-pixel characters bVb is centred
    // as 24 pixels, yet without showAnd its second b lies 8 pixels from x0, not 16.
    const int x0 = rect.left + (rect.width() - width(lower)) / 2;
    const int textY = rect.top + style.textOffset;
    DrawPlan plan;
    int d = 0;
    for (const char ch : expression) {
        const std::string s(1, ch);
        if (ch == 'b') {
            plan.push_back({DrawOp::Text, x0 + d, textY, "b"});
            d += width("b");
        } else if (ch == 'B') {
            plan.push_back({DrawOp::Text, x0 + d, textY, "b"});
            plan.push_back({DrawOp::Bar, x0 + d + 1, rect.top + style.barOffset, {}});
            d += width("b");
        } else if (ch == '+') {
            plan.push_back({DrawOp::Text, x0 + d + 1, textY, "v"});
            // The advance is the width of +, as measured for x0, although a v is drawn.
            d += width("+");
        } else if ((ch >= '0' && ch <= '9') || ch == '(' || ch == ')' || (ch == 'x' && style.showX)) {
            plan.push_back({DrawOp::Text, x0 + d, textY, s});
            d += width(s);
        } else if (ch == 'V' && style.showAnd) {
            plan.push_back({DrawOp::And, x0 + d, rect.top + style.andOffset, {}});
            d += width("v");
        }
    }
    return plan;
}

std::string planText(const DrawPlan& plan)
{
    std::string out;
    for (const DrawOp& op : plan) {
        switch (op.kind) {
        case DrawOp::Text: out += op.text == "v" ? std::string("+") : op.text; break;
        case DrawOp::Bar:
            // A bar adds no character of its own: it rewrites the b before it, and without one it
            // is dropped.
            if (!out.empty() && out.back() == 'b') out.back() = 'B';
            break;
        case DrawOp::And: out += 'V'; break;
        case DrawOp::Star: out += '*'; break;
        case DrawOp::Mark:
            if (op.mark >= 1 && op.mark <= 3) out += "rse"[op.mark - 1];
            break;
        }
    }
    return out;
}

}  // namespace trig
