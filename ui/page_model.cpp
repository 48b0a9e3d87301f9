// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page_model.h"

namespace ui {

// Tracks which tabs are visible and which one is active, as plain indices. The rule kept between
// calls is that active_ names a visible tab whenever there is one, and is -1 otherwise. Adding,
// showing and hiding tabs each restore it before returning, and setActivePage() refuses a hidden
// or out-of-range index.
int PageModel::addTab()
{
    visible_.push_back(true);
    const int index = count() - 1;
    if (active_ < 0)
        active_ = index;
    return index;
}

bool PageModel::isTabVisible(int index) const
{
    return index >= 0 && index < count() && visible_[index];
}

void PageModel::setTabVisible(int index, bool visible)
{
    if (index < 0 || index >= count() || visible_[index] == visible)
        return;
    visible_[index] = visible;
    if (visible) {
        if (active_ < 0)
            active_ = index;
        return;
    }
    if (index != active_)
        return;
    // With tabs 0, 1 and 2 visible and 1 active, hiding 1 activates 2; hiding 2 then finds nothing
    // after it and falls back to 0.
    active_ = -1;
    for (int i = index + 1; i < count(); ++i) {
        if (visible_[i]) {
            active_ = i;
            return;
        }
    }
    // None follows: the last visible tab, which then lies before `index`.
    for (int i = index - 1; i >= 0; --i) {
        if (visible_[i]) {
            active_ = i;
            return;
        }
    }
}

bool PageModel::setActivePage(int index)
{
    if (!isTabVisible(index))
        return false;
    active_ = index;
    return true;
}

int PageModel::visibleTabFromActive(int steps, bool wrap) const
{
    std::vector<int> shown;
    for (int i = 0; i < count(); ++i)
        if (visible_[i])
            shown.push_back(i);
    if (shown.empty())
        return -1;
    int at = 0;
    while (at < static_cast<int>(shown.size()) && shown[at] != active_)
        ++at;
    const int n = static_cast<int>(shown.size());
    if (at == n)
        return shown.front();
    int to = at + steps;
    // The remainder of a negative number is negative in C++, hence the added n: from position 0 of
    // 3, one step back gives -1, then 2.
    if (wrap)
        to = ((to % n) + n) % n;
    else
        to = to < 0 ? 0 : (to >= n ? n - 1 : to);
    return shown[to];
}

}  // namespace ui
