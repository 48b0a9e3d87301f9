// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/selection.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "core/strings.h"

using namespace trig;

namespace {

// Checks the logic behind the selection window without opening one: how a tile's name is drawn and
// read, where tiles stand, how keys move between them, which names are accepted and which
// exercises are left out. Small builders make records, tables and matrices in memory, and a
// made-up font gives fixed widths so that pixel positions can be written down. Drawing plans are
// turned into text before they are compared. The tile names are also checked against the plans,
// for the made-up records and for those of the real catalogue.
InputGroup group(const char* a, const char* b = "  ", const char* c = "  ")
{
    return {InputName(a), InputName(b), InputName(c)};
}

// The fields follow the order on the tile: synthesised group, slash, base group. A mark of 0 means
// none, and 1 to 3 are read as r, s and e by planReading.
TTriggerInf record(InputGroup synth, MarkGroup synthMarks, InputGroup base, MarkGroup baseMarks)
{
    TTriggerInf r;
    r.SynthInputs = synth;
    r.SynthMarks = synthMarks;
    r.BaseInputs = base;
    r.BaseMarks = baseMarks;
    return r;
}

// A font where R is 14 px, "/" 6 px and every other character 10 px.
int fakeWidth(std::string_view utf8)
{
    int w = 0;
    for (unsigned char c : utf8) {
        // Skips UTF-8 continuation bytes, so a letter of two bytes is counted once, as 10 px and
        // not 20.
        if ((c & 0xC0) == 0x80) continue;
        w += c == 'R' ? 14 : c == '/' ? 6 : 10;
    }
    return w;
}

// These three build the expected steps. A text or star step has mark 0, and a star or mark step
// has no text, which matches how describe prints them.
NameDrawOp text(const char* t, int x, int y) { return {NameDrawOp::Kind::Text, x, y, t, 0}; }
NameDrawOp star(int x, int y) { return {NameDrawOp::Kind::Star, x, y, {}, 0}; }
NameDrawOp mark(int m, int x, int y) { return {NameDrawOp::Kind::Mark, x, y, {}, m}; }

// One line for each step, so a failed comparison shows which step differs and by how many pixels.
std::string describe(const std::vector<NameDrawOp>& plan)
{
    std::string s;
    for (const NameDrawOp& op : plan) {
        switch (op.kind) {
        case NameDrawOp::Kind::Text: s += "text '" + op.text + "'"; break;
        case NameDrawOp::Kind::Star: s += "star"; break;
        case NameDrawOp::Kind::Mark: s += "mark " + std::to_string(op.mark); break;
        }
        s += " at " + std::to_string(op.x) + "," + std::to_string(op.y) + "\n";
    }
    return s;
}

struct PlanCase {
    const char* what;
    TTriggerInf rec;
    int boxWidth;
    std::vector<NameDrawOp> expected;
};

TEST(TileNamePlan, FollowsTheDrawingSteps)
{
    // The start is half the space left over, where the name's width includes a 2 px gap before the
    // slash. For D/JK it is 10 + 2 + 6 + 20 = 38, and (97 - 38) / 2 gives 29. A star adds 6: D, R*
    // / J, K is 58 wide and starts at 19, where 5 px would give 20. In the narrow box (1 - 28) / 2
    // is -13.5, which becomes -13. After a starred or marked last input the next letter starts 8
    // px past the slash instead of 6, as from 45 to 53.
    const std::vector<PlanCase> cases = {
        {"inverted R last: star 2 px left of its edge, slash 3 px back, star again; centred on 6 px not 5",
         record(group("D ", "R*"), {0, 0, 0}, group("J ", "K "), {0, 0, 0}), 97,
         {text("D", 19, 2), text("R", 29, 2), star(41, 6), text("/", 45, 2), star(41, 6), text("J", 53, 2),
          text("K", 63, 2)}},
        {"marked and inverted inputs: marks tucked under the stars, slash redraws the last star",
         record(group("R*", "S*"), {2, 2, 0}, group("T*"), {0, 0, 0}), 130,
         {text("R", 34, 2), star(46, 6), mark(2, 48, 14), text("S", 55, 2), star(64, 6), mark(2, 65, 14),
          text("/", 69, 2), star(64, 6), text("T", 77, 2), star(86, 6)}},
        {"marked, not inverted: mark after the letter, slash 3 px back, no star",
         record(group("R "), {1, 0, 0}, group("E "), {3, 0, 0}), 97,
         {text("R", 25, 2), mark(1, 39, 14), text("/", 43, 2), text("E", 51, 2), mark(3, 61, 14)}},
        {"base group: R's own shift for its star, marks tucked under the stars, nothing after the last",
         record(group("T "), {0, 0, 0}, group("R*", "S*"), {1, 2, 0}), 97,
         {text("T", 20, 2), text("/", 32, 2), text("R", 38, 2), star(50, 6), mark(1, 52, 14), text("S", 59, 2),
          star(68, 6), mark(2, 69, 14)}},
        {"plain inputs: slash 2 px after the last letter",
         record(group("D "), {0, 0, 0}, group("J ", "K "), {0, 0, 0}), 97,
         {text("D", 29, 2), text("/", 41, 2), text("J", 47, 2), text("K", 57, 2)}},
        {"empty synthesised group counts as plain", record(group("  "), {0, 0, 0}, group("T "), {0, 0, 0}), 97,
         {text("/", 41, 2), text("T", 47, 2)}},
        {"a blank slot ends drawing but not the width estimate",
         record(group("D ", "  ", "T*"), {0, 0, 0}, group("J "), {0, 0, 0}), 97,
         {text("D", 26, 2), text("/", 38, 2), text("J", 44, 2)}},
        {"start x rounds toward zero when the name is wider than the box",
         record(group("D "), {0, 0, 0}, group("T "), {0, 0, 0}), 1,
         {text("D", -13, 2), text("/", -1, 2), text("T", 5, 2)}},
        {"a code page 1251 letter is drawn as its character",
         record(group("\xC0 "), {0, 0, 0}, group("D "), {0, 0, 0}), 97,
         {text("\xD0\x90", 34, 2), text("/", 46, 2), text("D", 52, 2)}},
    };
    for (const PlanCase& c : cases) {
        // Names the case in a failure, since the comparison itself shows only the steps.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(describe(tileNamePlan(c.rec, fakeWidth, c.boxWidth)), describe(c.expected));
    }
}

// What a tile shows, read off its drawing plan: every letter drawn, a star
// once however often it is drawn, a mark by its letter.
std::string planReading(const std::vector<NameDrawOp>& plan)
{
    std::string out;
    int lastStar = -1;
    for (const NameDrawOp& op : plan) {
        if (op.kind == NameDrawOp::Kind::Text) out += op.text;
        else if (op.kind == NameDrawOp::Kind::Star && op.x != lastStar) out += '*', lastStar = op.x;
        else if (op.kind == NameDrawOp::Kind::Mark) out += "rse"[op.mark - 1];
    }
    return out;
}

// Keeps the name as text in step with the drawing, so that what a screen reader says is what the
// tile shows.
TEST(TileName, ReadsAsTheTileDrawsIt)
{
    struct Case {
        TTriggerInf rec;
        const char* name;
    };
    const std::vector<Case> cases = {
        {record(group("J ", "K "), {0, 0, 0}, group("R ", "S "), {0, 0, 0}), "JK/RS"},
        {record(group("J*", "K*"), {0, 0, 0}, group("D "), {0, 0, 0}), "J*K*/D"},
        {record(group("R ", "S "), {1, 1, 0}, group("T "), {0, 0, 0}), "RrSr/T"},
        {record(group("D "), {0, 0, 0}, group("R*", "S*"), {2, 2, 0}), "D/R*sS*s"},
        {record(group("C ", "E "), {0, 3, 0}, group("C ", "D "), {0, 0, 0}), "CEe/CD"},
        {record(group("D ", "  ", "T*"), {0, 0, 0}, group("J "), {0, 0, 0}), "D/J"},
        {record(group("  "), {0, 0, 0}, group("T "), {0, 0, 0}), "/T"},
        {record(group("\xC0 "), {0, 0, 0}, group("D "), {0, 0, 0}), "\xD0\x90/D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The literal pins the name itself; the next check ties it to the drawing, so the two
        // cannot drift apart. As in the plan, a blank slot ends its group: D, blank, T* reads as D
        // alone.
        EXPECT_EQ(tileName(c.rec), c.name);
        EXPECT_EQ(tileName(c.rec), planReading(tileNamePlan(c.rec, fakeWidth, 97)));
    }
    // The real catalogue has no list of expected names here, so its records are held only to the
    // agreement of the two.
    for (const TTriggerInf& r : readCatalogue(std::filesystem::path(TRAINER_WORKDIR) / kCatalogueFile))
        EXPECT_EQ(tileName(r), planReading(tileNamePlan(r, fakeWidth, 97)));
}

// Tiles are numbered from 1 and fill rows of seven on the asynchronous tab and five on the
// synchronous one. Columns are 111 and 161 px apart and rows 38 px. Tile 12 on the synchronous tab
// is thus in the third row, second column: x = 10 + 161 = 171 and y = 20 + 2 * 38 = 96.
TEST(TilePlace, RowsOfSevenAndFive)
{
    // An expected place lists the tab, the number on it, x, y and the width of the tile.
    struct Case {
        bool sync;
        int number;
        TilePlace expected;
    };
    const Case cases[] = {
        {false, 1, {kAsyncTab, 1, 10, 20, 97}},   {false, 2, {kAsyncTab, 2, 121, 20, 97}},
        {false, 7, {kAsyncTab, 7, 676, 20, 97}},  {false, 8, {kAsyncTab, 8, 10, 58, 97}},
        {false, 15, {kAsyncTab, 15, 10, 96, 97}}, {true, 1, {kSyncTab, 1, 10, 20, 130}},
        {true, 5, {kSyncTab, 5, 654, 20, 130}},   {true, 6, {kSyncTab, 6, 10, 58, 130}},
        {true, 12, {kSyncTab, 12, 171, 96, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.sync ? "sync " : "async ") + std::to_string(c.number));
        EXPECT_EQ(tilePlace(c.sync, c.number), c.expected);
    }
}

TEST(LayoutTiles, NumbersEachTabSeparatelyInCatalogueOrder)
{
    const TTriggerInf async = record(group("D "), {}, group("J ", "K "), {});
    // C in the first slot of either group makes an exercise synchronous: here it is the
    // synthesised group, in the next record the base group.
    const TTriggerInf syncBySynth = record(group("C ", "D "), {}, group("T "), {});
    const TTriggerInf syncByBase = record(group("T "), {}, group("C ", "D "), {});
    const TTriggerInf cLater = record(group("D ", "C "), {}, group("J ", "C "), {});
    std::vector<TTriggerInf> catalogue = {async, syncBySynth, syncByBase, cLater};
    // The first and fourth records already hold asynchronous tiles 1 and 2, so the last of these
    // six becomes tile 8 and begins the second row.
    for (int i = 0; i < 6; ++i) catalogue.push_back(async);  // async tiles 3..8

    const std::vector<TilePlace> places = layoutTiles(catalogue);
    ASSERT_EQ(places.size(), catalogue.size());
    EXPECT_EQ(places[0], tilePlace(false, 1));
    EXPECT_EQ(places[1], tilePlace(true, 1));
    EXPECT_EQ(places[2], tilePlace(true, 2));
    EXPECT_EQ(places[3], tilePlace(false, 2));  // C only in slot 2 is not synchronous
    EXPECT_EQ(places[9], (TilePlace{kAsyncTab, 8, 10, 58, 97}));
    EXPECT_TRUE(layoutTiles({}).empty());
}

TEST(TileNeighbour, KeysMoveAlongTheTilesOfOneTab)
{
    // Records 0..9 asynchronous (tiles 1..10: a row of 7, then 3), 10..15
    // synchronous (tiles 1..6: a row of 5, then 1); record 16 left out.
    const TTriggerInf async = record(group("D "), {}, group("J ", "K "), {});
    const TTriggerInf sync = record(group("C ", "D "), {}, group("T "), {});
    std::vector<TTriggerInf> catalogue(10, async);
    // Seven records for six tiles: the last one, record 16, is then hidden to have a record
    // without a tile at the end.
    for (int i = 0; i < 7; ++i) catalogue.push_back(sync);
    std::vector<bool> shown(catalogue.size(), true);
    shown[16] = false;
    // With record 3 gone the first asynchronous row is records 0, 1, 2, 4, 5, 6, 7 and the second
    // is 8 and 9. The cases below count on this: up from 9, second in its row, leads to 1, and
    // down from 7, seventh in its row, finds no tile beneath and goes to 9.
    shown[3] = false;  // a gap: tile numbers close up behind it
    const std::vector<TilePlace> places = layoutTiles(catalogue, shown);

    struct Case {
        int from;
        TileStep step;
        int expected;
    };
    // Right and Left run on across the end of a row, as from 14 to 15, while no step leaves the
    // tab: 9 does not go on to 10. Where there is nowhere to go, the record stays the same, and a
    // record without a tile stays put as well.
    const Case cases[] = {
        {0, TileStep::Right, 1},  {1, TileStep::Left, 0},   {0, TileStep::Left, 0},   // no tile before the first
        {2, TileStep::Right, 4},                                                      // record 3 has no tile
        {9, TileStep::Right, 9},                                                      // last async tile stays
        {9, TileStep::Up, 1},     {0, TileStep::Down, 8},   {7, TileStep::Down, 9},   // row below is short: its last
        {8, TileStep::Down, 8},   {0, TileStep::Up, 0},     {5, TileStep::First, 0},  {0, TileStep::Last, 9},
        {10, TileStep::Left, 10}, {14, TileStep::Right, 15}, {15, TileStep::Up, 10},  {10, TileStep::Down, 15},
        {11, TileStep::Down, 15}, {15, TileStep::Down, 15}, {12, TileStep::Last, 15}, {15, TileStep::First, 10},
        {16, TileStep::Right, 16}, {3, TileStep::Right, 3},                            // records without tiles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " step " + std::to_string(static_cast<int>(c.step)));
        EXPECT_EQ(tileNeighbour(places, shown, c.from, c.step), c.expected);
    }
}

// The number in a control's name is how a clicked control is traced back to its record, so writing
// and reading the name must be exact opposites.
TEST(ControlNames, CarryTheRecordNumber)
{
    EXPECT_EQ(panelName(0), "b0");
    EXPECT_EQ(boxName(12), "p12");
    EXPECT_EQ(boxName(500), "p500");
    for (int n : {0, 12, 105, 500}) {
        EXPECT_EQ(recordNumberOf(boxName(n)), n);
        EXPECT_EQ(recordNumberOf(panelName(n)), n);
    }
    // The name must be the prefix and digits with nothing else: signs, blanks and trailing letters
    // are refused. The last one is all digits but too large for an int, and gives no number
    // instead of a wrapped one.
    for (const char* bad : {"", "p", "p1x", "px1", "p-1", "p+1", "p 1", "p99999999999"})
        EXPECT_EQ(recordNumberOf(bad), std::nullopt) << bad;
}

TEST(StudentName, LengthRuleCountsCharacters)
{
    struct Case {
        std::optional<std::string> answer;
        NameVerdict expected;
    };
    // Each of these letters takes two bytes in UTF-8, so a limit that counted bytes would refuse
    // the name at half its allowed length.
    std::string cyr30;
    for (int i = 0; i < 30; ++i) cyr30 += "Ж";
    // A cancelled dialog and an empty answer both lead to another question. Blanks count as
    // characters and are not cut off: one blank, 29 letters and one blank make 31, which is too
    // long.
    const Case cases[] = {
        {std::nullopt, NameVerdict::AskAgain},
        {"", NameVerdict::AskAgain},
        {"   ", NameVerdict::Accepted},  // not trimmed
        {"x", NameVerdict::Accepted},
        {std::string(30, 'a'), NameVerdict::Accepted},
        {std::string(31, 'a'), NameVerdict::TooLong},
        {cyr30, NameVerdict::Accepted},  // 60 bytes, 30 characters
        {cyr30 + "a", NameVerdict::TooLong},
        {" " + std::string(29, 'a') + " ", NameVerdict::TooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer ? "'" + *c.answer + "'" : "cancelled");
        EXPECT_EQ(checkStudentName(c.answer), c.expected);
    }
    // Six letters, a space and four letters, though the string takes 21 bytes.
    EXPECT_EQ(trig::utf8Width("Иванов Иван"), 11);
}

// The report is written in code page 1251, so a name with a character outside it is refused, and
// the message names the first such character.
TEST(StudentName, OnlyWhatTheReportCanHoldIsAName)
{
    struct Case {
        std::string answer;
        NameVerdict expected;
        const char* named;  // the character the message names
    };
    // Only the last case breaks both rules at once; it shows that length is checked before the
    // characters.
    const Case cases[] = {
        {"Ёлкина Алёна Юрьевна", NameVerdict::Accepted, nullptr},
        {"O'Neil-Smith, J. №2", NameVerdict::Accepted, nullptr},
        {"Иванов \xF0\x9F\x98\x80", NameVerdict::NotWritable, "\xF0\x9F\x98\x80"},  // an emoji
        {"\xE6\x9D\x8E \xE5\x9B\x9B", NameVerdict::NotWritable, "\xE6\x9D\x8E"},  // CJK
        // A decomposed й: the letter and a combining breve the code page lacks.
        {"Сергеи\xCC\x86", NameVerdict::NotWritable, "\xCC\x86"},
        // Too long is told first.
        {std::string(31, 'a') + "\xE6\x9D\x8E", NameVerdict::TooLong, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(checkStudentName(c.answer), c.expected);
        // Only the refusals for a character have one to look for, and it must stand between the
        // quotation marks and not just somewhere in the text.
        if (c.named) {
            EXPECT_NE(nameNotWritable(c.answer).find(std::string("«") + c.named + "»"), std::string::npos);
        }
    }

    // The last answer must be one that is accepted: another question after it would call front()
    // on an empty queue.
    std::deque<std::optional<std::string>> answers = {"Ли \xE6\x9D\x8E", "Ли Мин"};
    std::vector<std::string> told;
    const std::string name = askStudentName(
        [&] {
            auto a = answers.front();
            answers.pop_front();
            return a;
        },
        [&](const std::string& m) { told.push_back(m); });
    EXPECT_EQ(name, "Ли Мин");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], nameNotWritable("Ли \xE6\x9D\x8E"));
    // Searching backwards from position 0 can only match at the very start, so this checks how the
    // message begins.
    EXPECT_EQ(told[0].rfind("В ФИО есть знак «", 0), 0u) << told[0];
}

// Of the four refused answers only the one that is too long brings a message; the cancelled and
// the two empty ones are asked again in silence.
TEST(StudentName, AsksUntilAccepted)
{
    std::deque<std::optional<std::string>> answers = {std::nullopt, "", std::string(31, 'z'), "",
                                                      "Петров Пётр Петрович"};
    int asked = 0;
    std::vector<std::string> told;
    const std::string name = askStudentName(
        [&] {
            ++asked;
            auto a = answers.front();
            answers.pop_front();
            return a;
        },
        [&](const std::string& m) { told.push_back(m + " after question " + std::to_string(asked)); });
    // The count of questions is written into the message when it is told, which shows that it
    // comes right after the third answer and before the fourth question.
    EXPECT_EQ(name, "Петров Пётр Петрович");
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(told, std::vector<std::string>{std::string(kNameTooLong) + " after question 3"});
}

}  // namespace

namespace {

// Each character of column becomes the next state of one row, and the terminating zero ends the
// table, so the text's length is the number of rows filled.
TTriggerPTP table(InputGroup in, const char* column)
{
    TTriggerPTP p;
    p.Inputs = in;
    for (int r = 0; column[r]; ++r) p.NextState[r] = std::string(1, column[r]);
    return p;
}

// Fills the first entries of the matrix and leaves the rest as they were made. The values are all
// alike because the test depends on which inputs have a matrix and not on what it says.
TTriggerBaseMP matrix(InputGroup in, int entries)
{
    TTriggerBaseMP m;
    m.Inputs = in;
    for (int k = 0; k < entries; ++k) m.Matrix[k] = "0";
    return m;
}

}  // namespace

// An exercise needs a transition table for its synthesised trigger and a matrix for its base
// trigger. Here D and T have tables and only D has a matrix, so T from D can be played, JK from D
// lacks the table and T from JK lacks the matrix.
TEST(Playability, EachLeftOutExerciseIsCountedByTheFileAtFault)
{
    const TTriggerInf tFromD = record(group("T "), {}, group("D "), {});
    const TTriggerInf jkFromD = record(group("J ", "K "), {}, group("D "), {});
    const TTriggerInf tFromJk = record(group("T "), {}, group("J ", "K "), {});
    const TTriggerInf noInputs = record(group("  "), {}, group("D "), {});
    const std::vector<TTriggerPTP> ptp = {table(group("D "), "0101"), table(group("T "), "0110")};
    const std::vector<TTriggerBaseMP> mp = {matrix(group("D "), 4)};

    const std::vector<TTriggerInf> catalogue = {tFromD, jkFromD, tFromJk, noInputs, tFromD};
    // The second argument says that the catalogue ended in an incomplete record.
    const Playability p = playability(catalogue, true, ptp, mp);
    EXPECT_EQ(p.playable, (std::vector<bool>{true, false, false, false, true}));
    EXPECT_EQ(p.left.damagedRecords, 1);  // no synthesised inputs
    EXPECT_EQ(p.left.noMatrix, 1);        // JK has no matrix
    EXPECT_EQ(p.left.noTable, 1);         // JK as the synthesised trigger has no table
    EXPECT_TRUE(p.left.cutShort);
    // The three records left out and the cut-off one, which has no entry in playable: five flags,
    // three of them false, but a total of 4.
    EXPECT_EQ(p.left.total(), 4);
}

// A line appears only for a fault that occurred, in a fixed order, and the first line gives the
// sum.
TEST(Playability, TheMessageNamesEveryFileAtFault)
{
    struct Case {
        LeftOut left;
        const char* expected;
    };
    // The values are damaged records, cut short or not, without a matrix, without a table. A
    // cut-off catalogue counts as one exercise, so the last case gives 2 + 1 + 4 + 5 = 12.
    const Case cases[] = {
        {{1, false, 0, 0}, "Файлы данных повреждены. Не показано упражнений: 1\r"
                           "повреждённых записей в файле TriggersInf.dat: 1"},
        {{0, true, 0, 0}, "Файлы данных повреждены. Не показано упражнений: 1\r"
                          "файл TriggersInf.dat обрезан: последняя запись неполна"},
        {{0, false, 3, 0}, "Файлы данных повреждены. Не показано упражнений: 3\r"
                           "без матрицы переходов в файле TriggerBaseMP.dat: 3"},
        {{2, true, 4, 5}, "Файлы данных повреждены. Не показано упражнений: 12\r"
                          "повреждённых записей в файле TriggersInf.dat: 2\r"
                          "файл TriggersInf.dat обрезан: последняя запись неполна\r"
                          "без матрицы переходов в файле TriggerBaseMP.dat: 4\r"
                          "без таблицы переходов в файле TriggerPTP.dat: 5"},
    };
    for (const Case& c : cases) EXPECT_EQ(leftOutMessage(c.left), c.expected);
}
