// SPDX-License-Identifier: GPL-3.0-or-later
// The key run as a command, and files for it, in a scratch folder.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/system.h"

namespace keytest {

struct Output {
    int status = -1;
    std::string out, err;
};

// Runs the shell `command` with its standard error sent to "stderr" in
// `scratch` (made if missing); what it printed, and its exit status.
inline Output runShell(const std::string& command, const std::filesystem::path& scratch)
{
    Output r;
    std::filesystem::create_directories(scratch);
    const std::filesystem::path err = scratch / "stderr";
    const testsupport::Ran ran = testsupport::runShell(command + " 2>'" + err.string() + "'");
    r.out = ran.out;
    r.status = ran.status;
    std::ifstream in(err, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

// Writes `content` as `name` in `scratch` (made if missing); its path.
inline std::string scratchFile(const std::filesystem::path& scratch, const std::string& name, const std::string& content)
{
    std::filesystem::create_directories(scratch);
    const std::filesystem::path file = scratch / name;
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
}

}  // namespace keytest
