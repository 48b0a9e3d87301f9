// SPDX-License-Identifier: GPL-3.0-or-later
// A small RTF reader for the help texts: turns the bytes of an RTF file into
// paragraphs of formatted runs. It knows the subset a word processor writes
// for plain formatted text (fonts, colours, bold/italic/underline, sizes,
// alignment, indents, spacing, bullets) and skips everything else.
// Malformed input never fails: whatever can be read is returned.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trig::rtf {

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Color&, const Color&) = default;
};

// Default font size of RTF: 12 pt.
inline constexpr int kDefaultFontSize = 24;
// Limits that keep absurd values renderable: sizes in half-points, lengths in twips.
inline constexpr int kMaxFontSize = 1638;
inline constexpr int kMaxLength = 31680;  // 22 inches
// Groups nested deeper than this are skipped whole.
inline constexpr int kMaxDepth = 200;

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int fontSize = kDefaultFontSize;  // half-points
    std::optional<Color> color;       // nothing: the automatic colour
    int font = -1;                    // \f number, -1 when none was given
    std::string fontName;             // from the font table, empty when unknown

    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

struct Run {
    std::string text;  // UTF-8; "\n" is a line break inside the paragraph, "\t" a tab
    CharFormat format;

    friend bool operator==(const Run&, const Run&) = default;
};

enum class Align { Left, Center, Right, Justify };

struct Paragraph {
    Align align = Align::Left;
    // Twips (1/1440 inch).
    int leftIndent = 0;
    int firstIndent = 0;  // relative to leftIndent; negative for a hanging indent
    int rightIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    std::vector<Run> runs;  // adjacent runs always differ in format
    CharFormat mark;        // format at the paragraph mark: gives an empty line its height

    // All the text of the paragraph.
    std::string text() const;

    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

struct Font {
    int number = 0;
    std::string name;  // UTF-8

    friend bool operator==(const Font&, const Font&) = default;
};

struct Document {
    std::vector<Paragraph> paragraphs;
    std::vector<Font> fonts;
    std::vector<std::optional<Color>> colors;  // \cfN is entry N; an empty entry is automatic

    // Paragraph texts joined by "\n".
    std::string text() const;
};

// Reads an RTF file (code page 1251 for 8-bit text and \'hh escapes).
Document parse(std::string_view bytes);

// Why the bytes cannot be a whole RTF text (in the interface's language, to
// follow the file name in a message), or nothing: they must open with {\rtf and close the
// group they open. parse() reads what it can of anything; this tells a
// damaged or cut-off file from a sound one.
std::optional<std::string> fault(std::string_view bytes);

}  // namespace trig::rtf
