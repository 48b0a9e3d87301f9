// SPDX-License-Identifier: GPL-3.0-or-later
// Gathering a class's runs from folders: every result file and bare
// Report.txt below them, read and never changed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/commands/register/run.h"

namespace classreg {

struct Skipped {
    std::string file;
    std::string reason;
};

struct Gathered {
    std::vector<Run> runs;
    std::vector<Skipped> skipped;
    std::vector<Skipped> unreadableFolders;  // a folder given that could not be read
};

// Deepest folder below a given one that is read.
inline constexpr int kMaxFolderDepth = 64;

// Reads every folder in turn, recursively: names ending in ".json" as
// result files and "Report.txt" as bare reports; names starting with "."
// (unfinished writes, hidden folders) and anything else are passed over.
// Symbolic links are followed, but no folder or file is read twice, so a
// link back up the tree ends there; on Windows a link or other reparse
// point below a folder given is skipped with its reason, never followed.
// Files are opened read-only.
Gathered gather(const std::vector<std::filesystem::path>& folders);

}  // namespace classreg
