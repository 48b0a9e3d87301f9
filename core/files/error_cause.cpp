// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/error_cause.h"

#include "core/files/platform.h"
#include "core/text.h"

namespace trig {

namespace {

using platform::Fault;

// The words of each fault for a reading and for a writing; none where the
// system's text says it best.
struct Words {
    Fault fault;
    const char* reading;  // in the context "Records"
    const char* writing;  // in the context "FileCause"
};
constexpr Words kWords[] = {
    {Fault::NoSpace, TRIG_NOOP("Records", "нет места на диске"), TRIG_NOOP("FileCause", "нет места на диске")},
    {Fault::ReadOnly, TRIG_NOOP("Records", "диск доступен только для чтения"),
     TRIG_NOOP("FileCause", "диск доступен только для чтения")},
    {Fault::Denied, TRIG_NOOP("Records", "нет доступа к файлу"), TRIG_NOOP("FileCause", "нет прав на запись")},
    {Fault::IsFolder, TRIG_NOOP("Records", "это каталог, а не файл"),
     TRIG_NOOP("FileCause", "на месте файла находится папка")},
    {Fault::Missing, TRIG_NOOP("Records", "файл не найден"), TRIG_NOOP("FileCause", "папка не найдена")},
    {Fault::NotFolder, nullptr, TRIG_NOOP("FileCause", "папка не найдена")},
};

}  // namespace

std::string fileErrorCause(int error, FileAccess access)
{
    const Fault fault = platform::faultOf(error);
    const char* words = nullptr;
    for (const Words& w : kWords)
        if (w.fault == fault) words = access == FileAccess::Read ? w.reading : w.writing;
    if (access == FileAccess::Read) return words ? translate("Records", words) : platform::systemText(error, false);
    // A Russian desktop puts no Russian into an English message.
    const std::string system = platform::systemText(error, !isRussian());
    return words ? translate("FileCause", words) + " (" + system + ")" : system;
}

}  // namespace trig
