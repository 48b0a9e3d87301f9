// SPDX-License-Identifier: GPL-3.0-or-later
// Which page of a tabbed control is active while tabs are hidden and shown.
// The stage flow of the workbook depends on this exact rule, so it lives
// apart from the widget and is tested on its own. No Qt here.
#pragma once

#include <vector>

namespace ui {

class PageModel {
public:
    // Appends a visible tab and returns its index; the first tab shown while
    // no page is active becomes the active page.
    int addTab();
    int count() const { return static_cast<int>(visible_.size()); }

    bool isTabVisible(int index) const;
    // Hiding the active page's tab activates the next visible tab in tab
    // order, or the last visible one when none follows; hiding any other
    // tab, or showing one, keeps the active page. With every tab hidden no
    // page is active. Out-of-range indices are ignored.
    void setTabVisible(int index, bool visible);

    // -1 when no page is active.
    int activePage() const { return active_; }
    // Activates a visible tab (a click on it); returns whether it did.
    bool setActivePage(int index);

    // The visible tab `steps` visible tabs after the active one (before it
    // when negative), going round past the ends when `wrap`, else stopping
    // at the first or last; -1 when no tab is visible.
    int visibleTabFromActive(int steps, bool wrap) const;

private:
    std::vector<bool> visible_;
    int active_ = -1;
};

}  // namespace ui
