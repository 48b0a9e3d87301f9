// SPDX-License-Identifier: GPL-3.0-or-later
// Read-only texts as readers take them, line by line: the text interface
// that tab pages and grid cells share, the help viewer (a text with a caret)
// and labels.
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

#include "ui/accessibility/parts.h"
#include "ui/controls.h"

namespace ui::access {

Span lineIn(const QString& text, int offset)
{
    // The search backwards starts at offset - 1, so a break at `offset` still belongs to the line
    // it ends. In "ab\ncd" offset 2, the break, gives {0, 3} and offset 3 gives {3, 5}. Offset 0
    // is taken apart because lastIndexOf reads -1 as "from the last character".
    const int from = offset > 0 ? static_cast<int>(text.lastIndexOf(QChar('\n'), offset - 1)) + 1 : 0;
    const int next = static_cast<int>(text.indexOf(QChar('\n'), offset));
    return {from, next < 0 ? static_cast<int>(text.size()) : next + 1};
}

Span lineIn(const QTextDocument& doc, int offset, int count)
{
    const QTextBlock block = doc.findBlock(offset);
    // Past the last block there is no line: an empty span at the end of the text.
    if (!block.isValid()) return {count, count};
    QTextLayout* layout = block.layout();
    // A block not yet laid out has no lines.
    if (layout->lineCount() == 0 && doc.documentLayout() != nullptr) doc.documentLayout()->blockBoundingRect(block);
    // Without a laid-out line the span stays the whole paragraph. The block's length counts its
    // separator, so the break is included.
    int from = block.position();
    int to = block.position() + block.length();
    // The layout counts from the start of its block, the document from its own start: positions
    // are converted on the way in and back again.
    if (const QTextLine line = layout->lineForTextPosition(offset - block.position()); line.isValid()) {
        from += line.textStart();
        // A wrapped line ends where the next one starts, which keeps the space at the wrap in it.
        // The last line of the block keeps the block's end and so its break.
        if (line.lineNumber() + 1 < layout->lineCount())
            to = block.position() + layout->lineAt(line.lineNumber() + 1).textStart();
    }
    // A document "ab" has one block of length 3 but a count of 2, so {0, 3} becomes {0, 2}.
    return {std::min(from, count), std::min(to, count)};
}

QString spanText(const QString& text, Span span, int* start, int* end)
{
    *start = span.first;
    *end = span.second;
    return text.mid(span.first, span.second - span.first);
}

// The offsets of -1 tell "no such line" from an empty line, whose start and end are equal but real
// positions.
QString noText(int* start, int* end)
{
    *start = *end = -1;
    return {};
}

// --- The text interface of a read-only text ------------------------------------

QString ReadOnlyText::text(int start, int end) const
{
    const QString all = wholeText();
    // A negative or too large `end` means the end of the text. It is settled first because `start`
    // is clamped against it; a start beyond the end then gives an empty text.
    if (end < 0 || end > all.size()) end = static_cast<int>(all.size());
    start = std::clamp(start, 0, end);
    return all.mid(start, end - start);
}

QString ReadOnlyText::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const
{
    const QString all = wholeText();
    offset = std::clamp(offset, 0, static_cast<int>(all.size()));
    if (boundary == QAccessible::LineBoundary) return spanText(all, lineIn(all, offset), start, end);
    // The boundary helper works on a cursor, so the text is put into a document of its own for the
    // call. Each '\n' becomes one paragraph separator there, and the offsets found hold for `all`
    // as well.
    QTextDocument doc(all);
    QTextCursor cursor(&doc);
    cursor.setPosition(offset);
    return spanText(all, QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary), start, end);
}

QString ReadOnlyText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const
{
    if (boundary != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
    const QString all = wholeText();
    const int from = lineIn(all, std::clamp(offset, 0, static_cast<int>(all.size()))).first;
    // The character before a line's start is the break of the line above. In "ab\ncd" offset 4
    // gives from 3, and the line holding offset 2 is {0, 3}.
    return from == 0 ? noText(start, end) : spanText(all, lineIn(all, from - 1), start, end);
}

QString ReadOnlyText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const
{
    if (boundary != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
    const QString all = wholeText();
    const int to = lineIn(all, std::clamp(offset, 0, static_cast<int>(all.size()))).second;
    // The end of a line is the start of the next. In "ab\ncd" offset 1 gives to 3, and the line
    // there is {3, 5}; an end at the text's size leaves nothing after it.
    return to >= all.size() ? noText(start, end) : spanText(all, lineIn(all, to), start, end);
}

namespace {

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
        // The role is that of an editable text, so the state has to say that this one can only be
        // read.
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
        // The cast picks the text interface's part of the object, which has two bases. The caller
        // gets a bare void pointer, and `this` uncast would point at the wrong one.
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
    // The edit has one cursor and so one selection: adding one replaces what was selected.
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
        // The first position sets anchor and caret, the second moves the caret alone. textCursor()
        // returns a copy, so nothing shows until it is set back.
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
        // A cursor made on the document is separate from the edit's own: asking for a text leaves
        // the caret and selection alone.
        QTextCursor cursor(edit()->document());
        cursor.setPosition(clamped(offset));
        return spanText(all, QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
        // The line before may be part of the same paragraph, since these are lines as laid out.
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
        // The cursor's rectangle is only as wide as the caret, so the width comes from the
        // character. At the end of the text there is none, and the minimum of 1 keeps the
        // rectangle from being empty.
        r.setWidth(std::max(edit()->fontMetrics().horizontalAdvance(text(offset, offset + 1)), 1));
        return QRect(edit()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorForPosition(edit()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int) override
    {
        // ensureCursorVisible() scrolls to the caret, so the caret moves to `start` first, which
        // also drops a selection.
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
    // The position after the last character is a valid one, hence characterCount() itself as the
    // upper bound.
    int clamped(int position) const { return std::clamp(position, 0, characterCount()); }
    Span lineAt(int position) const { return lineIn(*edit()->document(), position, characterCount()); }
};

// Passed to Named as its name function, so the caption is read afresh at each request. `w` must be
// a Label: the cast is not checked.
QString labelName(QWidget* w)
{
    return static_cast<Label*>(w)->caption();
}

}  // namespace

QAccessibleInterface* labelInterface(QWidget* w)
{
    return new Named(w, QAccessible::StaticText, labelName);
}

QAccessibleInterface* viewerInterface(QWidget* w)
{
    return static_cast<QTextEdit*>(w)->isReadOnly() ? new ViewerText(w) : nullptr;
}

}  // namespace ui::access
