// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercise_list.h"

#include <set>

#include "core/exercise_name.h"
#include "core/strings.h"

namespace trig {

// The carriage return in the set removes what is left of a CRLF line end after splitting at the
// newline.
std::string asciiTrimmedLine(std::string_view line)
{
    return std::string(trimmed(line, " \t\r\f\v"));
}

ExerciseList readExerciseList(std::string_view text, std::span<const TTriggerInf> catalogue,
                              std::span<const int> offered, const ExerciseListRules& rules)
{
    // A list saved by a Windows editor starts with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    ExerciseList out;
    std::set<int> named;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // A last line without a newline is still read, while a final newline adds no empty line to
        // the count.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so fault numbers match the lines of
        // the file.
        const int number = ++out.lines;
        const std::string line = rules.trim(raw);
        if (line.empty() || line[0] == '#') continue;
        int found = -1;
        // The first match in the order of `offered` wins; numbers outside the catalogue are passed
        // over before they can index it.
        for (int n : offered)
            if (n >= 0 && static_cast<std::size_t>(n) < catalogue.size() && namesExercise(line, catalogue[n])) {
                found = n;
                break;
            }
        if (found < 0)
            out.faults.push_back({number, line, ExerciseList::Fault::Kind::Unknown});
        else if (!named.insert(found).second && rules.repeatsAreFaults)
            out.faults.push_back({number, line, ExerciseList::Fault::Kind::Repeated});
        else
            out.records.push_back(found);
    }
    return out;
}

}  // namespace trig
