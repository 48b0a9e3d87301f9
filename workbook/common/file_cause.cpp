// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/common/file_cause.h"

#include <locale.h>
#include <string.h>
#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <system_error>

#include "core/text.h"

namespace trig {

namespace {

// The system's own text for `err`: as the system's locale words it in
// Russian, in the C locale's English in any other language, so that a
// Russian desktop puts no Russian into an English message.
std::string systemText(int err)
{
    if (isRussian()) return std::system_category().message(err);
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    if (c == locale_t(0)) return std::system_category().message(err);
    return ::strerror_l(err, c);
}

}  // namespace

std::string fileErrorCause(int err)
{
    const char* words = nullptr;
    switch (err) {
    case ENOSPC: words = TRIG_NOOP("FileCause", "нет места на диске"); break;
    case EROFS: words = TRIG_NOOP("FileCause", "диск доступен только для чтения"); break;
    case EACCES:
    case EPERM: words = TRIG_NOOP("FileCause", "нет прав на запись"); break;
    case EISDIR: words = TRIG_NOOP("FileCause", "на месте файла находится папка"); break;
    case ENOENT:
    case ENOTDIR: words = TRIG_NOOP("FileCause", "папка не найдена"); break;
    default: break;
    }
    const std::string system = systemText(err);
    return words ? translate("FileCause", words) + " (" + system + ")" : system;
}

std::uint64_t randomBits()
{
    std::uint64_t value = 0;
    if (::getrandom(&value, sizeof value, 0) == static_cast<ssize_t>(sizeof value)) return value;
    // Without getrandom (an old kernel): the library's source, mixed with
    // the clock so two runs in the same instant still differ.
    std::random_device rd;
    value = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    return value ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::string hexDigits(std::uint64_t value, int digits)
{
    static const char hex[] = "0123456789abcdef";
    std::string s(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) s[static_cast<std::size_t>(i)] = hex[value & 0xF];
    return s;
}

}  // namespace trig
