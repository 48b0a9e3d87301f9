// SPDX-License-Identifier: GPL-3.0-or-later
// The lab as a run starts in it: the administrator's configuration, the
// results folder, the class directory and the catalogue, checked so that
// whoever starts the program is told what is wrong, in the interface's
// language, before anything is lost to it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/files/file_io.h"

namespace trig {

struct LabFinding {
    enum class Kind {
        ConfigUnreadable,     // the configuration file exists but cannot be read
        NotASetting,          // a line without "=" (key: the line)
        UnknownKey,           // a line whose key is none of results, class, lang
        Quoted,               // a value in quotes, which are taken as they stand
        Relative,             // a folder that is not an absolute path
        ResultsMissing,       // the configured results folder does not exist
        ResultsUnwritable,    // no file can be made in it
        ClassMissing,         // the class directory does not exist or is no folder
        ClassUnreadable,      // its catalogue cannot be reached for lack of rights
        ClassNoCatalogue,     // it holds no TriggersInf.dat
        CatalogueUnreadable,  // the working directory's catalogue cannot be read
    };
    Kind kind;
    int line = 0;        // of the configuration; 0 where none
    std::string key;     // results, class, or the unknown key
    std::string value;   // a configuration value as written
    std::filesystem::path path;
    int error = 0;       // the system's error, where one says why

    // Whether the run's result must go to the outbox: the results folder
    // is wrong or the configuration cannot be trusted to name it.
    bool keepsResults() const;
};

// What the checks look at: the configuration (its text, or nothing where
// there is no such file, or the error where it cannot be read), the results
// folder the run was handed (TRIGGER_TRAINER_RESULTS; empty: none) and the
// working directory.
struct LabSetup {
    std::filesystem::path configFile;
    std::optional<std::string> configText;
    int configError = 0;
    std::string resultsVariable;
    std::filesystem::path workdir = ".";
};

// The findings, in the order of the configuration's lines and then of the
// folders. A results folder is tried by making and removing a probe file
// in it (through `io`); none is made. Where the configuration names no
// results folder, Results in the working directory is not checked: a run
// makes it.
std::vector<LabFinding> checkLab(const LabSetup& setup, const FileIo& io = {});

// The setup of this run: the configuration file read (configFile()),
// TRIGGER_TRAINER_RESULTS, `workdir`.
LabSetup labSetup(const std::filesystem::path& workdir);

// Whether any finding keeps the run's result from the results folder.
bool resultsKept(const std::vector<LabFinding>& findings);

// One finding as a line of the message, in the interface's language.
std::string labFindingText(const LabFinding& f);
// The whole message: the heading naming the configuration file, a line per
// finding, and where the result will go when one keeps it.
std::string labMessage(const std::vector<LabFinding>& findings, const std::filesystem::path& configFile);

}  // namespace trig
