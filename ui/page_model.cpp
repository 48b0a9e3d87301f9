#include "ui/page_model.h"

namespace ui {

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

}  // namespace ui
