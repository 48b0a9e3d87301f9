#include "workbook/karnaugh/karnaugh_stage.h"

#include "ui/controls.h"
#include "ui/drawgrid.h"
#include "ui/pagecontrol.h"
#include "ui/session.h"
#include "workbook/common/paint.h"
#include "workbook/karnaugh/layout.h"

namespace gui {

namespace {

QFont timesNewRoman16()
{
    return ui::font("Times New Roman", ui::pointsToPixels(16));
}

}  // namespace

KarnaughStage::KarnaughStage(Session& session, const CodingTab& tab) : session_(session), c_(tab)
{
    for (int k = 0; k < 3; ++k) {
        const int map = k + 1;
        c_.dgCrn[k]->onDrawCell = [this, map](int col, int row, const QRect& rect, ui::DrawState,
                                              ui::Canvas& canvas) { dgCrnDrawCell(map, col, row, rect, canvas); };
        c_.PaintBoxes[k]->onPaint = [this](ui::PaintBox& box, ui::Canvas& canvas) { headerPaint(box, canvas); };
    }
}

void KarnaughStage::PreparationDGCrn(int map)
{
    ui::DrawGrid& grid = *c_.dgCrn[map - 1];
    ui::Panel& panel = *c_.Panels[map - 1];
    ui::PaintBox& box = *c_.PaintBoxes[map - 1];
    const trig::CrnGeometry geo = trig::PreparationDGCrn(session_.state);

    grid.setFont(timesNewRoman16());
    grid.setColCount(geo.cols);
    grid.setRowCount(geo.rows);
    grid.setFixedCols(1);
    grid.setFixedRows(2);
    for (int col = 1; col < geo.cols; ++col) grid.setColWidth(col, 150);
    grid.resize(geo.width, geo.height);
    // The strip covers row 0 right of column 0, inside the grid's border.
    if (panel.parentWidget() != &grid) panel.setParent(&grid);
    panel.setGeometry(71 + grid.borderWidth(), grid.borderWidth(), geo.panelWidth, panel.height());
    panel.show();
    if (box.parentWidget() != &panel) box.setParent(&panel);
    box.setFont(timesNewRoman16());
    box.setGeometry(box.x(), box.y(), geo.panelWidth, box.height());
    box.show();
}

void KarnaughStage::enter()
{
    trig::ExerciseState& s = session_.state;
    for (int map = 1; map <= 3; ++map) PreparationDGCrn(map);

    c_.label(2)->hide();
    c_.label(3)->hide();
    for (int k = 0; k < 3; ++k) {
        c_.Labels[k]->move(c_.dgCrn[k]->width() + 41, c_.Labels[k]->y());
        c_.PaintBoxes[k + 3]->move(c_.dgCrn[k]->width() + 29, c_.PaintBoxes[k + 3]->y());
        c_.PaintBoxes[k + 3]->show();
    }
    if (s.BaseInputCount > 1) c_.label(2)->show();
    if (s.BaseInputCount > 2) c_.label(3)->show();

    trig::enterKarnaughStage(s);
    c_.ComboBox1->hide();

    for (int k = 0; k < 3 && k < s.BaseInputCount; ++k) c_.dgCrn[k]->show();
    c_.dgCrn[0]->setFocus();
    for (ui::DrawGrid* g : c_.dgCrn)
        if (g->isVisible()) g->update();
}

void KarnaughStage::dgCrnDrawCell(int map, int col, int row, const QRect& rect, ui::Canvas& canvas)
{
    drawPlan(canvas, trig::dgCrnDraw(session_.state, col, row, cellRect(rect), map, widthOf(canvas)),
             headerGlyphs(session_.glyphs));
}

void KarnaughStage::headerPaint(ui::PaintBox& box, ui::Canvas& canvas)
{
    drawPlan(canvas, trig::OutputDGCrnHeadT(session_.state, box.width(), widthOf(canvas)),
             headerGlyphs(session_.glyphs));
}

}  // namespace gui
