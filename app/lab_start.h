// SPDX-License-Identifier: GPL-3.0-or-later
// The lab checked as the program starts, before the selection window:
// what is wrong is told on standard error and in a message box, and the
// result files that waited in the outbox are delivered where it is sound.
#pragma once

#include "core/lab_check.h"
#include "session/session.h"

namespace gui {

// Checks `setup` and tells what it found; where a finding keeps results
// from the results folder, the session keeps them in the outbox, else the
// outbox is delivered into the results folder.
void startInLab(Session& session, const trig::LabSetup& setup);

}  // namespace gui
