// SPDX-License-Identifier: GPL-3.0-or-later
// The help markup parser and its RTF writer.
#include "tools/helpgen/help_markup.h"

#include "data/codepage.h"
#include "help/rtf.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace trig::help;

namespace {

std::string plain(const Block& b)
{
    std::string s;
    for (const Span& sp : b.spans) s += (sp.lineBreak ? "|" : "") + sp.text;
    return s;
}

}  // namespace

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
    ASSERT_EQ(blocks.size(), std::size(expected));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blocks[i].kind, expected[i].kind);
        EXPECT_EQ(plain(blocks[i]), expected[i].text);
        EXPECT_EQ(blocks[i].number, expected[i].number);
    }
    EXPECT_EQ(blocks[3].line, 6);
}

TEST(HelpMarkup, EmphasisAndEscapes)
{
    const auto blocks = parseMarkup("a **b *c* d** __e__ R\\* \\\\ \\_\\_x\n");
    ASSERT_EQ(blocks.size(), 1u);
    struct Want {
        const char* text;
        bool bold, italic, underline;
    };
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
            EXPECT_NE(std::strstr(e.what(), s[1]), nullptr) << s[0] << " -> " << e.what();
        }
    }
}

TEST(RtfWriter, EscapesSpecialAndNonAsciiBytes)
{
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
    for (char c : rtf) EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80);

    // Read back as the help window reads it.
    const trig::rtf::Document doc = trig::rtf::parse(rtf);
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
    EXPECT_TRUE(doc.paragraphs[1].runs.at(1).format.bold);
    EXPECT_EQ(doc.paragraphs[1].runs.at(1).text, "жирный");
}

TEST(RtfWriter, RefusesTextOutsideCodePage1251)
{
    EXPECT_THROW(toRtf(parseMarkup("переход 0\u21921\n")), trig::EncodingError);
}
