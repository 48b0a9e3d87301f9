// SPDX-License-Identifier: GPL-3.0-or-later
// The help markup parser and its RTF writer.
#include "tools/generators/helpgen/help_markup.h"
#include "tools/generators/helpgen/help_data.h"

#include "core/codepage.h"
#include "help/rtf.h"
#include "tests/support/system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <unistd.h>
#include <vector>

using namespace trig::help;

namespace {

// Flattens a block's spans into one string, with "|" ahead of a span that starts a new line, so an
// expected value such as "Ошибка:|2-й столбец" shows where the break falls. Emphasis is dropped;
// tests that care look at the spans.
std::string plain(const Block& b)
{
    std::string s;
    for (const Span& sp : b.spans) s += (sp.lineBreak ? "|" : "") + sp.text;
    return s;
}

}  // namespace

// One source runs through the block kinds and the borders between them. A list item or a message
// may follow a paragraph without a blank line, a plain line joins the block above it with one
// blank, and an indented "12." after a blank line is ordinary text.
TEST(HelpMarkup, BlocksOfEveryKind)
{
    const auto blocks = parseMarkup(
        "# Заголовок\n"
        "## Раздел\n"
        "Первая строка\n"
        "и продолжение.\n"
        "\n"
        "- пункт\n"
        "  с продолжением\n"
        "- второй\n"
        "1. раз\n"
        "5. два\n"
        "\n"
        "Абзац\n"
        "3. снова с единицы\n"
        "> Ошибка: \n"
        "> 2-й столбец\n"
        "\n"
        "  12. отступ: не пункт\n");
    struct Row {
        BlockKind kind;
        const char* text;
        int number;
    };
    // Numbers come from the position in the list, not from the digits typed: "1." and "5." give 1
    // and 2, and "3." after a paragraph starts again at 1. Blocks that are not numbered carry 0.
    const Row expected[] = {
        {BlockKind::Heading, "Заголовок", 0},
        {BlockKind::Subheading, "Раздел", 0},
        {BlockKind::Paragraph, "Первая строка и продолжение.", 0},
        {BlockKind::Bullet, "пункт с продолжением", 0},
        {BlockKind::Bullet, "второй", 0},
        {BlockKind::Numbered, "раз", 1},
        {BlockKind::Numbered, "два", 2},
        {BlockKind::Paragraph, "Абзац", 0},
        {BlockKind::Numbered, "снова с единицы", 1},
        {BlockKind::Message, "Ошибка:|2-й столбец", 0},
        {BlockKind::Paragraph, "12. отступ: не пункт", 0},
    };
    // Must stop the test here, since the loop indexes `expected` by the blocks found and extra
    // blocks would read past its end.
    ASSERT_EQ(blocks.size(), std::size(expected));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blocks[i].kind, expected[i].kind);
        EXPECT_EQ(plain(blocks[i]), expected[i].text);
        EXPECT_EQ(blocks[i].number, expected[i].number);
    }
    EXPECT_EQ(blocks[3].line, 6);
}

// A table: its rows one line each, the cells apart by tabs, its own block
// after a paragraph and before a message; RTF in black with the message's
// indent, and it reads back row by row.
TEST(HelpMarkup, TablesRowByRowWithTabs)
{
    const auto blocks = parseMarkup("Абзац\n| **JK**\n| J | K | Q(t+1)\n| 0 | 0 | Q(t)\n> Ошибка\n");
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[1].kind, BlockKind::Table);
    EXPECT_EQ(blocks[1].line, 2);
    // Rows are split by line breaks and cells by tabs, while the bars and the blanks around the
    // cells are gone. The first row has one cell, so it holds no tab.
    EXPECT_EQ(plain(blocks[1]), "JK|J\tK\tQ(t+1)|0\t0\tQ(t)");
    EXPECT_TRUE(blocks[1].spans[0].bold);
    EXPECT_EQ(blocks[2].kind, BlockKind::Message);
    const std::string rtf = toRtf(blocks);
    EXPECT_NE(rtf.find("\\ql\\li567\\sb60\\sa120\\fs24\\cf1 {\\b JK}\\line J\\tab K\\tab Q(t+1)"), std::string::npos) << rtf;
    const auto read = trig::rtf::parse(rtf);
    // Rows are parted by \line and not \par, so the whole table reads back as one paragraph
    // between the other two.
    ASSERT_EQ(read.paragraphs.size(), 3u);
    EXPECT_EQ(read.paragraphs[1].text(), "JK\nJ\tK\tQ(t+1)\n0\t0\tQ(t)");
}

// Q(t+1) for Q(t) = 0 and 1 as the characteristic tables write it.
TEST(HelpData, NextStateRules)
{
    struct Case {
        char zero, one;
        const char* rule;
    };
    // "\xCC\x84" is the UTF-8 form of U+0304, a macron that combines with the Q before it. Equal
    // values give the value itself, 0 then 1 gives Q(t), 1 then 0 its complement, and a pair with
    // a single x has no short form, so both cases are spelled out.
    const Case cases[] = {
        {'0', '0', "0"}, {'1', '1', "1"}, {'x', 'x', "x"}, {'0', '1', "Q(t)"}, {'1', '0', "Q\xCC\x84(t)"},
        {'x', '1', "Q(t)=0: x, Q(t)=1: 1"}, {'0', 'x', "Q(t)=0: 0, Q(t)=1: x"},
    };
    for (const Case& c : cases) EXPECT_EQ(nextStateRule(c.zero, c.one), c.rule) << c.zero << c.one;
}

// Lines other than directives pass unchanged; a directive the generator
// does not know, or an exercise the catalogue does not ship, stops the
// build naming its line.
TEST(HelpData, DirectivesExpandOrNameTheirLine)
{
    const std::filesystem::path work = TRAINER_WORKDIR;
    // Only an "@" that begins a line makes a directive: one inside the text does not count, while
    // one on a last line without a newline does.
    EXPECT_FALSE(hasDirectives("# Заголовок\nтекст с @ внутри\n"));
    EXPECT_TRUE(hasDirectives("@functions D/JK\n"));
    EXPECT_TRUE(hasDirectives("текст\n@functions D/JK"));
    EXPECT_EQ(expandDirectives("# a\n\nb\n", work), "# a\n\nb\n");
    const std::string functions = expandDirectives("до\n@functions D/JK\nпосле\n", work);
    // The directive's line becomes one table row per input, and a blank line is added before the
    // text that follows.
    EXPECT_EQ(functions, "до\n| J = D\n| K = D\xCC\x84\n\nпосле\n");
    struct Case {
        const char* source;
        const char* message;
    };
    const Case faults[] = {
        {"a\n@tables D/JK\n", "line 2: unknown directive @tables D/JK"},
        {"@functions\n", "line 1: unknown directive @functions"},
        {"\n\n@coded Q/Q\n", "line 3: no shipped exercise Q/Q"},
    };
    for (const Case& c : faults) {
        try {
            expandDirectives(c.source, work);
            // Reached only when nothing was thrown; without it, a source accepted by mistake would
            // pass unnoticed.
            ADD_FAILURE() << c.source;
        } catch (const DirectiveError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(HelpMarkup, EmphasisAndEscapes)
{
    const auto blocks = parseMarkup("a **b *c* d** __e__ R\\* \\\\ \\_\\_x\n");
    ASSERT_EQ(blocks.size(), 1u);
    struct Want {
        const char* text;
        bool bold, italic, underline;
    };
    // A new span starts wherever the format changes, so the lone blank between the bold and the
    // underlined text is a span of its own. Nested italic keeps the bold around it, and escaped
    // marks stay in one plain span as literal characters.
    const Want want[] = {
        {"a ", false, false, false}, {"b ", true, false, false}, {"c", true, true, false},
        {" d", true, false, false},  {" ", false, false, false}, {"e", false, false, true},
        {" R* \\ __x", false, false, false},
    };
    const auto& spans = blocks[0].spans;
    ASSERT_EQ(spans.size(), std::size(want));
    for (std::size_t i = 0; i < spans.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spans[i].text, want[i].text);
        EXPECT_EQ(spans[i].bold, want[i].bold);
        EXPECT_EQ(spans[i].italic, want[i].italic);
        EXPECT_EQ(spans[i].underline, want[i].underline);
    }
}

TEST(HelpMarkup, FaultsNameTheirLine)
{
    // Emphasis left open, in a paragraph or in a list item, and a heading with nothing but blanks
    // after its mark are refused.
    const char* sources[][2] = {
        {"ok\n\nне **закрыто\n", "line 3"},
        {"*курсив\nдальше\n", "line 1"},
        {"#  \n", "line 1"},
        {"текст\n- **\n", "line 2"},
    };
    for (const auto& s : sources) {
        try {
            parseMarkup(s[0]);
            ADD_FAILURE() << "accepted: " << s[0];
        } catch (const MarkupError& e) {
            // Only the line's name is looked for, so the rest of the message can be reworded
            // without touching this test.
            EXPECT_NE(std::strstr(e.what(), s[1]), nullptr) << s[0] << " -> " << e.what();
        }
    }
}

TEST(RtfWriter, EscapesSpecialAndNonAsciiBytes)
{
    // Input is single bytes of code page 1251, not UTF-8. Backslash and braces get a backslash,
    // and control bytes, 0x7F and bytes from 0x80 up become \'hh in lower-case hex. The blank
    // after \tab ends the control word and is not text.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"a\\b", "a\\\\b"},
        {"{x}", "\\{x\\}"},
        {"\xe0\xff\x80", "\\'e0\\'ff\\'80"},
        {"a\tb", "a\\tab b"},
        {std::string("\x01\x7f", 2), "\\'01\\'7f"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(rtfEscape(in), out) << in;
}

TEST(RtfWriter, DocumentStructureAndFormatting)
{
    const std::string rtf = toRtf(parseMarkup(
        "# Справка\n\nТекст **жирный** *наклонный* __подчёркнутый__ {x} \\\\.\n\n- пункт\n1. первый\n> Ошибка.\n> В строках 1 и 3\n"));
    EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1251\\deff0"));
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}"), std::string::npos);
    EXPECT_NE(rtf.find("{\\colortbl ;"), std::string::npos);
    EXPECT_NE(rtf.find("\\qc"), std::string::npos);
    EXPECT_NE(rtf.find("{\\b \\'e6"), std::string::npos);  // ж
    EXPECT_NE(rtf.find("{\\i \\'ed"), std::string::npos);  // н
    EXPECT_NE(rtf.find("{\\ul \\'ef"), std::string::npos); // п
    EXPECT_NE(rtf.find("\\li567\\fi-340"), std::string::npos);
    EXPECT_NE(rtf.find("\\line "), std::string::npos);
    EXPECT_NE(rtf.find("\\{x\\} \\\\."), std::string::npos);
    // The output must be plain ASCII: the Cyrillic letters go out as \'hh, so a byte from 0x80 up
    // would mean text that missed the escaping.
    for (char c : rtf) EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80);

    // Read back as the help window reads it.
    const trig::rtf::Document doc = trig::rtf::parse(rtf);
    // Six lines from five paragraphs, because the message's own line break reads back as a newline
    // just as the end of a paragraph does. The list markers are ordinary text followed by a tab.
    EXPECT_EQ(doc.text(),
              "Справка\n"
              "Текст жирный наклонный подчёркнутый {x} \\.\n"
              "\u2022\tпункт\n"
              "1.\tпервый\n"
              "Ошибка.\nВ строках 1 и 3");
    ASSERT_EQ(doc.paragraphs.size(), 5u);
    // List items hang: the marker's tab ends at the left indent, where the
    // wrapped lines start.
    for (std::size_t i : {2u, 3u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc.paragraphs[i].leftIndent, 567);
        EXPECT_EQ(doc.paragraphs[i].firstIndent, -340);
    }
    EXPECT_EQ(doc.paragraphs[0].align, trig::rtf::Align::Center);
    // Run 0 is the plain text before the bold word. With at(), a missing run throws and fails the
    // test instead of reading past the vector.
    EXPECT_TRUE(doc.paragraphs[1].runs.at(1).format.bold);
    EXPECT_EQ(doc.paragraphs[1].runs.at(1).text, "жирный");
}

TEST(RtfWriter, RefusesTextThatIsNotUtf8)
{
    // The sequences stand for U+D800 in the third case and U+110000, the first value past the
    // limit, in the last. In the first, the blank after \xff also ends the hex escape, which would
    // otherwise take in the "b".
    const std::pair<const char*, const char*> cases[] = {
        {"a\xff b\n", "line 1"},
        {"ok\n\n**\xd0**\n", "line 3"},            // a cut sequence
        {"# x\n\n- \xed\xa0\x80\n", "line 3"},     // an encoded surrogate
        {"> ok\n> \xc0\xaf\n", "line 1"},          // an overlong form; a message names its first line
        {"x \xf4\x90\x80\x80\n", "line 1"},        // past U+10FFFF
    };
    for (const auto& [source, line] : cases) {
        try {
            // Parser and writer both run inside the try, so the test holds whichever of them finds
            // the bad bytes.
            toRtf(parseMarkup(source));
            ADD_FAILURE() << "accepted: " << source;
        } catch (const trig::EncodingError& e) {
            EXPECT_NE(std::strstr(e.what(), line), nullptr) << source << " -> " << e.what();
        }
    }
}

// Code page 1251 stays \'hh; everything else is \uN with one fallback, N a
// signed 16-bit number, a surrogate pair past U+FFFF.
TEST(RtfWriter, EscapesCharactersOutsideCodePage1251AsUnicode)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain {x}", "plain \\{x\\}"},
        {"жё«€", "\\'e6\\'b8\\'ab\\'88"},
        {"äöüß", "\\u228?\\u246?\\u252?\\u223?"},
        {"éçœ", "\\u233?\\u231?\\u339?"},
        {"ąęłńóśźż", "\\u261?\\u281?\\u322?\\u324?\\u243?\\u347?\\u378?\\u380?"},
        {"0\u21921", "0\\u8594?1"},
        {"\u7FFF\u8000", "\\u32767?\\u-32768?"},
        {"\uAC00\uFFFD", "\\u-21504?\\u-3?"},
        {"\U0001F600", "\\u-10179?\\u-8704?"},
        {"\U00010000\U0010FFFF", "\\u-10240?\\u-9216?\\u-9217?\\u-8193?"},
        {"Gr\u00FC\u00DFe\tя", "Gr\\u252?\\u223?e\\tab \\'ff"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(rtfEscapeUtf8(in), out) << in;
}

// Every character comes back from the help window's reader as it went in,
// and what code page 1251 holds is written exactly as the converter of the
// data files encodes it (so the Russian and English help stay as they were).
TEST(RtfWriter, EveryCharacterReadsBackAndCodePage1251AgreesWithTheConverter)
{
    std::vector<char32_t> points;
    // Surrogates are left out because they are not characters and have no valid UTF-8 form.
    for (char32_t cp = 0x20; cp < 0x10000; ++cp)
        if (cp < 0xD800 || cp > 0xDFFF) points.push_back(cp);
    // Past U+FFFF a sample is enough. A high surrogate covers 1024 characters and the step is
    // 1023, so both halves of the pair change along the way.
    for (char32_t cp = 0x10000; cp <= 0x10FFFF; cp += 0x3FF) points.push_back(cp);
    points.push_back(0x10FFFF);

    const std::regex number(R"(\\u(-?[0-9]+)\?)");
    int mismatches = 0;
    for (const char32_t cp : points) {
        std::string ch;
        trig::appendUtf8(ch, cp);
        const std::string escaped = rtfEscapeUtf8(ch);
        std::optional<std::string> cp1251;
        try {
            cp1251 = trig::utf8ToCp1251(ch);
        } catch (const trig::EncodingError&) {
        }
        const bool ok = trig::rtf::parse("{\\rtf1\\uc1 " + escaped + "}").text() == ch &&
                        (cp1251 ? escaped == rtfEscape(*cp1251) : escaped.starts_with("\\u"));
        int units = 0;
        bool inRange = true;
        for (std::sregex_iterator it(escaped.begin(), escaped.end(), number), end; it != end; ++it) {
            const long n = std::stol((*it)[1].str());
            inRange = inRange && n >= -32768 && n <= 32767;
            ++units;
        }
        const int wantUnits = cp1251 ? 0 : cp > 0xFFFF ? 2 : 1;
        // The count goes up only for a bad character, as && stops before it otherwise. The first
        // ten are reported one by one and the total is checked after the loop.
        if ((!ok || !inRange || units != wantUnits) && ++mismatches <= 10)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned long>(cp) << " -> " << escaped;
    }
    EXPECT_EQ(mismatches, 0) << "characters written or read back wrong";
}

namespace {

// Returns the bytes unchanged, or an empty string when the file cannot be opened.
std::string readAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// A help text in other languages through the help generator itself and the
// help window's reader: each block reads back as its source, formats kept.
TEST(RtfWriter, HelpInOtherLanguagesReadsBackAsItsSource)
{
    struct Row {
        const char* markup;
        const char* text;   // what the reader must give for the block
        const char* bold;   // its bold text (a heading is bold whole)
    };
    // The emoji and U+1D538 need surrogate pairs, and the last row mixes them with Cyrillic and
    // "€" from code page 1251. Italic text, as in "déjà", must not turn up as bold.
    const Row rows[] = {
        {"# Übungen für Anfänger", "Übungen für Anfänger", "Übungen für Anfänger"},
        {"Der **Flipflop** ändert den Zustand; Größe, Tür, Öl, Äpfel.",
         "Der Flipflop ändert den Zustand; Größe, Tür, Öl, Äpfel.", "Flipflop"},
        {"## Bascule à côté", "Bascule à côté", "Bascule à côté"},
        {"Ça où être Noël, cœur, garçon, élève, *déjà* Ÿ.", "Ça où être Noël, cœur, garçon, élève, déjà Ÿ.", ""},
        {"- Zażółć **gęślą** jaźń", "\u2022\tZażółć gęślą jaźń", "gęślą"},
        {"1. ŁÓDŹ, Śląsk, Ńa, Ćma", "1.\tŁÓDŹ, Śląsk, Ńa, Ćma", ""},
        {"> Fertig 😀 **\U0001D538** — триггер €", "Fertig 😀 \U0001D538 — триггер €", "\U0001D538"},
    };
    std::string source;
    // The blank line closes each block, so row i of the table becomes paragraph i of the document.
    for (const Row& r : rows) source += std::string(r.markup) + "\n\n";

    // The process id keeps test processes running side by side out of each other's folder;
    // remove_all clears what an earlier one with the same id may have left.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("helpgen-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
        // closed before the generator opens it.
        std::ofstream(dir / "help.txt", std::ios::binary) << source;
    }
    const std::string command = std::string("'") + HELPGEN + "' '" + (dir / "help.txt").string() + "' '" +
                                (dir / "help.rtf").string() + "'";
    const int status = testsupport::runShell(command).status;
    const std::string rtf = readAll(dir / "help.rtf");
    // Cleaned up before the first ASSERT, which would return from the test and leave the folder
    // behind. If the generator failed, `rtf` may be empty, and the status check reports that
    // first.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(status, 0) << command;

    for (std::size_t i = 0; i < rtf.size(); ++i) ASSERT_LT(static_cast<unsigned char>(rtf[i]), 0x80u) << "at " << i;
    EXPECT_EQ(trig::rtf::fault(rtf), std::nullopt);
    const trig::rtf::Document doc = trig::rtf::parse(rtf);
    ASSERT_EQ(doc.paragraphs.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].markup);
        const auto& p = doc.paragraphs[i];
        EXPECT_EQ(p.text(), rows[i].text);
        // Joined over all the runs, so the check does not depend on how the reader divides the
        // bold text.
        std::string bold;
        for (const auto& run : p.runs)
            if (run.format.bold) bold += run.text;
        EXPECT_EQ(bold, rows[i].bold);
    }
}
