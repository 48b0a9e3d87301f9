// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/codepage.h"

#include <gtest/gtest.h>

using namespace trig;

TEST(CodePage, RussianTextRoundTrips)
{
    const std::string utf8 = "Студент: Иванов Ёжик ёлка №1";
    const std::string cp = utf8ToCp1251(utf8);
    // An assertion that ends the test, because the fixed offsets below hold only at this length:
    // "Студент: " fills 0 to 8 and "Иванов " 9 to 15, so Ё stands at 16.
    ASSERT_EQ(cp.size(), 28u);  // one byte per character
    EXPECT_EQ(static_cast<unsigned char>(cp[0]), 0xD1);  // С
    EXPECT_EQ(static_cast<unsigned char>(cp[16]), 0xA8);  // Ё
    EXPECT_EQ(static_cast<unsigned char>(cp[26]), 0xB9);  // №
    EXPECT_EQ(cp1251ToUtf8(cp), utf8);
    EXPECT_EQ(utf8ToCp1251(""), "");
    EXPECT_EQ(utf8ToCp1251("ASCII b1+B2\r\n"), "ASCII b1+B2\r\n");
}

TEST(CodePage, TextOutsideTheCodePageIsAClearError)
{
    // The first three are valid UTF-8 without a CP1251 byte; the last ends after a lead byte.
    for (const std::string bad : {"日本", "Ωmega", "emoji \xF0\x9F\x98\x80", "cut \xD0"}) {
        try {
            utf8ToCp1251(bad);
            ADD_FAILURE() << bad;
        } catch (const EncodingError& e) {
            EXPECT_NE(std::string(e.what()).find("позиция"), std::string::npos) << e.what();
        }
    }
    // The reverse direction can fail too: 0x98 has no character in CP1251.
    EXPECT_THROW(cp1251ToUtf8("\x98"), EncodingError);
}

TEST(CodePage, LongTextGrowsTheBuffer)
{
    std::string utf8;
    // Ж takes two bytes in UTF-8, so 5000 bytes must grow to 10000 on the way back.
    for (int i = 0; i < 5000; ++i) utf8 += "Ж";
    EXPECT_EQ(cp1251ToUtf8(utf8ToCp1251(utf8)), utf8);
}
