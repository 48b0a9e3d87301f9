// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commands/register/gradebook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "core/strings.h"
#include "core/text.h"
#include "tools/commands/register/names.h"

namespace classreg {

namespace {

// The lines of a UTF-8 list a teacher wrote, numbered from 1, each without
// its line end; lines blank once trimmed of their Unicode blanks, and notes
// ("#" first), are passed over.
template <typename Each>
void eachLine(std::string_view text, Each each)
{
    // Taken off before the first line is cut, so that the mark does not become part of that line's
    // text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // A last line without a line feed leaves the text empty, which ends the loop. "a\nb" and
        // "a\nb\n" both give two lines, with no empty third one.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blanks and notes are skipped, so a reported number is the line's place in
        // the teacher's own list.
        ++number;
        const std::string_view line = raw.substr(0, raw.size() - (!raw.empty() && raw.back() == '\r' ? 1 : 0));
        const std::string_view trimmed = trig::trimmedUtf8(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        // The line is handed on untrimmed: readRoster must still see a leading TAB to tell a
        // missing name from a line that holds only a name.
        each(number, line);
    }
}

// Text a name or a login may be: UTF-8 without control characters.
bool clean(std::string_view s) { return printable(s) == s; }

// A run without a known date gets the smallest key and so counts as earlier than the dated ones.
std::int64_t dateKey(const Run& r) { return r.date().known ? r.date().utc : INT64_MIN; }

// A run's time for the comparisons: unknown after any known one.
double timeKey(const Run& r)
{
    const double s = r.totalSeconds();
    return std::isnan(s) ? INFINITY : s;
}

// The file name settles equal dates, so the choice between two runs from different files does not
// depend on the order they were read in.
bool earlier(const Run& a, const Run& b)
{
    if (dateKey(a) != dateKey(b)) return dateKey(a) < dateKey(b);
    return a.file < b.file;
}

}  // namespace

// Each line goes through the checks in turn and stops at the first that fails, so it yields either
// one entry or one problem. Names are compared by nameKey, logins exactly as written.
Roster readRoster(std::string_view text)
{
    Roster roster;
    std::unordered_map<std::string, int> names, logins;
    eachLine(text, [&](int number, std::string_view line) {
        const auto problem = [&](const char* reason) {
            roster.problems.push_back({number, printable(trig::trimmedUtf8(line)), trig::translate("Register", reason)});
        };
        const std::size_t tab = line.find('\t');
        const std::string_view name = trig::trimmedUtf8(line.substr(0, tab));
        const std::string_view login =
            tab == std::string_view::npos ? std::string_view() : trig::trimmedUtf8(line.substr(tab + 1));
        if (tab != std::string_view::npos && line.find('\t', tab + 1) != std::string_view::npos)
            return problem(TRIG_NOOP("Register", "после логина ещё одна табуляция: имя, табуляция, логин"));
        if (name.empty()) return problem(TRIG_NOOP("Register", "нет имени перед табуляцией"));
        if (!clean(name) || !clean(login))
            return problem(TRIG_NOOP("Register", "не текст UTF-8 или управляющий символ"));
        // try_emplace inserts and tests in one step: second is false when the key was there
        // already, which marks a repeat.
        if (!names.try_emplace(nameKey(name), number).second)
            return problem(TRIG_NOOP("Register", "этот студент уже назван выше"));
        if (!login.empty() && !logins.try_emplace(std::string(login), number).second)
            return problem(TRIG_NOOP("Register", "этот логин уже назван выше"));
        roster.entries.push_back({std::string(name), std::string(login)});
    });
    return roster;
}

GradeScale readGrades(std::string_view text)
{
    GradeScale scale;
    eachLine(text, [&](int number, std::string_view raw) {
        const std::string_view line = trig::trimmedUtf8(raw);
        // The split is at the last blank, so a grade may itself hold blanks: "very good 3" gives
        // the grade "very good" and the limit 3. A line with one word has no grade and becomes a
        // problem.
        const std::size_t blank = line.find_last_of(" \t");
        const std::string_view grade = blank == std::string_view::npos ? std::string_view()
                                                                        : trig::trimmedUtf8(line.substr(0, blank));
        const std::string_view most = blank == std::string_view::npos ? line : line.substr(blank + 1);
        // Nine digits at most keep the value within 999999999, so the stoll below cannot overflow
        // or throw. A sign or a decimal point is refused as well.
        const bool numberOk = !most.empty() && most.size() <= 9 &&
                               std::all_of(most.begin(), most.end(), [](char c) { return trig::isDigit(c); });
        if (grade.empty() || !numberOk || !clean(grade)) {
            scale.problems.push_back(
                {number, printable(line),
                 trig::translate("Register", "нужны оценка и наибольшее число ошибок для неё, например «5 3»")});
            return;
        }
        scale.steps.push_back({std::string(grade), std::stoll(std::string(most))});
    });
    return scale;
}

std::optional<std::string> gradeFor(const GradeScale& scale, long long mistakes)
{
    // Steps are tried in the file's order, not sorted. With "5 3" then "4 6", three mistakes give
    // 5, four give 4 and seven give nothing; a generous step placed first would hide the stricter
    // ones after it.
    for (const GradeScale::Step& s : scale.steps)
        if (s.most >= mistakes) return s.grade;
    return std::nullopt;
}

std::vector<Student> students(const std::vector<const Run*>& runs, const Roster* roster)
{
    std::vector<Student> listed;
    // Both maps hold positions in `listed`, which stays the same size until all runs are handed
    // out.
    std::unordered_map<std::string, std::size_t> byName, byLogin;
    if (roster)
        for (const Roster::Entry& e : roster->entries) {
            byName.emplace(nameKey(e.name), listed.size());
            if (!e.login.empty()) byLogin.emplace(e.login, listed.size());
            Student s;
            s.name = e.name;
            if (!e.login.empty()) s.logins.push_back(e.login);
            s.listed = true;
            listed.push_back(std::move(s));
        }
    std::vector<Student> others;
    std::unordered_map<std::string, std::size_t> otherAt;
    for (const Run* r : runs) {
        Student* s = nullptr;
        // The name is tried first and the login only when no listed name matches, so a run typed
        // under a classmate's name goes to that classmate even if the login is someone else's. An
        // empty login matches nobody.
        if (const auto n = byName.find(r->key); n != byName.end()) {
            s = &listed[n->second];
        } else if (const auto l = byLogin.find(r->login); !r->login.empty() && l != byLogin.end()) {
            s = &listed[l->second];
        } else {
            // The position others.size() is stored before the element is added, so the two must
            // happen together. The pointer is taken after the vector has grown, since growing may
            // move its elements.
            const auto [at, fresh] = otherAt.try_emplace(r->key, others.size());
            if (fresh) {
                others.emplace_back();
                others.back().name = r->student;
            }
            s = &others[at->second];
        }
        s->runs.push_back(r);
        // Mostly of use for runs matched by login: a name whose key differs from the student's is
        // kept once per key, in the spelling met first.
        if (r->key != nameKey(s->name) &&
            std::none_of(s->typed.begin(), s->typed.end(), [&](const std::string& t) { return nameKey(t) == r->key; }))
            s->typed.push_back(r->student);
        if (!r->login.empty() && std::find(s->logins.begin(), s->logins.end(), r->login) == s->logins.end())
            s->logins.push_back(r->login);
    }
    // Same letters, different spelling (е and ё): the key decides.
    std::stable_sort(others.begin(), others.end(), [](const Student& a, const Student& b) {
        const std::string ka = nameKey(a.name), kb = nameKey(b.name);
        const std::string ca = collationKey(ka), cb = collationKey(kb);
        return ca != cb ? ca < cb : ka < kb;
    });
    listed.insert(listed.end(), std::make_move_iterator(others.begin()), std::make_move_iterator(others.end()));
    return listed;
}

const Run* bestRun(const std::vector<const Run*>& runs)
{
    const Run* best = nullptr;
    for (const Run* r : runs) {
        if (!best) {
            best = r;
            continue;
        }
        const Run& a = *r;
        const Run& b = *best;
        // The first criterion in which the two runs differ decides, and the later branches are not
        // reached. Two finished runs without a time both have an infinite key, so they compare
        // equal there and fall through to earlier().
        bool better = false;
        if (a.finished != b.finished)
            better = a.finished;
        else if (a.finished && a.totalMistakes() != b.totalMistakes())
            better = a.totalMistakes() < b.totalMistakes();
        else if (a.finished && timeKey(a) != timeKey(b))
            better = timeKey(a) < timeKey(b);
        else if (!a.finished && a.stage != b.stage)
            better = a.stage > b.stage;
        else if (!a.finished && a.totalMistakes() != b.totalMistakes())
            better = a.totalMistakes() < b.totalMistakes();
        else
            better = earlier(a, b);
        if (better) best = r;
    }
    return best;
}

// The result points into `students` and at `scale`, so both must outlive it, and the vector must
// not be changed meanwhile. Runs are first sorted into columns per student, then one run per
// column is chosen and the totals are taken from those.
Gradebook gradebook(const std::vector<Student>& students, const std::vector<std::string>* assignment,
                    const GradeScale* scale)
{
    Gradebook book;
    book.scale = scale;
    book.assigned = assignment != nullptr;
    if (assignment) {
        book.exercises = *assignment;
    } else {
        // The empty name is kept apart because sorting would put it first, while its column
        // belongs last.
        bool unknown = false;
        std::vector<std::string> met;
        for (const Student& s : students)
            for (const Run* r : s.runs) {
                if (r->exercise.empty()) unknown = true;
                else met.push_back(r->exercise);
            }
        std::sort(met.begin(), met.end());
        met.erase(std::unique(met.begin(), met.end()), met.end());
        book.exercises = met;
        if (unknown) book.exercises.push_back("");
    }
    std::map<std::string, std::size_t> column;
    for (std::size_t c = 0; c < book.exercises.size(); ++c) column.emplace(book.exercises[c], c);

    for (const Student& s : students) {
        book.rostered = book.rostered || s.listed;
        if (s.listed && s.runs.empty()) book.idle.push_back(&s);
        GridRow row;
        row.student = &s;
        row.cells.resize(book.exercises.size());
        std::vector<std::vector<const Run*>> of(book.exercises.size());
        for (const Run* r : s.runs) {
            const auto c = column.find(r->exercise);
            if (c == column.end()) {
                // This can only happen with an assignment; otherwise the columns were gathered
                // from these same runs and each finds its own.
                ++book.outside;
                continue;
            }
            of[c->second].push_back(r);
        }
        bool timed = false;
        for (std::size_t c = 0; c < of.size(); ++c) {
            GridCell& cell = row.cells[c];
            cell.runs = static_cast<int>(of[c].size());
            cell.shown = bestRun(of[c]);
            // An unfinished run stays visible in its cell but adds nothing to the row's count,
            // mistakes or time.
            if (!cell.shown || !cell.shown->finished) continue;
            ++row.finished;
            row.mistakes += cell.shown->totalMistakes();
            const double t = cell.shown->totalSeconds();
            if (!std::isnan(t)) {
                row.seconds += t;
                timed = true;
            }
        }
        // NaN keeps "no time known" apart from a true sum of zero.
        if (!timed) row.seconds = NAN;
        // One finished column is enough for a grade. With two of five finished at 1 and 3
        // mistakes, the grade is the one for 4, and the other three columns have no influence on
        // it.
        if (scale && !book.exercises.empty() && row.finished > 0) {
            row.grade = gradeFor(*scale, row.mistakes);
            row.beyondScale = !row.grade;
        }
        book.rows.push_back(std::move(row));
    }
    return book;
}

}  // namespace classreg
