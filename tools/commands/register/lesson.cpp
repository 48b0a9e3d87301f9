// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commands/register/lesson.h"

#include <algorithm>

#include "core/exercise_name.h"
#include "core/records.h"
#include "core/solver/solver.h"
#include "core/text.h"
#include "tools/commands/register/assignment.h"
#include "tools/commands/register/names.h"

namespace classreg {

namespace {

// Turns the list files and exercise names given to the register command into one LessonFiles
// value, or into a Refusal at the first step that fails. The catalogue comes first, because both
// the exercise filter and the assignment are resolved against it; the assignment, the roster and
// the scale of grades follow in that order. Each list goes through the same check, which turns its
// problems into printable lines, and exceptions from reading end as a Refusal too. The caller's
// filter is changed along the way, so runs have to be selected after this has returned.
Refusal refused(int status, std::string message, std::vector<std::string> problems = {})
{
    // Filled in the order of Refusal's fields, the problems before the message, while the
    // parameters take the message first so that the problems can be left out.
    return {status, std::move(problems), std::move(message)};
}

// A list's problems as the command prints them, or nothing when it has none.
std::optional<Refusal> faults(const std::string& file, const std::vector<ListProblem>& problems)
{
    // An empty result lets the caller's `if` fall through and reading go on.
    if (problems.empty()) return std::nullopt;
    std::vector<std::string> lines;
    // Every problem becomes a line, so a list with three mistakes is reported whole in one run. A
    // mistake on the third line of group.txt starts "group.txt:3:".
    for (const ListProblem& p : problems)
        lines.push_back(trig::arg(trig::translate("Register", "%1:%2: «%3» — %4"),
                                  {file, std::to_string(p.line), p.text, p.reason}));
    return refused(1, trig::translate("Register", "ничего не записано"), std::move(lines));
}

}  // namespace

trig::Expected<LessonFiles, Refusal> readLessonFiles(const LessonFileNames& names, const std::filesystem::path& dir,
                                                     Filter& filter)
{
    LessonFiles out;
    try {
        std::vector<trig::TTriggerInf> catalogue;
        // Without exercises or an assignment the catalogue stays empty and unread, so a directory
        // that lacks one is no error then.
        if (!filter.exercises.empty() || !names.assignment.empty())
            catalogue = trig::readCatalogue(dir / trig::kCatalogueFile);
        std::vector<std::string> tiles;
        for (const std::string& e : filter.exercises) {
            const std::vector<std::string> named = exercisesNamed(e, catalogue);
            // A name that matches nothing ends the command with status 2, and the filter still
            // holds what was typed, as it is replaced after the loop.
            if (named.empty())
                return trig::unexpected(refused(
                    2, trig::arg(trig::translate("Register", "нет такого упражнения в каталоге: «%1»"), {printable(e)})));
            // One name may stand for several tiles, and all of them pass the filter.
            tiles.insert(tiles.end(), named.begin(), named.end());
        }
        filter.exercises = tiles;

        if (!names.assignment.empty()) {
            const Assignment a =
                readAssignment(trig::readWholeFile(names.assignment), catalogue, solver::shippedRecords(dir));
            if (auto f = faults(names.assignment, a.problems)) return trig::unexpected(std::move(*f));
            if (a.records.empty())
                return trig::unexpected(refused(
                    1, trig::arg(trig::translate("Register", "в списке %1 нет ни одного упражнения"), {names.assignment})));
            // Engages the optional before filling it: main passes a list to the gradebook when
            // this is set, and a null pointer otherwise.
            out.assigned.emplace();
            for (int n : a.records) out.assigned->push_back(trig::tileName(catalogue[n]));
            out.notes.push_back(trig::arg(trig::translate("Register", "Задание: %1 (упражнений: %2)"),
                                          {printable(names.assignment), std::to_string(out.assigned->size())}));
        }
        if (!names.roster.empty()) {
            out.roster = readRoster(trig::readWholeFile(names.roster));
            if (auto f = faults(names.roster, out.roster->problems)) return trig::unexpected(std::move(*f));
            // A student filter leaves out the students it does not name, listed or not.
            if (!filter.students.empty())
                std::erase_if(out.roster->entries, [&](const Roster::Entry& e) {
                    return std::none_of(filter.students.begin(), filter.students.end(),
                                        [&](const std::string& s) { return nameContains(e.name, s); });
                });
            out.notes.push_back(trig::arg(trig::translate("Register", "Список группы: %1 (студентов: %2)"),
                                          {printable(names.roster), std::to_string(out.roster->entries.size())}));
        }
        if (!names.grades.empty()) {
            out.scale = readGrades(trig::readWholeFile(names.grades));
            if (auto f = faults(names.grades, out.scale->problems)) return trig::unexpected(std::move(*f));
            // A scale without steps is refused like an empty assignment, whereas a roster without
            // entries is accepted.
            if (out.scale->steps.empty())
                return trig::unexpected(refused(
                    1, trig::arg(trig::translate("Register", "в шкале %1 нет ни одной оценки"), {names.grades})));
            // Joins the steps in the file's order, with a comma before each but the first.
            std::string steps;
            for (const GradeScale::Step& st : out.scale->steps)
                steps += (steps.empty() ? "" : ", ") + trig::arg(trig::translate("Register", "%1 — ошибок не больше %2"),
                                                                 {st.grade, std::to_string(st.most)});
            out.notes.push_back(trig::arg(trig::translate("Register", "Шкала оценок: %1"), {steps}));
        }
    } catch (const std::exception& e) {
        // A file that cannot be read ends here with status 1 and the exception's own text as the
        // message.
        return trig::unexpected(refused(1, e.what()));
    }
    return out;
}

}  // namespace classreg
