// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook's folders stand under its window: no file of a stage folder
// (or of common/) includes a header of workbook/ itself, where the window
// and its run live. A stage reaches the window through
// common/stage_frame.h alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The lines of `text` that include a header of workbook/ itself.
std::vector<std::string> frameIncludes(const std::string& text)
{
    static const std::regex include(R"(^\s*#\s*include\s*["<]workbook/[^/">]+[">])");
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (std::regex_search(line, include)) found.push_back(line);
        start = end + 1;
    }
    return found;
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
    for (const Case& c : cases) EXPECT_EQ(frameIncludes(c.text), c.found) << c.text;
}

TEST(WorkbookLayers, NoStageFolderIncludesTheFrame)
{
    const fs::path workbook = fs::path(TRAINER_SOURCE_DIR) / "workbook";
    std::set<std::string> folders;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(workbook)) {
        const fs::path& p = e.path();
        if (!e.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
        if (p.parent_path() == workbook) continue;  // the frame's own files
        folders.insert(fs::relative(p.parent_path(), workbook).string());
        std::ifstream in(p, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const std::string& line : frameIncludes(text))
            ADD_FAILURE() << fs::relative(p, workbook).string() << ": " << line;
    }
    // Every stage folder and common/ were read.
    for (const char* f : {"common", "ptp", "matrix", "karnaugh", "functions"}) EXPECT_TRUE(folders.count(f)) << f;
}

}  // namespace
