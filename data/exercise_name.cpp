// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/exercise_name.h"

namespace trig {

namespace {

std::string groupName(const InputGroup& g)
{
    std::string s;
    for (const InputName& n : g) {
        // Ends at the first blank slot, so names after a gap are left out; it also keeps n[0] off
        // a blank name.
        if (trimmedName(n).empty()) break;
        s += n[0];
        if (isInverted(n)) s += '*';
    }
    return s;
}

}  // namespace

std::string canonicalExerciseName(const TTriggerInf& r)
{
    return groupName(r.SynthInputs) + "/" + groupName(r.BaseInputs);
}

}  // namespace trig
