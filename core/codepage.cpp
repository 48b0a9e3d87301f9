// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

#include "core/text.h"

namespace trig {

namespace {

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

std::string convert(std::string_view in, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw EncodingError(arg(translate("Codepage", "Нет преобразования %1 -> %2"), {from, to}));
    std::unique_ptr<void, IconvCloser> guard(cd);

    std::string out;
    out.resize(in.size() * 4 + 4);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)) continue;
        const std::size_t at = in.size() - srcLeft;
        if (errno == E2BIG) {
            const std::size_t used = out.size() - dstLeft;
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
            continue;
        }
        // EILSEQ or EINVAL: a character without a counterpart, or a cut sequence.
        const std::string position = std::to_string(at + 1);
        if (std::string_view(from) == "UTF-8") {
            std::size_t len = 1;
            while (len < 4 && at + len < in.size() && (static_cast<unsigned char>(in[at + len]) & 0xC0) == 0x80) ++len;
            throw EncodingError(arg(translate("Codepage", "Символ \"%1\" (позиция %2) не может быть записан в кодировке %3"),
                                    {in.substr(at, len), position, to}));
        }
        static const char* hex = "0123456789ABCDEF";
        const auto b = static_cast<unsigned char>(in[at]);
        const char digits[] = {hex[b >> 4], hex[b & 15]};
        throw EncodingError(arg(translate("Codepage", "Байт 0x%1 (позиция %2) не может быть записан в кодировке %3"),
                                {std::string_view(digits, 2), position, to}));
    }
    out.resize(out.size() - dstLeft);
    return out;
}

}  // namespace

std::string utf8ToCp1251(std::string_view utf8)
{
    return convert(utf8, "CP1251", "UTF-8");
}

std::string cp1251ToUtf8(std::string_view cp1251)
{
    return convert(cp1251, "UTF-8", "CP1251");
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t utf8SequenceLength(std::string_view s)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto cont = [&](std::size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
    const unsigned char c = b(0);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        if (c == 0xE0 && b(1) < 0xA0) return 0;  // overlong
        if (c == 0xED && b(1) >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        if (c == 0xF0 && b(1) < 0x90) return 0;  // overlong
        if (c == 0xF4 && b(1) >= 0x90) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t p = 0; p < text.size();) {
        const std::size_t n = utf8SequenceLength(text.substr(p));
        if (n == 0) return false;
        p += n;
    }
    return true;
}

}  // namespace trig
