// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_document.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace gui {

namespace {

Qt::Alignment alignment(trig::rtf::Align a)
{
    switch (a) {
    case trig::rtf::Align::Center: return Qt::AlignHCenter;
    case trig::rtf::Align::Right: return Qt::AlignRight;
    case trig::rtf::Align::Justify: return Qt::AlignJustify;
    case trig::rtf::Align::Left: break;
    }
    // Left sits outside the switch so that a value matching no enumerator also gets a defined
    // alignment.
    return Qt::AlignLeft;
}

// Inside a block a line break is U+2028; "\n" would start a new block.
QString runText(const std::string& utf8)
{
    QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    s.replace(QChar('\n'), QChar::LineSeparator);
    return s;
}

}  // namespace

QTextBlockFormat blockFormat(const trig::rtf::Paragraph& p)
{
    QTextBlockFormat f;
    f.setAlignment(alignment(p.align));
    f.setLeftMargin(twipsToPixels(p.leftIndent));
    f.setRightMargin(twipsToPixels(p.rightIndent));
    // A negative indent pulls the first line left of the margin: -360 twips give -24 pixels here
    // and a tab stop at +24 below.
    f.setTextIndent(twipsToPixels(p.firstIndent));
    f.setTopMargin(twipsToPixels(p.spaceBefore));
    f.setBottomMargin(twipsToPixels(p.spaceAfter));
    // A hanging indent lines the text after a bullet's tab up with the left
    // indent; tab positions count from the start of the first line.
    if (p.firstIndent < 0)
        f.setTabPositions({QTextOption::Tab(twipsToPixels(-p.firstIndent), QTextOption::LeftTab)});
    return f;
}

QTextCharFormat charFormat(const trig::rtf::CharFormat& c)
{
    QTextCharFormat f;
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    // The size goes in as pixels, not points, so that it follows the same 96 dpi scale as the
    // indents: 24 half-points give 24 * 96 / 144 = 16 pixels.
    f.setProperty(QTextFormat::FontPixelSize, halfPointsToPixels(c.fontSize));
    if (!c.fontName.empty()) f.setFontFamilies(QStringList{QString::fromStdString(c.fontName)});
    // Without a colour the foreground stays unset, and the text follows the viewer's palette.
    if (c.color) f.setForeground(QColor(c.color->red, c.color->green, c.color->blue));
    return f;
}

void renderRtf(const trig::rtf::Document& model, QTextDocument& doc)
{
    // A cleared QTextDocument still holds one empty block. The first paragraph formats that block
    // instead of inserting one, or a blank line would stand above the text.
    doc.clear();
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    bool first = true;
    for (const trig::rtf::Paragraph& p : model.paragraphs) {
        // The mark's format gives a paragraph without runs its line height.
        const QTextCharFormat mark = charFormat(p.mark);
        if (first) {
            cursor.setBlockFormat(blockFormat(p));
            cursor.setBlockCharFormat(mark);
            first = false;
        } else {
            cursor.insertBlock(blockFormat(p), mark);
        }
        for (const trig::rtf::Run& r : p.runs) cursor.insertText(runText(r.text), charFormat(r.format));
    }
    cursor.endEditBlock();
}

}  // namespace gui
