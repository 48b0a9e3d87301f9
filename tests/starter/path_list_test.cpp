// SPDX-License-Identifier: GPL-3.0-or-later
// The commands' folder on the system's PATH: added once, taken out again,
// every other entry left as it was written.
#include "tools/commands/starter/path_list.h"

#include <gtest/gtest.h>

namespace {

// The folder's name holds a blank but no semicolon, so it can stand in the list without quotes.
const std::wstring kBin = L"C:\\Program Files\\trigger-trainer\\bin";

TEST(StarterPath, AddsTheFolderOnce)
{
    struct Case {
        std::wstring before;
        std::wstring after;
    };
    // A list that already names the folder comes back character for character, even where the
    // entry differs in case, ends in a backslash, is quoted or uses forward slashes. The match is
    // on whole entries: bin2 starts with the folder's text, yet the folder is still added after
    // it.
    const Case cases[] = {
        {L"", kBin},
        {L"%SystemRoot%\\system32;%SystemRoot%", L"%SystemRoot%\\system32;%SystemRoot%;" + kBin},
        {L"C:\\a;", L"C:\\a;" + kBin},
        {L"C:\\a;" + kBin + L";C:\\b", L"C:\\a;" + kBin + L";C:\\b"},
        {L"c:\\program files\\TRIGGER-TRAINER\\BIN", L"c:\\program files\\TRIGGER-TRAINER\\BIN"},
        {L"C:\\a;" + kBin + L"\\", L"C:\\a;" + kBin + L"\\"},
        {L"\"" + kBin + L"\"", L"\"" + kBin + L"\""},
        {L"C:/Program Files/trigger-trainer/bin", L"C:/Program Files/trigger-trainer/bin"},
        {L"C:\\Program Files\\trigger-trainer\\bin2", L"C:\\Program Files\\trigger-trainer\\bin2;" + kBin},
    };
    for (const Case& c : cases) EXPECT_EQ(starter::withFolder(c.before, kBin), c.after) << c.before.size();
}

TEST(StarterPath, RemovesTheFolderAndNothingElse)
{
    struct Case {
        std::wstring before;
        std::wstring after;
    };
    // A removed entry takes one separator with it, while empty entries and a closing semicolon
    // stay: in the fourth row the double semicolon survives. The fifth row drops two spellings of
    // the folder in one call.
    const Case cases[] = {
        {kBin, L""},
        {L"C:\\a;" + kBin, L"C:\\a"},
        {kBin + L";C:\\a", L"C:\\a"},
        {L"C:\\a;;%X%\\b;" + kBin + L";", L"C:\\a;;%X%\\b;"},
        {L"C:\\a;" + kBin + L"\\;C:\\b;" + kBin, L"C:\\a;C:\\b"},
        {L"\"C:\\odd;name\";" + kBin, L"\"C:\\odd;name\""},
        {L"C:\\Program Files\\trigger-trainer\\bin2", L"C:\\Program Files\\trigger-trainer\\bin2"},
        {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(starter::withoutFolder(c.before, kBin), c.after);
}

TEST(StarterPath, EntriesSplitOutsideQuotes)
{
    EXPECT_EQ(starter::pathEntries(L"a;\"b;c\";;d"), (std::vector<std::wstring>{L"a", L"\"b;c\"", L"", L"d"}));
    // An empty list still gives one entry, an empty one, which namesFolder must not take for the
    // folder.
    EXPECT_EQ(starter::pathEntries(L""), (std::vector<std::wstring>{L""}));
    EXPECT_TRUE(starter::namesFolder(L"C:\\", L"c:\\"));
    EXPECT_FALSE(starter::namesFolder(L"", kBin));
    EXPECT_FALSE(starter::namesFolder(L"C:\\Program Files\\trigger-trainer", kBin));
}

}  // namespace
