// SPDX-License-Identifier: GPL-3.0-or-later
// An owner-drawn grid: the cells are painted by the drawCell callback on top
// of a default fill, the grid itself keeps the current cell and the first
// visible row and moves them on arrow keys and clicks. No scroll bars, no
// in-place editor: rows below the bottom edge are simply not visible.
//
// Geometry is in client pixels, inside a 2-pixel border: column c starts at
// the sum of (width + 1) of the columns before it, row r (fixed rows, then
// TopRow onwards) at the sum of (height + 1) of the rows shown before it.
// So a grid of n columns of width w needs n * (w + 1) + 4 pixels.
#pragma once

#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

#include "ui/canvas.h"
#include "ui/keys.h"

namespace ui {

struct DrawState {
    bool fixed = false;     // a fixed (header) cell
    bool selected = false;  // the current cell
    bool focused = false;   // the current cell of a grid that has the focus
    // Drawn highlighted: selected and not focused, or drawFocusSelected.
    bool highlighted = false;
};

class DrawGrid : public QWidget {
    Q_OBJECT
public:
    // 5 x 5 cells of 64 x 24, one fixed column and row, current cell (1, 1).
    explicit DrawGrid(QWidget* parent = nullptr);

    // Events. Key codes are virtual keys (ui::vk), characters code page 1251.
    // Setting the key or the character to 0 stops the grid's own handling.
    std::function<void(int col, int row, const QRect& rect, DrawState state, Canvas& canvas)> onDrawCell;
    KeyDownHandler onKeyDown;
    std::function<void(int& key, ShiftState shift)> onKeyUp;
    std::function<void(char& key)> onKeyPress;
    std::function<void(int col, int row, bool& canSelect)> onSelectCell;
    std::function<void()> onEnter;  // focus in
    std::function<void()> onExit;   // focus out
    // What a cell shows, as text for screen readers; empty when not set.
    std::function<QString(int col, int row)> onCellText;
    // What a screen reader says of a cell when it reaches it; unset, the
    // cell's text, and "пусто" for an empty data cell.
    std::function<QString(int col, int row)> onCellSpoken;

    // What a screen reader calls the grid, and what it says of the current
    // cell: the row's fixed cells, the column's header and the cell's text.
    QString accessibleTitle() const { return title_; }
    void setAccessibleTitle(const QString& title);
    QString currentCellDescription() const;
    // Tells screen readers that the current cell or its text changed.
    void announceCurrentCell();
    // What a reader says of cell (col, row), and the entry of the cell as
    // it now stands ("пусто" when empty).
    QString spokenCell(int col, int row) const;
    QString spokenEntry(int col, int row) const;
    // The rows readers are told of, from the top (0: all): rows added only
    // to park the selection are not shown as rows.
    int readerRows() const { return readerRows_ > 0 && readerRows_ < rowCount() ? readerRows_ : rowCount(); }
    void setReaderRows(int rows);
    // Whether readers take the fixed rows and columns for headers only, so
    // the table's rows and columns are the data cells.
    bool headersApart() const { return headersApart_; }
    void setHeadersApart(bool apart);

    int colCount() const { return static_cast<int>(colWidths_.size()); }
    void setColCount(int count);
    int rowCount() const { return static_cast<int>(rowHeights_.size()); }
    void setRowCount(int count);
    // Setting the fixed counts moves the current cell and TopRow to the
    // first data cell (fixedCols, fixedRows).
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int count);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int count);

    // Setting a default resets every column's (row's) own size.
    int defaultColWidth() const { return defaultColWidth_; }
    void setDefaultColWidth(int width);
    int defaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(int height);
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int rowHeight(int row) const;
    void setRowHeight(int row, int height);

    // Current cell. Every move, from code too, asks onSelectCell first and
    // scrolls TopRow so the row is visible; out-of-range moves are ignored.
    int col() const { return col_; }
    int row() const { return row_; }
    void setCol(int col) { setCell(col, row_); }
    void setRow(int row) { setCell(col_, row); }
    void setCell(int col, int row);

    // First visible scrollable row, kept within fixedRows..maximum top row.
    int topRow() const { return topRow_; }
    void setTopRow(int row);
    // Number of scrollable rows that are fully visible from TopRow on.
    int visibleRowCount() const;

    // Grid lines between fixed cells / between data cells (both on).
    void setFixedLines(bool on);
    void setDataLines(bool on);
    // Highlight the current cell also while the grid has the focus.
    void setDrawFocusSelected(bool on);
    bool drawFocusSelected() const { return drawFocusSelected_; }
    // The 2-pixel sunken border (on by default).
    void setBorder(bool on);
    int borderWidth() const { return border_ ? 2 : 0; }

    // Background of data cells (white) and of fixed cells (button face).
    QColor color() const { return color_; }
    void setColor(const QColor& colour);
    QColor fixedColor() const { return fixedColor_; }
    void setFixedColor(const QColor& colour);

    // The cell's rectangle in client coordinates (as passed to onDrawCell);
    // empty for a scrollable row above TopRow.
    QRect cellRect(int col, int row) const;
    // The cell under a client point; false outside every shown cell.
    bool cellAt(const QPoint& clientPoint, int& col, int& row) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int maxTopRow() const;
    int scrollAreaHeight() const;
    void moveBy(int key, ShiftState shift);
    void scrollToShow(int row);

    std::vector<int> colWidths_ = std::vector<int>(5, 64);
    std::vector<int> rowHeights_ = std::vector<int>(5, 24);
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int col_ = 1;
    int row_ = 1;
    int topRow_ = 1;
    bool fixedLines_ = true;
    bool dataLines_ = true;
    bool drawFocusSelected_ = false;
    bool border_ = true;
    QColor color_ = kWhite;
    QColor fixedColor_ = kButtonFace;
    QString title_;
    int readerRows_ = 0;
    bool headersApart_ = false;
};

}  // namespace ui
