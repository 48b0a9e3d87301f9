// SPDX-License-Identifier: GPL-3.0-or-later
// The help texts, one per stage, by the topic number the F1 handlers set.
#pragma once

#include <array>

namespace trig {

inline constexpr std::array<const char*, 6> kHelpFiles = {
    "HelpPTP.rtf",       // 1: full transition table
    "HelpMP.rtf",        // 2: transition matrix
    "HelpCTP.rtf",       // 3: coded transition table
    "HelpCrn.rtf",       // 4: Karnaugh maps
    "HelpEdit.rtf",      // 5: free-variable entry field
    "HelpFunction.rtf",  // 6: input-function formulas
};

// File of help topic 1..6; nullptr for any other number (nothing to show).
constexpr const char* helpTopicFile(int topic)
{
    return topic >= 1 && topic <= static_cast<int>(kHelpFiles.size()) ? kHelpFiles[topic - 1] : nullptr;
}

}  // namespace trig
