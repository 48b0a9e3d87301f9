// SPDX-License-Identifier: GPL-3.0-or-later
// The help texts' readable markup (UTF-8) and the RTF the help window reads.
// Qt-free, so the build can run it as a tool.
//
// Markup, one block per paragraph; a blank line ends a block, any other line
// continues the paragraph or list item above it (a heading is one line):
//   # Heading            ## Subheading
//   - bulleted item      1. numbered item (numbered 1, 2, ... within a list)
//   > message line       consecutive > lines form one message, one line each
//   | cell | cell         consecutive | lines form one table, a row a line,
//                        its cells apart by a tab
//   plain text           a paragraph
// Inline: **bold**, *italic*, __underlined__; a backslash makes the next
// character literal (\* \_ \\).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace trig::help {

enum class BlockKind { Heading, Subheading, Paragraph, Bullet, Numbered, Message, Table };

struct Span {
    std::string text;  // UTF-8
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool lineBreak = false;  // a line break before this span (message lines)
};

struct Block {
    BlockKind kind = BlockKind::Paragraph;
    std::vector<Span> spans;
    int number = 0;  // numbered items: 1, 2, ... within their list
    int line = 0;    // first source line, for messages
};

// A fault in a help source; the message names the line.
class MarkupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Splits a source into blocks and their inline spans. MarkupError for an
// unclosed emphasis or a block with no text.
std::vector<Block> parseMarkup(std::string_view utf8);

// Escapes Windows-1251 text for an RTF body: \ { } get a backslash, every
// byte outside printable ASCII becomes \'hh, a tab becomes \tab.
std::string rtfEscape(std::string_view cp1251);

// Escapes UTF-8 text for an RTF body under \uc1: what code page 1251 holds
// as rtfEscape() writes it, any other character as \uN? (N the signed
// 16-bit code unit, a surrogate pair beyond U+FFFF; '?' is the fallback of
// readers without \u). Throws trig::EncodingError for invalid UTF-8.
std::string rtfEscapeUtf8(std::string_view utf8);

// A complete RTF document in code page 1251, all ASCII; text of any
// language (see rtfEscapeUtf8). Throws trig::EncodingError for a block
// that is not valid UTF-8, naming its line.
std::string toRtf(const std::vector<Block>& blocks);

}  // namespace trig::help
