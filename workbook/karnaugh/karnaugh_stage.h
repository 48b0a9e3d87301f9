// The handlers of the Karnaugh maps on the input-coding tab: laying the
// maps out when stage 3 is accepted and drawing them with their headers.
#pragma once

#include <QRect>

#include "workbook/karnaugh/coding_tab.h"

namespace gui {
struct Session;
}
namespace ui {
class Canvas;
class PaintBox;
}  // namespace ui

namespace gui {

class KarnaughStage {
public:
    // Takes over the draw events of the maps and their header strips.
    KarnaughStage(Session& session, const CodingTab& tab);

    // The Karnaugh stage entry: the maps sized and shown for the base
    // inputs, their labels placed, the tab's state emptied.
    void enter();

    void dgCrnDrawCell(int map, int col, int row, const QRect& rect, ui::Canvas& canvas);
    void headerPaint(ui::PaintBox& box, ui::Canvas& canvas);

private:
    void PreparationDGCrn(int map);

    Session& session_;
    CodingTab c_;
};

}  // namespace gui
