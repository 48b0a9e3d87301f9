// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/register/assignment.h"

#include <set>
#include <stdexcept>
#include <system_error>

#include "core/files/error_cause.h"
#include "core/files/safe_write.h"
#include "core/strings.h"
#include "core/text.h"
#include "tools/register/names.h"
#include "tools/solver/solver.h"

namespace classreg {

namespace fs = std::filesystem;

// Turns a list of exercise names, one per line, into catalogue positions in list order. Only
// exercises in offered can match, and the first match in its order wins. A line that fails goes
// into problems and reading continues, so one call gathers them all.
Assignment readAssignment(std::string_view list, const std::vector<trig::TTriggerInf>& catalogue,
                          const std::vector<int>& offered)
{
    // A list saved by a Windows editor starts with a byte-order mark.
    if (list.substr(0, 3) == "\xEF\xBB\xBF") list.remove_prefix(3);
    Assignment a;
    std::set<int> taken;
    int number = 0;
    while (!list.empty()) {
        const std::size_t end = list.find('\n');
        std::string_view raw = list.substr(0, end);
        // Without a final newline the remaining text is the last line, and the emptied list ends
        // the loop.
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        // Blank and comment lines count too, so a problem carries the line number an editor shows.
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string line(trig::trimmedUtf8(raw));
        if (line.empty() || line[0] == '#') continue;
        int found = -1;
        for (int n : offered)
            if (n >= 0 && static_cast<std::size_t>(n) < catalogue.size() && solver::namesExercise(line, catalogue[n])) {
                found = n;
                break;
            }
        if (found < 0) {
            a.problems.push_back(
                {number, printable(line), trig::translate("Register", "нет такого упражнения в каталоге")});
        } else if (!taken.insert(found).second) {
            // The insert in the condition also marks a new exercise as taken; a repeat lands here
            // and the first mention stays recorded.
            a.problems.push_back({number, printable(line), trig::translate("Register", "упражнение уже названо выше")});
        } else {
            a.records.push_back(found);
        }
    }
    return a;
}

void writeClassDirectory(const fs::path& out, const fs::path& source, const std::vector<trig::TTriggerInf>& catalogue,
                         const std::vector<int>& records, const trig::FileIo& io)
{
    fs::create_directories(out);
    const fs::path target = out / trig::kCatalogueFile;
    std::error_code ec;
    // equivalent compares the files themselves, not the spelling of the paths, so a link or
    // relative path to the source is caught too.
    if (fs::exists(target, ec) && fs::equivalent(target, source, ec))
        throw std::runtime_error(trig::arg(trig::translate("Register",
                                                           "каталог «%1» — тот, из которого берутся упражнения; "
                                                           "укажите для группы другую папку"),
                                           {target.string()}));
    std::string bytes;
    for (int n : records) {
        // at throws for a position outside the catalogue, including a negative one, which the cast
        // makes huge; the target is still untouched then.
        const auto record = trig::encode(catalogue.at(static_cast<std::size_t>(n)));
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    // Told as the catalogue's own writing and renaming tell it.
    const trig::Expected<void, trig::files::WriteFault> written = trig::files::replaceFile(io, target, bytes);
    if (written) return;
    const trig::files::WriteFault& fault = written.error();
    // Create and write failures name the temporary file; a failed rename names both paths and
    // carries the error number.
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
