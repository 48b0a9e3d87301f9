// SPDX-License-Identifier: GPL-3.0-or-later
// The system calls the file layer's writers go through, as a seam: a call
// left empty is the system's own; a test puts a failure in the way of one.
// A call fails as the system's do: -1, the cause in errno.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace trig {

struct FileIo {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    // Flushes a written file to the disk: fsync.
    std::function<int(int fd)> sync;
    std::function<int(const char* path, mode_t mode)> mkdir;
    // Renames without replacing a file already at `to` (EEXIST then).
    std::function<int(const char* from, const char* to)> renameNoReplace;
    // 64 bits for the names the writers make up.
    std::function<std::uint64_t()> random;
};

}  // namespace trig
