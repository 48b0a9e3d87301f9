// SPDX-License-Identifier: GPL-3.0-or-later
// Page controls: a tab list of the visible tabs, the active one selected
// and focused with the strip; each tab pressed to become active, and a page
// that holds labels only read as one text.
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <vector>

#include "ui/accessibility/parts.h"
#include "ui/controls.h"
#include "ui/pagecontrol.h"

namespace ui::access {

namespace {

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

}  // namespace

QAccessibleInterface* tabListInterface(QWidget* w)
{
    return new TabList(w);
}

QAccessibleInterface* pageTabInterface(QWidget* w)
{
    return new PageTab(w);
}

}  // namespace ui::access
