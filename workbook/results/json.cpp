// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/results/json.h"

#include <charconv>
#include <cmath>

#include "core/codepage.h"

namespace trig::json {

// Turns text and durations into JSON tokens, byte by byte and without the locale, so that the
// result file parses the same everywhere.
std::string quoted(std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    while (!text.empty()) {
        const std::size_t n = trig::utf8SequenceLength(text);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Only the one bad byte is dropped, so a valid sequence that starts right after it is
            // still kept.
            text.remove_prefix(1);
            continue;
        }
        // Unsigned, because a negative char would break the comparison with 0x20 and the index
        // into hex.
        const unsigned char c = static_cast<unsigned char>(text[0]);
        if (n > 1) {
            out.append(text.substr(0, n));
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
        text.remove_prefix(n);
    }
    return out + "\"";
}

std::string seconds(double value)
{
    // JSON has no way to write NaN or infinity, so these and negative values come out as 0.0.
    if (!std::isfinite(value) || value < 0) value = 0;
    char buf[32];
    // to_chars ignores the locale and writes no terminator, hence the string is built up to r.ptr.
    // A value of 12.34 gives 12.3.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 1);
    return std::string(buf, r.ptr);
}

}  // namespace trig::json
