// SPDX-License-Identifier: GPL-3.0-or-later
// The small text helpers and the value-or-reason type the readers return.
#include <gtest/gtest.h>

#include <string>

#include "core/expected.h"
#include "core/strings.h"

namespace {

TEST(Strings, DigitsAreAsciiOnly)
{
    for (char c = '0'; c <= '9'; ++c) EXPECT_TRUE(trig::isDigit(c)) << c;
    for (char c : std::string("/:aZ \xd9\xb0")) EXPECT_FALSE(trig::isDigit(c)) << int(c);
}

TEST(Strings, TrimmedDropsTheGivenBlanksAtBothEndsOnly)
{
    struct Case {
        const char* text;
        const char* blanks;
        const char* trimmed;
    };
    const Case cases[] = {
        {"", " \t\r", ""},
        {" \t\r", " \t\r", ""},
        {"  a b \t\r", " \t\r", "a b"},
        {"\ra\r", " \t\r", "a"},
        {"\ta\t", " ", "\ta\t"},
        {" a\n", " \t\r", "a\n"},
        {"x", " ", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(trig::trimmed(c.text, c.blanks), c.trimmed) << '"' << c.text << '"';
    EXPECT_EQ(trig::trimmed(" a "), "a");
}

trig::Expected<int> parsed(const std::string& text)
{
    if (text.empty() || !trig::isDigit(text[0])) return trig::unexpected("not a number: " + text);
    return std::stoi(text);
}

TEST(Expected, HoldsAValueOrItsReason)
{
    const trig::Expected<int> good = parsed("42");
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, 42);
    EXPECT_EQ(good.value_or(7), 42);

    const trig::Expected<int> bad = parsed("x");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "not a number: x");
    EXPECT_EQ(bad.value_or(7), 7);
    EXPECT_THROW((void)bad.value(), trig::BadExpectedAccess);
}

TEST(Expected, AValueAndAReasonOfOneTypeStayApart)
{
    const trig::Expected<std::string> value = std::string("text");
    const trig::Expected<std::string> reason = trig::unexpected(std::string("why"));
    EXPECT_TRUE(value.has_value());
    EXPECT_EQ(value.value(), "text");
    EXPECT_FALSE(reason.has_value());
    EXPECT_EQ(reason.error(), "why");

    const trig::Expected<void> done;
    const trig::Expected<void> failed = trig::unexpected("no");
    EXPECT_TRUE(done);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), "no");
    EXPECT_THROW(failed.value(), trig::BadExpectedAccess);
}

}  // namespace
