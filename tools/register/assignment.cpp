// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/register/assignment.h"

#include <unistd.h>

#include <random>
#include <set>
#include <stdexcept>
#include <system_error>

#include "core/text.h"
#include "tools/register/names.h"
#include "tools/solver/solver.h"

namespace classreg {

namespace fs = std::filesystem;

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
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string line = trimmedName(raw);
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
            a.problems.push_back({number, printable(line), trig::translate("Register", "упражнение уже названо выше")});
        } else {
            a.records.push_back(found);
        }
    }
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
