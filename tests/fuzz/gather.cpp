// SPDX-License-Identifier: GPL-3.0-or-later
// The class register over a folder tree, as trigger-trainer-class reads a
// share: the gathering, the filter and sort, and the table, CSV and page
// written from what was gathered. Input: up to 8 entries, each a control
// byte, a 16-bit length (taken modulo 5001, past Report.txt's cap) and that
// many bytes; then a byte for the filter and one for the order. The control
// byte's rest modulo 6 gives the kind of entry (a result file, a Report.txt
// in a folder of its own, a file of another name, a hidden unfinished write,
// a link to an earlier file or to nothing, a link to a folder above), its
// quotient modulo 4 the folder it goes in (the top, a/, a/b/, c/).
//
// Every file under a name the register reads is listed exactly once, as a
// run or as skipped; of the names of one file exactly one is read and the
// others are skipped as read already; what was read agrees with core's
// reader given the same bytes; links to folders above never lead back in.
// Each output is UTF-8, the table has a line per run, the CSV parses back
// (RFC 4180) into a row per run of the heading's width, the page names
// every student, escaped. The seeds are the result target's files laid out
// as a share.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/codepage.h"
#include "core/strings.h"
#include "core/text.h"
#include "tests/fuzz/fuzz_common.h"
#include "tools/commands/register/classbook.h"
#include "tools/commands/register/names.h"
#include "tools/commands/register/outputs.h"
#include "tools/commands/register/scan.h"

namespace {

namespace fs = std::filesystem;

enum Kind { Result, Report, Other, Hidden, FileLink, FolderLink, kKinds };
const char* const kFolders[] = {"", "a", "a/b", "c"};

struct Entry {
    Kind kind;
    fs::path path;      // below the top folder
    std::string bytes;  // what a reader meets there
    std::string target;     // the file a link names (below the top), "" for one that is missing
};

std::size_t lines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(fuzz::bytes(data, size));
    const fs::path top = fuzz::scratchDir() / "share";
    fs::remove_all(top);
    for (const char* f : kFolders) fs::create_directories(top / f);

    std::vector<Entry> entries;
    for (int n = 0; n < 8 && !in.empty(); ++n) {
        const std::uint8_t control = in.byte();
        const std::size_t length = in.u16() % 5001;
        Entry e{static_cast<Kind>(control % kKinds), {}, std::string(in.take(length)), {}};
        const fs::path folder = kFolders[control / kKinds % 4];
        const std::string id = std::to_string(n);
        switch (e.kind) {
        case Result: e.path = folder / ("f" + id + ".json"); break;
        case Report: e.path = folder / ("r" + id) / "Report.txt"; break;
        case Other: e.path = folder / ("notes" + id + ".txt"); break;
        case Hidden: e.path = folder / (".f" + id + ".json.part"); break;
        case FileLink: e.path = folder / ("l" + id + (e.bytes.empty() || e.bytes[0] % 2 ? ".json" : "")); break;
        case FolderLink: e.path = folder / ("up" + id); break;
        case kKinds: break;
        }
        if (e.kind == FileLink) {
            // A link to an earlier file, or to nothing when there is none;
            // named as a result file or as another file.
            std::vector<const Entry*> files;
            for (const Entry& f : entries)
                if (f.kind == Result || f.kind == Report || f.kind == Other) files.push_back(&f);
            if (!files.empty()) {
                const Entry& to = *files[e.bytes.size() % files.size()];
                e.target = to.path.string();
                e.bytes = to.bytes;
            }
            fs::create_symlink(e.target.empty() ? top / "missing.json" : top / e.target, top / e.path);
        } else if (e.kind == FolderLink) {
            // To the top or to the folder's parent: folders already being read.
            const fs::path up = e.bytes.size() % 2 || folder.empty() ? top : (top / folder).parent_path();
            fs::create_symlink(up, top / e.path);
        } else {
            fs::create_directories((top / e.path).parent_path());
            fuzz::writeFile(top / e.path, e.bytes);
        }
        entries.push_back(std::move(e));
    }
    const std::uint8_t filterByte = in.byte(), orderByte = in.byte();

    const classreg::Gathered g = classreg::gather({top});
    FUZZ_EXPECT(g.unreadableFolders.empty());

    // Every name the register reads: once, as a run or skipped.
    std::map<std::string, int> listed;
    std::map<std::string, const classreg::Run*> runOf;
    std::map<std::string, std::string> skipOf;
    const std::string prefix = top.string() + "/";
    for (const classreg::Run& r : g.runs) {
        FUZZ_EXPECT(r.file.rfind(prefix, 0) == 0);
        ++listed[r.file.substr(prefix.size())];
        runOf[r.file.substr(prefix.size())] = &r;
    }
    for (const classreg::Skipped& s : g.skipped) {
        FUZZ_EXPECT(s.file.rfind(prefix, 0) == 0 && !s.reason.empty());
        ++listed[s.file.substr(prefix.size())];
        skipOf[s.file.substr(prefix.size())] = s.reason;
    }
    const std::string readAlready = trig::translate("Register", "уже прочитан по другому пути");
    const std::string folderAlready = trig::translate("Register", "папка уже прочитана по другому пути");
    std::map<std::string, std::vector<const Entry*>> namesOf;  // a file -> its names the register reads
    for (const Entry& e : entries) {
        const std::string name = e.path.string();
        const std::string file = e.path.filename().string();
        const bool readName = file == "Report.txt" || (file.size() > 5 && file.substr(file.size() - 5) == ".json");
        if (e.kind == FolderLink) {
            FUZZ_EXPECT(listed[name] == 1 && skipOf[name] == folderAlready);
            continue;
        }
        if (e.kind == FileLink && e.target.empty() && !readName) {
            // A link to nothing under another name: skipped or passed over.
            FUZZ_EXPECT(static_cast<std::size_t>(listed[name]) == skipOf.count(name));
            continue;
        }
        if (e.kind == Other || e.kind == Hidden || !readName) {
            FUZZ_EXPECT(listed.count(name) == 0);
            continue;
        }
        FUZZ_EXPECT(listed[name] == 1);
        if (e.kind == FileLink && e.target.empty()) {
            FUZZ_EXPECT(skipOf.count(name) == 1);  // a link to nothing
            continue;
        }
        namesOf[e.kind == FileLink ? e.target : name].push_back(&e);
    }
    std::size_t names = 0;
    for (const auto& [file, group] : namesOf) {
        int read = 0;
        for (const Entry* e : group) {
            const std::string name = e->path.string();
            ++names;
            if (skipOf.count(name) && skipOf[name] == readAlready) continue;
            ++read;
            // Read as its own name says, with the bytes written there.
            const bool report = e->path.filename() == "Report.txt";
            const trig::Expected<classreg::Run> direct =
                report ? classreg::runFromReport(e->bytes) : classreg::runFromResult(e->bytes);
            if (const auto r = runOf.find(name); r != runOf.end()) {
                FUZZ_EXPECT(direct && direct->student == r->second->student &&
                            direct->exercise == r->second->exercise && direct->finished == r->second->finished &&
                            direct->stage == r->second->stage && direct->mistakes == r->second->mistakes);
                FUZZ_EXPECT(!report || r->second->ended.known);  // the file's time
            } else {
                FUZZ_EXPECT(!direct && direct.error() == skipOf[name]);
            }
        }
        FUZZ_EXPECT(read == 1);
    }
    FUZZ_EXPECT(g.runs.size() <= names);

    // The outputs of what was gathered.
    classreg::Filter filter;
    filter.unfinishedOnly = filterByte & 1;
    if (filterByte & 2) filter.exercises.push_back("JK/RS");
    if (filterByte & 4 && !g.runs.empty()) filter.students.push_back(g.runs[filterByte % g.runs.size()].student);
    const classreg::SortBy orders[] = {classreg::SortBy::Name, classreg::SortBy::Exercise, classreg::SortBy::Date};
    const std::vector<const classreg::Run*> runs = classreg::select(g.runs, filter, orders[orderByte % 3]);
    for (const classreg::Run* r : runs) FUZZ_EXPECT(filter.admits(*r));
    FUZZ_EXPECT(runs.size() <= g.runs.size());

    std::ostringstream table;
    classreg::table(table, runs, g.skipped.size());
    FUZZ_EXPECT(trig::isValidUtf8(table.str()));
    FUZZ_EXPECT(lines(table.str()) == runs.size() + 4);  // heading, rule, runs, a blank line, the count

    for (const char separator : {',', ';'}) {
        std::ostringstream csv;
        classreg::csv(csv, runs, separator);
        const std::string text = csv.str();
        FUZZ_EXPECT(text.rfind("\xEF\xBB\xBF", 0) == 0 && trig::isValidUtf8(text));
        const auto records = fuzz::csvRecords(std::string_view(text).substr(3), separator);
        FUZZ_EXPECT(records.size() == runs.size() + 1);
        for (std::size_t i = 1; i < records.size(); ++i) {
            FUZZ_EXPECT(records[i].size() == records[0].size());
            // The name first, as typed, or kept from reading as a formula.
            const std::string& name = records[i][0];
            FUZZ_EXPECT(name == runs[i - 1]->student || name == "'" + runs[i - 1]->student);
        }
    }

    classreg::PageFacts facts;
    facts.folders = {top.string()};
    facts.generated = "now";
    facts.skipped = g.skipped;
    std::ostringstream page;
    classreg::html(page, runs, facts);
    const std::string html = page.str();
    FUZZ_EXPECT(trig::isValidUtf8(html) && html.find("</html>") != std::string::npos);
    for (const classreg::Group& student : classreg::byStudent(runs))
        FUZZ_EXPECT(html.find(trig::htmlEscaped(student.title, trig::Apostrophe::Escaped)) != std::string::npos);
    return 0;
}
