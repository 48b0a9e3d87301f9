// SPDX-License-Identifier: GPL-3.0-or-later
// The working directory's copies: what is copied, refreshed or kept, by
// what stands there, the manifest of shipped versions and the record of
// the last copies; the manifest's text; a class's catalogue.
#include "core/workdir.h"

#include <gtest/gtest.h>

#include <map>

namespace wd = trig::workdir;

namespace {

// Each digest is one letter from a to f repeated 64 times, so it has the length and the lower-case
// hex digits that parseManifest accepts and is easy to tell apart in a failure message.
const std::string kOld(64, 'a');      // a version shipped earlier
const std::string kNow(64, 'b');      // the installed file now
const std::string kMine(64, 'c');     // bytes of the user's own
const std::string kClassOld(64, 'd'); // a class catalogue copied before
const std::string kClassNow(64, 'e'); // the class catalogue now

// A digest goes with a regular file; the cases for a missing file or a folder leave it empty.
wd::Found file(const std::string& digest) { return {wd::Found::File, digest}; }

struct DecideCase {
    const char* what;
    wd::Found found;
    wd::Step step;
};

TEST(WorkingDirectory, DecidesEachFileByWhatStandsThere)
{
    // The two manifests give separate grounds for overwriting a file: its bytes were shipped at
    // some time, or they are the last copy made. kClassOld is in the second alone and is still
    // refreshed, while kMine is in neither and is kept.
    wd::Manifest shipped;
    shipped.add("TriggersInf.dat", kOld);
    shipped.add("TriggersInf.dat", kNow);
    wd::Manifest copied;
    copied.add("TriggersInf.dat", kClassOld);
    const wd::Source source{"TriggersInf.dat", "C:/data/TriggersInf.dat", kNow};
    const DecideCase cases[] = {
        {"missing: copied", {wd::Found::Nothing, {}}, wd::Step::Copy},
        {"the installed bytes already", file(kNow), wd::Step::UpToDate},
        {"an unchanged copy of an older version: refreshed", file(kOld), wd::Step::Copy},
        {"the last copy made (a class catalogue since changed): refreshed", file(kClassOld), wd::Step::Copy},
        {"the user's own file: kept", file(kMine), wd::Step::Keep},
        {"a folder in the file's place: kept", {wd::Found::Other, {}}, wd::Step::Keep},
    };
    for (const DecideCase& c : cases) EXPECT_EQ(wd::decide(source, c.found, shipped, copied).step, c.step) << c.what;
}

TEST(WorkingDirectory, VersionsCountForTheirOwnNameOnly)
{
    // Each digest is filed under one help text, so a lookup has to match name and digest together.
    // The folder is part of the name: HelpPTP.rtf and en/HelpPTP.rtf are separate entries, and the
    // last check shows the same bytes being replaced under their own name.
    wd::Manifest shipped;
    shipped.add("HelpPTP.rtf", kOld);
    wd::Manifest copied;
    copied.add("HelpMP.rtf", kClassOld);
    // The same bytes under another name are the user's: a help text saved
    // over the catalogue is not ours to overwrite.
    EXPECT_EQ(wd::decide({"TriggersInf.dat", "x", kNow}, file(kOld), shipped, copied).step, wd::Step::Keep);
    EXPECT_EQ(wd::decide({"TriggersInf.dat", "x", kNow}, file(kClassOld), shipped, copied).step, wd::Step::Keep);
    EXPECT_EQ(wd::decide({"en/HelpPTP.rtf", "x", kNow}, file(kOld), shipped, copied).step, wd::Step::Keep);
    EXPECT_EQ(wd::decide({"HelpPTP.rtf", "x", kNow}, file(kOld), shipped, copied).step, wd::Step::Copy);
}

struct SourcesCase {
    const char* what;
    std::vector<wd::Source> classFiles;
    // Holds just the names whose origin changes; a name missing here is expected to come from the
    // installed file.
    std::map<std::string, std::string> from;  // name -> where it is copied from
};

TEST(WorkingDirectory, AClassCatalogueReplacesTheInstalledOne)
{
    const std::vector<wd::Source> installed = {
        {"HelpPTP.rtf", "inst/HelpPTP.rtf", kNow},       {"TriggerBaseMP.dat", "inst/TriggerBaseMP.dat", kNow},
        {"TriggerPTP.dat", "inst/TriggerPTP.dat", kNow}, {"TriggersInf.dat", "inst/TriggersInf.dat", kNow},
        {"en/HelpPTP.rtf", "inst/en/HelpPTP.rtf", kNow},
    };
    const wd::Source classInf{"TriggersInf.dat", "class/TriggersInf.dat", kClassNow};
    const wd::Source classPtp{"TriggerPTP.dat", "class/TriggerPTP.dat", kClassNow};
    const wd::Source classHelp{"HelpPTP.rtf", "class/HelpPTP.rtf", kClassNow};
    const SourcesCase cases[] = {
        {"no class: every installed file", {}, {}},
        {"the class's catalogue alone", {classInf}, {{"TriggersInf.dat", "class/TriggersInf.dat"}}},
        {"its reference tables where it has them",
         {classInf, classPtp},
         {{"TriggersInf.dat", "class/TriggersInf.dat"}, {"TriggerPTP.dat", "class/TriggerPTP.dat"}}},
        {"tables without a catalogue: the class gives nothing", {classPtp}, {}},
        {"a class file that is no catalogue file is not taken", {classInf, classHelp},
         {{"TriggersInf.dat", "class/TriggersInf.dat"}}},
    };
    for (const SourcesCase& c : cases) {
        // The result keeps the installed files' names and order and changes only where a file is
        // taken from, so both lists can be walked with one index. The class's TriggersInf.dat is
        // what lets its other tables in: with classPtp alone nothing changes.
        const std::vector<wd::Source> got = wd::sources(installed, c.classFiles);
        ASSERT_EQ(got.size(), installed.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const auto it = c.from.find(installed[i].name);
            EXPECT_EQ(got[i].name, installed[i].name) << c.what;
            EXPECT_EQ(got[i].from, it == c.from.end() ? installed[i].from : it->second) << c.what << ": " << got[i].name;
        }
    }
}

TEST(WorkingDirectory, PlansAStartAndRecordsTheCopiesMade)
{
    // The class catalogue's digests are left out of the shipped versions, so TriggersInf.dat can
    // be refreshed only through the record of the last copy.
    wd::Manifest shipped;
    for (const char* name : {"TriggersInf.dat", "HelpPTP.rtf", "en/HelpPTP.rtf", "Star.bmp", "sm_r.bmp"}) {
        shipped.add(name, kOld);
        shipped.add(name, kNow);
    }
    wd::Manifest copied;
    copied.add("TriggersInf.dat", kClassOld);
    copied.add("Star.bmp", kOld);
    const std::vector<wd::Source> sources = {
        {"TriggersInf.dat", "class/TriggersInf.dat", kClassNow},
        {"HelpPTP.rtf", "inst/HelpPTP.rtf", kNow},
        {"en/HelpPTP.rtf", "inst/en/HelpPTP.rtf", kNow},
        {"Star.bmp", "inst/Star.bmp", kNow},
        {"sm_r.bmp", "inst/sm_r.bmp", kNow},
    };
    const std::map<std::string, wd::Found> there = {
        {"TriggersInf.dat", file(kClassOld)},  // the class's list of last week
        {"HelpPTP.rtf", file(kMine)},           // a teacher's own help text
        {"Star.bmp", file(kNow)},
        {"sm_r.bmp", {wd::Found::Other, {}}},   // a folder of that name
    };
    // A name not in the map gives a default Found, which has to mean that nothing stands there:
    // en/HelpPTP.rtf is missing from the map and is expected to be copied.
    const auto look = [&](const std::string& name) {
        const auto it = there.find(name);
        return it == there.end() ? wd::Found{} : it->second;
    };
    const std::vector<wd::Action> actions = wd::plan(sources, look, shipped, copied);
    ASSERT_EQ(actions.size(), sources.size());
    // In the order of the sources: the class list matches its last copy, the teacher's text
    // matches nothing known, the English help is missing, Star.bmp already has the installed
    // bytes, and a folder blocks sm_r.bmp.
    const wd::Step expected[] = {wd::Step::Copy, wd::Step::Keep, wd::Step::Copy, wd::Step::UpToDate, wd::Step::Keep};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i].source, sources[i]);
        EXPECT_EQ(actions[i].decision.step, expected[i]) << sources[i].name << ": " << actions[i].decision.why;
    }

    // The copy of en/HelpPTP.rtf failed (a full disk, say): its record stays
    // as it was, so the next start tries again by the same rule.
    const wd::Manifest record =
        wd::recordAfter(copied, actions, [](const wd::Action& a) { return a.source.name != "en/HelpPTP.rtf"; });
    // A new digest replaces the old one instead of joining it: TriggersInf.dat goes from kClassOld
    // to kClassNow. Star.bmp moves from kOld to kNow although nothing was copied, because the
    // installed bytes were found there. The two kept files and the failed copy had no record
    // before and get none.
    wd::Manifest want;
    want.versions["TriggersInf.dat"] = {kClassNow};
    want.versions["Star.bmp"] = {kNow};
    EXPECT_EQ(record.versions, want.versions);
}

TEST(WorkingDirectory, ManifestLinesAreReadAsSha256sumWritesThem)
{
    const std::string d1(64, '1'), d2(64, '2');
    // The text mixes what the reader must take: a comment, an empty line, a Windows line end, both
    // of sha256sum's separators (two blanks, or a blank and an asterisk) and a last line with no
    // line end. One name on two lines collects both digests.
    const std::string text = "# comment\n"
                             "\n" +
                             d1 + "  TriggersInf.dat\r\n" + d2 + "  TriggersInf.dat\n" + d1 + " *en/HelpPTP.rtf\n" + d2 +
                             "  &.bmp";
    const trig::Expected<wd::Manifest> m = wd::parseManifest(text);
    ASSERT_TRUE(m) << m.error();
    std::map<std::string, std::set<std::string>> want = {
        {"TriggersInf.dat", {d1, d2}}, {"en/HelpPTP.rtf", {d1}}, {"&.bmp", {d2}}};
    EXPECT_EQ(m->versions, want);
    EXPECT_TRUE(m->lists("TriggersInf.dat", d2));
    EXPECT_FALSE(m->lists("HelpPTP.rtf", d1));

    // Written and read back: the same.
    const trig::Expected<wd::Manifest> again = wd::parseManifest(wd::manifestText(*m, "heading"));
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(again->versions, want);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with that line. Without a heading the first entry comes first, and "&" sorts
    // before the letters.
    EXPECT_EQ(wd::manifestText(*m).rfind(d2 + "  &.bmp\n", 0), 0u);
}

TEST(WorkingDirectory, AMalformedManifestLineIsAReasonWithItsNumber)
{
    const std::string d(64, 'f');
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {d + "  ok.dat\n" + d.substr(1) + "  short.dat\n", "line 2:"},
        {std::string(64, 'F') + "  capitals.dat\n", "line 1:"},
        {d + " one-blank.dat\n", "line 1:"},
        {d + "  \n", "line 1:"},
        {d + "  ../outside.dat\n", "line 1: \"../outside.dat\""},
        {d + "  C:/drive.dat\n", "line 1:"},
        {"# x\n" + d + "  en\\back.rtf\n", "line 2:"},
        {d + "  en//double.rtf\n", "line 1:"},
    };
    for (const Case& c : cases) {
        const trig::Expected<wd::Manifest> m = wd::parseManifest(c.text);
        ASSERT_FALSE(m) << c.text;
        // Only the start of the message is fixed; the wording after it may change.
        EXPECT_EQ(m.error().rfind(c.reason, 0), 0u) << m.error();
    }
}

TEST(WorkingDirectory, PlainNames)
{
    struct Case {
        const char* name;
        bool plain;
    };
    // A plain name stays inside the working directory and can be created on Windows. Device names
    // are refused in any case, with an extension or in a subfolder, as con.txt and en/COM1 show,
    // but COM0 and CONSOLE are ordinary names. Windows drops a trailing dot or blank, so such a
    // name would land on another file, and C:x is relative to a drive's current folder.
    const Case cases[] = {
        {"TriggersInf.dat", true}, {"en/HelpPTP.rtf", true}, {"&.bmp", true}, {"_.bmp", true},
        {"", false}, {"/abs.dat", false}, {"en/", false}, {"./x", false}, {"a/../b", false},
        {"C:x", false}, {"a\\b", false}, {"a?b", false}, {"trailing.", false}, {"trailing ", false},
        {"NUL", false}, {"con.txt", false}, {"en/COM1", false}, {"COM0", true}, {"CONSOLE", true},
        {"tab\there", false},
    };
    for (const Case& c : cases) EXPECT_EQ(wd::isPlainName(c.name), c.plain) << c.name;
}

}  // namespace
