// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commands/register/scan_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "core/settings.h"
#include "core/text.h"
#include "tools/commands/register/names.h"

namespace classreg::scanning {

namespace {

// The size test comes first: without it a name shorter than the tail would make the subtraction
// wrap round.
bool endsWith(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

Kind kindOf(std::string_view name)
{
    // The dot is tested before the suffix, so a file called just ".json" is Other, not Result.
    if (name.empty() || name[0] == '.') return Kind::Other;
    if (name == trig::kRunReportFile) return Kind::Report;
    if (endsWith(name, ".json")) return Kind::Result;
    return Kind::Other;
}

std::size_t sizeLimit(Kind kind)
{
    return kind == Kind::Result ? trig::kMaxResultBytes : trig::kMaxReportBytes;
}

std::string join(const std::string& dir, std::string_view name, char separator)
{
    std::string p = dir;
    // A folder already ending in a separator gets no second one: "C:\" and "a.json" give
    // "C:\a.json". A '/' at the end counts too, whatever the separator is.
    if (p.empty() || (p.back() != '/' && p.back() != separator)) p += separator;
    p += printable(name);
    return p;
}

// Kind::Other must be sorted out by the caller: here whatever is not a Result is parsed as a
// report.
void take(Gathered& out, std::string_view bytes, const std::string& path, Kind kind, std::int64_t modified)
{
    trig::Expected<Run> r = kind == Kind::Result ? runFromResult(bytes) : runFromReport(bytes);
    if (!r) {
        out.skipped.push_back({path, std::move(r.error())});
        return;
    }
    Run& run = *r;
    // For a bare report the file's last change stands in as the end of the run.
    if (kind == Kind::Report) run.ended = trig::localMoment(modified);
    run.file = path;
    out.runs.push_back(std::move(run));
}

void dropReportsOfResults(Gathered& out)
{
    namespace fs = std::filesystem;
    const auto sameRun = [&](const Run& report) {
        const fs::path dir = fs::path(report.file).parent_path();
        for (const Run& r : out.runs) {
            if (r.source != Run::Source::Result) continue;
            const fs::path folder = fs::path(r.file).parent_path();
            // Two levels are compared: "D:/w/Results/a.json" lies in "D:/w/Results", whose parent
            // "D:/w" must be the folder of the report "D:/w/Report.txt".
            if (folder.parent_path() != dir) continue;
            if (folder.filename() != trig::kResultsFolder && folder.filename() != trig::kOutboxFolder) continue;
            // Ends at 1000 and 1010 still match, 1000 and 1011 do not; an unknown end on either
            // side matches nothing.
            if (r.finished && r.student == report.student && r.mistakes == report.mistakes && r.ended.known &&
                report.ended.known && std::abs(r.ended.utc - report.ended.utc) <= kSameRunSeconds)
                return true;
        }
        return false;
    };
    std::vector<Run> kept;
    kept.reserve(out.runs.size());
    for (Run& r : out.runs)
        if (r.source != Run::Source::Report || !sameRun(r)) kept.push_back(std::move(r));
    out.runs = std::move(kept);
}

void sortSkipped(Gathered& out)
{
    // Only the path is compared, so several entries for one path may come in any order among
    // themselves.
    std::sort(out.skipped.begin(), out.skipped.end(), [](const Skipped& a, const Skipped& b) { return a.file < b.file; });
}

void finish(Gathered& out)
{
    dropReportsOfResults(out);
    sortSkipped(out);
}

}  // namespace classreg::scanning
