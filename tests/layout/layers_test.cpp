// SPDX-License-Identifier: GPL-3.0-or-later
// Where code may live and what it may include, read off the source tree:
// core/ includes core/ and the standard library only, never Qt; tools/
// includes core/, translations/ and tools/; the helpers every part shares
// (digit test, trimming, Gray code, ISO time, HTML escaping) are defined in
// core/ alone; and the workbook's stage folders stand under its window (no
// stage folder or common/ includes a header of workbook/ itself: a stage
// reaches the window through common/stage_frame.h alone).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = TRAINER_SOURCE_DIR;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The lines of `text` that match `pattern`.
std::vector<std::string> matching(const std::string& text, const std::regex& pattern)
{
    std::vector<std::string> found;
    for (const std::string& line : linesOf(text))
        if (std::regex_search(line, pattern)) found.push_back(line);
    return found;
}

struct Source {
    fs::path path;  // from the source tree's top
    std::string text;
};

// The C++ sources below `folder` (from the top of the tree).
std::vector<Source> sourcesIn(const fs::path& folder)
{
    std::vector<Source> out;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(kSource / folder)) {
        const fs::path& p = e.path();
        if (!e.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
        std::ifstream in(p, std::ios::binary);
        out.push_back({fs::relative(p, kSource), {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
    }
    return out;
}

// Every C++ source of the program, its tools, tests and benchmarks.
std::vector<Source> everySource()
{
    std::vector<Source> out;
    for (const char* folder : {"app", "bench", "core", "help", "session", "tests", "tools", "translations", "ui",
                               "workbook"}) {
        std::vector<Source> more = sourcesIn(folder);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

// A project header included by its path: "core/records.h".
const std::regex kProjectInclude(R"re(^\s*#\s*include\s*"([a-z_]+)/)re");
// A header of Qt: <QString>, <QtCore/qglobal.h>.
const std::regex kQtInclude(R"re(^\s*#\s*include\s*<Q)re");
// A header of workbook/ itself: the window and its run.
const std::regex kFrameInclude(R"re(^\s*#\s*include\s*["<]workbook/[^/">]+[">])re");

// The project folders `text` includes from.
std::set<std::string> includedFolders(const std::string& text)
{
    std::set<std::string> folders;
    std::smatch m;
    for (const std::string& line : linesOf(text))
        if (std::regex_search(line, m, kProjectInclude)) folders.insert(m[1]);
    return folders;
}

// What defines a helper that core/strings.h, core/map_layout.h,
// core/results/iso_time.h or the HTML escaper of core/strings.h has:
// the definition's shape, not a call.
// Tests may hold a helper's expected values (a table of Gray codes, an
// ISO time as text), never its working.
struct Helper {
    const char* what;
    std::regex definition;
    bool inTests = true;
};
const std::vector<Helper>& sharedHelpers()
{
    static const std::vector<Helper> helpers = {
        {"a digit test", std::regex(R"re(\bbool\s+is_?[Dd]igit\s*\(\s*(const\s+)?(char|int|unsigned char)\b|[Dd]igit\s*=\s*\[)re")},
        {"a trim", std::regex(R"re(^\s*(static\s+|inline\s+|constexpr\s+)*(std::)?string(_view)?\s+[a-zA-Z]*[tT]rim[a-zA-Z]*\s*\(\s*(const\s+)?(std::)?string)re")},
        {"a Gray code", std::regex(R"re(\w+\s*\^\s*\(\s*\w+\s*>>\s*1\s*\))re")},
        {"a Gray code", std::regex(R"re("00",\s*"01",\s*"11",\s*"10")re"), false},
        {"an ISO 8601 time writer", std::regex(R"re(%Y-%m-%dT|%FT|%04d-%02d-%02d)re"), false},
        {"an HTML escaper", std::regex(R"re('<'[^"\n]*"&lt;"|'&'[^"\n]*"&amp;")re")},
    };
    return helpers;
}

TEST(WorkbookLayers, AFrameIncludeIsRecognised)
{
    struct Case {
        const char* text;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"#include \"workbook/analiz.h\"\n", {"#include \"workbook/analiz.h\""}},
        {"  #  include <workbook/run.h>\n", {"  #  include <workbook/run.h>"}},
        {"#include \"workbook/common/stage_frame.h\"\n#include \"workbook/matrix/mp.h\"\n", {}},
        {"// see workbook/analiz.h\n#include \"ui/session.h\"\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(matching(c.text, kFrameInclude), c.found) << c.text;
}

TEST(WorkbookLayers, NoStageFolderIncludesTheFrame)
{
    std::set<std::string> folders;
    for (const Source& s : sourcesIn("workbook")) {
        const fs::path folder = s.path.parent_path();
        if (folder == "workbook") continue;  // the frame's own files
        folders.insert(folder.filename().string());
        for (const std::string& line : matching(s.text, kFrameInclude)) ADD_FAILURE() << s.path.string() << ": " << line;
    }
    // Every stage folder and common/ were read.
    for (const char* f : {"common", "ptp", "matrix", "karnaugh", "functions"}) EXPECT_TRUE(folders.count(f)) << f;
}

TEST(Layers, IncludesAndDefinitionsAreRecognised)
{
    EXPECT_EQ(includedFolders("#include \"core/records.h\"\n  # include \"tools/commands/register/run.h\"\n#include <vector>\n"
                              "// #include is \"app/x.h\"\n"),
              (std::set<std::string>{"core", "tools"}));
    EXPECT_EQ(matching("#include <QString>\n#include <vector>\n#include \"core/q.h\"\n", kQtInclude).size(), 1u);

    struct Case {
        const char* text;
        const char* helper;  // the one it defines, or "" for none
    };
    const Case cases[] = {
        {"bool isDigit(char c) { return c >= '0' && c <= '9'; }", "a digit test"},
        {"static bool is_digit(unsigned char c)", "a digit test"},
        {"const auto isDigit = [](char c) { return c >= '0'; };", "a digit test"},
        {"    if (trig::isDigit(c)) ++n;", ""},
        {"std::string trimmed(const std::string& s)", "a trim"},
        {"static std::string_view trimRight(std::string_view s)", "a trim"},
        {"    const std::string t = trimmed(name);", ""},
        {"    const int g = i ^ (i >> 1);", "a Gray code"},
        {"const char* codes[] = {\"00\", \"01\", \"11\", \"10\"};", "a Gray code"},
        {"    strftime(buf, sizeof buf, \"%Y-%m-%dT%H:%M:%S\", &tm);", "an ISO 8601 time writer"},
        {"    std::snprintf(b, n, \"%04d-%02d-%02d\", y, m, d);", "an ISO 8601 time writer"},
        {"        case '<': out += \"&lt;\"; break;", "an HTML escaper"},
        {"    c == '&' ? \"&amp;\" : std::string(1, c)", "an HTML escaper"},
        {"    EXPECT_EQ(page, \"&lt;b&gt;\");", ""},
    };
    for (const Case& c : cases) {
        std::string found;
        for (const Helper& h : sharedHelpers())
            if (std::regex_search(std::string(c.text), h.definition)) found = h.what;
        EXPECT_EQ(found, c.helper) << c.text;
    }
}

TEST(Layers, CoreIncludesCoreAndTheStandardLibraryOnly)
{
    std::size_t files = 0;
    for (const Source& s : sourcesIn("core")) {
        ++files;
        for (const std::string& folder : includedFolders(s.text))
            EXPECT_EQ(folder, "core") << s.path.string() << " includes from " << folder << "/";
        for (const std::string& line : matching(s.text, kQtInclude)) ADD_FAILURE() << s.path.string() << ": " << line;
    }
    EXPECT_GT(files, 20u);
}

TEST(Layers, ToolsIncludeCoreTranslationsAndToolsOnly)
{
    const std::set<std::string> allowed = {"core", "translations", "tools"};
    std::size_t files = 0;
    for (const Source& s : sourcesIn("tools")) {
        ++files;
        for (const std::string& folder : includedFolders(s.text))
            EXPECT_TRUE(allowed.count(folder)) << s.path.string() << " includes from " << folder << "/";
    }
    EXPECT_GT(files, 10u);
}

TEST(Layers, SharedHelpersAreDefinedInCoreOnly)
{
    for (const Source& s : everySource()) {
        // This file shows them as text.
        if (*s.path.begin() == "core" || s.path == "tests/layout/layers_test.cpp") continue;
        const bool test = *s.path.begin() == "tests";
        for (const Helper& h : sharedHelpers())
            if (h.inTests || !test)
                for (const std::string& line : matching(s.text, h.definition))
                ADD_FAILURE() << s.path.string() << " defines " << h.what << " of its own: " << line;
    }
}

}  // namespace
