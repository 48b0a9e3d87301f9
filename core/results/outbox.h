// SPDX-License-Identifier: GPL-3.0-or-later
// Result files that could not reach the results folder wait in the
// working directory's outbox and are delivered at a later start, each
// exactly once, also when two starts deliver the same outbox at once.
#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/files/file_io.h"
#include "core/settings.h"

namespace trig {

// The outbox: kOutboxFolder (core/settings.h) in the working directory.

// Writes a result into the outbox of `workdir` (made when missing), as
// writeResultFile does; ResultError when even that fails.
std::filesystem::path keepInOutbox(const std::filesystem::path& workdir, std::string_view text, std::time_t t,
                                   const FileIo& io = {});

struct Delivery {
    std::size_t delivered = 0;  // now in the results folder (or found there already)
    std::size_t left = 0;       // still in the outbox
    int error = 0;              // the first failure's error
};

// Delivers every result file of `outbox` into `folder`, which is never
// made: each is held against a second deliverer, copied to its part name
// there, flushed, renamed into place without replacing anything (a name
// taken means an earlier delivery got there), and only then removed from
// the outbox. A part file left by a delivery cut short is written afresh.
Delivery deliverOutbox(const std::filesystem::path& outbox, const std::filesystem::path& folder,
                       const FileIo& io = {});

// Whether `name` is a result file's name as resultFileName makes it.
bool isResultFileName(std::string_view name);

}  // namespace trig
