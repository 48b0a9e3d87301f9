// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pagecontrol.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>

#include "ui/accessibility.h"
#include "ui/canvas.h"
#include "ui/dialogs.h"

namespace ui {

// Keeps a stack of page widgets in step with a PageModel, paints the tab strip by hand, and
// handles its mouse, keys, focus and screen reader events. Each change notes the active index,
// alters the model, then hands the old index to sync(), which brings widgets, focus, readers and
// onChange up to date. pages_ and model_ share one numbering, so addPage() extends both together.
// A page learns that the focus entered it from the application's focusChanged signal, so sync()
// also triggers onEnter when it moves the focus there.
TabSheet::TabSheet(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kButtonFace);
    setPalette(pal);
    setMouseTracking(true);
    // A focus-in event goes only to the control that gets the focus, not to its parents, so the
    // page listens to the whole application instead.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, &TabSheet::focusChanged);
}

TabSheet::~TabSheet()
{
    // The focus moves while the widget part is torn down; by then this is no
    // TabSheet to be told.
    if (QCoreApplication::instance()) disconnect(QCoreApplication::instance(), nullptr, this, nullptr);
}

void TabSheet::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Moves that a child let through are not over the bare page.
    if (onMouseMove && childAt(pos) == nullptr)
        guarded([&] { onMouseMove(event->modifiers(), pos.x(), pos.y()); });
    // Accepting stops the move here; otherwise it would go on to the page control, whose handler
    // tracks the tabs.
    event->accept();
}

void TabSheet::focusChanged(QWidget* old, QWidget* now)
{
    auto inside = [this](QWidget* w) { return w != nullptr && (w == this || isAncestorOf(w)); };
    // Only moves within the window count: returning from a message box or
    // another window is not entering the page.
    if (!onEnter || !inside(now) || inside(old) || old == nullptr || old->window() != window())
        return;
    guarded(onEnter);
}

PageControl::PageControl(QWidget* parent) : QWidget(parent)
{
    // A click on a tab takes the focus (mousePressEvent); a click on the bare
    // page below must leave it with the control that has it.
    setFocusPolicy(Qt::TabFocus);
    // Without tracking, moves arrive only while a button is held, and hovering could not highlight
    // a tab.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kButtonFace);
    setPalette(pal);

    const auto keys = [this](QList<QKeySequence> sequences, int steps) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(sequences);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, steps] { stepTab(steps, true); });
    };
    keys({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
    // Ctrl+Shift+Tab is listed under both names because Shift can turn Tab into Backtab.
    keys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         -1);
}

TabSheet* PageControl::addPage(const QString& caption)
{
    const int previous = model_.activePage();
    auto* sheet = new TabSheet(this);
    sheet->caption_ = caption;
    sheet->setGeometry(pageRect());
    pages_.push_back(sheet);
    model_.addTab();
    // For the first page the active index goes from -1 to 0, so sync() shows it and runs onChange;
    // a page added while another is active is hidden.
    sync(previous);
    return sheet;
}

TabSheet* PageControl::page(int index) const
{
    // The null for -1 matters to sync(), which looks up the old and new pages even when no page is
    // active.
    return index >= 0 && index < pageCount() ? pages_[index] : nullptr;
}

int PageControl::indexOf(const TabSheet* page) const
{
    for (int i = 0; i < pageCount(); ++i)
        if (pages_[i] == page)
            return i;
    return -1;
}

void PageControl::setTabVisible(int index, bool visible)
{
    const int previous = model_.activePage();
    // Comparing before and after filters out calls that changed nothing, including those with an
    // index out of range.
    const bool was = model_.isTabVisible(index);
    model_.setTabVisible(index, visible);
    if (was != model_.isTabVisible(index) && readersListen(*this)) {
        // Readers see the visible tabs only.
        QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
        tellReaders(reorder);
    }
    sync(previous);
}

void PageControl::stepTab(int steps, bool wrap)
{
    const int to = model_.visibleTabFromActive(steps, wrap);
    // Stepping past an end without wrapping returns the tab already active, and there is nothing
    // to do then.
    if (to >= 0 && to != model_.activePage())
        setActivePage(to);
}

void PageControl::setActivePage(int index)
{
    const int previous = model_.activePage();
    // A refused index leaves the model as it was, so sync() sees no change and onChange does not
    // run.
    model_.setActivePage(index);
    sync(previous);
}

namespace {

// The first control of `page` that takes the focus by Tab, in focus order.
QWidget* firstFocusable(QWidget* page)
{
    // The focus chain is a ring through the whole window, so the walk ends on coming back to the
    // page and has to skip widgets outside it.
    for (QWidget* w = page->nextInFocusChain(); w != nullptr && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisibleTo(page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}

}  // namespace

void PageControl::sync(int previousActive)
{
    const int active = model_.activePage();
    TabSheet* oldPage = page(previousActive);
    TabSheet* newPage = page(active);
    // The focus is read before anything is shown or hidden, since hiding a widget that holds it
    // makes Qt move it elsewhere.
    QWidget* focus = QApplication::focusWidget();
    const bool focusOnOld = active != previousActive && oldPage != nullptr && focus != nullptr &&
                            (focus == oldPage || oldPage->isAncestorOf(focus));
    // The new page is shown before the old one is hidden, because a hidden widget cannot take the
    // focus straight away.
    if (newPage)
        newPage->show();
    if (focusOnOld) {
        // Focus that was on the page going away moves to the new page, which
        // is entered before any of its controls: its onEnter may choose the
        // control itself. Otherwise the first control takes it.
        if (newPage == nullptr) {
            // No tab is left, so the strip itself keeps the focus inside the control.
            setFocus(Qt::OtherFocusReason);
        } else {
            newPage->setFocus(Qt::TabFocusReason);
            // If the page still has the focus, onEnter did not choose a control, so the first one
            // gets it.
            if (QApplication::focusWidget() == newPage)
                if (QWidget* first = firstFocusable(newPage))
                    first->setFocus(Qt::TabFocusReason);
        }
    }
    for (int i = 0; i < pageCount(); ++i)
        if (i != active)
            pages_[i]->hide();
    update();
    if (active != previousActive && readersListen(*this)) {
        if (oldPage) {
            QAccessibleEvent left(oldPage, QAccessible::SelectionRemove);
            tellReaders(left);
        }
        if (newPage) {
            QAccessibleEvent chosen(newPage, QAccessible::SelectionAdd);
            tellReaders(chosen);
            // With the focus on the strip, readers follow the active tab, so a switch by arrow key
            // must be announced as a focus move too.
            if (hasFocus()) {
                QAccessibleEvent focus(newPage, QAccessible::Focus);
                tellReaders(focus);
            }
        }
    }
    // Runs last, so the handler finds the pages and the focus already switched.
    if (active != previousActive && onChange)
        guarded(onChange);
}

QRect PageControl::tabRect(int index) const
{
    if (!model_.isTabVisible(index))
        return {};
    const QFontMetrics fm(font());
    // Tabs are laid out from the left and hidden ones take no room. With caption widths of 40 and
    // 50, the first tab starts at 2 and is 56 wide, and the second starts at 58 and is 66 wide.
    int x = 2;
    for (int i = 0; i < pageCount(); ++i) {
        if (!model_.isTabVisible(i))
            continue;
        const int w = fm.horizontalAdvance(pages_[i]->caption()) + 16;
        if (i == index)
            return QRect(x, 2, w, kTabHeight - 2);
        x += w;
    }
    return {};
}

QRect PageControl::pageRect() const
{
    // A control of 400 by 300 gives pages at (4, 28), 392 wide and 268 high; the lower bound of 0
    // covers a control smaller than its margins.
    return QRect(4, kTabHeight + 4, std::max(width() - 8, 0), std::max(height() - kTabHeight - 8, 0));
}

QSize PageControl::sizeHint() const
{
    return {400, 300};
}

int PageControl::tabAt(const QPoint& pos) const
{
    // A hidden tab has an empty rectangle, which contains no point, so it cannot be hit.
    for (int i = 0; i < pageCount(); ++i)
        if (tabRect(i).contains(pos))
            return i;
    return -1;
}

void PageControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor light = kWhite;
    const QColor dark(160, 160, 160);
    // Page frame.
    const QRect frame(0, kTabHeight, width(), height() - kTabHeight);
    p.setPen(light);
    p.drawLine(frame.topLeft(), frame.topRight());
    p.drawLine(frame.topLeft(), frame.bottomLeft());
    p.setPen(dark);
    p.drawLine(frame.bottomLeft(), frame.bottomRight());
    p.drawLine(frame.topRight(), frame.bottomRight());

    const QFontMetrics fm(font());
    for (int i = 0; i < pageCount(); ++i) {
        QRect r = tabRect(i);
        if (r.isEmpty())
            continue;
        const bool active = i == model_.activePage();
        // The active tab grows by two pixels at the left, top and right. The extra pixel below
        // reaches row 24, where its fill covers the frame's top line and joins the tab to its
        // page.
        if (active)
            r.adjust(-2, -2, 2, 1);
        p.fillRect(r, kButtonFace);
        p.setPen(light);
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.drawLine(r.topLeft(), r.topRight());
        p.setPen(dark);
        p.drawLine(r.topRight(), r.bottomRight());
        // Hot tracking: the caption under the mouse is drawn in blue.
        p.setPen(i == hot_ ? QColor(0, 0, 255) : kWindowText);
        p.drawText(r, Qt::AlignCenter, pages_[i]->caption());
    }
    if (hasFocus()) {
        const QRect r = tabRect(model_.activePage());
        if (!r.isEmpty()) {
            p.setPen(QPen(kWindowText, 1, Qt::DotLine));
            // drawRect() paints one pixel beyond the rectangle's right and bottom edges, so -4
            // there matches the inset of 3 at the left and top.
            p.drawRect(r.adjusted(3, 3, -4, -4));
        }
    }
}

void PageControl::resizeEvent(QResizeEvent*)
{
    // Hidden pages are resized as well, so a page has the right geometry when it is next shown.
    for (TabSheet* sheet : pages_)
        sheet->setGeometry(pageRect());
}

void PageControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = tabAt(event->position().toPoint());
    if (index < 0)
        return;
    // The strip takes the focus before the switch, so sync() finds none on the old page and leaves
    // it on the strip.
    setFocus(Qt::MouseFocusReason);
    setActivePage(index);
}

void PageControl::mouseMoveEvent(QMouseEvent* event)
{
    const int index = tabAt(event->position().toPoint());
    if (index != hot_) {
        hot_ = index;
        update();
    }
}

void PageControl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (!readersListen(*this))
        return;
    // The strip itself has no name to say: readers are sent on to its
    // active tab, once the strip's own focus has been told.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<PageControl>(this)] {
            // This runs later from the event loop, when the control may be gone or the focus
            // elsewhere, so everything is checked again.
            if (!self || !self->hasFocus() || !readersListen(*self))
                return;
            if (TabSheet* page = self->activePage()) {
                QAccessibleEvent focus(page, QAccessible::Focus);
                tellReaders(focus);
            }
        },
        Qt::QueuedConnection);
}

void PageControl::keyPressEvent(QKeyEvent* event)
{
    // The strip's own keys, while it has the focus.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: stepTab(-1, false); break;
    case Qt::Key_Right:
    case Qt::Key_Down: stepTab(1, false); break;
    // The total page count is at least the number of visible tabs, so the step always overshoots
    // and stops at the end: from position 3 of 5, 3 - 5 = -2 becomes 0.
    case Qt::Key_Home: stepTab(-pageCount(), false); break;
    case Qt::Key_End: stepTab(pageCount(), false); break;
    // Returns without accepting, so a key the strip does not use can go on to the parent.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void PageControl::leaveEvent(QEvent*)
{
    // No further move event comes once the mouse has left, so the highlight is cleared here.
    if (hot_ != -1) {
        hot_ = -1;
        update();
    }
}

}  // namespace ui
