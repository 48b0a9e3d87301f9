// SPDX-License-Identifier: GPL-3.0-or-later
// What the Windows starter decides before it starts the program, apart from
// the system's calls: the installation's layout, the options it answers
// itself, the settings it hands over from the lab's configuration (as the
// Linux launcher does) and its texts in Russian and English.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace starter {

// An installation, from the folder the starter stands in (bin\):
inline constexpr const wchar_t* kProgramFolder = L"..\\lib";       // trainer.exe, its tools and Qt
inline constexpr const wchar_t* kDataFolder = L"..\\data";         // the working directory's files
inline constexpr const wchar_t* kManifest = L"..\\manifest.txt";   // every shipped version of them
inline constexpr const wchar_t* kProgram = L"trainer.exe";
// The user's working directory, in Documents, and the variable that names another.
inline constexpr const wchar_t* kWorkFolderName = L"trigger-trainer";
inline constexpr const wchar_t* kWorkFolderVariable = L"TRIGGER_TRAINER_DIR";
// The program's identity on the task bar, shared by the Start menu's shortcut.
inline constexpr const wchar_t* kAppId = L"trigger-trainer.workbook";
// The starter's record, in the working directory, of the copies it made there.
inline constexpr const wchar_t* kCopiesRecord = L".trigger-trainer-copies";

struct Options {
    bool help = false;
    bool version = false;
    std::string language;  // of the starter's own texts: "ru" or "en"
};
// The options among the program's arguments (UTF-8) that the starter
// answers itself, and the language of its texts: --lang, else
// TRIGGER_TRAINER_LANG, else the configuration's lang=, else Russian; a
// language without texts here gives Russian, as the program does.
Options options(const std::vector<std::string>& args, const char* languageVariable,
                const std::optional<std::string>& configuredLanguage);

// The variables to set for the program: the configuration's results= and
// lang= as TRIGGER_TRAINER_RESULTS and TRIGGER_TRAINER_LANG, each only where
// the variable is not set already (an empty one counts as unset).
std::vector<std::pair<std::string, std::string>> handedOver(const char* resultsVariable, const char* languageVariable,
                                                            const std::optional<std::string>& results,
                                                            const std::optional<std::string>& language);

// The starter's texts (UTF-8), in `language`.
std::string helpText(const std::string& language, const std::string& workFolder, const std::string& configFile);
std::string versionText();
std::string cannotMakeWorkFolder(const std::string& language, const std::string& folder, const std::string& cause);
std::string cannotStart(const std::string& language, const std::string& program, const std::string& cause);
std::string classWithoutCatalogue(const std::string& language, const std::string& folder, const std::string& configFile);
std::string notCopied(const std::string& language, const std::string& file, const std::string& cause);
// The title of the starter's message boxes.
std::string title(const std::string& language);

}  // namespace starter
