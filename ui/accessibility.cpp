// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "ui/controls.h"
#include "ui/drawgrid.h"
#include "ui/pagecontrol.h"

namespace ui {

namespace {

// A control whose name is whatever `name` says of it at the moment asked.
class Named : public QAccessibleWidget {
public:
    Named(QWidget* w, QAccessible::Role role, QString (*name)(QWidget*)) : QAccessibleWidget(w, role), name_(name) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString own = widget()->accessibleName();
            return own.isEmpty() ? name_(widget()) : own;
        }
        return QAccessibleWidget::text(t);
    }

private:
    QString (*name_)(QWidget*);
};

// Callbacks of the program's code must not throw into the reader's request.
template <typename F>
QString quietly(F&& f)
{
    try {
        return f();
    } catch (...) {
        return {};
    }
}

QString labelName(QWidget* w)
{
    return static_cast<Label*>(w)->caption();
}

QString boxName(QWidget* w)
{
    const auto* box = static_cast<PaintBox*>(w);
    return box->onDescribe ? quietly(box->onDescribe) : QString();
}

QString gridName(QWidget* w)
{
    const auto* g = static_cast<DrawGrid*>(w);
    const QString cell = quietly([g] { return g->currentCellDescription(); });
    if (cell.isEmpty()) return g->accessibleTitle();
    return g->accessibleTitle().isEmpty() ? cell : g->accessibleTitle() + QStringLiteral(", ") + cell;
}

// Runs `f` from the event loop: a reader's request is answered first, and
// whatever `f` opens (a message box, a window) does not block the answer.
template <typename F>
void later(QWidget* w, F&& f)
{
    QMetaObject::invokeMethod(w, std::forward<F>(f), Qt::QueuedConnection);
}

// Readers take a line from its start to the start of the next one, its
// break included, so that the lines joined are the whole text; the toolkit's
// boundary helper ends a line before its break, and a wrapped line before
// the space it wraps at, which then belongs to no line.
using Span = std::pair<int, int>;

// The line of `text` (lines ending at '\n') that holds `offset`.
Span lineIn(const QString& text, int offset)
{
    const int from = offset > 0 ? static_cast<int>(text.lastIndexOf(QChar('\n'), offset - 1)) + 1 : 0;
    const int next = static_cast<int>(text.indexOf(QChar('\n'), offset));
    return {from, next < 0 ? static_cast<int>(text.size()) : next + 1};
}

// The line of `doc` as laid out that holds `offset`; `count` is the length
// of its plain text, which lacks the document's last paragraph separator.
Span lineIn(const QTextDocument& doc, int offset, int count)
{
    const QTextBlock block = doc.findBlock(offset);
    if (!block.isValid()) return {count, count};
    QTextLayout* layout = block.layout();
    // A block not yet laid out has no lines.
    if (layout->lineCount() == 0 && doc.documentLayout() != nullptr) doc.documentLayout()->blockBoundingRect(block);
    int from = block.position();
    int to = block.position() + block.length();
    if (const QTextLine line = layout->lineForTextPosition(offset - block.position()); line.isValid()) {
        from += line.textStart();
        if (line.lineNumber() + 1 < layout->lineCount())
            to = block.position() + layout->lineAt(line.lineNumber() + 1).textStart();
    }
    return {std::min(from, count), std::min(to, count)};
}

// Gives `span` as the boundaries asked for, and its text.
QString spanText(const QString& text, Span span, int* start, int* end)
{
    *start = span.first;
    *end = span.second;
    return text.mid(span.first, span.second - span.first);
}

// No line before the first or after the last.
QString noText(int* start, int* end)
{
    *start = *end = -1;
    return {};
}

// A text that can be read, not edited or selected: wholeText().
class ReadOnlyText : public QAccessibleTextInterface {
public:
    virtual QString wholeText() const = 0;

    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override
    {
        const QString all = wholeText();
        if (end < 0 || end > all.size()) end = static_cast<int>(all.size());
        start = std::clamp(start, 0, end);
        return all.mid(start, end - start);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        const QString all = wholeText();
        offset = std::clamp(offset, 0, static_cast<int>(all.size()));
        if (boundary == QAccessible::LineBoundary) return spanText(all, lineIn(all, offset), start, end);
        QTextDocument doc(all);
        QTextCursor cursor(&doc);
        cursor.setPosition(offset);
        return spanText(all, QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
        const QString all = wholeText();
        const int from = lineIn(all, std::clamp(offset, 0, static_cast<int>(all.size()))).first;
        return from == 0 ? noText(start, end) : spanText(all, lineIn(all, from - 1), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
        const QString all = wholeText();
        const int to = lineIn(all, std::clamp(offset, 0, static_cast<int>(all.size()))).second;
        return to >= all.size() ? noText(start, end) : spanText(all, lineIn(all, to), start, end);
    }
    int characterCount() const override { return static_cast<int>(wholeText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One run without attributes over the whole text: readers speak a line
    // run by run, and an empty run at each offset would end it one short.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }
};

// --- Clickable paint box: a button that can be pressed ----------------------

class PressableBox : public Named {
public:
    explicit PressableBox(QWidget* w) : Named(w, QAccessible::Button, boxName) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = Named::state();
        s.focusable = widget()->focusPolicy() != Qt::NoFocus;
        s.focused = widget()->hasFocus();
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action != pressAction()) return;
        later(widget(), [box = QPointer<PaintBox>(static_cast<PaintBox*>(widget()))] {
            if (box) box->press();
        });
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
    }
};

QAccessibleInterface* boxInterface(QWidget* w)
{
    if (static_cast<PaintBox*>(w)->onClick) return new PressableBox(w);
    return new Named(w, QAccessible::StaticText, boxName);
}

// --- Page controls: a tab list of the visible tabs ---------------------------

// The tabs a reader sees, in order: the visible ones.
std::vector<int> visibleTabs(const PageControl& pages)
{
    std::vector<int> tabs;
    for (int i = 0; i < pages.pageCount(); ++i)
        if (pages.isTabVisible(i)) tabs.push_back(i);
    return tabs;
}

class TabList : public QAccessibleWidget {
public:
    explicit TabList(QWidget* w) : QAccessibleWidget(w, QAccessible::PageTabList) {}

    PageControl* pages() const { return static_cast<PageControl*>(widget()); }

    int childCount() const override { return static_cast<int>(visibleTabs(*pages()).size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<int> tabs = visibleTabs(*pages());
        if (index < 0 || index >= static_cast<int>(tabs.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(pages()->page(tabs[index]));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr) return -1;
        const int index = pages()->indexOf(qobject_cast<const TabSheet*>(child->object()));
        const std::vector<int> tabs = visibleTabs(*pages());
        const auto at = std::find(tabs.begin(), tabs.end(), index);
        return at == tabs.end() ? -1 : static_cast<int>(at - tabs.begin());
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* tab = child(i); tab && tab->rect().contains(x, y)) return tab;
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        // The focus on the strip itself is on its active tab.
        if (pages()->hasFocus()) return QAccessible::queryAccessibleInterface(pages()->activePage());
        return QAccessibleWidget::focusChild();
    }
};

// Text of a page that holds labels only, in reading order: a line per row
// of labels, a dotted leader read as a colon before what follows it.
QString labelsAsText(const QWidget& page)
{
    std::vector<const Label*> labels;
    for (QObject* o : page.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w == nullptr) continue;
        auto* l = qobject_cast<Label*>(w);
        if (l == nullptr) return {};
        if (w->isVisibleTo(&page) && !l->caption().isEmpty()) labels.push_back(l);
    }
    std::stable_sort(labels.begin(), labels.end(), [](const Label* a, const Label* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    static const QRegularExpression leader(QStringLiteral("\\.{3,}\\s*$"));
    QStringList lines;
    int lineTop = -1;
    for (const Label* l : labels) {
        if (lines.isEmpty() || l->y() != lineTop) {
            lines << l->caption();
            lineTop = l->y();
            continue;
        }
        QString& line = lines.last();
        if (line.contains(leader)) line.replace(leader, QStringLiteral(": "));
        else if (!line.back().isSpace()) line += QLatin1Char(' ');
        line += l->caption();
    }
    return lines.join(QLatin1Char('\n'));
}

// One page of a tab list: named by its tab, selected when active, pressed
// to become active; a page of labels only also reads as one text.
class PageTab : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit PageTab(QWidget* w) : QAccessibleWidget(w, QAccessible::PageTab) {}

    TabSheet* sheet() const { return static_cast<TabSheet*>(widget()); }
    PageControl* pages() const { return qobject_cast<PageControl*>(widget()->parentWidget()); }
    int index() const { return pages() ? pages()->indexOf(sheet()) : -1; }
    QString wholeText() const override { return labelsAsText(*sheet()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString own = widget()->accessibleName();
            return own.isEmpty() ? sheet()->caption() : own;
        }
        if (t == QAccessible::Description && sheet()->accessibleDescription().isEmpty()) return wholeText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        PageControl* p = pages();
        const bool shown = p != nullptr && p->isTabVisible(index()) && p->isVisible();
        s.selectable = true;
        s.selected = p != nullptr && p->activePage() == sheet();
        // The strip's focus is on its active tab.
        s.focusable = true;
        s.focused = s.selected && p->hasFocus();
        // A tab in the strip is on screen even while its page is not.
        s.invisible = !shown;
        s.offscreen = !shown;
        return s;
    }

    QRect rect() const override
    {
        PageControl* p = pages();
        if (p == nullptr || p->activePage() == sheet()) return QAccessibleWidget::rect();
        const QRect tab = p->tabRect(index());
        return tab.isEmpty() ? QRect() : QRect(p->mapToGlobal(tab.topLeft()), tab.size());
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return wholeText().isEmpty() ? nullptr : static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action != pressAction()) return;
        later(widget(), [sheet = QPointer<TabSheet>(sheet())] {
            if (!sheet) return;
            if (auto* p = qobject_cast<PageControl*>(sheet->parentWidget())) p->setActivePage(sheet.data());
        });
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// --- A read-only text viewer: a text with a caret --------------------------

// A read-only QTextEdit (the help viewer) reads as a read-only text whose
// caret the arrows move, not as a label: readers then read it by line.
class ViewerText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ViewerText(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    QTextEdit* edit() const { return static_cast<QTextEdit*>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.multiLine = true;
        s.selectableText = true;
        s.focusable = true;
        s.focused = widget()->hasFocus();
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return edit()->toPlainText();
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    void selection(int index, int* start, int* end) const override
    {
        const QTextCursor c = edit()->textCursor();
        *start = *end = 0;
        if (index == 0 && c.hasSelection()) {
            *start = c.selectionStart();
            *end = c.selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override
    {
        QTextCursor c = edit()->textCursor();
        c.clearSelection();
        edit()->setTextCursor(c);
    }
    void setSelection(int, int start, int end) override
    {
        QTextCursor c = edit()->textCursor();
        c.setPosition(clamped(start));
        c.setPosition(clamped(end), QTextCursor::KeepAnchor);
        edit()->setTextCursor(c);
    }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor c = edit()->textCursor();
        c.setPosition(clamped(position));
        edit()->setTextCursor(c);
    }
    QString text(int start, int end) const override
    {
        const QString all = edit()->toPlainText();
        if (end < 0 || end > all.size()) end = static_cast<int>(all.size());
        start = std::clamp(start, 0, end);
        return all.mid(start, end - start);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        const QString all = edit()->toPlainText();
        // The viewer's own document: lines are the lines as laid out.
        if (boundary == QAccessible::LineBoundary) return spanText(all, lineAt(clamped(offset)), start, end);
        QTextCursor cursor(edit()->document());
        cursor.setPosition(clamped(offset));
        return spanText(all, QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
        const int from = lineAt(clamped(offset)).first;
        return from == 0 ? noText(start, end) : spanText(edit()->toPlainText(), lineAt(from - 1), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
        const int to = lineAt(clamped(offset)).second;
        return to >= characterCount() ? noText(start, end) : spanText(edit()->toPlainText(), lineAt(to), start, end);
    }
    int characterCount() const override { return static_cast<int>(edit()->toPlainText().size()); }
    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(edit()->document());
        cursor.setPosition(clamped(offset));
        QRect r = edit()->cursorRect(cursor);
        r.setWidth(std::max(edit()->fontMetrics().horizontalAdvance(text(offset, offset + 1)), 1));
        return QRect(edit()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorForPosition(edit()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int) override
    {
        setCursorPosition(start);
        edit()->ensureCursorVisible();
    }
    // As for the other read-only texts: one run without attributes.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    int clamped(int position) const { return std::clamp(position, 0, characterCount()); }
    Span lineAt(int position) const { return lineIn(*edit()->document(), position, characterCount()); }
};

// --- Announcements ------------------------------------------------------------

// What the program says of its own accord where the focus stays: a
// notification that shows at the control it is about. Readers speak a
// notification as it shows; a changed name or description of the focused
// control they do not, where the toolkit's bridge sends the object instead
// of the new text with the change.
class Announcement : public QAccessibleInterface {
public:
    Announcement(QWidget* about, QString text) : about_(about), text_(std::move(text)) {}

    bool isValid() const override { return !about_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return about_ ? about_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return about_ ? QAccessible::queryAccessibleInterface(about_->window()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        return about_ ? QRect(about_->mapToGlobal(QPoint(0, 0)), about_->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> about_;
    QString text_;
};

// Says `text` at `about` now. A reader asks the notification for its text
// after the event: the last few stay alive for that.
void notify(QWidget& about, const QString& text)
{
    static std::deque<QAccessible::Id> kept;
    auto* said = new Announcement(&about, text);
    kept.push_back(QAccessible::registerAccessibleInterface(said));
    QAccessibleEvent shown(said, QAccessible::ObjectShow);
    tellReaders(shown);
    while (kept.size() > 16) {
        QAccessible::deleteAccessibleInterface(kept.front());
        kept.pop_front();
    }
}

// --- Grids: tables of their cells --------------------------------------------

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

// The header of a data row whose row is headed by several fixed cells (the
// input columns of a table): one header that says them all, "0 0 1", for
// readers that take one header per row.
class RowHead : public QAccessibleInterface {
public:
    RowHead(DrawGrid* grid, int row) : grid_(grid), row_(row) {}

    bool isValid() const override { return grid_ && row_ < grid_->readerRows(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name) return {};
        QStringList heads;
        for (int c = 0; c < grid_->fixedCols(); ++c)
            if (const QString h = spokenCell(*grid_, c, row_); !h.isEmpty()) heads << h;
        return heads.join(QLatin1Char(' '));
    }
    void setText(QAccessible::Text, const QString&) override {}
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
    QPointer<DrawGrid> grid_;
    int row_;
};

// One cell of a grid, as the grid draws it, at grid column col, row row.
// Fixed cells are headers: those of the fixed rows head their column, those
// of the fixed columns their row. Where the headers stand apart from the
// table, a header cell is no cell of the table.
class GridCell : public QAccessibleInterface, public QAccessibleTableCellInterface, public ReadOnlyText {
public:
    GridCell(DrawGrid* grid, int row, int col) : grid_(grid), row_(row), col_(col) {}

    bool isValid() const override { return grid_ && row_ < grid_->readerRows() && col_ < grid_->colCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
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
    QPointer<DrawGrid> grid_;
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

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    QWidget* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    if (className == QLatin1String("ui::Label")) return new Named(w, QAccessible::StaticText, labelName);
    if (className == QLatin1String("ui::TabSheet")) return new PageTab(w);
    if (className == QLatin1String("ui::PageControl")) return new TabList(w);
    if (className == QLatin1String("ui::DrawGrid")) return new GridTable(w);
    if (className == QLatin1String("ui::PaintBox")) return boxInterface(w);
    if (className == QLatin1String("QTextBrowser") && static_cast<QTextEdit*>(w)->isReadOnly())
        return new ViewerText(w);
    // The program's own windows are plain widgets: readers take them for windows.
    if (className == QLatin1String("QWidget") && w->isWindow()) return new QAccessibleWidget(w, QAccessible::Window);
    return nullptr;
}

}  // namespace

void installAccessibility()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

namespace {
std::function<void(QAccessibleEvent&)>& recorder()
{
    static std::function<void(QAccessibleEvent&)> r;
    return r;
}
}  // namespace

bool readersListen(const QWidget& about)
{
    return recorder() || (about.isVisible() && QAccessible::isActive());
}

void tellReaders(QAccessibleEvent& event)
{
    if (recorder()) recorder()(event);
    else QAccessible::updateAccessibility(&event);
}

void testing::setReaderRecorder(std::function<void(QAccessibleEvent&)> r)
{
    recorder() = std::move(r);
}

void gridChanged(DrawGrid& grid)
{
    if (!readersListen(grid)) return;
    if (auto* table = dynamic_cast<GridTable*>(QAccessible::queryAccessibleInterface(&grid))) table->tell();
}

void announce(QWidget& owner, const QString& text)
{
    if (text.isEmpty() || !readersListen(owner)) return;
    // In a grid, what is said gives way to nothing the change of an entry
    // would say at the same moment.
    if (auto* grid = qobject_cast<DrawGrid*>(&owner))
        if (GridTable* table = tableOf(grid)) {
            table->announce(text);
            if (grid->hasFocus()) return;
        }
    notify(owner, text);
}

QString gridRowsText(const DrawGrid& grid)
{
    QStringList rows;
    for (int r = 0; r < grid.readerRows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.colCount(); ++c)
            if (const QString t = spokenCell(grid, c, r); !t.isEmpty()) cells << t;
        if (!cells.isEmpty()) rows << cells.join(QLatin1Char(' '));
    }
    return rows.join(QStringLiteral("; "));
}

void gridFocused(DrawGrid& grid)
{
    if (!readersListen(grid)) return;
    auto* table = dynamic_cast<GridTable*>(QAccessible::queryAccessibleInterface(&grid));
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
