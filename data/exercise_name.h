// SPDX-License-Identifier: GPL-3.0-or-later
// The one name of an exercise that the tools and the result files share.
#pragma once

#include <string>

#include "data/records.h"

namespace trig {

// "JK/RS", "J*K*/D", "R/T": the catalogue record's input letters, "*"
// after an inverted one, synthesised then base, as the tiles read them;
// no spaces, no marks.
std::string canonicalExerciseName(const TTriggerInf& r);

}  // namespace trig
