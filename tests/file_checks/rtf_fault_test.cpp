// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/rtf.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using testsupport::readFile;

// Feeds RTF texts to the fault check, first small ones written out here, then the help files of
// the working directory and prefixes of them. A whole text must give no fault, and a damaged one a
// message containing the expected words.
TEST(RtfFault, WholeTextsPass)
{
    // \bin3 makes the three bytes after its space raw data, so "}{}" there opens and closes no
    // group.
    const std::string cases[] = {
        "{\\rtf1 text}",
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\par}\r\n",
        "{\\rtf1 escaped \\{ and \\} and \\\\}",
        "{\\rtf1 {\\*\\ignored {nested}} after}",
        "{\\rtf1 \\bin3 }{} raw}",
        std::string("{\\rtf1 done}\0\0", 14),  // a word processor's zero padding
    };
    for (const std::string& c : cases) EXPECT_EQ(trig::rtf::fault(c), std::nullopt) << c;
}

TEST(RtfFault, DamageIsNamed)
{
    struct Case {
        std::string bytes;
        const char* fault;
    };
    // \bin5 swallows all five braces, leaving the group open. The twenty-digit count does not fit
    // in 64 bits and must still read as more data than there is.
    const Case cases[] = {
        {"", "файл пуст"},
        {"plain text", "не текст RTF"},
        {" {\\rtf1 x}", "не текст RTF"},
        {"{\\rt", "не текст RTF"},
        {"{\\rtf1 {group} unclosed", "обрезан"},
        {"{\\rtf1 escaped close \\}", "обрезан"},
        {"{\\rtf1 \\bin5 }}}}}", "обрезан"},
        {"{\\rtf1 \\bin99999999999999999999", "обрезан"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::optional<std::string> fault = trig::rtf::fault(c.bytes);
        ASSERT_TRUE(fault);
        EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
    }
}

TEST(RtfFault, ShippedHelpPassesAndEveryCutOfItIsTold)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TRAINER_WORKDIR)) {
        if (entry.path().extension() != ".rtf") continue;
        ++files;
        const std::string bytes = readFile(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(trig::rtf::fault(bytes), std::nullopt);
        // The closing brace is the last one: every shorter prefix is cut.
        const std::size_t end = bytes.rfind('}');
        // Tries one length in 97; the line after the loop adds the longest cut, which these steps
        // can miss.
        for (std::size_t n = 0; n < end; n += 97) ASSERT_TRUE(trig::rtf::fault(bytes.substr(0, n))) << n;
        EXPECT_TRUE(trig::rtf::fault(bytes.substr(0, end)));
    }
    EXPECT_EQ(files, 7);
}

}  // namespace
