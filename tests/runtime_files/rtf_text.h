// Reads back the text of the generated RTF for the tests: the body's bytes
// with \'hh, \\, \{ and \} decoded, \par and \line as line breaks, the font
// and colour tables left out. Enough for the generator's own output.
#pragma once

#include <string>
#include <string_view>

namespace rtftest {

inline int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The body text in code page 1251.
inline std::string bodyText(std::string_view rtf)
{
    std::string out;
    int depth = 0;
    int skipBelow = 0;  // inside a table group when > 0: the depth it opened at
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        const bool skipping = skipBelow > 0;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth == skipBelow) skipBelow = 0;
            --depth;
        } else if (c == '\r' || c == '\n') {
        } else if (c == '\\' && i + 1 < rtf.size()) {
            const char n = rtf[i + 1];
            if (n == '\\' || n == '{' || n == '}') {
                if (!skipping) out += n;
                ++i;
            } else if (n == '\'' && i + 3 < rtf.size()) {
                const int hi = hexValue(rtf[i + 2]), lo = hexValue(rtf[i + 3]);
                if (hi >= 0 && lo >= 0 && !skipping) out += static_cast<char>(hi * 16 + lo);
                i += 3;
            } else {
                std::size_t j = i + 1;
                while (j < rtf.size() && rtf[j] >= 'a' && rtf[j] <= 'z') ++j;
                const std::string word(rtf.substr(i + 1, j - i - 1));
                if (j < rtf.size() && rtf[j] == '-') ++j;
                while (j < rtf.size() && rtf[j] >= '0' && rtf[j] <= '9') ++j;
                if (j < rtf.size() && rtf[j] == ' ') ++j;
                i = j - 1;
                if (word == "fonttbl" || word == "colortbl") skipBelow = depth;
                else if (!skipping && (word == "par" || word == "line")) out += '\n';
                else if (!skipping && word == "tab") out += '\t';
            }
        } else if (!skipping) {
            out += c;
        }
    }
    return out;
}

}  // namespace rtftest
