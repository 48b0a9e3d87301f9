// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/results/outbox.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "core/files/platform.h"
#include "core/files/safe_write.h"
#include "core/results/result_file.h"

namespace trig {

namespace fs = std::filesystem;

namespace {

bool digits(std::string_view s, bool hex)
{
    return std::all_of(s.begin(), s.end(), [hex](char c) {
        return (c >= '0' && c <= '9') || (hex && c >= 'a' && c <= 'f');
    });
}

// Delivers one file: 0 once it is out of the outbox, else the error;
// `passed` where another start is delivering it or has delivered it.
int deliverOne(const fs::path& file, const fs::path& folder, const FileIo& io, bool& passed)
{
    // Held while it is delivered: a second start at the same time passes it
    // over, so a part file found under its name is one a crash left.
    bool busy = false;
    const Expected<File, int> held = platform::openHeld(file, busy);
    if (!held) {
        passed = busy || platform::faultOf(held.error()) == platform::Fault::Missing;
        return held.error();
    }
    const Expected<std::string, int> bytes = platform::readHeld(*held, kMaxResultBytes + 1);
    int err = bytes ? 0 : bytes.error();
    if (!err && bytes->size() > kMaxResultBytes) err = platform::errorOf(platform::Fault::Other);
    if (!err) {
        const std::string name = file.filename().string();
        const fs::path part = folder / partFileName(name);
        platform::remove(part);
        const files::Permissions teachers =
            platform::hasPermissionBits() ? files::Permissions{0640, 0640, true} : files::Permissions{};
        const Expected<void, files::WriteFault> written =
            files::writeThenRename(io, part, folder / name, *bytes, files::Placing::NeverOver, teachers);
        // A name taken is this very file, delivered by an earlier start that
        // was cut short before it removed it here: the names are unique.
        if (written || (written.error().step == files::Step::Place &&
                        platform::faultOf(written.error().error) == platform::Fault::Exists)) {
            platform::syncFolder(folder);
            platform::remove(file);
        } else {
            err = written.error().error;
        }
    }
    platform::close(*held);
    return err;
}

}  // namespace

bool isResultFileName(std::string_view name)
{
    // "20261226T061502Z-3f9c0a7d5e21b846.json"
    return name.size() == 38 && digits(name.substr(0, 8), false) && name[8] == 'T' &&
           digits(name.substr(9, 6), false) && name[15] == 'Z' && name[16] == '-' && digits(name.substr(17, 16), true) &&
           name.substr(33) == ".json";
}

fs::path keepInOutbox(const fs::path& workdir, std::string_view text, std::time_t t, const FileIo& io)
{
    return writeResultFile(workdir / kOutboxFolder, text, t, io, MissingFolder::Make);
}

Delivery deliverOutbox(const fs::path& outbox, const fs::path& folder, const FileIo& io)
{
    Delivery d;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(outbox, ec), end; !ec && it != end; it.increment(ec))
        if (isResultFileName(it->path().filename().string())) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const platform::Found found = platform::lookAt(file);
        if (!found.exists) continue;  // delivered by another start meanwhile
        if (found.link || !found.regular) continue;
        bool passed = false;
        const int err = deliverOne(file, folder, io, passed);
        if (err == 0) ++d.delivered;
        else if (!passed) {
            ++d.left;
            if (!d.error) d.error = err;
        }
    }
    return d;
}

}  // namespace trig
