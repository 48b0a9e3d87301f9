// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/rtf.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "rtf_dump.h"

using namespace trig::rtf;

namespace {

// Each case pairs an RTF snippet with the text that dump() must give for its parsed model, so a
// whole document is compared as one string. In that text a run is its format prefix and its quoted
// text, runs are parted by a space, paragraph properties stand before a colon, and paragraphs are
// parted by " | ". The format b'b' is thus a bold run holding the letter b.
struct Case {
    const char* name;
    std::string rtf;
    std::string expected;  // dump() of the model
};

// Builds the inputs that are too long to spell out, such as a control word of 40 letters or 1000
// nested braces. An n of zero or less gives an empty string.
std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The \rtf1 group is left open here, so a user appends the body and the closing brace. The colour
// table starts with a bare semicolon, which makes entry 0 the automatic colour and puts red at
// \cf1 and navy at \cf2. This string must stay above kCases: objects at namespace scope are
// initialised in the order they are defined, and a row there concatenates it.
const std::string kTables =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0"
    "{\\fonttbl{\\f0\\froman\\fcharset204{\\*\\panose 02020603050405020304}Times New Roman;}{\\f1\\fswiss Arial;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}";

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HelpRtfParse : public ::testing::TestWithParam<Case> {};

TEST_P(HelpRtfParse, GivesTheExpectedModel)
{
    // The model is compared through dump(), so a property that dump() does not write cannot fail
    // here; such properties are checked field by field in the HelpRtfModel tests. The snippet is
    // streamed because PrintTo gives the row's name alone.
    EXPECT_EQ(dump(parse(GetParam().rtf)), GetParam().expected) << GetParam().rtf;
}

const Case kCases[] = {
    // Groups, control words and their delimiters.
    {"PlainText", "{\\rtf1 Hello}", "'Hello'"},
    {"BoldOnOff", "{\\rtf1 a\\b b\\b0 c}", "'a' b'b' 'c'"},
    {"GroupRestoresFormat", "{\\rtf1 {\\i\\ul x}y}", "i,u'x' 'y'"},
    {"OnlyOneDelimitingSpace", "{\\rtf1\\b  two}", "b' two'"},
    {"ParamEndsTheWord", "{\\rtf1\\fs32x}", "fs32'x'"},
    {"UnknownWordsIgnored", "{\\rtf1\\viewkind4\\nowidctlpar\\lang1049 text}", "'text'"},
    {"OverlongWordIgnored", "{\\rtf1\\" + repeat("b", 40) + " x}", "'x'"},
    {"RawLineEndsIgnoredRawTabKept", "{\\rtf1 a\r\nb\tc}", "'ab\tc'"},
    {"EscapedLineEndIsParagraph", "{\\rtf1 a\\\nb}", "'a' | 'b'"},
    // Control symbols and special characters.
    {"EscapedDelimiters", "{\\rtf1 a\\\\b\\{c\\}d}", "'a\\b{c}d'"},
    {"SpaceLikeSymbols", "{\\rtf1 a\\~b\\-c\\_d}", "'a\u00A0b\u00ADc\u2011d'"},
    {"NamedCharacters", "{\\rtf1\\bullet\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote}",
     "'\u2022\u2014\u2013\u2018\u2019\u201C\u201D'"},
    {"LineAndTab", "{\\rtf1 a\\line b\\tab c}", "'a\nb\tc'"},
    // Code page 1251.
    {"HexEscapesCp1251", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}", "'Привет'"},
    {"UpperCaseHex", "{\\rtf1 \\'C0\\'DF}", "'АЯ'"},
    {"UnassignedByteBecomesQuestionMark", "{\\rtf1 a\\'98b}", "'a?b'"},
    {"RawEightBitText", "{\\rtf1 \xc4\xe0}", "'Да'"},
    {"BulletByte", "{\\rtf1 \\'95 item}", "'\u2022 item'"},
    // Unicode and its fallback.
    {"UnicodeSkipsOneFallback", "{\\rtf1\\uc1\\u1055?\\u1088?}", "'Пр'"},
    {"UnicodeNegative", "{\\rtf1\\u-223?}", "'\uFF21'"},
    {"UnicodeFallbackEscapeCountsOnce", "{\\rtf1\\uc2\\u1071\\'cf\\'cfz}", "'Яz'"},
    {"UnicodeWithoutFallback", "{\\rtf1\\uc0\\u1071 x}", "'Яx'"},
    {"UnicodeSkipIsGroupState", "{\\rtf1{\\uc2 \\u1071 ab}\\u1071 cd}", "'ЯЯd'"},
    {"FallbackSkipStopsAtGroupEnd", "{\\rtf1{\\uc3\\u1071 a}bc}", "'Яbc'"},
    {"SurrogatePair", "{\\rtf1\\u-10179?\\u-8704?}", "'\U0001F600'"},
    {"LoneSurrogate", "{\\rtf1\\u-10179?x}", "'?x'"},
    {"UnicodeOutOfRange", "{\\rtf1\\u99999999?y}", "'?y'"},
    {"SurrogatePairAsUnsigned", "{\\rtf1\\u55357?\\u56832?}", "'\U0001F600'"},
    {"SurrogatePairWithoutFallback", "{\\rtf1\\uc0\\u-10179\\u-8704 x}", "'\U0001F600x'"},
    {"SurrogatePairWithTwoFallbacks", "{\\rtf1\\uc2\\u-10179??\\u-8704??x}", "'\U0001F600x'"},
    {"SurrogatePairInAGroup", "{\\rtf1 a{\\b\\u-10179?\\u-8704?}b}", "'a' b'\U0001F600' 'b'"},
    {"HighestCodePoint", "{\\rtf1\\u-9217?\\u-8193?}", "'\U0010FFFF'"},
    {"LowestNegative", "{\\rtf1\\u-32768?\\u-1?}", "'\u8000\uFFFF'"},
    {"BelowSigned16Bits", "{\\rtf1\\u-32769?y}", "'?y'"},
    {"LowSurrogateFirst", "{\\rtf1\\u-8704?\\u-10179?\\u-8704?}", "'?\U0001F600'"},
    {"HighSurrogateTwice", "{\\rtf1\\u-10179?\\u-10179?\\u-8704?}", "'?\U0001F600'"},
    {"HighSurrogateBeforeEscape", "{\\rtf1\\u-10179?\\'e4}", "'?\u0434'"},
    {"HighSurrogateBeforeParagraphEnd", "{\\rtf1\\u-10179?\\par x}", "'?' | 'x'"},
    {"SurrogatePairAcrossAGroupEnd", "{\\rtf1{\\b\\u-10179?}\\u-8704?}", "'\U0001F600'"},
    {"HighSurrogateInSkippedGroup", "{\\rtf1{\\*\\unknown\\u-10179?}\\u-8704?x}", "'?x'"},
    {"HighSurrogateInFontTable", "{\\rtf1{\\fonttbl{\\f0 A\\u-10179?;}}\\f0 x}", "f0:A?'x'"},
    {"UnicodeInFontName", "{\\rtf1{\\fonttbl{\\f0 \\u321?\\uc2\\u243??d\\u378??;}}\\f0 x}", "f0:\u0141\u00F3d\u017A'x'"},
    {"SurrogatePairInFontName", "{\\rtf1{\\fonttbl{\\f0 A\\u-10179?\\u-8704?;}}\\f0 x}", "f0:A\U0001F600'x'"},
    // Paragraphs.
    {"ParagraphsAndAlignment", "{\\rtf1\\pard\\qc Title\\par\\pard\\qj Body\\par\\pard\\qr R\\par}",
     "qc: 'Title' | qj: 'Body' | qr: 'R'"},
    {"PropertiesLastUntilPard", "{\\rtf1\\qr a\\par b\\par\\pard c\\par}", "qr: 'a' | qr: 'b' | 'c'"},
    {"Indents", "{\\rtf1\\pard\\li720\\fi-360\\ri144 x\\par}", "li720 fi-360 ri144: 'x'"},
    {"Spacing", "{\\rtf1\\pard\\sb120\\sa240 x\\par}", "sb120 sa240: 'x'"},
    {"PlainKeepsParagraphProps", "{\\rtf1\\qc\\b x\\plain y}", "qc: b'x' 'y'"},
    {"EmptyParagraphs", "{\\rtf1 a\\par\\par b}", "'a' |  | 'b'"},
    {"NoEmptyTailAfterLastPar", "{\\rtf1 a\\par}", "'a'"},
    // Character formatting.
    {"UnderlineForms", "{\\rtf1\\ul a\\ulnone b\\ul c\\ul0 d}", "u'a' 'b' u'c' 'd'"},
    {"FontSizeZeroIsDefault", "{\\rtf1\\fs32 a\\fs0 b}", "fs32'a' 'b'"},
    {"FontsAndColours", kTables + "\\f1\\cf1 red\\cf2 navy\\cf0 auto\\plain plain}",
     "#FF0000,f1:Arial'red' #000080,f1:Arial'navy' f1:Arial'auto' f0:Times New Roman'plain'"},
    {"FlatFontTable", "{\\rtf1{\\fonttbl\\f0 Arial;\\f1 Courier New;}\\f1 x}", "f1:Courier New'x'"},
    {"CyrillicFontName", "{\\rtf1{\\fonttbl{\\f0 \\'d2\\'e5\\'f1\\'f2;}}\\f0 x}", "f0:Тест'x'"},
    {"ColourOutsideTable", "{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}\\cf7 x\\cf1 y}", "'x' #010203'y'"},
    {"UnknownFont", "{\\rtf1\\f5 x}", "f5:'x'"},
    // Skipped destinations.
    {"SkippedDestinations",
     "{\\rtf1{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}{\\*\\generator W;}"
     "{\\header H}{\\footer F}{\\pict\\pngblip 0102}{\\*\\unknown x\\par}visible}",
     "'visible'"},
    {"BinaryDataSkipped", "{\\rtf1{\\pict\\bin4 }}\\{}after}", "'after'"},
    {"ListTextShown", "{\\rtf1{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}{\\pntext\\'95\\tab}Item}", "'\u2022\tItem'"},
    {"FieldResultShown", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}", "'link'"},
    // Malformed input: what can be read is kept.
    {"StrayClosingBraces", "{\\rtf1 a}}}b", "'a' | 'b'"},
    {"UnclosedGroups", "{\\rtf1{\\b bold", "b'bold'"},
    {"CutHexEscape", "{\\rtf1 a\\'4", "'a4'"},
    {"CutAfterQuote", "{\\rtf1 a\\'", "'a'"},
    {"BadHexEscape", "{\\rtf1 a\\'zz}", "'azz'"},
    {"LoneBackslashAtEnd", "{\\rtf1 a\\", "'a'"},
    {"CutBinary", "{\\rtf1 a{\\bin999999 xyz", "'a'"},
    {"HugeNumbers", "{\\rtf1\\fs99999999999999999999 a\\li-99999999999 b\\par}", "li-31680: fs1638'ab'"},
    {"NegativeSizes", "{\\rtf1\\sb-50\\fs-4 x\\par}", "'x'"},
    {"NotRtfAtAll", "just text", "'just text'"},
    {"DeepNestingSkippedButBalanced",
     "{\\rtf1 " + repeat("{", 1000) + "deep" + repeat("}", 1000) + "\\b after}", "b'after'"},
    {"NestingWithinLimitRendered", "{\\rtf1 " + repeat("{", 100) + "deep" + repeat("}", 100) + "}", "'deep'"},
};

// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores, or GoogleTest refuses it.
INSTANTIATE_TEST_SUITE_P(Snippets, HelpRtfParse, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HelpRtfModel, EmptyParagraphKeepsTheFormatOfItsMark)
{
    // The first \par comes before any text, so its paragraph has no runs to carry a format. Size
    // 40 and bold must then be found in the paragraph's mark, which takes the format in force at
    // \par.
    const Document doc = parse("{\\rtf1\\fs40\\b\\par x}");
    // An assertion and not an expectation, because the lines below index the vector and must not
    // run when it is short.
    ASSERT_EQ(doc.paragraphs.size(), 2u);
    EXPECT_TRUE(doc.paragraphs[0].runs.empty());
    EXPECT_EQ(doc.paragraphs[0].mark.fontSize, 40);
    EXPECT_TRUE(doc.paragraphs[0].mark.bold);
}

TEST(HelpRtfModel, TablesAreKeptInTheDocument)
{
    // The added brace closes the group that kTables leaves open, giving a document with tables and
    // no body.
    const Document doc = parse(kTables + "}");
    ASSERT_EQ(doc.fonts.size(), 2u);
    // The name comes without its closing semicolon, and the digits of the nested \panose group
    // must not leak into it.
    EXPECT_EQ(doc.fonts[0], (Font{0, "Times New Roman"}));
    EXPECT_EQ(doc.fonts[1], (Font{1, "Arial"}));
    ASSERT_EQ(doc.colors.size(), 3u);
    // The empty first entry is kept as a colour without a value. Dropping it would shift the
    // others, and \cf1 would then pick navy instead of red.
    EXPECT_FALSE(doc.colors[0].has_value());
    EXPECT_EQ(doc.colors[1], (Color{255, 0, 0}));
    EXPECT_EQ(doc.colors[2], (Color{0, 0, 128}));
    // Without text or a \par there is no paragraph at all, not a single empty one.
    EXPECT_TRUE(doc.paragraphs.empty());
}

TEST(HelpRtfModel, AdjacentRunsOfTheSameFormatMerge)
{
    const Document doc = parse("{\\rtf1 a{\\b0 b}\\'e2{c}\\u1071?}");
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    ASSERT_EQ(doc.paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(doc.paragraphs[0].runs[0].text, "abвcЯ");
}

// A document as a word processor saves it in code page 1251.
TEST(HelpRtfModel, WordProcessorDocument)
{
    // The line ends between the source lines are raw and add nothing to the text, and the one
    // after the last brace must not open a fourth paragraph. After \i0 there are two spaces: the
    // first ends the control word, the second is text and opens the next run.
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Times New Roman;}"
        "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
        "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\qc\\lang1049\\b\\f0\\fs32 "
        "\\'d2\\'e0\\'e1\\'eb\\'e8\\'f6\\'e0 \\'ef\\'e5\\'f0\\'e5\\'f5\\'ee\\'e4\\'ee\\'e2\\b0\\fs24\\par\r\n"
        "\\pard\\sa200\\qj \\'c2 \\i \\'ea\\'e0\\'e6\\'e4\\'ee\\'e9\\i0  \\'f1\\'f2\\'f0\\'ee\\'ea\\'e5.\\par\r\n"
        "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720 "
        "\\'ef\\'f3\\'ed\\'ea\\'f2\\par\r\n}\r\n";
    // \fs24 leaves no size in the expected text, just as \fs0 does in the table above. The bullet
    // appears once, from \pntext, because the \*\pn group that repeats it is skipped. Font 1 is
    // set inside the \pntext group, so it covers the bullet and the tab and ends with the group,
    // and the item's own text is back in font 0.
    EXPECT_EQ(dump(parse(rtf)),
              "qc: b,fs32,f0:Times New Roman'Таблица переходов' | "
              "qj sa200: f0:Times New Roman'В ' i,f0:Times New Roman'каждой' f0:Times New Roman' строке.' | "
              "li720 fi-360: f1:Symbol'·\t' f0:Times New Roman'пункт'");
}

}  // namespace
