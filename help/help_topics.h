// SPDX-License-Identifier: GPL-3.0-or-later
// The help texts by the topic number the F1 handlers set: one per stage,
// then the method's, which the selection window opens.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace trig {

inline constexpr std::array<const char*, 7> kHelpFiles = {
    "HelpPTP.rtf",       // 1: full transition table
    "HelpMP.rtf",        // 2: transition matrix
    "HelpCTP.rtf",       // 3: coded transition table
    "HelpCrn.rtf",       // 4: Karnaugh maps
    "HelpEdit.rtf",      // 5: free-variable entry field
    "HelpFunction.rtf",  // 6: input-function formulas
    "HelpMethod.rtf",    // 7: the method, from the selection window
};
inline constexpr int kMethodTopic = 7;

// File of help topic 1..7; nullptr for any other number (nothing to show).
constexpr const char* helpTopicFile(int topic)
{
    return topic >= 1 && topic <= static_cast<int>(kHelpFiles.size()) ? kHelpFiles[topic - 1] : nullptr;
}

// Where topic 1..7 lies under the working directory in `language`: the
// Russian texts in the directory itself, every other language's in the
// folder named by its code ("en/HelpPTP.rtf"). Empty for any other topic.
inline std::filesystem::path helpTopicPath(int topic, std::string_view language)
{
    const char* file = helpTopicFile(topic);
    if (file == nullptr) return {};
    if (language == "ru") return file;
    return std::filesystem::path(language) / file;
}

}  // namespace trig
