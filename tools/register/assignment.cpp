// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/register/assignment.h"

#include <unistd.h>

#include <random>
#include <stdexcept>
#include <system_error>

#include "core/exercise_list.h"
#include "core/text.h"
#include "tools/register/names.h"

namespace classreg {

namespace fs = std::filesystem;

Assignment readAssignment(std::string_view list, const std::vector<trig::TTriggerInf>& catalogue,
                          const std::vector<int>& offered)
{
    // A name copied from a document may carry Unicode spaces round it; a
    // class catalogue holds each exercise once.
    const trig::ExerciseList read = trig::readExerciseList(list, catalogue, offered, {trimmedName, true});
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
                         const std::vector<int>& records)
{
    fs::create_directories(out);
    const fs::path target = out / trig::kCatalogueFile;
    std::error_code ec;
    if (fs::exists(target, ec) && fs::equivalent(target, source, ec))
        throw std::runtime_error(trig::arg(trig::translate("Register",
                                                           "каталог «%1» — тот, из которого берутся упражнения; "
                                                           "укажите для группы другую папку"),
                                           {target.string()}));
    std::vector<trig::TTriggerInf> chosen;
    for (int n : records) chosen.push_back(catalogue.at(static_cast<std::size_t>(n)));

    std::random_device random;
    const fs::path temporary = out / ("." + std::string(trig::kCatalogueFile) + "." + std::to_string(::getpid()) +
                                      "-" + std::to_string(random()) + ".part");
    try {
        trig::writeCatalogue(temporary, chosen);
        fs::rename(temporary, target);
    } catch (...) {
        fs::remove(temporary, ec);
        throw;
    }
}

}  // namespace classreg
