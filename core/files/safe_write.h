// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the program and its tools write a file that others read:
// the bytes go into a new file of their own beside it, are flushed to the
// disk, and only then take its name, so that a reader meets the old file or
// the new one, never part of one. Report.txt, the result files and the
// class catalogues are written so; the system's side is core/files/platform.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/expected.h"
#include "core/files/file_io.h"

namespace trig::files {

// How a written file takes its name.
enum class Placing {
    Over,       // replacing what has it (Report.txt, a class catalogue)
    NeverOver,  // never replacing anything: a taken name fails as Exists (result files)
};

// The permission bits a new file gets.
struct Permissions {
    unsigned created = 0666;  // as the umask leaves them
    // Set after, whatever the umask: where they cannot be, the writing
    // fails when `required`, else goes on (a replaced file's own bits).
    std::optional<unsigned> exact;
    bool required = false;
};

// Where a writing failed, with the system's error.
enum class Step { Create, Write, Place };
struct WriteFault {
    Step step = Step::Create;
    int error = 0;
    std::filesystem::path temporary;  // the name written under
};

// Writes `bytes` into `temporary`, a file made afresh (exclusively, never
// through a link), flushes it to the disk, closes it and names it `target`
// as `placing` says. Whatever happens, nothing is left under `temporary`.
Expected<void, WriteFault> writeThenRename(const FileIo& io, const std::filesystem::path& temporary,
                                           const std::filesystem::path& target, std::string_view bytes,
                                           Placing placing, const Permissions& permissions);

// The temporary name of a replacing writer beside `fileName`:
// "." + fileName + "." + 12 hexadecimal digits of `random` + ".tmp", a name
// of its own per writing, so that no file of the user's is written over.
std::string temporaryName(std::string_view fileName, std::uint64_t random);
// Whether `name` is one of those of `fileName`.
bool isTemporaryName(std::string_view name, std::string_view fileName);

// Writes `bytes` over `target` by writeThenRename, under a temporary name
// drawn from io.random (or the system's) again while it is taken.
Expected<void, WriteFault> replaceFile(const FileIo& io, const std::filesystem::path& target, std::string_view bytes,
                                       const Permissions& permissions = {});

// Writes `bytes` into `target` itself, created or emptied, through a link
// as the file it names. A failure takes back what was written: the file is
// emptied, or removed where it did not exist before (`existed`).
Expected<void, int> writeInPlace(const FileIo& io, const std::filesystem::path& target, std::string_view bytes,
                                 bool existed);

}  // namespace trig::files
