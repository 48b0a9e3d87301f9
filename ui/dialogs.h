// SPDX-License-Identifier: GPL-3.0-or-later
// The one seam for modal interaction: message boxes, the input dialog and
// the blocking waits. The program installs the real dialogs; tests install a
// recording fake, so no test blocks or sleeps.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

namespace ui {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Modal message box; "\r" in the text breaks the line.
    virtual void message(const QString& text) = 0;
    // Modal error box of the application-wide error handler.
    virtual void error(const QString& text) = 0;
    // Modal input dialog; nothing when it is cancelled.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value) = 0;
    // Blocking wait that processes no events.
    virtual void wait(int milliseconds) = 0;
};

// The installed dialogs (the real ones unless a test installed others).
Dialogs& dialogs();

// The box the real dialogs show for message() (or error()): the program's
// title, the text with its line breaks, one "ОК" button in the interface's
// language; once shown, as wide as the toolkit lays it out, or as its title
// needs where that is wider.
std::unique_ptr<QMessageBox> messageBox(bool error, const QString& text, QWidget* parent = nullptr);

// The width a window titled `title` needs for the window manager to draw
// the title whole: the title in the system's title font, bold as window
// managers draw the active one, beside the decorations of a title bar (the
// window's icon and three buttons, each a square of the bar's height) and a
// margin either side. The boxes of messageBox() are at least this wide.
int titleWidthNeed(const QString& title);

// A message text as screen readers are given it: its lines (broken at CR,
// LF or CR LF) without the spaces that lay them out on screen, and no empty
// ones. The box draws the text as it is.
QString readableMessage(const QString& text);
// Installs `d` (not owned); nullptr restores the real dialogs.
void setDialogs(Dialogs* d);

// Runs `operation`; an exception escaping it is shown by showError(),
// followed by `consequence` on a line of its own when one is given, and
// the operation stops there. Returns whether it ran to the end.
bool guarded(const std::function<void()>& operation, const QString& consequence = {});

// Shows `text` in the error box of dialogs(), unless an error box is up
// already: a fault that recurs behind the box (a repaint) adds no second
// one. Returns whether the box was shown.
bool showError(const QString& text);

}  // namespace ui
