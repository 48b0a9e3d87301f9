// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/windows_errors.h"

#include <utility>

namespace trig::platform {

namespace {

using namespace winerror;

// Translates between Windows codes and faults, in both directions. Several codes may share one
// fault, so going there and back can change the code: 183 becomes Exists, which gives 80. Starting
// from a fault, the trip returns the same fault, as long as each code windowsErrorOf picks stays
// in this table under that fault.
constexpr std::pair<unsigned long, Fault> kFaults[] = {
    {kFileExists, Fault::Exists},
    {kAlreadyExists, Fault::Exists},
    {kDiskFull, Fault::NoSpace},
    {kHandleDiskFull, Fault::NoSpace},
    {kDiskQuotaExceeded, Fault::NoSpace},
    {kWriteProtect, Fault::ReadOnly},
    {kAccessDenied, Fault::Denied},
    {kNetworkAccessDenied, Fault::Denied},
    {kPrivilegeNotHeld, Fault::Denied},
    {kDirectoryNotSupported, Fault::IsFolder},
    {kFileNotFound, Fault::Missing},
    {kPathNotFound, Fault::Missing},
    {kInvalidDrive, Fault::Missing},
    {kBadNetPath, Fault::Missing},
    {kBadNetName, Fault::Missing},
    {kNoNetOrBadPath, Fault::Missing},
    {kDirectory, Fault::NotFolder},
};

}  // namespace

Fault windowsFault(unsigned long code)
{
    for (const auto& [c, fault] : kFaults)
        if (c == code) return fault;
    return Fault::Other;
}

unsigned long windowsErrorOf(Fault fault)
{
    switch (fault) {
    case Fault::Exists: return kFileExists;
    case Fault::NoSpace: return kDiskFull;
    case Fault::ReadOnly: return kWriteProtect;
    case Fault::Denied: return kAccessDenied;
    case Fault::IsFolder: return kDirectoryNotSupported;
    case Fault::Missing: return kFileNotFound;
    case Fault::NotFolder: return kDirectory;
    case Fault::Other: break;
    }
    // Other ends here with 31, which must stay out of the table so that windowsFault reads it as
    // Other again.
    return kGenFailure;
}

}  // namespace trig::platform
