// SPDX-License-Identifier: GPL-3.0-or-later
// Draw grids as tables of their cells as drawn: fixed cells are headers
// (one header for a row headed by several), the current cell is selected and
// has the focus with the grid, and what changed is told to readers when the
// grid's owner says it changed.
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "ui/accessibility.h"
#include "ui/accessibility/parts.h"
#include "ui/drawgrid.h"

namespace ui {

namespace access {

namespace {

QString gridName(QWidget* w)
{
    const auto* g = static_cast<DrawGrid*>(w);
    const QString cell = quietly([g] { return g->currentCellDescription(); });
    if (cell.isEmpty()) return g->accessibleTitle();
    return g->accessibleTitle().isEmpty() ? cell : g->accessibleTitle() + QStringLiteral(", ") + cell;
}

class GridTable;

QString cellText(const DrawGrid& grid, int col, int row)
{
    return grid.onCellText ? quietly([&] { return grid.onCellText(col, row); }) : QString();
}

QString spokenCell(const DrawGrid& grid, int col, int row)
{
    return quietly([&] { return grid.spokenCell(col, row); });
}

// Where the table's rows and columns start in the grid: past the fixed
// ones when they are headers only.
int firstTableRow(const DrawGrid& g) { return g.headersApart() ? g.fixedRows() : 0; }
int firstTableCol(const DrawGrid& g) { return g.headersApart() ? g.fixedCols() : 0; }

GridTable* tableOf(const DrawGrid* grid);

// A part of a grid that is no widget of its own and has no children: a
// cell, a row's header.
class GridPart : public QAccessibleInterface {
public:
    explicit GridPart(DrawGrid* grid) : grid_(grid) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QPointer<DrawGrid> grid_;
};

// The header of a data row whose row is headed by several fixed cells (the
// input columns of a table): one header that says them all, "0 0 1", for
// readers that take one header per row.
class RowHead : public GridPart {
public:
    RowHead(DrawGrid* grid, int row) : GridPart(grid), row_(row) {}

    bool isValid() const override { return grid_ && row_ < grid_->readerRows(); }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name) return {};
        QStringList heads;
        for (int c = 0; c < grid_->fixedCols(); ++c)
            if (const QString h = spokenCell(*grid_, c, row_); !h.isEmpty()) heads << h;
        return heads.join(QLatin1Char(' '));
    }
    QRect rect() const override
    {
        if (!isValid() || grid_->fixedCols() == 0) return {};
        QRect r = grid_->cellRect(0, row_);
        for (int c = 1; c < grid_->fixedCols(); ++c) r = r.united(grid_->cellRect(c, row_));
        if (r.isEmpty()) return {};
        return r.translated(grid_->mapToGlobal(QPoint(grid_->borderWidth(), grid_->borderWidth())));
    }
    QAccessible::Role role() const override { return QAccessible::RowHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !isValid() || !grid_->isVisible() || rect().isEmpty();
        return s;
    }

private:
    int row_;
};

// One cell of a grid, as the grid draws it, at grid column col, row row.
// Fixed cells are headers: those of the fixed rows head their column, those
// of the fixed columns their row. Where the headers stand apart from the
// table, a header cell is no cell of the table.
class GridCell : public GridPart, public QAccessibleTableCellInterface, public ReadOnlyText {
public:
    GridCell(DrawGrid* grid, int row, int col) : GridPart(grid), row_(row), col_(col) {}

    bool isValid() const override { return grid_ && row_ < grid_->readerRows() && col_ < grid_->colCount(); }

    QString text(QAccessible::Text t) const override;
    QString wholeText() const override { return text(QAccessible::Name); }

    QRect rect() const override
    {
        if (!isValid()) return {};
        const QRect r = grid_->cellRect(col_, row_);
        if (r.isEmpty()) return {};
        const QPoint origin = grid_->mapToGlobal(QPoint(grid_->borderWidth(), grid_->borderWidth()));
        return r.translated(origin);
    }

    bool isData() const { return row_ >= grid_->fixedRows() && col_ >= grid_->fixedCols(); }
    bool isCurrent() const { return isValid() && grid_->col() == col_ && grid_->row() == row_; }

    QAccessible::Role role() const override
    {
        if (!isValid()) return QAccessible::Cell;
        if (row_ < grid_->fixedRows()) return QAccessible::ColumnHeader;
        if (col_ < grid_->fixedCols()) return QAccessible::RowHeader;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool current = isData() && isCurrent();
        s.focusable = isData();
        s.selectable = isData();
        s.selected = current;
        s.focused = current && grid_->hasFocus();
        // An accepted table is read, not edited: its cells stay on screen.
        s.disabled = !grid_->isEnabled();
        s.readOnly = !grid_->isEnabled();
        s.invisible = !grid_->isVisible() || rect().isEmpty();
        s.offscreen = s.invisible;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface && !(grid_ && grid_->headersApart() && !isData()))
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface, in the table's rows and columns
    bool isSelected() const override { return isCurrent(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return grid_ ? col_ - firstTableCol(*grid_) : -1; }
    int rowIndex() const override { return grid_ ? row_ - firstTableRow(*grid_) : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    int gridRow() const { return row_; }
    int gridCol() const { return col_; }

private:
    int row_;
    int col_;
};

// A grid: its cells first, row by row (the table's cells, then any headers
// that stand apart), then the controls riding on it.
class GridTable : public Named, public QAccessibleTableInterface {
public:
    explicit GridTable(QWidget* w) : Named(w, QAccessible::Table, gridName)
    {
        cols_ = columnCount();
        rows_ = rowCount();
        col_ = grid()->col();
        row_ = grid()->row();
    }

    ~GridTable() override { dropCells(); }

    DrawGrid* grid() const { return static_cast<DrawGrid*>(widget()); }

    int childCount() const override
    {
        return cellCount() + static_cast<int>(apartHeaders().size()) + QAccessibleWidget::childCount();
    }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0) return nullptr;
        if (index < cellCount()) return cellAt(index / columnCount(), index % columnCount());
        index -= cellCount();
        const auto heads = apartHeaders();
        if (index < static_cast<int>(heads.size())) return gridCell(heads[index].first, heads[index].second);
        return QAccessibleWidget::child(index - static_cast<int>(heads.size()));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr) return -1;
        if (child->object() != nullptr) {
            const int i = QAccessibleWidget::indexOfChild(child);
            return i < 0 ? -1 : cellCount() + static_cast<int>(apartHeaders().size()) + i;
        }
        const auto heads = apartHeaders();
        for (const auto& [at, id] : cells_) {
            if (QAccessible::accessibleInterface(id) != child) continue;
            const int row = at.first - firstTableRow(*grid());
            const int col = at.second - firstTableCol(*grid());
            if (row >= 0 && col >= 0 && row < rowCount() && col < columnCount()) return row * columnCount() + col;
            const auto h = std::find(heads.begin(), heads.end(), at);
            return h == heads.end() ? -1 : cellCount() + static_cast<int>(h - heads.begin());
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (QAccessibleInterface* riding = QAccessibleWidget::childAt(x, y)) return riding;
        const int border = grid()->borderWidth();
        const QPoint client = grid()->mapFromGlobal(QPoint(x, y)) - QPoint(border, border);
        int col = 0;
        int row = 0;
        return grid()->cellAt(client, col, row) ? gridCell(row, col) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        if (!grid()->hasFocus()) return QAccessibleWidget::focusChild();
        return gridCell(grid()->row(), grid()->col());
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return Named::interface_cast(t);
    }

    // QAccessibleTableInterface, in the table's rows and columns
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }

    QAccessibleInterface* cellAt(int row, int col) const override
    {
        if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return nullptr;
        return gridCell(row + firstTableRow(*grid()), col + firstTableCol(*grid()));
    }

    // The cell at grid row, column, made once and kept.
    QAccessibleInterface* gridCell(int row, int col) const
    {
        if (row < 0 || col < 0 || row >= grid()->readerRows() || col >= grid()->colCount()) return nullptr;
        const std::pair<int, int> at{row, col};
        if (const auto found = cells_.find(at); found != cells_.end())
            return QAccessible::accessibleInterface(found->second);
        auto* cell = new GridCell(grid(), row, col);
        cells_[at] = QAccessible::registerAccessibleInterface(cell);
        told_[at] = cell->text(QAccessible::Name);
        return cell;
    }

    // The one header of a data row headed by several fixed cells.
    QAccessibleInterface* rowHead(int row) const
    {
        if (row < 0 || row >= grid()->readerRows()) return nullptr;
        if (const auto found = heads_.find(row); found != heads_.end())
            return QAccessible::accessibleInterface(found->second);
        auto* head = new RowHead(grid(), row);
        heads_[row] = QAccessible::registerAccessibleInterface(head);
        return head;
    }

    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        const DrawGrid* g = grid();
        if (g->row() < g->fixedRows() || g->col() < g->fixedCols()) return {};
        QAccessibleInterface* current = gridCell(g->row(), g->col());
        if (current == nullptr) return {};
        return {current};
    }
    QString columnDescription(int col) const override
    {
        col += firstTableCol(*grid());
        if (grid()->headersApart()) return grid()->fixedRows() > 0 ? spokenCell(*grid(), col, grid()->fixedRows() - 1) : QString();
        QStringList heads;
        for (int r = 0; r < grid()->fixedRows(); ++r)
            if (const QString t = cellText(*grid(), col, r); !t.isEmpty()) heads << t;
        return heads.join(QLatin1Char(' '));
    }
    QString rowDescription(int row) const override
    {
        row += firstTableRow(*grid());
        if (grid()->headersApart()) return grid()->fixedCols() > 0 ? spokenCell(*grid(), 0, row) : QString();
        QStringList heads;
        for (int c = 0; c < grid()->fixedCols(); ++c)
            if (const QString t = cellText(*grid(), c, row); !t.isEmpty()) heads << t;
        return heads.join(QLatin1Char(' '));
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return std::max(grid()->colCount() - firstTableCol(*grid()), 0); }
    int rowCount() const override { return std::max(grid()->readerRows() - firstTableRow(*grid()), 0); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { dropCells(); }

    void announce(const QString& text)
    {
        announcement_ = text;
        tell();
    }

    // What changed since the reader was last told; see gridChanged.
    void tell()
    {
        DrawGrid* g = grid();
        if (columnCount() != cols_ || rowCount() != rows_) {
            cols_ = columnCount();
            rows_ = rowCount();
            QAccessibleTableModelChangeEvent reset(g, QAccessibleTableModelChangeEvent::ModelReset);
            tellReaders(reset);
            QAccessibleEvent reorder(g, QAccessible::ObjectReorder);
            tellReaders(reorder);
        }
        const bool moved = g->col() != col_ || g->row() != row_;
        QAccessibleInterface* current = moved ? nullptr : gridCell(g->row(), g->col());
        QString heard;
        // Copies: a reader may ask for more cells while it is told.
        const auto cells = cells_;
        for (const auto& [at, id] : cells) {
            QAccessibleInterface* cell = QAccessible::accessibleInterface(id);
            if (cell == nullptr) continue;
            const QString now = cell->text(QAccessible::Name);
            const QString before = std::exchange(told_[at], now);
            if (now == before) continue;
            QAccessibleEvent named(cell, QAccessible::NameChanged);
            tellReaders(named);
            if (cell == current && g->hasFocus()) {
                // The entry as it now stands, not what was added or taken away.
                heard = g->spokenEntry(at.second, at.first);
                continue;
            }
            // The entry is the cell's text: its change is a text update.
            QAccessibleTextUpdateEvent typed(cell, 0, before, now);
            tellReaders(typed);
        }
        col_ = g->col();
        row_ = g->row();
        if (const QString name = text(QAccessible::Name); name != name_) {
            name_ = name;
            QAccessibleEvent named(g, QAccessible::NameChanged);
            tellReaders(named);
        }
        if (moved) {
            if (QAccessibleInterface* cell = gridCell(row_, col_)) {
                QAccessibleEvent selected(cell, QAccessible::Selection);
                tellReaders(selected);
            }
        }
        if (moved || focusPending_) tellFocus();
        // What the program says of its own accord wins over the entry.
        if (!announcement_.isEmpty()) heard = std::exchange(announcement_, QString());
        if (!heard.isEmpty() && g->hasFocus()) notify(*g, heard);
    }

    // The grid took the focus: the current cell has it, once the widget's
    // own focus event has gone out.
    void focused() { focusPending_ = true; }

private:
    int cellCount() const { return columnCount() * rowCount(); }

    // The header cells that are no cells of the table, by (row, col).
    std::vector<std::pair<int, int>> apartHeaders() const
    {
        std::vector<std::pair<int, int>> heads;
        const DrawGrid* g = grid();
        if (!g->headersApart()) return heads;
        for (int r = 0; r < std::min(g->fixedRows(), g->readerRows()); ++r)
            for (int c = 0; c < g->colCount(); ++c) heads.emplace_back(r, c);
        for (int r = g->fixedRows(); r < g->readerRows(); ++r)
            for (int c = 0; c < g->fixedCols(); ++c) heads.emplace_back(r, c);
        return heads;
    }

    void tellFocus()
    {
        focusPending_ = false;
        if (!grid()->hasFocus()) return;
        if (QAccessibleInterface* cell = gridCell(grid()->row(), grid()->col())) {
            QAccessibleEvent focus(cell, QAccessible::Focus);
            tellReaders(focus);
        }
    }

    void dropCells()
    {
        const auto cells = std::exchange(cells_, {});
        told_.clear();
        for (const auto& [at, id] : cells) QAccessible::deleteAccessibleInterface(id);
        for (const auto& [row, id] : std::exchange(heads_, {})) QAccessible::deleteAccessibleInterface(id);
    }

    // Cells a reader has asked for, by grid (row, col), and what it was told of them.
    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
    mutable std::map<std::pair<int, int>, QString> told_;
    mutable std::map<int, QAccessible::Id> heads_;
    int cols_ = 0;
    int rows_ = 0;
    int col_ = 0;
    int row_ = 0;
    QString name_;
    QString announcement_;
    bool focusPending_ = false;
};

GridTable* tableOf(const DrawGrid* grid)
{
    return grid ? dynamic_cast<GridTable*>(QAccessible::queryAccessibleInterface(const_cast<DrawGrid*>(grid))) : nullptr;
}

QString GridCell::text(QAccessible::Text t) const
{
    if (!isValid()) return {};
    if (t == QAccessible::Name) return spokenCell(*grid_, col_, row_);
    if (t == QAccessible::Value) return cellText(*grid_, col_, row_);
    return {};
}

QList<QAccessibleInterface*> GridCell::columnHeaderCells() const
{
    QList<QAccessibleInterface*> heads;
    GridTable* table = tableOf(grid_);
    if (!isValid() || table == nullptr) return heads;
    if (grid_->headersApart()) {
        // The header drawn right above the data: the last fixed row.
        if (isData() && grid_->fixedRows() > 0) heads << table->gridCell(grid_->fixedRows() - 1, col_);
        return heads;
    }
    // A header cell heads its column too: readers ask row 0 for the header.
    for (int r = 0; r < grid_->fixedRows(); ++r) heads << table->gridCell(r, col_);
    return heads;
}

QList<QAccessibleInterface*> GridCell::rowHeaderCells() const
{
    QList<QAccessibleInterface*> heads;
    GridTable* table = tableOf(grid_);
    // The header row has none; a row's own header cells head it, as above.
    if (!isValid() || table == nullptr || row_ < grid_->fixedRows()) return heads;
    if (grid_->headersApart() && !isData()) return heads;
    // Several input columns head a row together: readers take the first
    // header only, so one header says them all.
    if (!grid_->headersApart() && grid_->fixedCols() > 1) {
        heads << table->rowHead(row_);
        return heads;
    }
    for (int c = 0; c < grid_->fixedCols(); ++c) heads << table->gridCell(row_, c);
    return heads;
}

}  // namespace

QAccessibleInterface* gridInterface(QWidget* w)
{
    return new GridTable(w);
}

bool announceInGrid(QWidget& owner, const QString& text)
{
    auto* grid = qobject_cast<DrawGrid*>(&owner);
    GridTable* table = tableOf(grid);
    if (table == nullptr) return false;
    table->announce(text);
    return grid->hasFocus();
}

}  // namespace access

void gridChanged(DrawGrid& grid)
{
    if (!readersListen(grid)) return;
    if (auto* table = dynamic_cast<access::GridTable*>(QAccessible::queryAccessibleInterface(&grid))) table->tell();
}

QString gridRowsText(const DrawGrid& grid)
{
    QStringList rows;
    for (int r = 0; r < grid.readerRows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.colCount(); ++c)
            if (const QString t = access::spokenCell(grid, c, r); !t.isEmpty()) cells << t;
        if (!cells.isEmpty()) rows << cells.join(QLatin1Char(' '));
    }
    return rows.join(QStringLiteral("; "));
}

void gridFocused(DrawGrid& grid)
{
    if (!readersListen(grid)) return;
    auto* table = dynamic_cast<access::GridTable*>(QAccessible::queryAccessibleInterface(&grid));
    if (table == nullptr) return;
    table->focused();
    QMetaObject::invokeMethod(
        &grid,
        [g = QPointer<DrawGrid>(&grid)] {
            if (g) gridChanged(*g);
        },
        Qt::QueuedConnection);
}

}  // namespace ui
