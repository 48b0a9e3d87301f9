// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a text has a letter of the Cyrillic block (U+0400..U+04FF): a
// Russian text left in another language.
#pragma once

#include <string_view>

#ifdef QT_CORE_LIB
#include <QString>
#endif

namespace testing_texts {

// UTF-8: the block's code points open with the lead bytes D0..D3.
inline bool hasCyrillic(std::string_view utf8)
{
    for (unsigned char c : utf8)
        if (c >= 0xD0 && c <= 0xD3) return true;
    return false;
}
inline bool hasCyrillic(const char* utf8) { return hasCyrillic(std::string_view(utf8)); }

#ifdef QT_CORE_LIB
inline bool hasCyrillic(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
    return false;
}
#endif

}  // namespace testing_texts
