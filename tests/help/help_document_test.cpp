// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_document.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>

#include <filesystem>
#include <vector>

#include "core/records.h"
#include "help/help_topics.h"
#include "help/rtf.h"
#include "ui/testing/recording_dialogs.h"

namespace {

// A copy of one run's text and format, so that tests can index runs instead of stepping through an
// iterator.
struct Fragment {
    QString text;
    QTextCharFormat format;
};

// Qt keeps neighbouring characters of equal format in one fragment, so the number of fragments
// shows where the format changes.
std::vector<Fragment> fragments(const QTextBlock& block)
{
    std::vector<Fragment> out;
    for (auto it = block.begin(); !it.atEnd(); ++it) out.push_back({it.fragment().text(), it.fragment().charFormat()});
    return out;
}

// A heading, a justified paragraph with italic and a line break, an empty
// line and a bulleted item, as a word processor writes them in code page 1251.
const char* kSnippet =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Times New Roman;}}"
    "{\\colortbl ;\\red0\\green0\\blue128;}"
    "\\pard\\qc\\sa120\\cf1\\b\\fs32 \\'c7\\'e0\\'e3\\'ee\\'eb\\'ee\\'e2\\'ee\\'ea\\cf0\\b0\\fs24\\par"
    "\\pard\\qj\\li1440\\ri720\\sb240 \\'d2\\'e5\\'ea\\'f1\\'f2 \\i \\'ea\\'f3\\'f0\\'f1\\'e8\\'e2\\i0\\line \\'e4\\'e0\\'eb\\'e5\\'e5\\par"
    "\\par"
    "\\pard\\fi-360\\li720 \\'95\\tab \\'cf\\'f3\\'ed\\'ea\\'f2\\par}";

// googletest builds a new fixture for each test, so every test starts with an empty document.
class HelpDocument : public ::testing::Test {
protected:
    HelpDocument() { ui::testing::application(); }
    QTextDocument doc;
};

TEST_F(HelpDocument, RendersBlocksWithTheirParagraphFormats)
{
    gui::renderRtf(trig::rtf::parse(kSnippet), doc);
    // Four \par, four blocks: the last one must not leave an empty fifth block behind.
    ASSERT_EQ(doc.blockCount(), 4);

    const QTextBlock heading = doc.begin();
    EXPECT_EQ(heading.text(), QString::fromUtf8("Заголовок"));
    EXPECT_EQ(heading.blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(heading.blockFormat().bottomMargin(), 8.0);  // 120 twips

    const QTextBlock body = heading.next();
    // \line breaks the line inside the paragraph, so it arrives as a separator character and not
    // as a new block.
    EXPECT_EQ(body.text(), QString::fromUtf8("Текст курсив") + QChar::LineSeparator + QString::fromUtf8("далее"));
    EXPECT_EQ(body.blockFormat().alignment(), Qt::AlignJustify);
    // Fifteen twips make a pixel: 1440 / 15 = 96 on the left, 720 / 15 = 48 on the right, 240 / 15
    // = 16 above.
    EXPECT_DOUBLE_EQ(body.blockFormat().leftMargin(), 96.0);
    EXPECT_DOUBLE_EQ(body.blockFormat().rightMargin(), 48.0);
    EXPECT_DOUBLE_EQ(body.blockFormat().topMargin(), 16.0);

    const QTextBlock empty = body.next();
    EXPECT_TRUE(empty.text().isEmpty());

    const QTextBlock item = empty.next();
    // Byte 0x95 is the bullet in code page 1251; the tab after it stays in the text.
    EXPECT_EQ(item.text(), QString::fromUtf8("•\tПункт"));
    EXPECT_DOUBLE_EQ(item.blockFormat().leftMargin(), 48.0);
    // The first line hangs to the left of the margin: 48 - 24 puts the bullet at 24 pixels.
    EXPECT_DOUBLE_EQ(item.blockFormat().textIndent(), -24.0);
}

TEST_F(HelpDocument, RendersBoldItalicCyrillicWithSizesAndColours)
{
    gui::renderRtf(trig::rtf::parse(kSnippet), doc);

    const auto heading = fragments(doc.begin());
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0].format.fontWeight(), QFont::Bold);
    EXPECT_FALSE(heading[0].format.fontItalic());
    // \fs counts half-points: 32 is 16 pt, and 16 * 96 / 72 = 21.3 rounds to 21.
    EXPECT_EQ(heading[0].format.property(QTextFormat::FontPixelSize).toInt(), 21);  // 16 pt
    // \cf1 is the blue entry, because the lone semicolon opening the colour table takes index 0.
    EXPECT_EQ(heading[0].format.foreground().color(), QColor(0, 0, 128));
    EXPECT_EQ(heading[0].format.fontFamilies().toStringList(), QStringList{"Times New Roman"});

    const auto body = fragments(doc.begin().next());
    // The format changes twice, around the italic word. The line break and the word after it share
    // one format and so stay in the third fragment.
    ASSERT_EQ(body.size(), 3u);
    EXPECT_EQ(body[0].text, QString::fromUtf8("Текст "));
    EXPECT_EQ(body[0].format.fontWeight(), QFont::Normal);
    EXPECT_FALSE(body[0].format.fontItalic());
    EXPECT_EQ(body[0].format.property(QTextFormat::FontPixelSize).toInt(), 16);  // 12 pt
    // \cf0 must leave the colour unset rather than write black, so that the viewer's own text
    // colour applies.
    EXPECT_FALSE(body[0].format.hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(body[1].text, QString::fromUtf8("курсив"));
    EXPECT_TRUE(body[1].format.fontItalic());
    EXPECT_FALSE(body[2].format.fontItalic());
}

TEST_F(HelpDocument, TextAfterABulletTabLinesUpWithItsWrappedLines)
{
    // Sixty words are far more than 400 pixels can hold, so the item is sure to wrap.
    std::string words;
    for (int i = 0; i < 60; ++i) words += " word";
    gui::renderRtf(trig::rtf::parse("{\\rtf1\\pard\\li720\\fi-360 \\bullet\\tab" + words + "\\par}"), doc);
    doc.setTextWidth(400);
    doc.documentLayout()->blockBoundingRect(doc.begin());  // lays the block out
    const QTextLayout* layout = doc.begin().layout();
    ASSERT_GE(layout->lineCount(), 2);
    const QTextLine first = layout->lineAt(0);
    // Position 2 lies behind the bullet and the tab, where the item's words begin; it has to match
    // the left edge of the wrapped line.
    EXPECT_NEAR(first.cursorToX(2), layout->lineAt(1).x(), 0.5);  // just after the tab
    EXPECT_NEAR(layout->lineAt(1).x() - first.x(), 24.0, 0.5);                // the hanging 360 twips
}

TEST_F(HelpDocument, ReplacesWhatWasThere)
{
    doc.setPlainText("old\nlines\nhere");
    gui::renderRtf(trig::rtf::parse("{\\rtf1 new}"), doc);
    EXPECT_EQ(doc.toPlainText(), "new");
    // An empty source must clear the text of the previous call too, not leave it standing.
    gui::renderRtf(trig::rtf::parse(""), doc);
    EXPECT_TRUE(doc.isEmpty());
}

// Readers are given offsets into the plain text and lines from the viewer's
// layout: every shipped topic, in every language, is blocks only (no frame,
// table or list that would shift one against the other), and its lines as
// read run whole, from one row's start to the next one's.
TEST_F(HelpDocument, ShippedTopicsAreReadLineByLineWhole)
{
    const std::filesystem::path work = TRAINER_WORKDIR;
    std::vector<std::filesystem::path> folders = {work};
    // A subfolder counts as a language when it holds the first help file, so a new translation is
    // tested without a change here. The working directory itself holds the Russian texts.
    for (const auto& entry : std::filesystem::directory_iterator(work))
        if (entry.is_directory() && std::filesystem::exists(entry.path() / trig::kHelpFiles[0]))
            folders.push_back(entry.path());
    ASSERT_GE(folders.size(), 2u) << "Russian and English";
    QTextBrowser viewer;
    // A fixed width with wrapping on gives the long paragraphs several rows, which the line checks
    // below depend on.
    viewer.resize(570, 436);
    viewer.setLineWrapMode(QTextEdit::WidgetWidth);
    viewer.show();
    for (const auto& folder : folders) {
        for (const char* file : trig::kHelpFiles) {
            SCOPED_TRACE((folder / file).string());
            gui::renderRtf(trig::rtf::parse(trig::readWholeFile(folder / file)), *viewer.document());
            QTextDocument& shown = *viewer.document();
            const QString plain = shown.toPlainText();
            ASSERT_FALSE(plain.isEmpty());
            // The character count includes the closing paragraph separator, which the plain text
            // lacks, hence the minus one.
            EXPECT_EQ(shown.characterCount() - 1, plain.size());
            EXPECT_TRUE(shown.rootFrame()->childFrames().isEmpty());
            for (QTextBlock b = shown.begin(); b.isValid(); b = b.next()) {
                EXPECT_EQ(b.textList(), nullptr);
                // Block positions must serve as offsets into the plain text. length() counts the
                // block's own separator, so one is taken off, and line separators appear there as
                // newlines.
                EXPECT_EQ(plain.mid(b.position(), b.length() - 1), QString(b.text()).replace(QChar::LineSeparator, '\n'));
            }
            QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&viewer)->textInterface();
            ASSERT_NE(text, nullptr);
            // An end of -1 asks for the text up to its end.
            ASSERT_EQ(text->text(0, -1), plain);
            QString joined;
            int lines = 0;
            // Each pass continues where the last line ended. The two assertions on start and end
            // rule out gaps and overlaps, and the second also keeps the loop from standing still.
            for (int at = 0; at < plain.size(); ++lines) {
                int start = -1;
                int end = -1;
                const QString line = text->textAtOffset(at, QAccessible::LineBoundary, &start, &end);
                ASSERT_EQ(start, at);
                ASSERT_GT(end, at);
                // A line ends with its break, at a space it wraps at, or with the text.
#ifdef _WIN32
                // Or after a hyphen ("flip-"), where Windows' whole-pixel
                // advances wrap a word that fits on Linux.
                EXPECT_TRUE(end == plain.size() || plain.at(end - 1).isSpace() || plain.at(end - 1) == QLatin1Char('-'))
                    << line.toStdString();
#else
                EXPECT_TRUE(end == plain.size() || plain.at(end - 1).isSpace()) << line.toStdString();
#endif
                joined += line;
                at = end;
            }
            // The lines put together give the text again, with nothing lost or read twice.
            EXPECT_EQ(joined, plain);
            EXPECT_GT(lines, shown.blockCount()) << "long paragraphs wrap";
        }
    }
}

TEST(HelpUnits, TwipsAndHalfPointsToPixels)
{
    // A twip is 1/1440 inch and a pixel 1/96 inch; the sign must survive, since hanging indents
    // are negative.
    EXPECT_DOUBLE_EQ(gui::twipsToPixels(1440), 96.0);
    EXPECT_DOUBLE_EQ(gui::twipsToPixels(-360), -24.0);
    EXPECT_EQ(gui::halfPointsToPixels(32), 21);  // 16 pt
    EXPECT_EQ(gui::halfPointsToPixels(36), 24);  // 18 pt
    EXPECT_EQ(gui::halfPointsToPixels(21), 14);  // 10.5 pt
    EXPECT_EQ(gui::halfPointsToPixels(1), 1);    // never zero
}

}  // namespace
