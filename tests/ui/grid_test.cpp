// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/drawgrid.h"

#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include <map>
#include <utility>
#include <vector>

#include "gui_fixture.h"

namespace {

// Drives a grid widget with keys, clicks, focus changes and direct calls, then checks its cell
// geometry, selection, scrolling, callbacks and painted pixels. The fixture's draw handler records
// what the grid passes for each cell, and paint() forces a repaint and returns that record keyed
// by column and row. A key absent from it means the cell was not drawn. Tests that look at pixels
// replace the handler and grab the widget instead. Cell rectangles are in client coordinates, so
// grabbed pixels and clicks need the 2-pixel border added.
struct Drawn {
    ui::DrawState state;
    QRect rect;
    QColor brush;
    QColor font;
};

class Grid : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The window is the parent and deletes the grid, so the fixture keeps only a plain
        // pointer.
        grid = new ui::DrawGrid(window.get());
        grid->onDrawCell = [this](int c, int r, const QRect& rect, ui::DrawState s, ui::Canvas& canvas) {
            // The colours are read before anything is drawn, so they are the ones the grid itself
            // chose for the cell.
            drawn[{c, r}] = {s, rect, canvas.brushColor(), canvas.fontColor()};
        };
    }

    // The stage-1 table with three base inputs: 5 columns of 90, 17 rows of 24.
    void makeTable()
    {
        grid->setColCount(5);
        grid->setRowCount(17);
        grid->setFixedCols(4);
        grid->setFixedRows(1);
        grid->setDefaultColWidth(90);
        grid->setDefaultRowHeight(24);
        // Each cell takes its size plus a one-pixel line, and the border takes 4 pixels in all.
        // The height has one pixel more, 430 instead of 429, so an 18th row would show just its
        // top pixel.
        grid->setGeometry(10, 10, 5 * 91 + 4, 17 * 25 + 5);
    }

    // Needs a shown window, since repaint() does nothing on a hidden widget. Clearing first keeps
    // cells of an earlier paint out of the result, and the copy returned stays as it is through
    // later paints.
    std::map<std::pair<int, int>, Drawn> paint()
    {
        drawn.clear();
        grid->repaint();
        return drawn;
    }

    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(grid, k, m); }

    ui::DrawGrid* grid = nullptr;
    std::map<std::pair<int, int>, Drawn> drawn;
};

TEST_F(Grid, CellRectsLeaveOnePixelLinesAndFollowColumnWidths)
{
    grid->setColCount(3);
    grid->setRowCount(4);
    grid->setFixedCols(1);
    grid->setFixedRows(2);
    grid->setDefaultColWidth(70);
    grid->setDefaultRowHeight(24);
    grid->setColWidth(1, 150);
    grid->setColWidth(2, 150);
    grid->setRowHeight(3, 30);
    grid->setGeometry(0, 0, 2 * 151 + 75, 4 * 25 + 4);  // a Karnaugh map for one input: 377 x 104
    struct Row {
        int col, row;
        QRect rect;
    };
    // Each left edge is the previous one plus width and line: 0, then 71, then 71 + 151 = 222. Row
    // 3 is reported at its full 30 pixels although the client area, 100 high, ends before it does.
    const std::vector<Row> table = {
        {0, 0, {0, 0, 70, 24}},    {1, 0, {71, 0, 150, 24}},  {2, 0, {222, 0, 150, 24}},
        {0, 1, {0, 25, 70, 24}},   {1, 2, {71, 50, 150, 24}}, {2, 3, {222, 75, 150, 30}},
    };
    for (const Row& r : table)
        EXPECT_EQ(grid->cellRect(r.col, r.row), r.rect) << r.col << "," << r.row;
    // The hint follows the rows, not the geometry set above: the taller last row makes it 110
    // high, where the widget is 104.
    EXPECT_EQ(grid->sizeHint(), QSize(377, 4 + 3 * 25 + 31));
    EXPECT_TRUE(grid->cellRect(3, 0).isNull());  // no such column

    // The drawer gets the same rectangles, in client coordinates.
    showActive();
    const auto d = paint();
    for (const Row& r : table)
        EXPECT_EQ(d.at({r.col, r.row}).rect, r.rect);
    EXPECT_TRUE(d.at({0, 0}).state.fixed);
    // Column 1 is not fixed but row 1 is, and either is enough to make a cell fixed.
    EXPECT_TRUE(d.at({1, 1}).state.fixed);
    EXPECT_FALSE(d.at({1, 2}).state.fixed);
}

TEST_F(Grid, ClientPixelsAndLinesAreWhereTheRectsSay)
{
    grid->setColCount(2);
    grid->setRowCount(2);
    grid->setDefaultColWidth(10);
    grid->setDefaultRowHeight(10);
    grid->setGeometry(0, 0, 2 * 11 + 4, 2 * 11 + 4);
    // Without a drawer only the grid's own background and lines are left in the picture.
    grid->onDrawCell = nullptr;
    window->show();
    const QImage img = grid->grab().toImage();
    // Border 2 px, fixed cell (0,0) at client 0..9, line at 10, data cell (1,1) from 11.
    EXPECT_EQ(img.pixelColor(2 + 5, 2 + 5), ui::kButtonFace);
    EXPECT_NE(img.pixelColor(2 + 10, 2 + 5), ui::kButtonFace);  // vertical line
    EXPECT_EQ(img.pixelColor(2 + 11, 2 + 11), ui::kHighlight);  // current (1,1), grid unfocused
}

// A drawer's opaque text taller and wider than its cell stays inside it:
// the lines below and beside the cell keep their colour, on a white cell
// and on the highlighted current one.
TEST_F(Grid, WhatACellDrawsStaysInsideTheCell)
{
    grid->setColCount(3);
    grid->setRowCount(3);
    grid->setDefaultColWidth(30);
    grid->setDefaultRowHeight(10);
    grid->setGeometry(0, 0, 3 * 31 + 4, 3 * 11 + 4);
    grid->setCell(1, 1);
    grid->setFont(ui::font(QStringLiteral("Times New Roman"), 21));
    window->show();
    // Taken after the font and the current cell are set, so the drawer's text is the only
    // difference between the two pictures.
    const QImage bare = grid->grab().toImage();
    grid->onDrawCell = [](int c, int r, const QRect& rect, ui::DrawState, ui::Canvas& canvas) {
        // Starts 2 pixels left of the cell and runs past its right and bottom edges, so three
        // sides are put to the test.
        if (c >= 1 && r >= 1) canvas.textOut(rect.left() - 2, rect.top() + 1, QStringLiteral("WWWW"));
    };
    const QImage drawn = grid->grab().toImage();
    // With text that fitted the row, the checks below would pass without any clipping.
    ASSERT_GE(QFontMetrics(grid->font()).height(), 20) << "the text must be taller than a row";
    // The current cell, its right neighbour and the one below it.
    for (const auto& [c, r] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 2}}) {
        const QRect cell = grid->cellRect(c, r).translated(2, 2);
        // QRect::right() and bottom() are the last pixels inside, so one more is the grid line.
        // Cell (1,1) covers x 33 to 62 here, and its right line is at x 63. The loop includes the
        // corner where both lines meet.
        for (int x = cell.left(); x <= cell.right() + 1; ++x)
            EXPECT_EQ(drawn.pixel(x, cell.bottom() + 1), bare.pixel(x, cell.bottom() + 1)) << c << ", " << r << " x " << x;
        for (int y = cell.top(); y <= cell.bottom() + 1; ++y)
            EXPECT_EQ(drawn.pixel(cell.right() + 1, y), bare.pixel(cell.right() + 1, y)) << c << ", " << r << " y " << y;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            EXPECT_EQ(drawn.pixel(cell.left() - 1, y), bare.pixel(cell.left() - 1, y)) << c << ", " << r << " left, y " << y;
    }
}

TEST_F(Grid, ArrowsAndClicksMoveOnlyWithinSelectableCells)
{
    grid->setColCount(4);
    grid->setRowCount(4);
    grid->setFixedCols(1);
    grid->setFixedRows(1);
    // Columns of 65 and rows of 25, lines included, are the grid's default sizes; the clicks below
    // count on them.
    grid->setGeometry(0, 0, 4 * 65 + 4, 4 * 25 + 4);
    showActive();
    grid->setFocus();
    EXPECT_EQ(std::make_pair(grid->col(), grid->row()), std::make_pair(1, 1));

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int col, row;
    };
    // The steps run in sequence, each from the cell where the last one ended. All rows fit in the
    // view, so Page Down from row 1 stops at the last row, 3.
    const std::vector<Step> steps = {
        {Qt::Key_Left, Qt::NoModifier, 1, 1},   // the fixed column is not selectable
        {Qt::Key_Up, Qt::NoModifier, 1, 1},     // nor the fixed row
        {Qt::Key_Right, Qt::NoModifier, 2, 1},  {Qt::Key_Down, Qt::NoModifier, 2, 2},
        {Qt::Key_End, Qt::NoModifier, 3, 2},    {Qt::Key_Right, Qt::NoModifier, 3, 2},
        {Qt::Key_Home, Qt::NoModifier, 1, 2},   {Qt::Key_End, Qt::ControlModifier, 3, 3},
        {Qt::Key_Down, Qt::NoModifier, 3, 3},   {Qt::Key_Home, Qt::ControlModifier, 1, 1},
        {Qt::Key_PageDown, Qt::NoModifier, 1, 3}, {Qt::Key_PageUp, Qt::NoModifier, 1, 1},
    };
    for (const Step& s : steps) {
        key(s.key, s.mods);
        EXPECT_EQ(std::make_pair(grid->col(), grid->row()), std::make_pair(s.col, s.row)) << "key " << s.key;
    }

    // Clicks: a data cell is selected, a fixed one is not.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(2 + 2 * 65 + 5, 2 + 2 * 25 + 5));
    EXPECT_EQ(std::make_pair(grid->col(), grid->row()), std::make_pair(2, 2));
    // This click and the next fall on a fixed cell whose row or column differs from the current
    // one, so moving along just one axis would show too.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(2 + 5, 2 + 3 * 25 + 5));
    EXPECT_EQ(std::make_pair(grid->col(), grid->row()), std::make_pair(2, 2));
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(2 + 3 * 65 + 5, 2 + 5));
    EXPECT_EQ(std::make_pair(grid->col(), grid->row()), std::make_pair(2, 2));
}

TEST_F(Grid, SelectCellIsAskedAndCanRefuse)
{
    // A formula line: one column, three rows, one row visible.
    grid->setColCount(1);
    grid->setRowCount(3);
    grid->setFixedCols(0);
    grid->setFixedRows(0);
    grid->setDefaultColWidth(540);
    grid->setDefaultRowHeight(25);
    // Less the border, the client area is 25 pixels high, exactly one row.
    grid->setGeometry(120, 371, 545, 29);
    std::vector<std::pair<int, int>> asked;
    grid->onSelectCell = [&](int c, int r, bool& can) {
        asked.push_back({c, r});
        // Refuses only the middle row; the handlers below can still select rows 0 and 2.
        can = !(c == 0 && r == 1);
    };
    grid->onEnter = [&] { grid->setRow(0); };
    grid->onExit = [&] {
        // The order matters: selecting row 2 scrolls it into view, and setting the top row
        // afterwards brings row 0 back. The other way round the view would end on row 2.
        grid->setRow(2);
        grid->setTopRow(0);
    };
    auto* other = new ui::DrawGrid(window.get());
    other->setGeometry(0, 0, 100, 100);
    showActive();

    grid->setFocus();
    EXPECT_EQ(grid->row(), 0);
    EXPECT_EQ(grid->visibleRowCount(), 1);
    key(Qt::Key_Down);  // refused: row 1
    EXPECT_EQ(grid->row(), 0);
    // Shows that the handler was asked about row 1, so the move was refused and not just missed.
    EXPECT_EQ(asked.back(), std::make_pair(0, 1));
    EXPECT_TRUE(paint().at({0, 0}).state.focused);

    other->setFocus();  // exit: selection to the hidden third row, view on the first
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->topRow(), 0);
    const auto d = paint();
    ASSERT_TRUE(d.count({0, 0}));
    EXPECT_FALSE(d.at({0, 0}).state.selected);
    EXPECT_FALSE(d.count({0, 2}));  // not visible, not drawn
}

TEST_F(Grid, KeysReachTheHandlersAsCodesAndCharacters)
{
    makeTable();
    std::vector<int> downs;
    std::vector<int> ups;
    std::vector<int> chars;
    grid->onKeyDown = [&](int& k, ui::ShiftState) { downs.push_back(k); };
    grid->onKeyUp = [&](int& k, ui::ShiftState) { ups.push_back(k); };
    // A plain char may be signed, in which case 0xFF would be stored as -1.
    grid->onKeyPress = [&](char& c) { chars.push_back(static_cast<unsigned char>(c)); };
    showActive();
    grid->setFocus();

    key(Qt::Key_F1);
    key(Qt::Key_F2);
    key(Qt::Key_Return);
    key(Qt::Key_Enter);
    key(Qt::Key_Backspace);
    QTest::keyClicks(grid, "0x+B");
    // An event with text but no key code, and a press without a release.
    QKeyEvent cyr(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("я"));
    QApplication::sendEvent(grid, &cyr);

    // Letters arrive as upper-case codes whatever was typed, while the characters keep their case.
    // The plus sign and the Cyrillic letter give a character but no key code, and the function
    // keys a code but no character. The last character, 0xFF, is that letter in Windows-1251.
    EXPECT_EQ(downs, (std::vector<int>{112, 113, 13, 13, 8, '0', 'X', 'B'}));
    EXPECT_EQ(ups, (std::vector<int>{112, 113, 13, 13, 8, '0', 'X', 'B'}));
    EXPECT_EQ(chars, (std::vector<int>{13, 13, 8, '0', 'x', '+', 'B', 0xFF}));
}

TEST_F(Grid, KeyDownSetToZeroStopsNavigation)
{
    makeTable();
    grid->onKeyDown = [](int& k, ui::ShiftState) {
        // The code is passed by reference, and zero tells the grid that the key is used up.
        // Otherwise Down would move from row 1 to row 2.
        if (k == ui::vk::Down)
            k = 0;
    };
    showActive();
    grid->setFocus();
    key(Qt::Key_Down);
    EXPECT_EQ(grid->row(), 1);
}

TEST_F(Grid, MovingBelowTheLastVisibleRowScrollsTopRow)
{
    makeTable();
    grid->setRowCount(18);  // the frozen table: one blank row below the visible area
    showActive();
    grid->setFocus();
    // The fixed row is not counted: 426 client pixels less 25 for the header leave 16 whole rows
    // and one pixel.
    EXPECT_EQ(grid->visibleRowCount(), 16);
    grid->setCell(4, 16);
    EXPECT_EQ(grid->topRow(), 1);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->row(), 17);
    EXPECT_EQ(grid->topRow(), 2);
    // Row 17 is the 16th row under the header when row 2 is on top, so it starts at 25 + 15 * 25 =
    // 400.
    EXPECT_EQ(grid->cellRect(4, 17), QRect(4 * 91, 16 * 25, 90, 24));
    EXPECT_TRUE(grid->cellRect(4, 1).isNull());  // scrolled away
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(grid->topRow(), 2);  // row 15 is still in view
    grid->setTopRow(1);            // "scroll back to row 1"
    EXPECT_EQ(grid->topRow(), 1);
    // Scrolling by hand leaves the selection where it was.
    EXPECT_EQ(grid->row(), 15);
    grid->setTopRow(40);  // clamped to the last top row that still shows the last row
    // With 18 rows and 16 in view, the last useful top row is 18 - 16 = 2.
    EXPECT_EQ(grid->topRow(), 2);
    grid->setCell(4, 1);
    EXPECT_EQ(grid->topRow(), 1);
    grid->setCell(9, 1);  // out of range: ignored
    EXPECT_EQ(grid->col(), 4);
}

TEST_F(Grid, DisabledGridTakesNoKeysOrClicksAndKeepsDrawing)
{
    makeTable();
    int keys = 0;
    grid->onKeyDown = [&](int&, ui::ShiftState) { ++keys; };
    grid->onKeyPress = [&](char&) { ++keys; };
    showActive();
    grid->setFocus();
    grid->setRowCount(18);
    grid->setCell(4, 17);
    // Selecting row 17 scrolled to row 2. From row 1 it starts at 425, the last client pixel, so
    // the current cell is barely in view.
    grid->setTopRow(1);
    grid->setEnabled(false);
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClicks(grid, "01");
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(4, 3).center() + QPoint(2, 2));
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(std::make_pair(grid->col(), grid->row()), std::make_pair(4, 17));
    const auto d = paint();
    // Header, rows 1..16 and the one-pixel top of row 17 are still drawn,
    // the current cell highlighted as in an unfocused grid.
    EXPECT_EQ(d.size(), 5u * 18u);
    EXPECT_TRUE(d.at({4, 17}).state.highlighted);
    EXPECT_FALSE(d.at({4, 16}).state.selected);
}

TEST_F(Grid, SelectionIsHighlightedUnlessTheGridHasTheFocus)
{
    makeTable();
    auto* other = new ui::DrawGrid(window.get());
    other->setGeometry(600, 0, 50, 50);
    showActive();
    other->setFocus();

    auto d = paint();
    // Column 4 is the only one that is not fixed, and the selection starts in its first data row.
    const Drawn unfocused = d.at({4, 1});
    EXPECT_TRUE(unfocused.state.selected);
    EXPECT_FALSE(unfocused.state.focused);
    EXPECT_TRUE(unfocused.state.highlighted);
    EXPECT_EQ(unfocused.brush, ui::kHighlight);
    EXPECT_EQ(unfocused.font, ui::kHighlightText);
    EXPECT_EQ(d.at({4, 2}).brush, ui::kWhite);
    EXPECT_EQ(d.at({0, 2}).brush, ui::kButtonFace);
    EXPECT_EQ(d.at({0, 2}).font, ui::kWindowText);

    grid->setFocus();
    d = paint();
    const Drawn focused = d.at({4, 1});
    EXPECT_TRUE(focused.state.focused);
    EXPECT_FALSE(focused.state.highlighted);
    EXPECT_EQ(focused.brush, ui::kWhite);
    EXPECT_EQ(focused.font, ui::kWindowText);

    // With this set, the current cell is highlighted even while the grid has the focus.
    grid->setDrawFocusSelected(true);
    d = paint();
    EXPECT_TRUE(d.at({4, 1}).state.highlighted);
    EXPECT_EQ(d.at({4, 1}).brush, ui::kHighlight);

    // Rendered: opaque text on the cell takes the canvas brush.
    grid->setDrawFocusSelected(false);
    grid->onDrawCell = [](int c, int r, const QRect& rect, ui::DrawState, ui::Canvas& canvas) {
        // Blanks leave no glyph pixels, so the picture shows just the background behind the text.
        if (c == 4 && r == 2)
            canvas.textOut(rect.left() + 2, rect.top() + 2, QStringLiteral("  "));
    };
    other->setFocus();
    // Moves the selection onto the cell with the text, whose background must then take the
    // highlight colour.
    grid->setRow(2);
    const QImage img = grid->grab().toImage();
    const QRect cell = grid->cellRect(4, 2).translated(2, 2);
    EXPECT_EQ(img.pixelColor(cell.left() + 3, cell.top() + 3), ui::kHighlight);
    EXPECT_EQ(img.pixelColor(grid->cellRect(4, 3).translated(2, 2).center()), ui::kWhite);
}

TEST_F(Grid, ExceptionInDrawCellIsShownAfterThePaint)
{
    makeTable();
    grid->onDrawCell = [](int, int, const QRect&, ui::DrawState, ui::Canvas&) {
        throw std::runtime_error("draw failed");
    };
    showActive();
    // Showing the window may already have painted and reported the error, so the record starts
    // afresh here.
    dialogs.errors.clear();
    grid->repaint();
    // The exception must neither leave the paint nor open a box inside it; the report waits for
    // the event loop.
    EXPECT_TRUE(dialogs.errors.empty());
    QCoreApplication::processEvents();
    ASSERT_FALSE(dialogs.errors.empty());
    EXPECT_EQ(dialogs.errors[0], QStringLiteral("draw failed"));
}

}  // namespace
