// SPDX-License-Identifier: GPL-3.0-or-later
// What a student sees and a screen reader hears of the program's windows:
// every text painted, every window title, and the name, description and
// value of every accessible object down to the grid cells; and what the
// dialog seam was asked to show. Each text carries where it was found, so a
// failure names the control.
#pragma once

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace ui::testing {
class RecordingDialogs;
}

namespace shown {

struct Text {
    QString where;
    QString text;
};


// The texts of a shown window: its title, what its visible controls paint,
// and its accessible tree.
std::vector<Text> windowTexts(QWidget& window);
// The texts of every shown top-level window.
std::vector<Text> screenTexts();
// What the dialog seam was asked from call `from` on: message and error
// texts, the input dialog's caption, prompt and default.
std::vector<Text> dialogTexts(const ui::testing::RecordingDialogs& dialogs, std::size_t from = 0);

// Captions that do not fit their controls in a shown window, one line each
// naming the control, its caption and the widths: a button's or a panel's
// caption wider than its face, tabs past the tab strip's end, a combo box's
// text past its field, a label past its parent's edge or over a shown
// control beside it.
std::vector<std::string> misfits(QWidget& window);
// The same for every shown top-level window.
std::vector<std::string> screenMisfits();

// The Cyrillic ones among `texts`, each once, one per line: "where: text".
std::string cyrillicOnes(const std::vector<Text>& texts);

// Everything screen readers are told while it lives: the name, description
// and value of the object of every event.
class Heard {
public:
    Heard();
    ~Heard();
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

    std::vector<Text> take();

private:
    std::vector<Text> texts_;
};

}  // namespace shown
