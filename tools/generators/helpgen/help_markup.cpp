// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/generators/helpgen/help_markup.h"

#include "core/codepage.h"
#include "core/strings.h"

#include <unordered_map>

namespace trig::help {

namespace {

// The code point of a valid UTF-8 sequence of `len` bytes at the start of `s`.
char32_t decodeUtf8(std::string_view s, std::size_t len)
{
    // The lead byte's mask is 0x1F, 0x0F or 0x07 for two, three or four bytes. For CC 84, 0xCC &
    // 0x1F is 0x0C; shifted by 6 and joined with 0x04 it gives 0x304. The caller must have checked
    // the sequence, as nothing is validated here.
    char32_t cp = static_cast<unsigned char>(s[0]) & (len == 1 ? 0x7F : 0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
    return cp;
}

// Code point -> byte for the upper half of code page 1251, taken from the
// converter the data files use, so both agree on what the code page holds.
const std::unordered_map<char32_t, char>& cp1251Bytes()
{
    // Built once, on the first call. The lower half is left out because rtfEscapeUtf8 passes
    // one-byte characters through before it looks here.
    static const std::unordered_map<char32_t, char> table = [] {
        std::unordered_map<char32_t, char> t;
        for (int b = 0x80; b < 0x100; ++b) {
            std::string utf8;
            try {
                utf8 = cp1251ToUtf8(std::string(1, static_cast<char>(b)));
            } catch (const EncodingError&) {
                continue;  // the one unassigned byte
            }
            t.emplace(decodeUtf8(utf8, utf8.size()), static_cast<char>(b));
        }
        return t;
    }();
    return table;
}

// \uN takes a signed 16-bit number.
void appendUnicodeUnit(std::string& out, char32_t unit)
{
    const long n = unit > 0x7FFF ? static_cast<long>(unit) - 0x10000 : static_cast<long>(unit);
    out += "\\u";
    out += std::to_string(n);
    out += '?';
}

[[noreturn]] void fail(int line, const std::string& what)
{
    throw MarkupError("line " + std::to_string(line) + ": " + what);
}

// A line's end loses its blanks and a CR; its start only blanks.
constexpr const char* kLineEndBlanks = " \t\r";
constexpr const char* kLineStartBlanks = " \t";

// "12. text" -> length of "12. ", else 0.
std::size_t numberedPrefix(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    // One to three digits, a dot and a space are needed, so "2024. text" stays ordinary text. The
    // digits only mark the item; parseMarkup does its own counting.
    if (i == 0 || i > 3 || i + 1 >= s.size() || s[i] != '.' || s[i + 1] != ' ') return 0;
    return i + 2;
}

// The block being collected. Its text stays raw until the block closes, so emphasis may open on
// one line and end on a later one.
struct Pending {
    Block block;
    std::string text;  // raw inline markup, lines joined
};

// Inline markup of one block's text into spans. '\n' marks a line break.
std::vector<Span> parseInline(const std::string& text, int line)
{
    std::vector<Span> spans;
    Span cur;
    bool breakNext = false;
    // Ends the current span but keeps the emphasis flags for the next. A span with no text is
    // stored only if it carries a line break, which keeps empty rows inside a message or table:
    // "a\n\nb" gives three spans, the last two with breaks.
    auto flush = [&] {
        if (!cur.text.empty() || breakNext) {
            cur.lineBreak = breakNext;
            breakNext = false;
            spans.push_back(cur);
        }
        cur.text.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash makes the next character literal; one at the very end of the text has
        // nothing to escape and is kept as itself.
        if (c == '\\' && i + 1 < text.size()) {
            cur.text += text[++i];
        } else if (c == '\n') {
            flush();
            breakNext = true;
        } else if (c == '*' && i + 1 < text.size() && text[i + 1] == '*') {
            flush();
            cur.bold = !cur.bold;
            ++i;
        } else if (c == '_' && i + 1 < text.size() && text[i + 1] == '_') {
            flush();
            cur.underline = !cur.underline;
            ++i;
        } else if (c == '*') {
            flush();
            cur.italic = !cur.italic;
        } else {
            cur.text += c;
        }
    }
    // Emphasis may not run past its block. The line given is the block's first, not the one
    // holding the open mark.
    if (cur.bold || cur.italic || cur.underline) fail(line, "emphasis not closed");
    flush();
    // Reached for a lone ">" or "|", and also for marks around nothing, such as "****".
    if (spans.empty()) fail(line, "block without text");
    return spans;
}

void appendControl(std::string& out, const char* word)
{
    // The space ends the control word and is swallowed by the RTF reader; without it, letters that
    // follow would be read as part of the word.
    out += word;
    out += ' ';
}

}  // namespace

std::vector<Block> parseMarkup(std::string_view text)
{
    std::vector<Block> blocks;
    Pending cur;
    bool open = false;
    int nextNumber = 1;
    // Stores the open block, if there is one, so it may be called on repeated blank lines.
    // Numbered items count up until a block of another kind closes, which sets the count back to
    // 1; blank lines between items do not. Items typed "1.", "1.", "5." come out as 1, 2, 3.
    auto close = [&] {
        if (!open) return;
        cur.block.spans = parseInline(cur.text, cur.block.line);
        if (cur.block.kind == BlockKind::Numbered) cur.block.number = nextNumber++;
        else nextNumber = 1;
        blocks.push_back(std::move(cur.block));
        cur = Pending{};
        open = false;
    };
    auto start = [&](BlockKind kind, int line, std::string_view body) {
        close();
        cur.block.kind = kind;
        cur.block.line = line;
        cur.text = std::string(body);
        open = true;
    };

    int line = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = trimmedRight(text.substr(0, end), kLineEndBlanks);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++line;
        const std::string_view s = trimmedLeft(raw, kLineStartBlanks);
        // Indentation matters only to list markers: an indented "- " or "1. " line does not start
        // an item and continues the open paragraph or item as text. Headings, messages and table
        // rows are recognised with or without it.
        const bool indented = s.size() != raw.size();

        if (s.empty()) {
            close();
        } else if (s.starts_with("## ")) {
            start(BlockKind::Subheading, line, trimmedLeft(s.substr(3), kLineStartBlanks));
        } else if (s.starts_with("# ")) {
            start(BlockKind::Heading, line, trimmedLeft(s.substr(2), kLineStartBlanks));
        } else if (s.starts_with("> ") || s == ">") {
            const std::string_view body = s.size() > 1 ? s.substr(2) : std::string_view{};
            // Adjacent ">" lines share one block, and the newline becomes a line break in
            // parseInline.
            if (open && cur.block.kind == BlockKind::Message) cur.text += "\n" + std::string(body);
            else start(BlockKind::Message, line, body);
        } else if (s.starts_with("| ") || s == "|") {
            // A row's cells, apart by " | ", become tab-separated.
            std::string body(s.size() > 1 ? s.substr(2) : std::string_view{});
            // The search resumes just after the new tab, so an empty middle cell survives: "a |  |
            // b" becomes a, two tabs, b.
            for (std::size_t at = body.find(" | "); at != std::string::npos; at = body.find(" | ", at + 1))
                body.replace(at, 3, "\t");
            if (open && cur.block.kind == BlockKind::Table) cur.text += "\n" + body;
            else start(BlockKind::Table, line, body);
        } else if (!indented && s.starts_with("- ")) {
            start(BlockKind::Bullet, line, trimmedLeft(s.substr(2), kLineStartBlanks));
        } else if (const std::size_t n = indented ? 0 : numberedPrefix(s)) {
            // The zero from numberedPrefix makes the condition false, so the branch runs only for
            // a real marker, with n as the length to skip.
            start(BlockKind::Numbered, line, trimmedLeft(s.substr(n), kLineStartBlanks));
        } else if (s == "#" || s == "##") {
            // Trailing blanks are already trimmed, so "# " with nothing after it arrives here as
            // "#".
            fail(line, "heading without text");
        } else if (open && (cur.block.kind == BlockKind::Paragraph || cur.block.kind == BlockKind::Bullet ||
                            cur.block.kind == BlockKind::Numbered)) {
            // A wrapped line joins its block with one space. Headings, messages and tables take no
            // such continuation, so plain text right after them starts a new paragraph.
            cur.text += ' ';
            cur.text += s;
        } else {
            start(BlockKind::Paragraph, line, s);
        }
    }
    // The last block may have no blank line after it to close it.
    close();
    return blocks;
}

std::string rtfEscape(std::string_view s)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() * 2);
    for (const char ch : s) {
        // Compared and shifted as unsigned, because a signed char would make bytes from 0x80 up
        // negative and break the hex digits. Byte 0xC0 becomes \'c0.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += ch;
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\'";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string rtfEscapeUtf8(std::string_view s)
{
    std::string out;
    std::string bytes;  // a run of characters code page 1251 holds
    auto flush = [&] {
        out += rtfEscape(bytes);
        bytes.clear();
    };
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = utf8SequenceLength(s.substr(i));
        // A length of 0 marks a malformed sequence; the position in the message counts bytes from
        // 1.
        if (len == 0) throw EncodingError("not valid UTF-8 at byte " + std::to_string(i + 1));
        if (len == 1) {
            bytes += s[i++];
            continue;
        }
        const char32_t cp = decodeUtf8(s.substr(i), len);
        i += len;
        if (const auto it = cp1251Bytes().find(cp); it != cp1251Bytes().end()) {
            bytes += it->second;
            continue;
        }
        flush();
        if (cp > 0xFFFF) {
            // Code points beyond 16 bits are split into a UTF-16 surrogate pair: U+1F600 leaves
            // 0xF600 after the subtraction, giving 0xD83D and 0xDE00.
            appendUnicodeUnit(out, 0xD800 + ((cp - 0x10000) >> 10));
            appendUnicodeUnit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            appendUnicodeUnit(out, cp);
        }
    }
    flush();
    return out;
}

std::string toRtf(const std::vector<Block>& blocks)
{
    // Colour 1 is text black, 2 the headings' dark blue, 3 the dark red of
    // the program's messages.
    std::string out =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
        "{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}\n"
        "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green51\\blue128;\\red153\\green0\\blue0;}\n"
        "\\viewkind4\\uc1\n";

    for (const Block& b : blocks) {
        // \pard and \plain reset paragraph and character formatting, so nothing carries over from
        // the block before, and each case below has to set all it needs.
        out += "\\pard\\plain\\f0";
        switch (b.kind) {
        case BlockKind::Heading: out += "\\qc\\sb240\\sa160\\fs32\\b\\cf2"; break;
        case BlockKind::Subheading: out += "\\ql\\sb200\\sa80\\fs27\\b\\cf2"; break;
        case BlockKind::Paragraph: out += "\\ql\\sa120\\fs24\\cf1"; break;
        case BlockKind::Bullet:
        case BlockKind::Numbered: out += "\\ql\\li567\\fi-340\\sa60\\fs24\\cf1"; break;
        case BlockKind::Message: out += "\\ql\\li567\\sb60\\sa120\\fs24\\cf3"; break;
        case BlockKind::Table: out += "\\ql\\li567\\sb60\\sa120\\fs24\\cf1"; break;
        }
        out += ' ';
        // The marker's tab reaches the hanging indent, so the item's first
        // line starts where its wrapped lines do.
        if (b.kind == BlockKind::Bullet) out += "\\'95\\tab ";
        if (b.kind == BlockKind::Numbered) out += std::to_string(b.number) + ".\\tab ";
        for (const Span& s : b.spans) {
            // The break belongs in front of the span's text, as parseInline sets the flag on the
            // span that follows the newline.
            if (s.lineBreak) appendControl(out, "\\line");
            std::string text;
            try {
                text = rtfEscapeUtf8(s.text);
            } catch (const EncodingError& e) {
                // The converter knows only the byte within the span, so the block's line is added
                // here.
                throw EncodingError("line " + std::to_string(b.line) + ": " + e.what());
            }
            if (!s.bold && !s.italic && !s.underline) {
                out += text;
                continue;
            }
            // The braces confine the emphasis to this span; at the closing one the block's own
            // formatting returns. The space after the control words is consumed by the reader and
            // not shown.
            out += '{';
            if (s.bold) out += "\\b";
            if (s.italic) out += "\\i";
            if (s.underline) out += "\\ul";
            out += ' ';
            out += text;
            out += '}';
        }
        out += "\\par\n";
    }
    // Closes the group opened by "{\rtf1" at the start.
    out += "}\n";
    return out;
}

}  // namespace trig::help
