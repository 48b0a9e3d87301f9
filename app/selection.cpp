// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/selection.h"

#include <charconv>

#include "core/codepage.h"
#include "core/setup.h"
#include "core/strings.h"
#include "core/text.h"

namespace trig {

namespace {

// Works out what the selection window shows and accepts without touching a widget: which records
// are playable, where their tiles go, how the keyboard moves between them, what a tile draws and
// which student names pass. Text measuring and dialogs come in as functions from the caller.
// Playability comes first: its flags decide which records layoutTiles numbers, and tileNeighbour
// needs the same flags along with those places. Record numbers count from 0, tile numbers from 1.
struct TabGeometry {
    int perRow;
    int width;
    int step;
};

// Tiles per row, tile width and horizontal pitch in pixels. The seventh asynchronous tile ends at
// 10 + 6 * 111 + 97 = 773 and the fifth synchronous one at 10 + 4 * 161 + 130 = 784, both inside
// the form's initial width of 797.
constexpr TabGeometry kAsyncGeometry{7, 97, 111};
constexpr TabGeometry kSyncGeometry{5, 130, 161};
// Must stay above kTilePanelHeight (29) or rows overlap; 38 leaves 9 pixels between them.
constexpr int kRowStep = 38;
constexpr int kFirstLeft = 10;
constexpr int kFirstTop = 20;

constexpr int kTextTop = 2;
constexpr int kStarTop = 6;
constexpr int kMarkTop = 14;

// The letter byte of a slot is code page 1251; an unassigned byte is shown
// as a replacement character rather than failing every repaint.
std::string letterText(char letter)
{
    try {
        return cp1251ToUtf8(std::string(1, letter));
    } catch (const EncodingError&) {
        return "\xEF\xBF\xBD";
    }
}

// What the last drawn input of a group leaves for the slash.
struct LastInput {
    bool inverted = false;
    bool marked = false;
    // Meaningful only while inverted is set.
    int starX = 0;
};

// Draws one group's inputs from x on, stopping before the first blank slot.
LastInput drawGroup(const InputGroup& names, const MarkGroup& marks, const TileTextWidth& textWidth, int& x,
                    std::vector<NameDrawOp>& plan)
{
    LastInput last;
    for (int k = 0; k < kMaxInputs; ++k) {
        const char letter = inputLetter(names[k]);
        if (letter == ' ') break;
        // Reset for each letter, so only the final input's star and mark reach the slash; a group
        // with no letters returns both flags false.
        last = LastInput{};
        const std::string text = letterText(letter);
        // The star tucks into the letter; R's open leg lets it go one pixel further.
        const int shift = letter == 'R' ? 2 : 1;
        plan.push_back({NameDrawOp::Kind::Text, x, kTextTop, text, 0});
        x += textWidth(text);
        if (isInverted(names[k])) {
            last.inverted = true;
            last.starX = x - shift;
            plan.push_back({NameDrawOp::Kind::Star, last.starX, kStarTop, {}, 0});
            x += 5;
        }
        if (const int m = marks[k]; m != 0) {
            last.marked = true;
            if (last.inverted) {
                // The mark steps back over the star's advance to the letter's right edge. A letter
                // at 20 that is 12 wide puts its star at 31 and x at 37; the mark then goes to 32
                // and x ends at 39, the same end as for a mark without a star.
                plan.push_back({NameDrawOp::Kind::Mark, x - 5, kMarkTop, {}, m});
                x += 2;
            } else {
                plan.push_back({NameDrawOp::Kind::Mark, x, kMarkTop, {}, m});
                x += 7;
            }
        }
    }
    return last;
}

}  // namespace

TilePlace tilePlace(bool synchronous, int number)
{
    const TabGeometry& g = synchronous ? kSyncGeometry : kAsyncGeometry;
    TilePlace p;
    p.tab = synchronous ? kSyncTab : kAsyncTab;
    p.number = number;
    // Tile 9 on the asynchronous tab: 8 % 7 = 1 gives left 121, and 8 / 7 = 1 gives top 58.
    p.left = ((number - 1) % g.perRow) * g.step + kFirstLeft;
    p.top = ((number - 1) / g.perRow) * kRowStep + kFirstTop;
    p.width = g.width;
    return p;
}

std::vector<TilePlace> layoutTiles(std::span<const TTriggerInf> catalogue, const std::vector<bool>& shown)
{
    std::vector<TilePlace> places;
    places.reserve(catalogue.size());
    int asyncCount = 0;
    int syncCount = 0;
    for (std::size_t n = 0; n < catalogue.size(); ++n) {
        const bool sync = isSynchronous(catalogue[n]);
        if (n < shown.size() && !shown[n]) {
            // An empty place keeps element N for record N. Its defaults read as tile 1 of the
            // asynchronous tab, so whoever uses the result must check the flags first.
            places.push_back({});
            continue;
        }
        places.push_back(tilePlace(sync, sync ? ++syncCount : ++asyncCount));
    }
    return places;
}

int tileNeighbour(std::span<const TilePlace> places, const std::vector<bool>& shown, int from, TileStep step)
{
    // A record beyond the end of the flags counts as shown, the same rule as in layoutTiles.
    const auto placed = [&](std::size_t n) { return n < places.size() && (n >= shown.size() || shown[n]); };
    if (from < 0 || !placed(static_cast<std::size_t>(from))) return from;
    const TilePlace& here = places[from];
    // Record of each tile number on this tab.
    std::vector<int> byNumber;
    for (std::size_t n = 0; n < places.size(); ++n) {
        if (!placed(n) || places[n].tab != here.tab) continue;
        // Grows to the highest number met and fills gaps with -1, which the final check treats as
        // no tile.
        if (places[n].number > static_cast<int>(byNumber.size())) byNumber.resize(places[n].number, -1);
        byNumber[places[n].number - 1] = static_cast<int>(n);
    }
    const int last = static_cast<int>(byNumber.size());
    const int perRow = here.tab == kSyncTab ? kSyncGeometry.perRow : kAsyncGeometry.perRow;
    int to = here.number;
    switch (step) {
    case TileStep::Left: to = here.number - 1; break;
    case TileStep::Right: to = here.number + 1; break;
    case TileStep::Up: to = here.number - perRow; break;
    case TileStep::Down:
        // With 10 asynchronous tiles, Down from 5 asks for 12; tile 10 is in row 1 and tile 5 in
        // row 0, so the move lands on 10. From 9, already in the last row, 16 stays out of range
        // and the focus does not move.
        to = here.number + perRow;
        // A short last row: its last tile, when it is a row further down.
        if (to > last && (last - 1) / perRow > (here.number - 1) / perRow) to = last;
        break;
    case TileStep::First: to = 1; break;
    case TileStep::Last: to = last; break;
    }
    // No wrapping round: Left from tile 1 gives 0 and returns the starting record.
    if (to < 1 || to > last || byNumber[to - 1] < 0) return from;
    return byNumber[to - 1];
}

Playability playability(std::span<const TTriggerInf> catalogue, bool cutShort, std::span<const TTriggerPTP> ptp,
                        std::span<const TTriggerBaseMP> baseMP)
{
    Playability p;
    p.left.cutShort = cutShort;
    p.playable.assign(catalogue.size(), false);
    for (std::size_t n = 0; n < catalogue.size(); ++n) {
        // A damaged record is not looked up in the reference tables, so a record adds to one
        // counter at most.
        if (recordFault(catalogue[n])) {
            ++p.left.damagedRecords;
        } else if (const std::optional<ReferenceGap> gap = referenceGap(catalogue[n], ptp, baseMP)) {
            // Compared by content through string_view, not by pointer; a gap in any other file
            // counts as a missing table.
            ++(std::string_view(gap->file) == kBaseMPFile ? p.left.noMatrix : p.left.noTable);
        } else {
            p.playable[n] = true;
        }
    }
    return p;
}

std::string leftOutMessage(const LeftOut& left)
{
    // One sentence per line, each with its own numbers, so a translation
    // may order its words.
    std::string text = arg(translate("Selection", "Файлы данных повреждены. Не показано упражнений: %1"),
                           {static_cast<long long>(left.total())});
    const auto line = [&text](int count, const std::string& pattern, const char* file) {
        // Files with nothing to report add no line; the carriage return goes in front, so the text
        // never ends with a break.
        if (count > 0) text += "\r" + arg(pattern, {file, std::to_string(count)});
    };
    line(left.damagedRecords, translate("Selection", "повреждённых записей в файле %1: %2"), kCatalogueFile);
    if (left.cutShort)
        text += "\r" + arg(translate("Selection", "файл %1 обрезан: последняя запись неполна"), {kCatalogueFile});
    line(left.noMatrix, translate("Selection", "без матрицы переходов в файле %1: %2"), kBaseMPFile);
    line(left.noTable, translate("Selection", "без таблицы переходов в файле %1: %2"), kPtpFile);
    return text;
}

std::string panelName(int n)
{
    return "b" + std::to_string(n);
}

std::string boxName(int n)
{
    return "p" + std::to_string(n);
}

std::optional<int> recordNumberOf(std::string_view controlName)
{
    if (controlName.size() < 2) return std::nullopt;
    const std::string_view digits = controlName.substr(1);
    // from_chars alone would accept a minus sign, so "p-5" has to be refused here.
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Digits too large for an int end here: "p12" gives 12, "p99999999999" gives nothing.
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

namespace {

// The first character of a UTF-8 text that code page 1251 cannot hold, or
// nothing when the whole text converts.
std::optional<std::string> unwritableCharacter(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size();) {
        // Starting at one byte keeps the loop advancing even on a stray continuation byte; the
        // bytes of the form 10xxxxxx that follow join the same character.
        std::size_t n = 1;
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
        const std::string_view c = utf8.substr(i, n);
        try {
            utf8ToCp1251(c);
        } catch (const EncodingError&) {
            return std::string(c);
        }
        i += n;
    }
    return std::nullopt;
}

}  // namespace

std::string nameNotWritable(std::string_view utf8Name)
{
    // The "?" is used only when the whole name converts after all.
    const std::optional<std::string> c = unwritableCharacter(utf8Name);
    return arg(translate("Selection",
                         "В ФИО есть знак «%1», который нельзя записать в отчёт.\rВведите ФИО русскими или латинскими буквами"),
               {c.value_or("?")});
}

NameVerdict checkStudentName(const std::optional<std::string>& answer)
{
    // This test comes first because the later ones dereference the answer. Length is judged before
    // encoding, so a name failing both is reported as too long. Nothing is trimmed: a single space
    // is accepted.
    if (!answer || answer->empty()) return NameVerdict::AskAgain;
    if (utf8Width(*answer) > kMaxStudentName) return NameVerdict::TooLong;
    if (unwritableCharacter(*answer)) return NameVerdict::NotWritable;
    return NameVerdict::Accepted;
}

std::string askStudentName(const std::function<std::optional<std::string>()>& ask,
                           const std::function<void(const std::string&)>& tell)
{
    // Only an accepted answer leaves the loop; cancelling the dialog just brings the question
    // back.
    for (;;) {
        std::optional<std::string> answer = ask();
        switch (checkStudentName(answer)) {
        case NameVerdict::Accepted:
            return std::move(*answer);
        case NameVerdict::TooLong:
            tell(translate("Selection", kNameTooLong));
            break;
        case NameVerdict::NotWritable:
            tell(nameNotWritable(*answer));
            break;
        case NameVerdict::AskAgain:
            break;
        }
    }
}

std::vector<NameDrawOp> tileNamePlan(const TTriggerInf& record, const TileTextWidth& textWidth, int boxWidth)
{
    // The width is estimated from all six slots; stars and marks are counted
    // by a rule of thumb rather than measured.
    int extra = 0;
    std::string widthText;
    // A mark adds 7 with or without a star, matching the advance in drawGroup (5 + 2 or 7).
    for (int k = 0; k < kMaxInputs; ++k) {
        if (record.SynthMarks[k] != 0)
            extra += 7;
        else if (isInverted(record.SynthInputs[k]))
            extra += 6;
        if (record.BaseMarks[k] != 0)
            extra += 7;
        else if (isInverted(record.BaseInputs[k]))
            extra += 5;
    }
    for (const InputGroup* group : {&record.SynthInputs, &record.BaseInputs})
        for (const InputName& name : *group)
            if (const char letter = inputLetter(name); letter != ' ') widthText += letterText(letter);
    widthText += "/";
    const int w = textWidth(widthText);

    std::vector<NameDrawOp> plan;
    // A box of 97 with 40 of text and 7 extra starts at (97 - 49) / 2 = 24. drawGroup then moves x
    // on, so the slash and the base inputs follow from where it stopped.
    int x = (boxWidth - (w + extra + 2)) / 2;
    const LastInput last = drawGroup(record.SynthInputs, record.SynthMarks, textWidth, x, plan);

    const int slashWidth = textWidth("/");
    if (last.marked || last.inverted) {
        // The slash leans into the glyphs of the last input; the star is
        // drawn again so the slash's opaque box does not hide it.
        plan.push_back({NameDrawOp::Kind::Text, x - 3, kTextTop, "/", 0});
        // Its x must equal the first star's: tileText recognises the repeat by that and does not
        // say the star twice.
        if (last.inverted) plan.push_back({NameDrawOp::Kind::Star, last.starX, kStarTop, {}, 0});
        // With x at 39 and a slash 5 wide, the slash covers 36 to 41 and the base inputs start at
        // 43; in the plain case it covers 41 to 46 and they start at 46.
        x += slashWidth - 1;
    } else {
        plan.push_back({NameDrawOp::Kind::Text, x + 2, kTextTop, "/", 0});
        x += slashWidth + 2;
    }

    drawGroup(record.BaseInputs, record.BaseMarks, textWidth, x, plan);
    return plan;
}

}  // namespace trig
