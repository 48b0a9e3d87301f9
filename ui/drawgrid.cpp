// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/drawgrid.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

#include "ui/accessibility.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace ui {
namespace {

const QColor kFixedLine{128, 128, 128};
const QColor kDataLine{192, 192, 192};

// What screen readers say for a cell with nothing in it.
QString emptyCell()
{
    return QCoreApplication::translate("Grid", "пусто");
}

}  // namespace

// The grid takes the focus by Tab and by click. WA_OpaquePaintEvent tells Qt not to erase the
// background, so paintEvent has to cover the whole widget itself: the frame, then a full fill
// inside it.
DrawGrid::DrawGrid(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawGrid::setColCount(int count)
{
    // At least one column remains, and capping fixedCols_ at count - 1 leaves at least one data
    // column. With count 1 and one fixed column, fixedCols_ and col_ both become 0.
    count = std::max(count, 1);
    // Columns that stay keep their own widths; only added ones get the default.
    colWidths_.resize(count, defaultColWidth_);
    fixedCols_ = std::min(fixedCols_, count - 1);
    col_ = std::min(col_, count - 1);
    update();
}

void DrawGrid::setRowCount(int count)
{
    count = std::max(count, 1);
    rowHeights_.resize(count, defaultRowHeight_);
    // The reader limit belongs to the old row count, so a caller that wants one sets it again
    // after this call.
    readerRows_ = 0;
    fixedRows_ = std::min(fixedRows_, count - 1);
    row_ = std::min(row_, count - 1);
    // fixedRows_ has to be capped before this line: std::clamp needs its lower bound not to exceed
    // count - 1. Here row_ and topRow_ are corrected directly, without asking onSelectCell.
    topRow_ = std::clamp(topRow_, fixedRows_, count - 1);
    update();
}

void DrawGrid::setFixedCols(int count)
{
    // As the original toolkit did: the current cell and the view go back
    // to the first data cell.
    fixedCols_ = std::clamp(count, 0, colCount() - 1);
    col_ = fixedCols_;
    row_ = fixedRows_;
    topRow_ = fixedRows_;
    update();
}

void DrawGrid::setFixedRows(int count)
{
    // rowCount() is at least 1, so the upper bound is not negative and one data row is left. The
    // current cell is reset in both directions, column included.
    fixedRows_ = std::clamp(count, 0, rowCount() - 1);
    col_ = fixedCols_;
    row_ = fixedRows_;
    topRow_ = fixedRows_;
    update();
}

void DrawGrid::setDefaultColWidth(int width)
{
    defaultColWidth_ = std::max(width, 0);
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    update();
}

void DrawGrid::setDefaultRowHeight(int height)
{
    defaultRowHeight_ = std::max(height, 0);
    std::fill(rowHeights_.begin(), rowHeights_.end(), defaultRowHeight_);
    update();
}

int DrawGrid::colWidth(int col) const
{
    return col >= 0 && col < colCount() ? colWidths_[col] : 0;
}

void DrawGrid::setColWidth(int col, int width)
{
    if (col < 0 || col >= colCount())
        return;
    colWidths_[col] = std::max(width, 0);
    update();
}

int DrawGrid::rowHeight(int row) const
{
    return row >= 0 && row < rowCount() ? rowHeights_[row] : 0;
}

void DrawGrid::setRowHeight(int row, int height)
{
    if (row < 0 || row >= rowCount())
        return;
    rowHeights_[row] = std::max(height, 0);
    update();
}

void DrawGrid::setCell(int col, int row)
{
    if (col < 0 || col >= colCount() || row < 0 || row >= rowCount())
        return;
    bool canSelect = true;
    // The callback runs while col_ and row_ still hold the old cell. It refuses the move by
    // clearing canSelect or by throwing; guarded() reports the exception and the grid stays where
    // it was. Setting the cell that is already current asks again too.
    if (onSelectCell && !guarded([&] { onSelectCell(col, row, canSelect); }))
        return;
    if (!canSelect)
        return;
    col_ = col;
    row_ = row;
    scrollToShow(row);
    update();
    announceCurrentCell();
}

void DrawGrid::setAccessibleTitle(const QString& title)
{
    title_ = title;
    announceCurrentCell();
}

QString DrawGrid::spokenCell(int col, int row) const
{
    // onCellSpoken overrides everything, for fixed cells as well. Without it only data cells get
    // the word for an empty cell; an empty header stays an empty string.
    if (onCellSpoken) return onCellSpoken(col, row);
    if (col >= fixedCols_ && row >= fixedRows_) return spokenEntry(col, row);
    return onCellText ? onCellText(col, row) : QString();
}

QString DrawGrid::spokenEntry(int col, int row) const
{
    const QString text = onCellText ? onCellText(col, row) : QString();
    return text.isEmpty() ? emptyCell() : text;
}

void DrawGrid::setReaderRows(int rows)
{
    // The value is stored unchecked; readerRows() treats anything outside 1..rowCount() - 1 as all
    // rows.
    readerRows_ = rows;
    announceCurrentCell();
}

void DrawGrid::setHeadersApart(bool apart)
{
    headersApart_ = apart;
    announceCurrentCell();
}

QString DrawGrid::currentCellDescription() const
{
    // Builds "fixed cells, header: value". With the fixed cell "3", the header "Name" and the text
    // "x" the result is "3, Name: x". Empty fixed cells and an empty header are left out, and the
    // header is read from row 0 even when there are more fixed rows.
    if (onCellSpoken) return onCellSpoken(col_, row_);
    if (!onCellText) return {};
    QStringList row;
    for (int c = 0; c < fixedCols_; ++c)
        if (const QString t = onCellText(c, row_); !t.isEmpty()) row << t;
    const QString header = fixedRows_ > 0 ? onCellText(col_, 0) : QString();
    QString value = onCellText(col_, row_);
    if (value.isEmpty()) value = emptyCell();
    QStringList parts;
    if (!row.isEmpty()) parts << row.join(QLatin1Char(' '));
    parts << (header.isEmpty() ? value : header + QStringLiteral(": ") + value);
    return parts.join(QStringLiteral(", "));
}

void DrawGrid::announceCurrentCell()
{
    gridChanged(*this);
}

int DrawGrid::scrollAreaHeight() const
{
    // Height left for scrollable rows. Each fixed row takes its height plus one line pixel: a
    // bordered grid 129 high with one fixed row of 24 leaves 129 - 4 - 25 = 100. A very small
    // widget gives a negative result.
    int fixedHeight = 0;
    for (int r = 0; r < fixedRows_; ++r)
        fixedHeight += rowHeights_[r] + 1;
    return height() - 2 * borderWidth() - fixedHeight;
}

int DrawGrid::maxTopRow() const
{
    // The smallest top row that still shows the last row fully.
    const int area = scrollAreaHeight();
    // Walks up from the last row, adding a line pixel between rows but none after the last. With
    // rows of 24 and an area of 60, rows 4 and 3 use 49 and row 2 would make 74, so the top row is
    // 3. A last row taller than the area is still accepted.
    int top = rowCount() - 1;
    int used = rowHeights_[top];
    while (top > fixedRows_ && used + 1 + rowHeights_[top - 1] <= area) {
        --top;
        used += 1 + rowHeights_[top];
    }
    return std::max(top, fixedRows_);
}

void DrawGrid::setTopRow(int row)
{
    const int top = std::clamp(row, fixedRows_, std::max(fixedRows_, maxTopRow()));
    if (top == topRow_)
        return;
    topRow_ = top;
    update();
}

int DrawGrid::visibleRowCount() const
{
    const int area = scrollAreaHeight();
    int count = 0;
    int y = 0;
    for (int r = topRow_; r < rowCount(); ++r) {
        // The line below a row need not fit: two rows of 24 fill an area of 49 exactly. The result
        // is 0 when even the top row is cut off.
        if (y + rowHeights_[r] > area)
            break;
        ++count;
        y += rowHeights_[r] + 1;
    }
    return count;
}

void DrawGrid::scrollToShow(int row)
{
    // Fixed rows do not scroll, so they need no adjustment.
    if (row < fixedRows_)
        return;
    if (row < topRow_) {
        topRow_ = row;
        return;
    }
    // Lowest top row that still shows `row` fully; the row itself at least.
    const int area = scrollAreaHeight();
    int y = 0;
    for (int r = topRow_; r <= row; ++r)
        y += rowHeights_[r] + 1;
    // Drops the line pixel after the last row, so y is the height from the top row to the bottom
    // edge of `row`.
    y -= 1;
    // Rows leave at the top until `row` fits. With rows of 24, an area of 60 and topRow_ 1,
    // showing row 4 gives y = 99, 74, 49 and ends at topRow_ 3. The second condition stops at
    // `row` itself when it is taller than the area.
    while (y > area && topRow_ < row) {
        y -= rowHeights_[topRow_] + 1;
        ++topRow_;
    }
}

void DrawGrid::setFixedLines(bool on)
{
    fixedLines_ = on;
    update();
}

void DrawGrid::setDataLines(bool on)
{
    dataLines_ = on;
    update();
}

void DrawGrid::setDrawFocusSelected(bool on)
{
    drawFocusSelected_ = on;
    update();
}

void DrawGrid::setBorder(bool on)
{
    border_ = on;
    update();
}

void DrawGrid::setColor(const QColor& colour)
{
    color_ = colour;
    update();
}

void DrawGrid::setFixedColor(const QColor& colour)
{
    fixedColor_ = colour;
    update();
}

QRect DrawGrid::cellRect(int col, int row) const
{
    if (col < 0 || col >= colCount() || row < 0 || row >= rowCount())
        return {};
    // Scrolled out above the top row, so it has no place on screen. Rows past the bottom edge
    // still get a rectangle.
    if (row >= fixedRows_ && row < topRow_)
        return {};
    int x = 0;
    for (int c = 0; c < col; ++c)
        x += colWidths_[c] + 1;
    int y = 0;
    if (row < fixedRows_) {
        for (int r = 0; r < row; ++r)
            y += rowHeights_[r] + 1;
    } else {
        for (int r = 0; r < fixedRows_; ++r)
            y += rowHeights_[r] + 1;
        for (int r = topRow_; r < row; ++r)
            y += rowHeights_[r] + 1;
    }
    // Relative to the inside of the border. With default sizes and topRow_ 1, cell (1, 1) starts
    // at (65, 25).
    return QRect(x, y, colWidths_[col], rowHeights_[row]);
}

bool DrawGrid::cellAt(const QPoint& p, int& col, int& row) const
{
    int x = 0;
    int foundCol = -1;
    for (int c = 0; c < colCount(); ++c) {
        // The line pixel after a column belongs to no cell: with a width of 64, x 0..63 is column
        // 0, 64 is a miss and 65 starts column 1. A column of width 0 cannot be hit.
        if (p.x() >= x && p.x() < x + colWidths_[c]) {
            foundCol = c;
            break;
        }
        x += colWidths_[c] + 1;
    }
    if (foundCol < 0)
        return false;
    int y = 0;
    // Each call also moves y past the row it tested, so the rows must be tried once each and in
    // the order they are shown.
    auto hit = [&](int r) {
        const bool inside = p.y() >= y && p.y() < y + rowHeights_[r];
        y += rowHeights_[r] + 1;
        return inside;
    };
    for (int r = 0; r < fixedRows_; ++r) {
        if (hit(r)) {
            col = foundCol;
            row = r;
            return true;
        }
    }
    // Rows between the fixed ones and topRow_ are skipped, as in cellRect(). `col` and `row` are
    // written only on a hit.
    for (int r = topRow_; r < rowCount(); ++r) {
        if (hit(r)) {
            col = foundCol;
            row = r;
            return true;
        }
    }
    return false;
}

QSize DrawGrid::sizeHint() const
{
    int w = 0;
    for (int c : colWidths_)
        w += c + 1;
    int h = 0;
    for (int r : rowHeights_)
        h += r + 1;
    return {w + 2 * borderWidth(), h + 2 * borderWidth()};
}

void DrawGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int b = borderWidth();
    const int cw = width() - 2 * b;
    const int ch = height() - 2 * b;
    if (border_) {
        // Sunken frame: dark edges top-left, light edges bottom-right.
        const int w = width();
        const int h = height();
        p.fillRect(0, 0, w, 1, QColor(160, 160, 160));
        p.fillRect(0, 0, 1, h, QColor(160, 160, 160));
        p.fillRect(1, 1, w - 2, 1, QColor(105, 105, 105));
        p.fillRect(1, 1, 1, h - 2, QColor(105, 105, 105));
        p.fillRect(0, h - 1, w, 1, kWhite);
        p.fillRect(w - 1, 0, 1, h, kWhite);
        p.fillRect(1, h - 2, w - 2, 1, QColor(227, 227, 227));
        p.fillRect(w - 2, 1, 1, h - 2, QColor(227, 227, 227));
    }
    // The frame above is drawn in widget coordinates. From here the origin lies inside the border,
    // so cells use the same coordinates as cellRect(), and the clip keeps them off the frame.
    p.translate(b, b);
    p.setClipRect(0, 0, cw, ch);
    p.fillRect(0, 0, cw, ch, color_);

    const bool focused = hasFocus();
    std::vector<int> rows;
    for (int r = 0; r < fixedRows_; ++r)
        rows.push_back(r);
    for (int r = std::max(topRow_, fixedRows_); r < rowCount(); ++r)
        rows.push_back(r);

    int y = 0;
    for (int r : rows) {
        // Rows that start below the bottom edge are not drawn; one that is partly visible still
        // is.
        if (y >= ch)
            break;
        int x = 0;
        for (int c = 0; c < colCount() && x < cw; ++c) {
            const QRect rect(x, y, colWidths_[c], rowHeights_[r]);
            DrawState state;
            state.fixed = c < fixedCols_ || r < fixedRows_;
            state.selected = !state.fixed && c == col_ && r == row_;
            state.focused = state.selected && focused;
            // By default a grid with the focus marks its cell by the dotted frame alone, and one
            // without the focus by the highlight.
            state.highlighted = state.selected && (!state.focused || drawFocusSelected_);

            const QColor fill = state.fixed ? fixedColor_ : (state.highlighted ? kHighlight : color_);
            p.fillRect(rect, fill);
            const bool lines = state.fixed ? fixedLines_ : dataLines_;
            // Switching lines off paints these pixels in the cell's fill instead of removing them,
            // so the geometry does not change.
            const QColor lineColour = lines ? (state.fixed ? kFixedLine : kDataLine) : fill;
            p.fillRect(x + rect.width(), y, 1, rect.height() + 1, lineColour);
            p.fillRect(x, y + rect.height(), rect.width(), 1, lineColour);

            if (onDrawCell) {
                // save() and restore() bracket the callback, so its clip, font or pen does not
                // reach the next cell, even when it throws.
                p.save();
                // A drawer writes opaque text whose box is taller than a
                // row: kept to its cell, it leaves the grid lines whole.
                p.setClipRect(rect, Qt::IntersectClip);
                Canvas canvas(p);
                canvas.setFont(font());
                canvas.setBrushColor(fill);
                canvas.setFontColor(state.highlighted ? kHighlightText : kWindowText);
                bool ok = true;
                QString text;
                try {
                    onDrawCell(c, r, rect, state, canvas);
                } catch (...) {
                    ok = false;
                    // Copied here because the exception is no longer current when the queued call
                    // runs.
                    text = currentExceptionText();
                }
                p.restore();
                if (!ok) {
                    // No modal box in the middle of a paint: show it once the paint is over.
                    QMetaObject::invokeMethod(
                        this, [text] { dialogs().error(text); }, Qt::QueuedConnection);
                    // The remaining cells stay undrawn in this pass.
                    return;
                }
            }
            if (state.focused) {
                p.save();
                QPen pen(kWindowText, 1, Qt::DotLine);
                p.setPen(pen);
                // A one-pixel pen draws a rectangle one pixel wider and higher than its size,
                // hence the adjustment to stay inside the cell.
                p.drawRect(rect.adjusted(0, 0, -1, -1));
                p.restore();
            }
            x += rect.width() + 1;
        }
        y += rowHeights_[r] + 1;
    }
    // Whatever changed what the grid shows, readers hear it with the picture.
    if (readersListen(*this))
        QMetaObject::invokeMethod(this, &DrawGrid::announceCurrentCell, Qt::QueuedConnection);
}

void DrawGrid::moveBy(int key, ShiftState shift)
{
    // The target is worked out in copies, limited to data cells; setCell() then asks onSelectCell
    // and scrolls.
    int c = col_;
    int r = row_;
    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    // At least one row, so the page keys still move when no row fits completely.
    const int page = std::max(visibleRowCount(), 1);
    switch (key) {
    case vk::Left: c = std::max(c - 1, fixedCols_); break;
    case vk::Right: c = std::min(c + 1, colCount() - 1); break;
    case vk::Up: r = std::max(r - 1, fixedRows_); break;
    case vk::Down: r = std::min(r + 1, rowCount() - 1); break;
    case vk::Prior: r = std::max(r - page, fixedRows_); break;
    case vk::Next: r = std::min(r + page, rowCount() - 1); break;
    case vk::Home:
        c = fixedCols_;
        if (ctrl)
            r = fixedRows_;
        break;
    case vk::End:
        c = colCount() - 1;
        if (ctrl)
            r = rowCount() - 1;
        break;
    default: return;
    }
    // At an edge nothing changes, so onSelectCell is not asked and readers hear nothing.
    if (c != col_ || r != row_)
        setCell(c, r);
}

void DrawGrid::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    // onKeyDown may destroy the grid; `self` then becomes null and no member may be touched.
    QPointer<DrawGrid> self(this);
    int key = virtualKey(event->key());
    // The handler gets `key` by reference, and setting it to 0 skips moveBy(). If it throws, the
    // key is dropped entirely, character included.
    if (key != 0 && onKeyDown && !guarded([&] { onKeyDown(key, event->modifiers()); }))
        return;
    if (!self)
        return;
    if (key != 0 && isEnabled())
        moveBy(key, event->modifiers());
    // Taken from the event, not from `key`, so clearing the key in onKeyDown does not hold back
    // onKeyPress.
    char ch = keyChar(*event);
    if (ch != 0 && onKeyPress && isEnabled()) {
        guarded([&] { onKeyPress(ch); });
        // The handler may have changed the cell's text, or destroyed the grid.
        if (self) announceCurrentCell();
    }
}

void DrawGrid::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    // Key-up means the key was let go, not one of the releases a held key repeats.
    if (event->isAutoRepeat())
        return;
    int key = virtualKey(event->key());
    if (key != 0 && onKeyUp)
        guarded([&] { onKeyUp(key, event->modifiers()); });
}

void DrawGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    int c = 0;
    int r = 0;
    // cellAt() counts from inside the border: with default sizes a click at widget point (67, 27)
    // becomes (65, 25), the first pixel of cell (1, 1). Clicks on lines and fixed cells do
    // nothing.
    const QPoint client = event->position().toPoint() - QPoint(borderWidth(), borderWidth());
    if (!cellAt(client, c, r) || c < fixedCols_ || r < fixedRows_)
        return;
    setCell(c, r);
}

void DrawGrid::focusInEvent(QFocusEvent* event)
{
    // The current cell looks different with the focus, so it is redrawn whatever the reason.
    update();
    gridFocused(*this);
    const auto reason = event->reason();
    // Switching windows or closing a popup returns the focus to the same control, so it does not
    // count as entering the grid.
    if (onEnter && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        guarded(onEnter);
}

void DrawGrid::focusOutEvent(QFocusEvent* event)
{
    update();
    const auto reason = event->reason();
    // Mirrors focusInEvent(): the same reasons are left out, so a window switch or a popup runs
    // neither onExit nor onEnter.
    if (onExit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        guarded(onExit);
}

}  // namespace ui
