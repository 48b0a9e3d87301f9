// SPDX-License-Identifier: GPL-3.0-or-later
// Words (runs of Latin or Cyrillic letters) of UTF-8 text, for comparing a
// help source with the text read back from its RTF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rtftest {

inline std::vector<std::string> words(std::string_view utf8)
{
    std::vector<std::string> out;
    std::string cur;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (i + len > utf8.size()) len = utf8.size() - i;
        bool letter = false;
        if (len == 1) {
            letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        } else if (len == 2) {
            const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            letter = cp >= 0x400 && cp <= 0x4FF;
        }
        if (letter) {
            cur.append(utf8.substr(i, len));
        } else if (!cur.empty()) {
            out.push_back(cur);
            cur.clear();
        }
        i += len;
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

}  // namespace rtftest
