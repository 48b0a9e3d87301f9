// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers learn of the program's own controls: labels by their
// caption; plain top-level widgets as windows; page controls as tab lists of
// their visible tabs, the active one selected, a page of labels only also as
// one text; paint boxes by the name their owner gives them (a clickable one
// as a button that can be pressed); grids as tables of their cells as drawn,
// the current cell focused. Each family of controls has its file under
// ui/accessibility/ (parts.h names them), behind the one factory
// installAccessibility installs.
#pragma once

#include <functional>

class QAccessibleEvent;
class QString;
class QWidget;

namespace ui {

class DrawGrid;

// Whether a screen reader listens to `about` (or a test records what it
// would hear). A hidden control has nobody listening: asking the toolkit
// before the first window is up would make it wait for the session bus.
bool readersListen(const QWidget& about);
// Tells the listening screen reader of an event; nothing while none listens.
void tellReaders(QAccessibleEvent& event);

namespace testing {
// While set, readers listen and every event told to them goes here instead.
void setReaderRecorder(std::function<void(QAccessibleEvent&)> recorder);
}  // namespace testing

// Installs the interfaces for the toolkit's controls; ui::Application does
// it once.
void installAccessibility();

// Tells screen readers what changed in the grid since they were last told:
// the text of cells they have read, the current cell (as the focus when the
// grid has it), the table's size. Does nothing while no reader listens.
void gridChanged(DrawGrid& grid);
// Has screen readers say `text` at the control, the focus staying where it
// is: a changed prompt, what was accepted, what is asked next. Readers are
// shown a notification; in a grid, the entry a change of the current cell
// would have said at the same moment gives way to it.
void announce(QWidget& owner, const QString& text);
// What a grid shows, row by row, for readers told of it at once: the
// cells as they are read, spaces between a row's cells, "; " between rows
// ("R S Q(t) Q(t+1); 0 0 0 0; ..."). Only the rows readers are told of.
QString gridRowsText(const DrawGrid& grid);
// The grid took the focus: readers are told the current cell has it once the
// grid's own focus has been told.
void gridFocused(DrawGrid& grid);

}  // namespace ui
