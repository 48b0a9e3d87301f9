// SPDX-License-Identifier: GPL-3.0-or-later
// The system calls the file layer's writers go through, as a seam: a call
// left empty is the system's own; a test puts a failure in the way of one.
// Each system has its own calls: on POSIX a call fails as the system's do,
// -1 with the cause in errno; on Windows, as Win32's do, false (or
// INVALID_HANDLE_VALUE) with the cause in GetLastError.
#pragma once

#ifndef _WIN32
#include <sys/types.h>
#endif

#include <cstddef>
#include <cstdint>
#include <functional>

namespace trig {

#ifdef _WIN32
// A file being written: a Win32 HANDLE.
using File = void*;

struct FileIo {
    // CreateFileW with the access, share mode, disposition and flags given.
    std::function<File(const wchar_t* path, unsigned long access, unsigned long share, unsigned long disposition,
                       unsigned long flags)>
        open;
    // WriteFile of at most `size` bytes; how many went in `*written`.
    std::function<bool(File file, const void* data, unsigned long size, unsigned long* written)> write;
    // Flushes a written file to the disk: FlushFileBuffers.
    std::function<bool(File file)> sync;
    // CreateDirectoryW.
    std::function<bool(const wchar_t* path)> mkdir;
    // Renames without replacing a file already at `to`: MoveFileExW
    // without MOVEFILE_REPLACE_EXISTING (ERROR_ALREADY_EXISTS then).
    std::function<bool(const wchar_t* from, const wchar_t* to)> renameNoReplace;
    // 64 bits for the names the writers make up.
    std::function<std::uint64_t()> random;
};
#else
// A file being written: a descriptor.
using File = int;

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
#endif

}  // namespace trig
