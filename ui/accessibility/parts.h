// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible interfaces, one file per family of controls, behind the
// one factory in ui/accessibility.cpp: text.cpp the read-only texts (the
// help viewer, labels), pages.cpp the page control and its tabs, boxes.cpp
// the paint boxes (a clickable one a button), grid.cpp the draw grid and its
// cells, readers.cpp who listens and what the program says of its own
// accord. Here: what those files share and the interface each makes for
// the factory. Internal to ui/accessibility*; callers include
// ui/accessibility.h.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QString>
#include <QWidget>

#include <utility>

class QTextDocument;

namespace ui::access {

// --- What every family takes -------------------------------------------------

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

// Runs `f` from the event loop: a reader's request is answered first, and
// whatever `f` opens (a message box, a window) does not block the answer.
template <typename F>
void later(QWidget* w, F&& f)
{
    QMetaObject::invokeMethod(w, std::forward<F>(f), Qt::QueuedConnection);
}

// --- Read-only texts (text.cpp) ----------------------------------------------

// Readers take a line from its start to the start of the next one, its
// break included, so that the lines joined are the whole text; the toolkit's
// boundary helper ends a line before its break, and a wrapped line before
// the space it wraps at, which then belongs to no line.
using Span = std::pair<int, int>;

// The line of `text` (lines ending at '\n') that holds `offset`.
Span lineIn(const QString& text, int offset);
// The line of `doc` as laid out that holds `offset`; `count` is the length
// of its plain text, which lacks the document's last paragraph separator.
Span lineIn(const QTextDocument& doc, int offset, int count);
// Gives `span` as the boundaries asked for, and its text.
QString spanText(const QString& text, Span span, int* start, int* end);
// No line before the first or after the last.
QString noText(int* start, int* end);

// A text that can be read, not edited or selected: wholeText(). Tab pages
// of labels and grid cells read as one.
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
    QString text(int start, int end) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override;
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

// A ui::Label: static text named by its caption.
QAccessibleInterface* labelInterface(QWidget* w);
// A QTextBrowser: read-only, a text with a caret read by line (the help
// viewer); none for an editable one, which keeps the toolkit's own.
QAccessibleInterface* viewerInterface(QWidget* w);

// --- Page controls (pages.cpp) -----------------------------------------------

// A ui::PageControl: a tab list of its visible tabs.
QAccessibleInterface* tabListInterface(QWidget* w);
// A ui::TabSheet: a tab of that list; a page of labels only also a text.
QAccessibleInterface* pageTabInterface(QWidget* w);

// --- Paint boxes (boxes.cpp) -------------------------------------------------

// A ui::PaintBox named by its owner: a button where it can be clicked,
// static text otherwise.
QAccessibleInterface* boxInterface(QWidget* w);

// --- Grids (grid.cpp) --------------------------------------------------------

// A ui::DrawGrid: a table of its cells as drawn.
QAccessibleInterface* gridInterface(QWidget* w);
// Where `owner` is a grid, `text` waits for what the grid next tells its
// readers; true when that telling is all (the grid has the focus).
bool announceInGrid(QWidget& owner, const QString& text);

// --- Readers (readers.cpp) ---------------------------------------------------

// Says `text` at `about` now, as a notification.
void notify(QWidget& about, const QString& text);

}  // namespace ui::access
