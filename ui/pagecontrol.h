// SPDX-License-Identifier: GPL-3.0-or-later
// Tabs over a stack of pages. Tabs can be hidden and shown; which page is
// active then follows ui::PageModel exactly. Keys switch tabs as elsewhere on
// the desktop: Ctrl+Tab / Ctrl+Shift+Tab and Ctrl+PgDn / Ctrl+PgUp from
// anywhere inside the control, the arrows, Home and End on the tab strip. When the page that holds the
// focus goes away, the focus moves to the first control of the new active
// page (or to the page itself), as the original toolkit did; so the new
// page's onEnter runs.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

#include "ui/page_model.h"

namespace ui {

// One page: a plain container for the stage's controls.
class TabSheet : public QWidget {
    Q_OBJECT
public:
    explicit TabSheet(QWidget* parent = nullptr);
    ~TabSheet() override;

    // Mouse over the bare page (not over a child control).
    std::function<void(Qt::KeyboardModifiers shift, int x, int y)> onMouseMove;
    // Focus moved onto a control of this page from outside it.
    std::function<void()> onEnter;

    QString caption() const { return caption_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class PageControl;
    void focusChanged(QWidget* old, QWidget* now);
    QString caption_;
};

class PageControl : public QWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    // Appends a page with a visible tab; the page is owned by the control.
    TabSheet* addPage(const QString& caption);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    TabSheet* page(int index) const;
    int indexOf(const TabSheet* page) const;

    bool isTabVisible(int index) const { return model_.isTabVisible(index); }
    void setTabVisible(int index, bool visible);

    // -1 / nullptr when every tab is hidden.
    int activePageIndex() const { return model_.activePage(); }
    TabSheet* activePage() const { return page(model_.activePage()); }
    // Activates a page whose tab is visible (as a click on its tab does).
    void setActivePage(int index);
    void setActivePage(TabSheet* page) { setActivePage(indexOf(page)); }

    // Activates the visible tab `steps` tabs after the active one (before
    // it when negative), as the keys do: going round when `wrap`.
    void stepTab(int steps, bool wrap);

    // The active page changed (by a click, a key, by code or by hiding a tab).
    std::function<void()> onChange;

    // Tab strip height; pages fill the rest inside a 2-pixel frame.
    static constexpr int kTabHeight = 24;
    // Rectangle of the visible tab `index` in the strip; empty when hidden.
    QRect tabRect(int index) const;
    // Client rectangle of the pages.
    QRect pageRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void sync(int previousActive);
    int tabAt(const QPoint& pos) const;

    PageModel model_;
    std::vector<TabSheet*> pages_;
    int hot_ = -1;  // tab under the mouse, drawn hot-tracked
};

}  // namespace ui
