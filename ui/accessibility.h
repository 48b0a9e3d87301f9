// What screen readers learn of the program's own controls: labels by their
// caption, tab pages by their tab, paint boxes by the name their owner gives
// them (a clickable one as a button), grids by their title and current cell.
#pragma once

namespace ui {

// Installs the interfaces for the toolkit's controls; ui::Application does
// it once.
void installAccessibility();

}  // namespace ui
