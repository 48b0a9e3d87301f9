// SPDX-License-Identifier: GPL-3.0-or-later
// Every grid of the workbook drawn with its entries: an entry's opaque text
// is taller than its row, and what it covers past its cell would notch the
// grid lines. The lines must come out as the grid draws them empty.
#include "stages_fixture.h"

#include <string>
#include <vector>

namespace {

// Line pixels that differ between the grid as drawn and the grid drawn
// without its cells' contents, as "(x, y)" in widget pixels; every
// horizontal line under a shown cell and every vertical line beside it.
std::vector<std::string> notchedLinePixels(ui::DrawGrid* g)
{
    const QImage drawn = g->grab().toImage();
    auto drawer = std::move(g->onDrawCell);
    g->onDrawCell = nullptr;
    const QImage bare = g->grab().toImage();
    g->onDrawCell = std::move(drawer);

    std::vector<std::string> notches;
    auto compare = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= drawn.width() || y >= drawn.height()) return;
        if (drawn.pixel(x, y) != bare.pixel(x, y))
            notches.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ")");
    };
    const int b = g->borderWidth();
    for (int c = 0; c < g->colCount(); ++c)
        for (int r = 0; r < g->rowCount(); ++r) {
            const QRect cell = g->cellRect(c, r);
            if (cell.isEmpty()) continue;
            const QRect at = cell.translated(b, b);
            for (int x = at.left(); x <= at.right() + 1; ++x) compare(x, at.bottom() + 1);
            for (int y = at.top(); y <= at.bottom() + 1; ++y) compare(at.right() + 1, y);
        }
    return notches;
}

// The first few notched pixels of a grid, for the failure message.
std::string firstOf(const std::vector<std::string>& notches)
{
    std::string text;
    for (std::size_t i = 0; i < notches.size() && i < 8; ++i) text += notches[i] + " ";
    return text;
}

class GridLines : public Stages {
protected:
    // The grid's lines intact with the current cell on (col, row): drawn
    // highlighted while the grid has no focus, then with the focus frame.
    void expectLinesIntact(ui::DrawGrid* g, int col, int row, const std::string& what)
    {
        g->setCell(col, row);
        g->clearFocus();
        std::vector<std::string> n = notchedLinePixels(g);
        EXPECT_TRUE(n.empty()) << what << " (" << col << ", " << row << "), highlighted: " << n.size()
                               << " line pixels covered: " << firstOf(n);
        if (!g->isEnabled()) return;
        g->setFocus();
        n = notchedLinePixels(g);
        EXPECT_TRUE(n.empty()) << what << " (" << col << ", " << row << "), focused: " << n.size()
                               << " line pixels covered: " << firstOf(n);
    }
};

TEST_F(GridLines, EntriesStayInsideTheirCellsOnEveryGrid)
{
    // One, two and three synthesised inputs; one, two and three base inputs.
    for (const char* exercise : {"D / T", "JK / RS", "CJK / CRS"}) {
        SCOPED_TRACE(exercise);
        TForm2& f = atMaps(exercise);
        const int n = session.state.SynthInputCount;
        const int m = session.state.BaseInputCount;

        expectLinesIntact(f.dgPTP, f.dgPTP->colCount() - 1, 1, "stage 1");
        expectLinesIntact(f.dgMP, 1, 1, "the matrix");
        // The coded table: Q(t+1) and every excitation column, highlighted.
        for (int c = n + 1; c <= n + m + 1; ++c) expectLinesIntact(f.dgCTP, c, 1, "the coded table");
        typeMaps(f);
        for (int k = 1; k <= m; ++k) {
            ui::DrawGrid* g = f.dgCrn[k - 1];
            for (int c = 1; c < g->colCount(); ++c)
                expectLinesIntact(g, c, 2, "map " + std::to_string(k));
        }
        form.reset();
    }
}

TEST_F(GridLines, TheCodedTableWhileItIsTyped)
{
    TForm2& f = atCodedTable("CJK / CRS");
    type(f.dgCTP, solver::keys(solver::ctpEntries(solver::codedTable(session.state))));
    const int n = session.state.SynthInputCount;
    for (int r = 1; r < f.dgCTP->rowCount(); r += 5)
        for (int c = n + 1; c < f.dgCTP->colCount(); ++c) expectLinesIntact(f.dgCTP, c, r, "the coded table");
}

TEST_F(GridLines, TheFormulaLines)
{
    TForm2& f = atFormulas("CJK / CRS");
    type(f.DrawGrids[0], "c\rkq\rjQ\r");
    for (ui::DrawGrid* g : f.DrawGrids) {
        const std::vector<std::string> n = notchedLinePixels(g);
        EXPECT_TRUE(n.empty()) << n.size() << " line pixels covered: " << firstOf(n);
    }
}

}  // namespace
