// SPDX-License-Identifier: GPL-3.0-or-later
// Windows' error codes sorted into the file layer's faults: a pure table,
// so that it is built and tested on every system, while win32.cpp alone
// meets the codes themselves.
#pragma once

#include "core/files/platform.h"

namespace trig::platform {

// The codes of winerror.h that the table names (win32.cpp checks them
// against the header).
namespace winerror {
inline constexpr unsigned long kFileNotFound = 2;           // ERROR_FILE_NOT_FOUND
inline constexpr unsigned long kPathNotFound = 3;           // ERROR_PATH_NOT_FOUND
inline constexpr unsigned long kAccessDenied = 5;           // ERROR_ACCESS_DENIED
inline constexpr unsigned long kInvalidDrive = 15;          // ERROR_INVALID_DRIVE
inline constexpr unsigned long kWriteProtect = 19;          // ERROR_WRITE_PROTECT
inline constexpr unsigned long kGenFailure = 31;            // ERROR_GEN_FAILURE
inline constexpr unsigned long kHandleDiskFull = 39;        // ERROR_HANDLE_DISK_FULL
inline constexpr unsigned long kBadNetPath = 53;            // ERROR_BAD_NETPATH
inline constexpr unsigned long kNetworkAccessDenied = 65;   // ERROR_NETWORK_ACCESS_DENIED
inline constexpr unsigned long kBadNetName = 67;            // ERROR_BAD_NET_NAME
inline constexpr unsigned long kFileExists = 80;            // ERROR_FILE_EXISTS
inline constexpr unsigned long kDiskFull = 112;             // ERROR_DISK_FULL
inline constexpr unsigned long kAlreadyExists = 183;        // ERROR_ALREADY_EXISTS
inline constexpr unsigned long kDirectory = 267;            // ERROR_DIRECTORY
inline constexpr unsigned long kDirectoryNotSupported = 336;  // ERROR_DIRECTORY_NOT_SUPPORTED
inline constexpr unsigned long kNoNetOrBadPath = 1203;      // ERROR_NO_NET_OR_BAD_PATH
inline constexpr unsigned long kDiskQuotaExceeded = 1295;   // ERROR_DISK_QUOTA_EXCEEDED
inline constexpr unsigned long kPrivilegeNotHeld = 1314;    // ERROR_PRIVILEGE_NOT_HELD
}  // namespace winerror

// The fault of a Windows error code: a name taken, a full or read-only
// disk, no right, a folder in a file's place (ERROR_DIRECTORY_NOT_SUPPORTED,
// which win32.cpp reports where Windows says only "access denied"), a file,
// folder, drive, server or share that is not there, a file where a folder
// of the path is meant (ERROR_DIRECTORY); any other code is Other.
Fault windowsFault(unsigned long code);
// The code win32.cpp gives a fault the program finds itself.
unsigned long windowsErrorOf(Fault fault);

}  // namespace trig::platform
