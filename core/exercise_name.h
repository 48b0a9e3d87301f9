// SPDX-License-Identifier: GPL-3.0-or-later
// The names of an exercise that the tools and the result files share.
#pragma once

#include <string>

#include "core/records.h"

namespace trig {

// "JK/RS", "J*K*/D", "R/T": the catalogue record's input letters, "*"
// after an inverted one, synthesised then base, as the catalogue file
// writes them less its spaces; no marks.
std::string canonicalExerciseName(const TTriggerInf& r);
// The exercise's name as its tile reads, in UTF-8: each input's letter, "*"
// after an inverted one, the letter of its mark (r, s, e) after a marked
// one, the groups joined by "/" ("JK/RS", "J*K*/D", "RrSr/T"). The one name
// an exercise goes by outside the window: the answer key takes it, result
// files record it.
std::string tileName(const TTriggerInf& record);

}  // namespace trig
