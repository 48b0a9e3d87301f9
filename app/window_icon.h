// SPDX-License-Identifier: GPL-3.0-or-later
// The icon every window of the program carries (and the window manager
// shows in its task bar), with the names that tie the windows to the
// installed desktop entry.
#pragma once

#include <QIcon>

namespace gui {

// The desktop entry's name without ".desktop", also the windows' class
// (WM_CLASS, the entry's StartupWMClass) and the installed icon's name.
inline constexpr char kDesktopName[] = "trigger-trainer";

// The icon in every compiled-in size. No image file is read and no decoder
// loaded, so it costs nothing at start-up that the window does not need.
QIcon windowIcon();

}  // namespace gui
