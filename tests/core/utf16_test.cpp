// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-16, in which Windows hands a command its arguments and names its
// files, to UTF-8 and back.
#include "core/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf16, ArgumentsAndNamesReadAsUtf8)
{
    const struct {
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {u"", ""},
        {u"--lang", "--lang"},
        {u"Иванов Ёжик", "Иванов Ёжик"},
        {u"C:\\Users\\Пётр\\Documents\\trigger-trainer", "C:\\Users\\Пётр\\Documents\\trigger-trainer"},
        {u"\\\\server\\share\\результаты", "\\\\server\\share\\результаты"},
        {u"№1 — «JK/RS»", "№1 — «JK/RS»"},
        {u"\u00E9\u20AC\uFFFD", "é€\xEF\xBF\xBD"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},                  // a pair of surrogates: one character
        {u"a\U0010FFFFb", "a\xF4\x8F\xBF\xBF" "b"},
        {std::u16string(1, char16_t(0xD83D)), "\xEF\xBF\xBD"},  // a high surrogate alone
        {std::u16string(1, char16_t(0xDE00)), "\xEF\xBF\xBD"},  // a low surrogate alone
        {std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},  // in the wrong order
        {std::u16string{u'x', char16_t(0xD83D), u'y'}, "x\xEF\xBF\xBDy"},
        {std::u16string(1, char16_t(0)), std::string(1, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(trig::utf16ToUtf8(c.utf16), c.utf8);
        EXPECT_TRUE(trig::isValidUtf8(trig::utf16ToUtf8(c.utf16)));
    }
}

TEST(Utf16, Utf8IsWrittenAsUtf16)
{
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"Report.txt", u"Report.txt"},
        {"Журнал группы 9а", u"Журнал группы 9а"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        // A byte that starts no character: one replacement each, and on.
        {"a\x80z", u"a\uFFFDz"},
        {"\xD0", u"\uFFFD"},
        {"\xC0\x80", u"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(trig::utf8ToUtf16(c.utf8), c.utf16);
    }
    // Every valid text comes back as it was.
    for (const char* text : {"Студент: Иванов", "ё№€‰", "\xF0\x9F\x98\x80 and \xE2\x82\xAC"})
        EXPECT_EQ(trig::utf16ToUtf8(trig::utf8ToUtf16(text)), text);
}

}  // namespace
