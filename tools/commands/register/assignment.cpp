// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commands/register/assignment.h"

#include <stdexcept>
#include <system_error>

#include "core/exercise_list.h"
#include "core/files/error_cause.h"
#include "core/files/platform.h"
#include "core/files/safe_write.h"
#include "core/strings.h"
#include "core/text.h"
#include "tools/commands/register/names.h"

namespace classreg {

namespace fs = std::filesystem;

namespace {

// A list line as the register takes it: without the Unicode blanks around it.
std::string utf8TrimmedLine(std::string_view line)
{
    return std::string(trig::trimmedUtf8(line));
}

}  // namespace

Assignment readAssignment(std::string_view list, const std::vector<trig::TTriggerInf>& catalogue,
                          const std::vector<int>& offered)
{
    // A name copied from a document may carry Unicode spaces round it; a
    // class catalogue holds each exercise once.
    const trig::ExerciseList read = trig::readExerciseList(list, catalogue, offered, {utf8TrimmedLine, true});
    Assignment a;
    a.records = read.records;
    for (const trig::ExerciseList::Fault& f : read.faults)
        a.problems.push_back({f.line, printable(f.text),
                              f.kind == trig::ExerciseList::Fault::Kind::Unknown
                                  ? trig::translate("Register", "нет такого упражнения в каталоге")
                                  : trig::translate("Register", "упражнение уже названо выше")});
    return a;
}

void writeClassDirectory(const fs::path& out, const fs::path& source, const std::vector<trig::TTriggerInf>& catalogue,
                         const std::vector<int>& records, const trig::FileIo& io)
{
    fs::create_directories(out);
    // Every student's start reads the class directory: readable by all,
    // whatever the umask of the administrator who writes it.
    const bool bits = trig::platform::hasPermissionBits();
    if (bits)
        fs::permissions(out,
                        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
    const fs::path target = out / trig::kCatalogueFile;
    std::error_code ec;
    if (fs::exists(target, ec) && fs::equivalent(target, source, ec))
        throw std::runtime_error(trig::arg(trig::translate("Register",
                                                           "каталог «%1» — тот, из которого берутся упражнения; "
                                                           "укажите для группы другую папку"),
                                           {target.string()}));
    std::string bytes;
    for (int n : records) {
        const auto record = trig::encode(catalogue.at(static_cast<std::size_t>(n)));
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    // Told as the catalogue's own writing and renaming tell it.
    const trig::Expected<void, trig::files::WriteFault> written = trig::files::replaceFile(
        io, target, bytes, bits ? trig::files::Permissions{0644, 0644, true} : trig::files::Permissions{});
    if (written) return;
    const trig::files::WriteFault& fault = written.error();
    switch (fault.step) {
    case trig::files::Step::Create:
        throw trig::FileError(fault.temporary, trig::fileErrorCause(fault.error, trig::FileAccess::Read));
    case trig::files::Step::Write: throw trig::FileError(fault.temporary, trig::translate("Records", "ошибка записи"));
    case trig::files::Step::Place:
        throw fs::filesystem_error("cannot rename", fault.temporary, target,
                                   std::error_code(fault.error, std::generic_category()));
    }
}

}  // namespace classreg
