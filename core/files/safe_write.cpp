// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/safe_write.h"

#include "core/files/platform.h"
#include "core/strings.h"

namespace trig::files {

namespace fs = std::filesystem;

namespace {

// Puts bytes on disk in two ways: under a fresh temporary name that is then renamed, or straight
// into the target. replaceFile draws a name through temporaryName and hands it to writeThenRename,
// drawing again only when that name is taken. An error in any step skips the later ones but still
// closes the file. isTemporaryName recognises the same name pattern, so the two must change
// together.
std::uint64_t drawn(const FileIo& io)
{
    return io.random ? io.random() : platform::randomBits();
}

constexpr int kTemporaryDigits = 12;
constexpr std::string_view kTemporarySuffix = ".tmp";

}  // namespace

Expected<void, WriteFault> writeThenRename(const FileIo& io, const fs::path& temporary, const fs::path& target,
                                           std::string_view bytes, Placing placing, const Permissions& permissions)
{
    const Expected<File, int> fd = platform::createNew(io, temporary, permissions.created);
    // Nothing is removed here: when creation fails because the name is taken, the file under it
    // belongs to someone else.
    if (!fd) return unexpected(WriteFault{Step::Create, fd.error(), temporary});
    int error = 0;
    if (permissions.exact) {
        const int set = platform::setMode(*fd, *permissions.exact);
        if (permissions.required) error = set;
    }
    if (error == 0) error = platform::writeAll(io, *fd, bytes);
    if (error == 0) error = platform::sync(io, *fd);
    // Closed even after an error, which an error from closing never replaces. It comes before the
    // rename and the removal because Windows refuses both while this handle is open without delete
    // sharing.
    if (const int closed = platform::close(*fd); error == 0) error = closed;
    Step step = Step::Write;
    if (error == 0) {
        step = Step::Place;
        error = placing == Placing::Over ? platform::renameOver(temporary, target)
                                         : platform::renameNoReplace(io, temporary, target);
    }
    // Gone by a rename that worked: from then on the name may be a clashing
    // writer's temporary, never to be removed.
    if (error != 0) platform::remove(temporary);
    if (error != 0) return unexpected(WriteFault{step, error, temporary});
    return {};
}

std::string temporaryName(std::string_view fileName, std::uint64_t random)
{
    return "." + std::string(fileName) + "." + hexDigits(random, kTemporaryDigits) + std::string(kTemporarySuffix);
}

bool isTemporaryName(std::string_view name, std::string_view fileName)
{
    // For "Report.txt" (10 characters) the prefix is 12, the digits start at index 12, the suffix
    // at 24, and the whole name has 28.
    const std::size_t prefix = fileName.size() + 2;
    if (name.size() != prefix + kTemporaryDigits + kTemporarySuffix.size()) return false;
    if (name[0] != '.' || name.substr(1, fileName.size()) != fileName || name[prefix - 1] != '.') return false;
    if (name.substr(prefix + kTemporaryDigits) != kTemporarySuffix) return false;
    for (const char c : name.substr(prefix, kTemporaryDigits))
        if (!(isDigit(c) || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

Expected<void, WriteFault> replaceFile(const FileIo& io, const fs::path& target, std::string_view bytes,
                                       const Permissions& permissions)
{
    const std::string name = target.filename().string();
    WriteFault taken;
    // Only a clash at creation is tried again, at most 16 times; a success or any other fault
    // returns at once. After the last clash the caller gets that fault, still marked Create.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path temporary = target.parent_path() / temporaryName(name, drawn(io));
        Expected<void, WriteFault> written = writeThenRename(io, temporary, target, bytes, Placing::Over, permissions);
        if (written || written.error().step != Step::Create ||
            platform::faultOf(written.error().error) != platform::Fault::Exists)
            return written;
        taken = written.error();
    }
    return unexpected(taken);
}

Expected<void, int> writeInPlace(const FileIo& io, const fs::path& target, std::string_view bytes, bool existed)
{
    const Expected<File, int> fd = platform::openInPlace(io, target);
    if (!fd) return unexpected(fd.error());
    int error = platform::writeAll(io, *fd, bytes);
    // Closed before the clean-up, since on Windows the open handle shares only reading and would
    // block both emptying and removal.
    if (const int closed = platform::close(*fd); error == 0) error = closed;
    if (error == 0) return {};
    // Emptied through a link, as the writing went; the write's own error
    // is what is told either way.
    if (existed) platform::empty(target);
    else platform::remove(target);
    return unexpected(error);
}

}  // namespace trig::files
