// SPDX-License-Identifier: GPL-3.0-or-later
// The selection window: one tile per catalogue exercise on two tabs, the
// student's name, and the hand-over to the workbook when a tile is clicked.
// Its rules live in app/selection.h; this class owns the controls.
#pragma once

#include <QWidget>

#include <array>
#include <vector>

#include "app/selection.h"
#include "core/records.h"

namespace gui {
struct Session;
}

namespace ui {
class Canvas;
class PageControl;
class PaintBox;
class Panel;
class TabSheet;
}  // namespace ui

class QScrollArea;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(gui::Session& session, QWidget* parent = nullptr);
    ~TForm1() override;

    // The set-up of the first activation: catalogue, glyphs, tiles (none
    // for a damaged record, and one word about those), then the student's
    // name. Runs once however often the window is activated; a
    // file error stops it and is shown by the error handler.
    void FormActivate();

    // Tile handlers, shared by every tile's paint box.
    void pPaint(ui::PaintBox& box, ui::Canvas& canvas);
    void pDown(ui::PaintBox& box);
    void pClick(ui::PaintBox& box);

    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TabSheet1 = nullptr;  // asynchronous triggers
    ui::TabSheet* TabSheet2 = nullptr;  // synchronous triggers
    // Tile parents inside the tab pages, scrolled when the tiles do not fit.
    std::array<QScrollArea*, 2> TileAreas{};
    std::array<QWidget*, 2> TileSurfaces{};

    std::vector<trig::TTriggerInf> Catalogue;   // record N at [N]
    // Whether record N can be set up; a damaged one gets no tile.
    std::vector<bool> Playable;
    std::vector<ui::Panel*> TriggerPanels;      // panel "b"+N at [N]
    std::vector<ui::PaintBox*> TriggerBoxes;    // paint box "p"+N at [N]

protected:
    bool event(QEvent* e) override;
    // F1 anywhere in the window (no control takes it): the method's help topic.
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void setUp();
    void createTiles();
    // Whether the catalogue file ends inside a record it would show.
    bool catalogueCutShort() const;
    // Record number carried by a tile control's name; -1 when it is none of ours.
    int recordOf(const QWidget& control) const;
    // A key on the tile of `record`: the arrows, Home and End move the focus
    // to another tile of its tab (and consume the key).
    void tileKey(int record, int& key);

    gui::Session& session_;
    bool activated_ = false;
    std::vector<trig::TilePlace> places_;  // of every record, as laid out
};
