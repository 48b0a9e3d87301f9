// SPDX-License-Identifier: GPL-3.0-or-later
// Windows' error codes sorted into the faults whose words a student or an
// administrator reads; built and run on every system.
#include "core/files/windows_errors.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using trig::platform::Fault;
using trig::platform::windowsErrorOf;
using trig::platform::windowsFault;

TEST(WindowsErrors, EachCodeIsItsFault)
{
    const std::pair<unsigned long, Fault> cases[] = {
        {2, Fault::Missing},      // ERROR_FILE_NOT_FOUND
        {3, Fault::Missing},      // ERROR_PATH_NOT_FOUND
        {15, Fault::Missing},     // ERROR_INVALID_DRIVE: a mapped drive gone
        {53, Fault::Missing},     // ERROR_BAD_NETPATH: no such server
        {67, Fault::Missing},     // ERROR_BAD_NET_NAME: no such share
        {1203, Fault::Missing},   // ERROR_NO_NET_OR_BAD_PATH
        {5, Fault::Denied},       // ERROR_ACCESS_DENIED
        {65, Fault::Denied},      // ERROR_NETWORK_ACCESS_DENIED
        {1314, Fault::Denied},    // ERROR_PRIVILEGE_NOT_HELD
        {19, Fault::ReadOnly},    // ERROR_WRITE_PROTECT
        {112, Fault::NoSpace},    // ERROR_DISK_FULL
        {39, Fault::NoSpace},     // ERROR_HANDLE_DISK_FULL
        {1295, Fault::NoSpace},   // ERROR_DISK_QUOTA_EXCEEDED
        {80, Fault::Exists},      // ERROR_FILE_EXISTS
        {183, Fault::Exists},     // ERROR_ALREADY_EXISTS: MoveFileExW's
        {336, Fault::IsFolder},   // ERROR_DIRECTORY_NOT_SUPPORTED
        {267, Fault::NotFolder},  // ERROR_DIRECTORY
        // What the system's text tells best.
        {0, Fault::Other},
        {1, Fault::Other},        // ERROR_INVALID_FUNCTION
        {6, Fault::Other},        // ERROR_INVALID_HANDLE
        {21, Fault::Other},       // ERROR_NOT_READY
        {32, Fault::Other},       // ERROR_SHARING_VIOLATION: another program has it open
        {33, Fault::Other},       // ERROR_LOCK_VIOLATION
        {59, Fault::Other},       // ERROR_UNEXP_NET_ERR
        {64, Fault::Other},       // ERROR_NETNAME_DELETED: the share went away mid-write
        {123, Fault::Other},      // ERROR_INVALID_NAME
        {206, Fault::Other},      // ERROR_FILENAME_EXCED_RANGE
        {0xFFFFFFFF, Fault::Other},
    };
    for (const auto& [code, fault] : cases) EXPECT_EQ(windowsFault(code), fault) << code;
}

TEST(WindowsErrors, AFaultFoundByTheProgramHasACodeOfItsKind)
{
    for (const Fault f : {Fault::Exists, Fault::NoSpace, Fault::ReadOnly, Fault::Denied, Fault::IsFolder,
                          Fault::Missing, Fault::NotFolder, Fault::Other})
        EXPECT_EQ(windowsFault(windowsErrorOf(f)), f) << static_cast<int>(f);
    EXPECT_EQ(windowsErrorOf(Fault::Other), 31u);  // ERROR_GEN_FAILURE
}

}  // namespace
