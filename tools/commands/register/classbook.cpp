// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commands/register/classbook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "core/exercise_name.h"
#include "core/text.h"
#include "tools/commands/register/names.h"

namespace classreg {

// The kinds of condition are joined by "and", the entries within exercises or students by "or":
// two students and one exercise admit the runs of either student on that exercise. An empty filter
// admits everything.
bool Filter::admits(const Run& r) const
{
    if (unfinishedOnly && r.finished) return false;
    if (since && !(r.date().known && since->admits(r.date()))) return false;
    if (until && !(r.date().known && until->admits(r.date()))) return false;
    // Only the filter's side is compacted here; r.exercise is compared as stored, so it must
    // already be in the compact form. A run without an exercise never matches, not even an entry
    // that compacts to nothing.
    if (!exercises.empty()) {
        const bool any = std::any_of(exercises.begin(), exercises.end(), [&](const std::string& e) {
            return !r.exercise.empty() && trig::compactExercise(e) == r.exercise;
        });
        if (!any) return false;
    }
    if (!students.empty()) {
        const bool any = std::any_of(students.begin(), students.end(),
                                     [&](const std::string& s) { return r.key.find(nameKey(s)) != std::string::npos; });
        if (!any) return false;
    }
    return true;
}

namespace {

// Unknown dates sort first in a date order: they belong to old reports.
std::int64_t dateKey(const Run& r) { return r.date().known ? r.date().utc : INT64_MIN; }

}  // namespace


// The result points into runs, so that vector has to outlive it and must not be resized meanwhile.
std::vector<const Run*> select(const std::vector<Run>& runs, const Filter& filter, SortBy order)
{
    struct Entry {
        const Run* run;
        std::string name;  // collation key, made once rather than in every comparison
    };
    std::vector<Entry> entries;
    for (const Run& r : runs)
        if (filter.admits(r)) entries.push_back({&r, collationKey(r.key)});
    std::sort(entries.begin(), entries.end(), [&](const Entry& ea, const Entry& eb) {
        const Run* a = ea.run;
        const Run* b = eb.run;
        // Same letters, different spelling (е and ё): the key decides.
        const auto nameLess = [&] { return ea.name != eb.name ? ea.name < eb.name : a->key < b->key; };
        // Sameness is judged by the key, not the collation key: two keys that collate alike are
        // still two students, and their runs must not interleave by date.
        const bool sameName = a->key == b->key;
        switch (order) {
        case SortBy::Name:
            if (!sameName) return nameLess();
            if (dateKey(*a) != dateKey(*b)) return dateKey(*a) < dateKey(*b);
            break;
        case SortBy::Exercise:
            // When exactly one of the two has no exercise, a goes first if b is the empty one.
            // Plain string order would put "" ahead of every name.
            if (a->exercise.empty() != b->exercise.empty()) return b->exercise.empty();
            if (a->exercise != b->exercise) return a->exercise < b->exercise;
            if (!sameName) return nameLess();
            if (dateKey(*a) != dateKey(*b)) return dateKey(*a) < dateKey(*b);
            break;
        case SortBy::Date:
            if (dateKey(*a) != dateKey(*b)) return dateKey(*a) < dateKey(*b);
            if (!sameName) return nameLess();
            break;
        }
        // The same order on every run: the file it came from.
        return a->file < b->file;
    });
    std::vector<const Run*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.run);
    return out;
}

namespace {

// The map gives each key its group's index in out. try_emplace offers out.size() as the index,
// which is right only because a fresh key's group is appended at once: keys A, B, A give indices
// 0, 1, 0. Indices stay valid when out grows, where pointers to its elements might not.
template <typename KeyOf, typename TitleOf>
std::vector<Group> grouped(const std::vector<const Run*>& runs, KeyOf keyOf, TitleOf titleOf)
{
    std::vector<Group> out;
    std::unordered_map<std::string, std::size_t> at;
    for (const Run* r : runs) {
        const auto [it, fresh] = at.try_emplace(keyOf(*r), out.size());
        if (fresh) out.push_back({titleOf(*r), {}});
        out[it->second].runs.push_back(r);
    }
    return out;
}

}  // namespace

std::vector<Group> byStudent(const std::vector<const Run*>& runs)
{
    return grouped(runs, [](const Run& r) { return r.key; }, [](const Run& r) { return r.student; });
}

std::vector<Group> byExercise(const std::vector<const Run*>& runs)
{
    std::vector<Group> out = grouped(runs, [](const Run& r) { return r.exercise; },
                                     [](const Run& r) { return r.exercise; });
    // Keying by exercise leaves at most one untitled group, and the stable form moves it to the
    // end without disturbing the order of the rest.
    std::stable_partition(out.begin(), out.end(), [](const Group& g) { return !g.title.empty(); });
    return out;
}

Totals totals(const std::vector<const Run*>& runs)
{
    Totals t;
    for (const Run* r : runs) {
        ++t.runs;
        // The stage counts from 1 and the array from 0: an unfinished run at stage 3 adds to
        // stoppedAt[2]. An unfinished run with a stage outside 1..kStages adds to neither count,
        // so the two need not add up to runs.
        if (r->finished) ++t.finished;
        else if (r->stage >= 1 && r->stage <= kStages) ++t.stoppedAt[r->stage - 1];
        for (int k = 0; k < kCountedStages; ++k) t.mistakes[k] += r->mistakes[k];
        // NaN marks a stage without a time; adding one would turn the whole sum into NaN. A mean
        // has to divide by timed, which may be smaller than runs.
        for (int k = 0; k < kStages; ++k)
            if (!std::isnan(r->seconds[k])) {
                t.seconds[k] += r->seconds[k];
                ++t.timed[k];
            }
    }
    return t;
}

double secondsSpent(const std::vector<const Run*>& runs)
{
    double sum = 0;
    bool any = false;
    for (const Run* r : runs)
        if (const double s = r->totalSeconds(); !std::isnan(s)) {
            sum += s;
            any = true;
        }
    return any ? sum : NAN;
}

double Totals::meanMistakes() const
{
    if (runs == 0) return 0;
    long long sum = 0;
    for (long long m : mistakes) sum += m;
    return static_cast<double>(sum) / runs;
}

std::string duration(double seconds)
{
    if (std::isnan(seconds)) return "—";
    // Rounding to whole seconds comes before the split, so that 59.6 becomes 60 and prints as
    // 0:01:00. For 725 the parts are 725 / 3600 = 0, 725 / 60 % 60 = 12 and 725 % 60 = 5, giving
    // 0:12:05. Hours are not wrapped at 24.
    const long long s = std::llround(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

std::string stageName(int k)
{
    static const char* const names[kStages] = {TRIG_NOOP("Register", "ПТП"), TRIG_NOOP("Register", "МП"),
                                               TRIG_NOOP("Register", "КТП"), TRIG_NOOP("Register", "Карты Карно"),
                                               TRIG_NOOP("Register", "Функции")};
    return trig::translate("Register", names[k]);
}

std::string durationUnit()
{
    //: The unit of a time written 0:12:05: hours, minutes, seconds.
    return trig::translate("Register", "ч:мм:сс");
}

std::vector<std::string> described(const Filter& f)
{
    std::vector<std::string> out;
    const auto joined = [](const std::vector<std::string>& items, bool quoted) {
        std::string s;
        for (const std::string& i : items)
            s += (s.empty() ? "" : ", ") +
                 (quoted ? trig::arg(trig::translate("Register", "«%1»"), {printable(i)}) : printable(i));
        return s;
    };
    // Whether a bound exists is read from since and until, but the wording comes from the typed
    // texts, so whoever sets a bound must set its text too.
    if (f.since && f.until)
        out.push_back(trig::arg(trig::translate("Register", "с %1 по %2"), {printable(f.sinceText), printable(f.untilText)}));
    else if (f.since)
        out.push_back(trig::arg(trig::translate("Register", "с %1"), {printable(f.sinceText)}));
    else if (f.until)
        out.push_back(trig::arg(trig::translate("Register", "по %1"), {printable(f.untilText)}));
    if (!f.exercises.empty())
        out.push_back(trig::arg(trig::translate("Register", "упражнения: %1"), {joined(f.exercises, false)}));
    if (!f.students.empty())
        out.push_back(trig::arg(trig::translate("Register", "студенты: %1"), {joined(f.students, true)}));
    if (f.unfinishedOnly) out.push_back(trig::translate("Register", "только незавершённые"));
    return out;
}

std::string filterLine(const Filter& f)
{
    const std::vector<std::string> parts = described(f);
    if (parts.empty()) return trig::translate("Register", "Отбор: все прогоны");
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : "; ") + p;
    return trig::arg(trig::translate("Register", "Отбор: %1"), {s});
}

std::vector<std::string> exercisesNamed(std::string_view name, const std::vector<trig::TTriggerInf>& catalogue)
{
    std::vector<std::string> exact, anyCase;
    // The name is compacted first and then keyed, to be compared with catalogue names keyed the
    // same way. A name that leaves nothing is kept from matching by the emptiness test in the
    // loop.
    const std::string asked = nameKey(trig::compactExercise(name));
    const auto add = [](std::vector<std::string>& to, const std::string& tile) {
        if (std::find(to.begin(), to.end(), tile) == to.end()) to.push_back(tile);
    };
    for (const trig::TTriggerInf& r : catalogue) {
        const std::string tile = trig::tileName(r);
        if (trig::namesExercise(name, r)) add(exact, tile);
        else if (!asked.empty() && (asked == nameKey(tile) || asked == nameKey(trig::compactExercise(trig::exerciseName(r)))))
            add(anyCase, tile);
    }
    // For "jk/rs" against a tile "JK/RS" exact stays empty and the matches without regard to case
    // are returned; a single exact match discards them all.
    return exact.empty() ? anyCase : exact;
}

}  // namespace classreg
