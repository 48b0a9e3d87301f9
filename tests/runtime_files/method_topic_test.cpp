// SPDX-License-Identifier: GPL-3.0-or-later
// The method's help topic against the data files it was written from, read
// here on their own (the catalogue and the reference tables, record by
// record), and its place among the topics of every language.
#include "core/codepage.h"
#include "core/records.h"
#include "help/help_topics.h"
#include "help/rtf.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path WorkDir = TRAINER_WORKDIR;

using testsupport::readFile;

// The built help of each language: Russian in the working directory, the
// others in the folders of their codes.
std::vector<std::filesystem::path> helpFolders()
{
    std::vector<std::filesystem::path> out = {WorkDir};
    for (const auto& entry : std::filesystem::directory_iterator(WorkDir))
        if (entry.is_directory()) out.push_back(entry.path());
    return out;
}

std::vector<std::string> paragraphs(const std::filesystem::path& file)
{
    std::vector<std::string> out;
    for (const trig::rtf::Paragraph& p : trig::rtf::parse(readFile(file)).paragraphs) out.push_back(p.text());
    return out;
}

std::string utf8Letter(char c) { return trig::cp1251ToUtf8(std::string(1, c)); }

// One flip-flop type as the catalogue's record names it: its name as the
// catalogue writes it, and the inputs its table has (a lone R, S or E
// stands for the pair R, S).
struct Type {
    std::string name;
    std::vector<std::string> inputs;
    trig::TriggerKey key;
};

Type typeOf(const trig::InputGroup& slots, const trig::MarkGroup& marks)
{
    Type t;
    t.key = {slots, marks};
    std::vector<std::string> letters;
    bool inverted = false;
    for (const trig::InputName& slot : slots) {
        const char letter = trig::inputLetter(slot);
        if (letter == ' ') break;
        inverted = trig::isInverted(slot);
        const std::string written = utf8Letter(letter) + (inverted ? "*" : "");
        t.name += written;
        letters.push_back(written);
    }
    const std::string star = inverted ? "*" : "";
    const std::string last = letters.empty() ? "" : letters.back();
    const bool lone = !last.empty() && std::string("RSE").find(last[0]) != std::string::npos &&
                      (letters.size() == 1 || letters[letters.size() - 2][0] == 'C');
    if (lone) {
        letters.pop_back();
        letters.push_back("R" + star);
        letters.push_back("S" + star);
    }
    t.inputs = letters;
    return t;
}

// Q(t+1) of a set of inputs for Q(t) = 0 and 1, as a characteristic table
// writes it.
std::string rule(const std::string& zero, const std::string& one)
{
    if (zero == one) return zero;
    if (zero == "0" && one == "1") return "Q(t)";
    if (zero == "1" && one == "0") return "Q\xCC\x84(t)";
    return "Q(t)=0: " + zero + ", Q(t)=1: " + one;
}

// The table paragraph the topic must hold for `t`: its name, the inputs and
// Q(t+1), then one line per set of inputs, cells apart by tabs.
std::string expectedTable(const Type& t, const trig::TTriggerPTP& ptp)
{
    std::string out = t.name + "\n";
    for (const std::string& in : t.inputs) out += in + "\t";
    out += "Q(t+1)";
    const int n = static_cast<int>(t.inputs.size());
    for (int set = 0; set < (1 << n); ++set) {
        out += "\n";
        for (int i = n - 1; i >= 0; --i) out += std::to_string((set >> i) & 1) + "\t";
        out += rule(ptp.NextState[static_cast<std::size_t>(2 * set)].str(),
                    ptp.NextState[static_cast<std::size_t>(2 * set + 1)].str());
    }
    return out;
}

TEST(MethodTopic, CharacteristicTablesAreTheReferenceFilesOwnForEveryType)
{
    const std::vector<trig::TTriggerInf> catalogue = trig::readCatalogue(WorkDir / trig::kCatalogueFile);
    ASSERT_FALSE(catalogue.empty());
    std::map<std::string, std::string> expected;
    for (const trig::TTriggerInf& r : catalogue) {
        for (const Type& t : {typeOf(r.SynthInputs, r.SynthMarks), typeOf(r.BaseInputs, r.BaseMarks)}) {
            const auto ptp = trig::lookupPtp(WorkDir / trig::kPtpFile, t.key);
            ASSERT_TRUE(ptp.has_value()) << t.name;
            expected[t.name] = expectedTable(t, *ptp);
        }
    }
    EXPECT_GE(expected.size(), 20u) << "the catalogue's types, direct, active-low and clocked";
    for (const auto& folder : helpFolders()) {
        SCOPED_TRACE(folder.string());
        // A characteristic table starts with the type's name on a line of
        // its own, then its inputs and Q(t+1).
        std::map<std::string, std::string> found;
        for (const std::string& p : paragraphs(folder / "HelpMethod.rtf")) {
            const std::size_t end = p.find('\n');
            if (end == std::string::npos || p.substr(0, end).find('\t') != std::string::npos) continue;
            const std::size_t next = p.find('\n', end + 1);
            if (next == std::string::npos || !p.substr(end + 1, next - end - 1).ends_with("\tQ(t+1)")) continue;
            EXPECT_FALSE(found.contains(p.substr(0, end))) << "two tables of " << p.substr(0, end);
            found[p.substr(0, end)] = p;
        }
        for (const auto& [name, table] : expected) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(found.contains(name)) << "no characteristic table";
            EXPECT_EQ(found[name], table);
        }
        EXPECT_EQ(found.size(), expected.size()) << "a table of a type no exercise uses";
    }
}

// The optimal equations of the worked example as the catalogue holds them,
// read as print writes them: capitals, a macron over a complemented letter,
// "·" for AND, " + " for OR.
std::string readable(const std::string& typed)
{
    std::string out;
    bool start = true;
    for (const char c : typed) {
        if (c == '+') {
            out += " + ";
            start = true;
            continue;
        }
        if (!start) out += "\xC2\xB7";
        start = false;
        const bool complemented = c >= 'A' && c <= 'Z';
        out += static_cast<char>(complemented ? c : c - 'a' + 'A');
        if (complemented) out += "\xCC\x84";
    }
    return out;
}

TEST(MethodTopic, WorkedExampleEndsWithTheCataloguesOptimalEquations)
{
    const std::vector<trig::TTriggerInf> catalogue = trig::readCatalogue(WorkDir / trig::kCatalogueFile);
    const trig::TTriggerInf* dFromJk = nullptr;
    for (const trig::TTriggerInf& r : catalogue)
        if (typeOf(r.SynthInputs, r.SynthMarks).name == "D" && typeOf(r.BaseInputs, r.BaseMarks).name == "JK") dFromJk = &r;
    ASSERT_NE(dFromJk, nullptr);
    const std::string equations = "J = " + readable(dFromJk->OptimalFunctions[0].str()) + "\nK = " +
                                  readable(dFromJk->OptimalFunctions[1].str());
    for (const auto& folder : helpFolders()) {
        SCOPED_TRACE(folder.string());
        int found = 0;
        for (const std::string& p : paragraphs(folder / "HelpMethod.rtf")) found += p == equations;
        EXPECT_EQ(found, 1) << equations;
    }
}

// Each stage's topic ends with a line naming the method's topic by its
// heading and saying that F1 opens it.
TEST(MethodTopic, EveryStageTopicEndsNamingIt)
{
    for (const auto& folder : helpFolders()) {
        SCOPED_TRACE(folder.string());
        const std::vector<std::string> method = paragraphs(folder / trig::helpTopicFile(trig::kMethodTopic));
        ASSERT_FALSE(method.empty());
        const std::string heading = method.front();
        for (int topic = 1; topic < trig::kMethodTopic; ++topic) {
            SCOPED_TRACE(trig::helpTopicFile(topic));
            const std::vector<std::string> text = paragraphs(folder / trig::helpTopicFile(topic));
            ASSERT_FALSE(text.empty());
            const std::string& last = text.back();
            EXPECT_NE(last.find(heading), std::string::npos) << last;
            EXPECT_NE(last.find("F1"), std::string::npos) << last;
            for (std::size_t i = 0; i + 1 < text.size(); ++i) EXPECT_EQ(text[i].find(heading), std::string::npos);
        }
    }
}

// Every language has the same seven topics built, the window's list of them.
TEST(MethodTopic, SevenTopicsInEveryLanguage)
{
    ASSERT_EQ(trig::kHelpFiles.size(), 7u);
    EXPECT_EQ(trig::helpTopicFile(trig::kMethodTopic), std::string("HelpMethod.rtf"));
    const std::vector<std::filesystem::path> folders = helpFolders();
    ASSERT_GE(folders.size(), 2u) << "Russian and English";
    for (const auto& folder : folders) {
        std::set<std::string> built;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".rtf") built.insert(entry.path().filename().string());
        EXPECT_EQ(built, std::set<std::string>(trig::kHelpFiles.begin(), trig::kHelpFiles.end())) << folder;
    }
}

}  // namespace
