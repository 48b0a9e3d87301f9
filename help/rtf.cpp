// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/rtf.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

#include "core/codepage.h"
#include "core/strings.h"
#include "core/text.h"

namespace trig::rtf {

namespace {

// UTF-8 of every byte of code page 1251; the unassigned byte becomes '?'.
const std::array<std::string, 256>& cp1251Table()
{
    // Built at the first call and shared by the later ones, so a text byte costs a lookup and not
    // a conversion.
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b) {
            const std::string byte(1, static_cast<char>(b));
            // Below 0x80 code page 1251 and UTF-8 agree, so the byte stands for itself.
            if (b < 0x80) {
                t[b] = byte;
                continue;
            }
            try {
                t[b] = cp1251ToUtf8(byte);
            } catch (const EncodingError&) {
                t[b] = "?";
            }
        }
        return t;
    }();
    return table;
}

std::string utf8(char32_t cp)
{
    std::string s;
    appendUtf8(s, cp);
    return s;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The value of a hex digit in either case, or -1, which lets controlSymbol test both digits of an
// escape before it consumes them.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}


// What a control word does, apart from its spelling: "sect", "page" and "row" all act as Par, and
// the many destinations without document text share Skip.
enum class Word {
    // destinations
    FontTable, ColorTable, Skip,
    // header
    DefaultFont, Bin,
    // character formatting
    Plain, Bold, Italic, Underline, UnderlineNone, FontSize, ColorIndex, FontIndex,
    // paragraph formatting
    Pard, Left, Center, Right, Justify, LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter,
    // breaks and special characters
    Par, Line, Tab, Cell, Unicode, UnicodeSkip, Char,
    // font table and colour table entries
    Red, Green, Blue,
};

struct WordInfo {
    Word word;
    char32_t ch = 0;  // for Word::Char
};

// The keys are views of string literals, which last as long as the program. A word missing here
// changes no formatting and its group's text is still read, so a destination whose text must not
// show has to be listed, unless the file marks it with \*.
const std::unordered_map<std::string_view, WordInfo>& words()
{
    static const std::unordered_map<std::string_view, WordInfo> table = {
        {"fonttbl", {Word::FontTable}},
        {"colortbl", {Word::ColorTable}},
        // Destinations whose text is not part of the document.
        {"info", {Word::Skip}}, {"stylesheet", {Word::Skip}}, {"pict", {Word::Skip}},
        {"header", {Word::Skip}}, {"headerl", {Word::Skip}}, {"headerr", {Word::Skip}},
        {"headerf", {Word::Skip}}, {"footer", {Word::Skip}}, {"footerl", {Word::Skip}},
        {"footerr", {Word::Skip}}, {"footerf", {Word::Skip}}, {"footnote", {Word::Skip}},
        {"object", {Word::Skip}}, {"listtable", {Word::Skip}}, {"listoverridetable", {Word::Skip}},
        {"revtbl", {Word::Skip}}, {"rsidtbl", {Word::Skip}}, {"generator", {Word::Skip}},
        {"fldinst", {Word::Skip}}, {"xmlnstbl", {Word::Skip}}, {"themedata", {Word::Skip}},
        {"colorschememapping", {Word::Skip}}, {"datastore", {Word::Skip}},
        {"latentstyles", {Word::Skip}}, {"pn", {Word::Skip}}, {"nonshppict", {Word::Skip}},
        {"annotation", {Word::Skip}}, {"template", {Word::Skip}}, {"docvar", {Word::Skip}},
        {"filetbl", {Word::Skip}}, {"pgdsctbl", {Word::Skip}}, {"userprops", {Word::Skip}},
        {"comment", {Word::Skip}}, {"bkmkstart", {Word::Skip}}, {"bkmkend", {Word::Skip}},
        {"deff", {Word::DefaultFont}},
        {"bin", {Word::Bin}},
        {"plain", {Word::Plain}},
        {"b", {Word::Bold}},
        {"i", {Word::Italic}},
        {"ul", {Word::Underline}}, {"uld", {Word::Underline}}, {"uldb", {Word::Underline}},
        {"ulw", {Word::Underline}}, {"ulth", {Word::Underline}}, {"uldash", {Word::Underline}},
        {"ulnone", {Word::UnderlineNone}},
        {"fs", {Word::FontSize}},
        {"cf", {Word::ColorIndex}},
        {"f", {Word::FontIndex}},
        {"pard", {Word::Pard}},
        {"ql", {Word::Left}}, {"qc", {Word::Center}}, {"qr", {Word::Right}}, {"qj", {Word::Justify}},
        {"li", {Word::LeftIndent}}, {"ri", {Word::RightIndent}}, {"fi", {Word::FirstIndent}},
        {"sb", {Word::SpaceBefore}}, {"sa", {Word::SpaceAfter}},
        {"par", {Word::Par}}, {"sect", {Word::Par}}, {"page", {Word::Par}}, {"row", {Word::Par}},
        {"line", {Word::Line}},
        {"tab", {Word::Tab}},
        {"cell", {Word::Cell}},
        {"u", {Word::Unicode}},
        {"uc", {Word::UnicodeSkip}},
        {"bullet", {Word::Char, U'\u2022'}},
        {"emdash", {Word::Char, U'\u2014'}},
        {"endash", {Word::Char, U'\u2013'}},
        {"lquote", {Word::Char, U'\u2018'}},
        {"rquote", {Word::Char, U'\u2019'}},
        {"ldblquote", {Word::Char, U'\u201C'}},
        {"rdblquote", {Word::Char, U'\u201D'}},
        {"emspace", {Word::Char, U'\u2003'}},
        {"enspace", {Word::Char, U'\u2002'}},
        {"red", {Word::Red}}, {"green", {Word::Green}}, {"blue", {Word::Blue}},
    };
    return table;
}

// What becomes of the current group's text bytes: document text, nothing, a font name, or the ";"
// that ends a colour.
enum class Dest { Text, Skip, FontTable, ColorTable };

struct ParaFormat {
    Align align = Align::Left;
    int leftIndent = 0;
    int firstIndent = 0;
    int rightIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
};

// What a group inherits from its parent and gets back when it closes.
struct State {
    Dest dest = Dest::Text;
    CharFormat chr;  // font name and colour are resolved when a run is made
    // Kept outside CharFormat as an index; -1 means no colour was chosen.
    int colorIndex = -1;
    ParaFormat para;
    int unicodeSkip = 1;  // \ucN
};

// controlSequence keeps one letter more than this of an overlong word. No word in the table is
// that long, so the cut name cannot match one by accident.
constexpr int kMaxWordLength = 32;
constexpr int kMaxUnicodeSkip = 16;

// One pass over the input: run() hands each byte to the group, control or text handler, st_ holds
// the formatting in force, text() gathers runs in para_, and endParagraph() moves the paragraph
// into doc_. A parser serves one input, since run() moves the document out.
class Parser {
public:
    explicit Parser(std::string_view in) : in_(in) {}

    Document run()
    {
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            switch (c) {
            case '{': openGroup(); break;
            case '}': closeGroup(); break;
            case '\\': controlSequence(); break;
            // Bare line ends wrap the source and are not text; they do not count as fallback
            // characters either.
            case '\r':
            case '\n': break;
            default: textByte(static_cast<unsigned char>(c)); break;
            }
        }
        // Input that stops inside the font table still yields the entry it was reading.
        if (st_.dest == Dest::FontTable) commitFont();
        // Has to come before the test for runs, as the "?" for an unpaired surrogate may be the
        // paragraph's first text.
        flushSurrogate();
        if (!para_.runs.empty()) endParagraph();
        return std::move(doc_);
    }

private:
    // Groups past kMaxDepth have no State of their own, so they are told by the count and not by
    // their destination.
    bool ignoring() const { return overflow_ > 0 || st_.dest == Dest::Skip; }

    void openGroup()
    {
        skipCount_ = 0;
        // Deeper groups are counted and not saved, so nesting cannot grow the stack without limit;
        // closeGroup counts them off before it pops a state again.
        if (overflow_ > 0 || stack_.size() >= static_cast<std::size_t>(kMaxDepth)) {
            ++overflow_;
            return;
        }
        stack_.push_back(st_);
    }

    void closeGroup()
    {
        skipCount_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.empty()) return;  // a stray brace
        // Must come before the state is restored: the parent's destination may no longer be the
        // font table, and an unpaired surrogate would then put its "?" into the wrong text.
        if (st_.dest == Dest::FontTable) commitFont();
        // The last paragraph of the document ends with its group, in its own format.
        if (stack_.size() == 1 && !para_.runs.empty()) paragraphBreak();
        st_ = stack_.back();
        stack_.pop_back();
    }

    void controlSequence()
    {
        if (pos_ >= in_.size()) return;  // a backslash at the very end
        if (!isLetter(in_[pos_])) {
            controlSymbol(in_[pos_++]);
            return;
        }
        const std::size_t start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_])) ++pos_;
        const std::string_view name = in_.substr(start, std::min<std::size_t>(pos_ - start, kMaxWordLength + 1));

        bool hasParam = false;
        long long value = 0;
        bool negative = false;
        // The "-" belongs to the number when a digit follows, as in \fi-360; in "\b-x" it is left
        // in place and read as text.
        if (pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && isDigit(in_[pos_])) {
            hasParam = true;
            // Saturate: the digits are consumed, the value stops growing.
            if (value < 100'000'000'000LL) value = value * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        // One space ends the control word and is swallowed; a second one is text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        if (negative) value = -value;
        // Clamped before the cast, which would otherwise cut off high bits: \li99999999999 becomes
        // 2147483647, which controlWord then limits to kMaxLength.
        const int param = static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
        controlWord(name, hasParam, param);
    }

    void controlSymbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}': textByte(static_cast<unsigned char>(c)); return;
        case '\'': {
            // A cut or malformed escape is dropped.
            if (pos_ + 1 < in_.size()) {
                const int hi = hexValue(in_[pos_]);
                const int lo = hexValue(in_[pos_ + 1]);
                // Both digits must be good before pos_ moves; otherwise what follows the
                // apostrophe is read as ordinary input. For \'C0 the byte is 12 * 16 + 0 = 192. It
                // goes through textByte, so the whole escape counts as one fallback character.
                if (hi >= 0 && lo >= 0) {
                    pos_ += 2;
                    textByte(static_cast<unsigned char>(hi * 16 + lo));
                }
            }
            return;
        }
        // No-break space, soft hyphen and no-break hyphen, in this order.
        case '~': special(U'\u00A0'); return;
        case '-': special(U'\u00AD'); return;
        case '_': special(U'\u2011'); return;
        case '*':
            // Marks a destination this reader may not know: the whole group goes.
            if (!consumeSkip() && !stack_.empty()) st_.dest = Dest::Skip;
            return;
        case '\r':
        case '\n':
            // A backslash before a line end means the same as \par. Of a CR LF pair the CR breaks
            // the paragraph and run() drops the LF, so the pair gives one break.
            if (!consumeSkip()) paragraphBreak();
            return;
        // A symbol with no meaning here still uses up one fallback character.
        default: consumeSkip(); return;
        }
    }

    void controlWord(std::string_view name, bool hasParam, int param)
    {
        const auto it = words().find(name);
        if (it == words().end()) {
            consumeSkip();
            return;
        }
        const Word word = it->second.word;
        // Comes before the tests below, because the raw bytes may hold braces and backslashes that
        // would upset the group count even inside a skipped picture.
        if (word == Word::Bin) {
            // Binary data is skipped wherever it is, as far as the input goes.
            if (hasParam && param > 0)
                pos_ += std::min<std::size_t>(static_cast<std::size_t>(param), in_.size() - pos_);
            return;
        }
        // A whole control word counts as one fallback character and then has no effect. Past
        // kMaxDepth no state was saved that could undo a change, so formatting words are ignored
        // there.
        if (consumeSkip() || overflow_ > 0) return;

        if (st_.dest == Dest::Skip) return;
        if (st_.dest == Dest::FontTable) {
            if (word == Word::FontIndex) {
                // Stores an entry that lacked its ";" before the next one starts; after a proper
                // ";" this does nothing.
                commitFont();
                fontOpen_ = true;
                fontNumber_ = std::max(param, 0);
            } else if (word == Word::Skip) {
                st_.dest = Dest::Skip;
            } else if (word == Word::Unicode && hasParam) {
                unicode(param);  // a font name in any script
            } else if (word == Word::UnicodeSkip) {
                st_.unicodeSkip = std::clamp(hasParam ? param : 1, 0, kMaxUnicodeSkip);
            }
            return;
        }
        if (st_.dest == Dest::ColorTable) {
            // Components are gathered in color_ until the ";" arrives in textByte; colorSet_ tells
            // a given black from an entry with no components.
            const int v = std::clamp(param, 0, 255);
            if (word == Word::Red) { color_.red = static_cast<std::uint8_t>(v); colorSet_ = true; }
            if (word == Word::Green) { color_.green = static_cast<std::uint8_t>(v); colorSet_ = true; }
            if (word == Word::Blue) { color_.blue = static_cast<std::uint8_t>(v); colorSet_ = true; }
            return;
        }

        // For switches such as bold: \b and \b1 turn it on, \b0 turns it off.
        const bool on = !hasParam || param != 0;
        // A missing number counts as 0. Indents may be negative, as for a hanging first line;
        // spacing may not, so \sb-100 gives 0.
        auto length = [&](int lo) { return std::clamp(hasParam ? param : 0, lo, kMaxLength); };
        switch (word) {
        case Word::FontTable:
            st_.dest = Dest::FontTable;
            fontOpen_ = false;
            fontName_.clear();
            break;
        case Word::ColorTable:
            st_.dest = Dest::ColorTable;
            color_ = {};
            colorSet_ = false;
            break;
        case Word::Skip: st_.dest = Dest::Skip; break;
        case Word::DefaultFont:
            // Remembered for \plain. The font table may come later, since the number is turned
            // into a name when text is added.
            defaultFont_ = std::max(param, 0);
            st_.chr.font = defaultFont_;
            break;
        case Word::Plain:
            st_.chr = CharFormat{};
            st_.chr.font = defaultFont_;
            // The index lies outside CharFormat, so the reset above does not cover it.
            st_.colorIndex = -1;
            break;
        case Word::Bold: st_.chr.bold = on; break;
        case Word::Italic: st_.chr.italic = on; break;
        case Word::Underline: st_.chr.underline = on; break;
        case Word::UnderlineNone: st_.chr.underline = false; break;
        case Word::FontSize:
            // Counted in half-points, so \fs24 is 12 points; a missing, zero or negative size
            // falls back to the default.
            st_.chr.fontSize = hasParam && param > 0 ? std::min(param, kMaxFontSize) : kDefaultFontSize;
            break;
        // Stored unchecked, even when negative or past the table: resolved() tests the range.
        case Word::ColorIndex: st_.colorIndex = hasParam ? param : 0; break;
        case Word::FontIndex: st_.chr.font = std::max(param, 0); break;
        // Resets the paragraph's layout and leaves the character formatting as it is; \plain does
        // the reverse.
        case Word::Pard: st_.para = ParaFormat{}; break;
        case Word::Left: st_.para.align = Align::Left; break;
        case Word::Center: st_.para.align = Align::Center; break;
        case Word::Right: st_.para.align = Align::Right; break;
        case Word::Justify: st_.para.align = Align::Justify; break;
        case Word::LeftIndent: st_.para.leftIndent = length(-kMaxLength); break;
        case Word::RightIndent: st_.para.rightIndent = length(-kMaxLength); break;
        case Word::FirstIndent: st_.para.firstIndent = length(-kMaxLength); break;
        case Word::SpaceBefore: st_.para.spaceBefore = length(0); break;
        case Word::SpaceAfter: st_.para.spaceAfter = length(0); break;
        case Word::Par: paragraphBreak(); break;
        case Word::Line: text("\n"); break;
        case Word::Tab:
        // Tables are flattened: a tab follows each cell, and \row ends the paragraph.
        case Word::Cell: text("\t"); break;
        case Word::Unicode:
            if (hasParam) unicode(param);
            break;
        case Word::UnicodeSkip: st_.unicodeSkip = std::clamp(hasParam ? param : 1, 0, kMaxUnicodeSkip); break;
        case Word::Char: text(utf8(it->second.ch)); break;
        default: break;
        }
    }

    // \uN: a signed 16-bit code unit, then \ucN fallback characters to skip.
    void unicode(int n)
    {
        const int skip = st_.unicodeSkip;
        if (n < -32768 || n > 65535) {
            text("?");
        } else {
            const char32_t unit = static_cast<char32_t>(n < 0 ? n + 65536 : n);
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                // A second high half in a row shows that the first has no partner, which then
                // becomes "?".
                flushSurrogate();
                highSurrogate_ = unit;
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                if (highSurrogate_ != 0) {
                    // Joins the halves: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600. Fallback characters between the two do no harm, since they are
                    // swallowed before they reach text().
                    const char32_t cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
                    // Cleared before text(), which would otherwise take the pair for a broken one
                    // and put "?" in front of the character.
                    highSurrogate_ = 0;
                    text(utf8(cp));
                } else {
                    text("?");
                }
            } else if (unit != 0) {
                text(utf8(unit));
            }
        }
        skipCount_ = skip;
    }

    // Swallows one character of a \uN fallback; returns whether it did.
    bool consumeSkip()
    {
        if (skipCount_ == 0) return false;
        --skipCount_;
        return true;
    }

    void special(char32_t cp)
    {
        if (!consumeSkip()) text(utf8(cp));
    }

    void textByte(unsigned char b)
    {
        if (consumeSkip() || ignoring()) return;
        if (st_.dest == Dest::ColorTable) {
            if (b == ';') commitColor();
            return;
        }
        if (st_.dest == Dest::FontTable) {
            if (b == ';') {
                commitFont();
            } else if (b >= 0x20) {
                // A name with no \f before it is taken as font 0.
                if (!fontOpen_) {
                    fontOpen_ = true;
                    fontNumber_ = 0;
                }
                fontName_ += cp1251Table()[b];
            }
            return;
        }
        // Let through here because the next test drops control bytes.
        if (b == '\t') {
            text("\t");
            return;
        }
        if (b < 0x20) return;
        text(cp1251Table()[b]);
    }

    void text(std::string_view s)
    {
        if (ignoring()) return;
        // Puts the "?" of an unpaired high surrogate ahead of the new text.
        flushSurrogate();
        if (st_.dest == Dest::FontTable) {
            fontOpen_ = true;
            fontName_ += s;
            return;
        }
        if (st_.dest != Dest::Text) return;
        const CharFormat f = resolved();
        // Text joins the last run while the format stays equal, so a brace or a formatting word
        // that changes nothing does not split it, and formatting with no text after it leaves no
        // empty run.
        if (para_.runs.empty() || !(para_.runs.back().format == f)) para_.runs.push_back(Run{std::string(), f});
        para_.runs.back().text += s;
    }

    // A high surrogate not followed by its low half.
    void flushSurrogate()
    {
        if (highSurrogate_ == 0) return;
        // Cleared first, since text() calls this method again; the other order would recurse
        // without end.
        highSurrogate_ = 0;
        text("?");
    }

    // Turns font number and colour index into the name and colour known at this moment, so tables
    // that come after a piece of text do not affect it.
    CharFormat resolved() const
    {
        CharFormat f = st_.chr;
        if (st_.colorIndex >= 0 && static_cast<std::size_t>(st_.colorIndex) < doc_.colors.size())
            f.color = doc_.colors[st_.colorIndex];
        if (f.font >= 0) {
            // Font numbers are keys, not positions, and may have gaps; an unlisted one leaves the
            // name unset.
            const auto it = fontIndex_.find(f.font);
            if (it != fontIndex_.end()) f.fontName = doc_.fonts[it->second].name;
        }
        return f;
    }

    void paragraphBreak()
    {
        // A break in a skipped group or a table is not the document's. In document text it is kept
        // even with nothing before it, so \par\par makes an empty paragraph.
        if (ignoring() || st_.dest != Dest::Text) return;
        flushSurrogate();
        endParagraph();
    }

    void endParagraph()
    {
        // The layout is read at the end of the paragraph: a \qc after the first words still
        // centres all of it.
        para_.align = st_.para.align;
        para_.leftIndent = st_.para.leftIndent;
        para_.firstIndent = st_.para.firstIndent;
        para_.rightIndent = st_.para.rightIndent;
        para_.spaceBefore = st_.para.spaceBefore;
        para_.spaceAfter = st_.para.spaceAfter;
        // The character format in force at the end; a paragraph without runs has no other.
        para_.mark = resolved();
        doc_.paragraphs.push_back(std::move(para_));
        // A moved-from paragraph has no promised contents, and the tests for empty runs need a
        // fresh one.
        para_ = Paragraph{};
    }

    void commitFont()
    {
        // Comes before the test because, in the font table, the "?" it may add belongs to the name
        // and opens an entry.
        flushSurrogate();
        if (!fontOpen_) return;
        fontOpen_ = false;
        const Font font{fontNumber_, std::string(trimmed(fontName_, " "))};
        fontName_.clear();
        // emplace leaves a known number's position alone, so a repeated number replaces its font
        // in place. Positions are stored rather than pointers, which growth of doc_.fonts would
        // break.
        const auto [it, added] = fontIndex_.emplace(font.number, doc_.fonts.size());
        if (added)
            doc_.fonts.push_back(font);
        else
            doc_.fonts[it->second] = font;
    }

    void commitColor()
    {
        // An entry without components holds its place with no colour. In "{\colortbl;\red255;}"
        // entry 0 is empty and \cf1 finds the red.
        doc_.colors.push_back(colorSet_ ? std::optional<Color>(color_) : std::nullopt);
        color_ = {};
        colorSet_ = false;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    State st_;
    // The states to return to, one for each open group up to kMaxDepth; st_ itself is the
    // innermost.
    std::vector<State> stack_;
    int overflow_ = 0;   // groups past kMaxDepth still open
    int skipCount_ = 0;  // fallback characters of the last \uN still to skip
    // First half of a pair still waiting for its second; 0 when there is none.
    char32_t highSurrogate_ = 0;
    // Stays -1 until a \deff is read, so \plain then sets no font number.
    int defaultFont_ = -1;

    Document doc_;
    Paragraph para_;

    bool fontOpen_ = false;
    int fontNumber_ = 0;
    std::string fontName_;
    // From font number to position in doc_.fonts.
    std::map<int, std::size_t> fontIndex_;

    Color color_;
    bool colorSet_ = false;
};

}  // namespace

std::string Paragraph::text() const
{
    std::string s;
    for (const Run& r : runs) s += r.text;
    return s;
}

// A newline stands between paragraphs and not after the last. One from \line looks the same here,
// so the paragraphs cannot be told apart again from this text.
std::string Document::text() const
{
    std::string s;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) s += '\n';
        s += paragraphs[i].text();
    }
    return s;
}

// Reports no damage and makes what it can of the bytes; a caller that wants to refuse a broken
// file asks fault() first.
Document parse(std::string_view bytes)
{
    return Parser(bytes).run();
}

// Follows the braces until the group opened by the first one closes; control words other than \bin
// are not examined. Nothing returned means that this group is complete.
std::optional<std::string> fault(std::string_view bytes)
{
    if (bytes.empty()) return trig::translate("Help", "файл пуст");
    // Besides the signature, this makes sure that the first byte opens a group, so the depth is at
    // least 1 before a closing brace is met.
    if (!bytes.starts_with("{\\rtf")) return trig::translate("Help", "файл повреждён: это не текст RTF");
    int depth = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\\') {
            // \binN is followed by N raw bytes that may hold braces.
            if (bytes.substr(i + 1, 3) == "bin") {
                // The first byte after "\bin", where its digits would start.
                std::size_t j = i + 4;
                std::size_t n = 0;
                while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9' && n < bytes.size()) n = n * 10 + (bytes[j++] - '0');
                if (j < bytes.size() && bytes[j] == ' ') ++j;
                // One short of the next byte, as the loop adds 1. For "\bin3 abc}" with the
                // backslash at 0, j ends at 6 and i becomes 6 + 3 - 1 = 8, so the brace at 9 is
                // read next.
                i = j + n - 1;
            } else {
                ++i;  // an escaped brace or backslash, or the first letter of a word
            }
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            // The document's own group has closed; bytes after it are not looked at and are no
            // fault.
            if (--depth == 0) return std::nullopt;
        }
    }
    // The input ran out with a group still open.
    return trig::translate("Help", "файл повреждён: текст обрезан");
}

}  // namespace trig::rtf
