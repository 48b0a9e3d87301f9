// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF reader of the help window on arbitrary bytes: what it returns must
// still be a model the window can lay out, and its header check must let
// through only what opens as RTF. Input: the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "help/rtf.h"
#include "tests/fuzz/fuzz_common.h"

namespace {

bool validUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace trig::rtf;
    // The header check the help window makes first: a text it lets through
    // opens with the RTF header.
    const std::string_view text = fuzz::bytes(data, size);
    if (!fault(text)) FUZZ_EXPECT(text.substr(0, 5) == "{\\rtf");
    const Document doc = parse(text);
    for (const Paragraph& p : doc.paragraphs) {
        for (const int v : {p.leftIndent, p.firstIndent, p.rightIndent}) FUZZ_EXPECT(std::abs(v) <= kMaxLength);
        for (const int v : {p.spaceBefore, p.spaceAfter}) FUZZ_EXPECT(v >= 0 && v <= kMaxLength);
        for (std::size_t r = 0; r < p.runs.size(); ++r) {
            const Run& run = p.runs[r];
            FUZZ_EXPECT(!run.text.empty() && validUtf8(run.text));
            FUZZ_EXPECT(run.format.fontSize >= 1 && run.format.fontSize <= kMaxFontSize);
            FUZZ_EXPECT(validUtf8(run.format.fontName));
            if (r > 0) FUZZ_EXPECT(!(run.format == p.runs[r - 1].format));
        }
    }
    for (const Font& f : doc.fonts) FUZZ_EXPECT(validUtf8(f.name));
    return 0;
}
