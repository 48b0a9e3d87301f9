// SPDX-License-Identifier: GPL-3.0-or-later
// The small text helpers and the value-or-reason type the readers return.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/expected.h"
#include "core/strings.h"

namespace {

TEST(Strings, DigitsAreAsciiOnly)
{
    for (char c = '0'; c <= '9'; ++c) EXPECT_TRUE(trig::isDigit(c)) << c;
    // '/' and ':' are the neighbours of '0' and '9' in ASCII and catch a range that is one too
    // wide. The last two bytes are above 0x7F and so negative where char is signed.
    for (char c : std::string("/:aZ \xd9\xb0")) EXPECT_FALSE(trig::isDigit(c)) << int(c);
}

TEST(Strings, TrimmedDropsTheGivenBlanksAtBothEndsOnly)
{
    struct Case {
        const char* text;
        // A set of single characters to strip, not a string to match as a whole.
        const char* blanks;
        const char* trimmed;
    };
    // Blanks inside the text stay, and a character outside the given set, such as the newline or
    // the tab, stops the trimming.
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

// Widths count characters, whatever their bytes: a sequence one, a byte
// that begins none one; columns leave out the combining bar.
TEST(Strings, Utf8WidthsCountCharactersAndColumns)
{
    struct Case {
        const char* what;
        std::string text;
        int width;
        int columns;
    };
    // The bar U+0305 adds a character but no column. U+0370 lies just past that block of combining
    // marks and takes a column. Bytes that form no valid sequence count one each. The literal
    // "a\x80" "b" is split because the b would otherwise be read as a further hex digit.
    const Case cases[] = {
        {"empty", "", 0, 0},
        {"ASCII", "JK/RS", 5, 5},
        {"Cyrillic", "Ёлкин", 5, 5},
        {"four bytes", "a\xF0\x9F\x98\x80", 2, 2},
        {"a letter with a bar over it", "Q\xCC\x85", 2, 1},
        {"a combining mark past the bar's block", "Q\xCD\xB0", 2, 2},
        {"a stray continuation byte", "a\x80" "b", 3, 3},
        {"a sequence cut short", "a\xD0", 2, 2},
        {"a Windows-1251 byte", "\xC8\xE2", 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trig::utf8Width(c.text), c.width) << c.what;
        EXPECT_EQ(trig::utf8Columns(c.text), c.columns) << c.what;
    }
}

TEST(Strings, Utf8TrimDropsUnicodeBlanksAndKeepsWhatIsNotUtf8)
{
    // Blanks beyond ASCII are dropped too: U+3000, U+00A0, U+202F and the byte order mark. A lone
    // C2 begins like the no-break space but is incomplete, so it is kept, as is FF.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"\xE3\x80\x80 \xD0\x9F\xD1\x91\xD1\x82\xD1\x80 \xC2\xA0", "\xD0\x9F\xD1\x91\xD1\x82\xD1\x80"},
        {"\xEF\xBB\xBF" "a b\xE2\x80\xAF", "a b"},
        {" \xFF ", "\xFF"},
        {"a\xC2", "a\xC2"},
    };
    for (const auto& [text, trimmed] : cases) EXPECT_EQ(trig::trimmedUtf8(text), trimmed) << text;
}

TEST(Strings, ControlCharactersOfEachKindAreFound)
{
    // The NUL case passes its length, since a plain literal would end at the NUL. U+0085 and
    // U+00A0 share the lead byte C2 and only the first is a control character, so the second byte
    // has to be examined.
    const std::pair<std::string, bool> cases[] = {
        {"Иванов Иван", false}, {"tab\there", true}, {std::string("nul\0", 4), true},
        {"del\x7F", true},     {"c1 \xC2\x85", true}, {"no-break \xC2\xA0", false},
    };
    for (const auto& [text, control] : cases) EXPECT_EQ(trig::hasControlCharacter(text), control) << text;
}

TEST(Strings, HtmlEscapingOfMarkupAndQuotes)
{
    const std::string text = "<b>O'Brien & \"Ёлкин\"</b>";
    // An ampersand in the text is escaped once, and those of the new entities are left alone: "<"
    // must give "&lt;" and not "&amp;lt;". Apostrophes change only on request.
    EXPECT_EQ(trig::htmlEscaped(text), "&lt;b&gt;O'Brien &amp; &quot;Ёлкин&quot;&lt;/b&gt;");
    EXPECT_EQ(trig::htmlEscaped(text, trig::Apostrophe::Escaped),
              "&lt;b&gt;O&#39;Brien &amp; &quot;Ёлкин&quot;&lt;/b&gt;");
}

TEST(Strings, HexDigitsKeepTheLowestOnes)
{
    // Short values are padded with zeros on the left, and long ones lose their highest digits: the
    // 16 digits here drop "abcd" to leave 12.
    EXPECT_EQ(trig::hexDigits(0xdeadbeef, 16), "00000000deadbeef");
    EXPECT_EQ(trig::hexDigits(0xabcdef0123456789ull, 12), "ef0123456789");
    EXPECT_EQ(trig::hexDigits(0, 1), "0");
}

// A small reader that can return either kind of result. The empty check comes first because
// text[0] is examined next, and the digits must fit an int, or std::stoi throws.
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
    // The fallback is used only when there is no value: 42 above wins over 7, while here 7 is
    // returned.
    EXPECT_EQ(bad.value_or(7), 7);
    // Asking for a value that is not there throws instead of returning a default.
    EXPECT_THROW((void)bad.value(), trig::BadExpectedAccess);
}

TEST(Expected, AValueAndAReasonOfOneTypeStayApart)
{
    const trig::Expected<std::string> value = std::string("text");
    // Value and reason are both strings here, so only the unexpected wrapper tells them apart.
    const trig::Expected<std::string> reason = trig::unexpected(std::string("why"));
    EXPECT_TRUE(value.has_value());
    EXPECT_EQ(value.value(), "text");
    EXPECT_FALSE(reason.has_value());
    EXPECT_EQ(reason.error(), "why");

    // With no value to carry, a default-constructed Expected<void> means success.
    const trig::Expected<void> done;
    const trig::Expected<void> failed = trig::unexpected("no");
    EXPECT_TRUE(done);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), "no");
    EXPECT_THROW(failed.value(), trig::BadExpectedAccess);
}

}  // namespace
