// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed inputs of every fuzz target from the generated working
// directory: typical exercises, their right answers typed and as entries,
// the glyph bitmaps and a help text's opening.
// Usage: fuzz_seeds <corpus dir>
#include <cstdio>
#include <set>
#include <utility>

#include "tests/fuzz/fuzz_common.h"
#include "workbook/functions/editor.h"
#include "workbook/karnaugh/layout.h"
#include "workbook/karnaugh/maps.h"
#include "workbook/karnaugh/values.h"
#include "workbook/ptp/ptp.h"

namespace {

using namespace trig;
namespace fs = std::filesystem;

// Root of the corpus tree. main sets it from the command line before the first seed() call, and
// seed() builds its paths from it.
fs::path corpus;

// Puts one input under the folder named after its target, creating the folder on first use. A name
// has to be unique within its target, since it becomes the file name. The content travels as
// std::string because many inputs hold zero bytes.
void seed(const char* target, const std::string& name, const std::string& content)
{
    const fs::path dir = corpus / target;
    fs::create_directories(dir);
    fuzz::writeFile(dir / name, content);
}

// Low byte first, the order in which the set-up target reads its lengths: 300 becomes 0x2C 0x01.
// Bits above the sixteenth are dropped, so a part longer than 65535 bytes would get a wrong
// length.
std::string u16(std::size_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}

// Turns an encoded record into a string, so that records can be appended to one another and to the
// rest of an input.
template <std::size_t N>
std::string image(const std::array<std::uint8_t, N>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Newlines go between the lines and not after the last; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

// One exercise for each pair of input counts, the first of the catalogue.
std::vector<int> typicalExercises()
{
    // Holds catalogue indices, not records, because the seeds store the index as the byte that
    // picks the exercise.
    std::vector<int> picked;
    std::set<std::pair<int, int>> seen;
    const auto& all = fuzz::shippedExercises();
    for (std::size_t k = 0; k < all.size(); ++k)
        if (seen.insert({all[k].SynthInputCount, all[k].BaseInputCount}).second) picked.push_back(static_cast<int>(k));
    return picked;
}

void recordSeeds(const fs::path& work)
{
    const std::string cat = readWholeFile(work / kCatalogueFile);
    const std::string ptp = readWholeFile(work / kPtpFile);
    const std::string mp = readWholeFile(work / kBaseMPFile);
    // The cuts fall on record boundaries, so the readers get whole records: three, four and two.
    // substr stops at the end of a shorter file.
    seed("records", "catalogue", cat.substr(0, 3 * kInfSize));
    seed("records", "ptp", ptp.substr(0, 4 * kPtpSize));
    seed("records", "basemp", mp.substr(0, 2 * kBaseMPSize));
}

// Builds a miniature working directory for one exercise: a catalogue of a single record and just
// the reference records whose keys match it, which keeps the seed small but lets the set-up find
// what it looks up.
void setupSeed(const fs::path& work, int k)
{
    const TTriggerInf r = readCatalogueRecord(work / kCatalogueFile, k);
    std::string ptp, mp;
    // The full tables of both triggers are kept, the base one and the one to synthesise; the
    // matrix file below is matched by the base trigger alone.
    for (const TTriggerPTP& p : readPtpFile(work / kPtpFile))
        if (matchesKey(p, {r.BaseInputs, r.BaseMarks}) || matchesKey(p, {r.SynthInputs, r.SynthMarks}))
            ptp += image(encode(p));
    for (const TTriggerBaseMP& m : readBaseMPFile(work / kBaseMPFile))
        if (matchesKey(m, {r.BaseInputs, r.BaseMarks})) mp += image(encode(m));
    const std::string cat = image(encode(r));

    const ExerciseState& s = fuzz::exercise(static_cast<std::uint8_t>(k));
    std::string keys;
    // Rows count from 1 in the grid and from 0 in the reference array.
    for (int row = 1; row <= baseTableRows(s); ++row) keys += s.BasePTPRef[row - 1].str() + "\r";
    // The leading zero selects record 0, the sole record of the cut catalogue, whatever k was in
    // the full one. The three lengths must come in the same order as the files after them.
    seed("setup", "exercise" + std::to_string(k),
         std::string(1, '\0') + u16(cat.size()) + u16(ptp.size()) + u16(mp.size()) + cat + ptp + mp + keys);
}

// Gives the matrix target one seed for each of its three modes, all from the same accepted matrix:
// entries as lines, entries as keystrokes, and choices of reference forms.
void matrixSeeds(int k)
{
    const ExerciseState s = fuzz::withAcceptedMatrix(fuzz::exercise(static_cast<std::uint8_t>(k)));
    const int n = s.BaseInputCount;
    const std::string head(1, static_cast<char>(k));
    std::vector<std::string> lines;
    std::string keys;
    // Storage order, four entries per column, which is how the target puts its lines into the
    // cells.
    for (int R = 0; R < 4 * n; ++R) lines.push_back(s.MPAnswers[R].str());
    // Typing order runs across the columns row by row. With two columns the stored entries are
    // taken as 0, 4, 1, 5, 2, 6, 3, 7.
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < n; ++c) keys += s.MPAnswers[4 * c + t].str() + "\r";
    // '\0' has to stay a char: appended as the literal "\0" it would add nothing, and the mode
    // byte would be missing.
    seed("mp_check", "entries" + std::to_string(k), head + '\0' + joined(lines));
    seed("mp_check", "typed" + std::to_string(k), head + '\1' + keys);
    // A right matrix: from index 5 on, each cell's forms in turn.
    std::string forms;
    for (int R = 0; R < 4 * n; ++R) forms += static_cast<char>(R);
    // Byte 2 is the mode; byte 4 gives the first index, 1 + 4 % 50 = 5.
    seed("mp_check", "right" + std::to_string(k), head + '\2' + '\4' + forms);
}

void tableSeeds(int k)
{
    // The matrix comes first because the coded table is built from what its check accepted.
    ExerciseState s = fuzz::withAcceptedMatrix(fuzz::exercise(static_cast<std::uint8_t>(k)));
    fuzz::typeCorrectTable(s);
    // Two inputs give 1 << 3 = 8 rows.
    const int rows = 1 << (s.SynthInputCount + 1);
    const std::string head(1, static_cast<char>(k));
    std::vector<std::string> lines;
    std::string keys;
    for (int r = 0; r < rows; ++r) {
        lines.push_back(s.CTPNextAnswers[r].str());
        keys += s.CTPNextAnswers[r].str() + "\r";
    }
    // Here the table goes column by column, as it is stored; the keys below take the same cells
    // row by row. In both seeds the next-state entries come first.
    for (int c = 0; c < s.BaseInputCount; ++c)
        for (int r = 0; r < rows; ++r) lines.push_back(s.CTPAnswers[c][r].str());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < s.BaseInputCount; ++c) keys += s.CTPAnswers[c][r].str() + "\r";
    seed("ctp_check", "entries" + std::to_string(k), head + '\0' + joined(lines));
    seed("ctp_check", "typed" + std::to_string(k), head + '\1' + keys);
    std::string forms;
    for (int R = 0; R < 4 * s.BaseInputCount; ++R) forms += static_cast<char>(R);
    seed("ctp_check", "right" + std::to_string(k), head + '\x80' + '\4' + forms + '\x13');
}

// The maps of exercise k with every free variable 0: typed, and the
// variant's maps with the optimal functions for the map check.
void mapSeeds(int k)
{
    ExerciseState s = fuzz::withAcceptedTable(fuzz::exercise(static_cast<std::uint8_t>(k)));
    enterKarnaughStage(s);
    (void)checkCrn(s);
    const CrnGeometry g = PreparationDGCrn(s);
    std::string keys;
    for (int map = 1; map <= s.BaseInputCount; ++map) {
        // Grid rows 0 and 1 and column 0 are skipped, hence the offsets: grid column 1, row 2
        // reads reference cell [0][0]. A tab closes each map.
        for (int row = 2; row < g.rows; ++row)
            for (int col = 1; col < g.cols; ++col) keys += s.CrnRef[map - 1][col - 1][row - 2].str() + "\r";
        keys += "\t";
    }
    const std::string head(1, static_cast<char>(k));
    seed("maps", "right" + std::to_string(k), std::string("\2") + head + '\0' + std::string(48, '0'));
    seed("maps", "typed" + std::to_string(k), std::string("\2") + head + '\1' + keys + '\0' + std::string(48, '1'));

    // The right maps stand in as the answers before the free variables are replaced one by one,
    // and completeMaps runs last, also when there are none to replace.
    s.CrnAnswers = s.CrnRef;
    if (listFreeVariables(s))
        for (int w = 1; w <= s.FreeVarCount; ++w) {
            s.FreeVarValues[w - 1] = "0";
            (void)substituteEntry(s, w);
        }
    (void)completeMaps(s);
    for (int b = 0; b < s.BaseInputCount; ++b) {
        // One seed per map: the exercise byte, the cells of the first variant at one byte each,
        // then the optimal function of the same input.
        std::string map;
        for (const auto& column : s.VariantMaps[0][b])
            for (const std::int32_t v : column) map += static_cast<char>(v);
        seed("carno", "exercise" + std::to_string(k) + "_" + std::to_string(b + 1),
             head + map + s.CurrentTrigger.OptimalFunctions[b].str());
    }
}

void valueSeeds()
{
    const char* cells[] = {"1V0", "0+1", "1V1V0", "0+0+1", "1V0+1", "0+1V1", "1V(0+1)", "(1+0)V1", "(1+(0V1))V1"};
    int i = 0;
    // The explicit length keeps the zero byte; built from "\0" alone the string would be empty.
    for (const char* c : cells) seed("maps", "cell" + std::to_string(i++), std::string("\0", 1) + c);
    // "\1" and "1" must not merge into one literal, where "\11" would be a single octal escape.
    seed("maps", "substitute", std::string("\1") + "1\n" + "0" + "b1B2+(b1+b3)b1");
    seed("recogn", "group", std::string(1, '\0') + "(b1+B2)b3");
    // The low bits pick the shape and the next bytes its literals: 1 gives b2, 0x82 gives B3, 12
    // gives b13. Shape 0 thus becomes b2+B3 and leaves the last byte unread.
    for (int shape = 0; shape < 8; ++shape)
        seed("recogn", "shape" + std::to_string(shape), std::string{static_cast<char>(0x80 | shape), 1, '\x82', 12});
}

void referenceEntrySeeds(const fs::path& work)
{
    // Removes repeated expressions across all matrices. Its size after an insertion numbers the
    // file, so the names run from entry1 without gaps. The zero byte in front makes the recogniser
    // target take the text as it stands.
    std::set<std::string> seen;
    for (const TTriggerBaseMP& m : readBaseMPFile(work / kBaseMPFile))
        for (const auto& e : m.Matrix)
            if (e.size() > 3 && seen.insert(e.str()).second) seed("recogn", "entry" + std::to_string(seen.size()), '\0' + e.str());
}

void fileSeeds(const fs::path& work)
{
    // The glyph & is stored as and.bmp, a name that needs no quoting in a shell.
    for (const char* glyph : {"Star.bmp", "sm_r.bmp", "sm_e_w.bmp", "_.bmp", "&.bmp"})
        seed("bmp", glyph[0] == '&' ? "and.bmp" : glyph, readWholeFile(work / glyph));
    // A help text cut after its first paragraphs, closed again.
    const std::string help = readWholeFile(work / "HelpEdit.rtf");
    // The search starts at offset 2000, past the opening. The cut keeps the four characters of the
    // \par it finds, and the added brace closes the outer group; without a match the whole text is
    // used.
    const std::size_t cut = help.find("\\par", 2000);
    seed("rtf", "help_opening", help.substr(0, cut == std::string::npos ? help.size() : cut + 4) + "}");
    seed("rtf", "sample",
         "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}"
         "{\\colortbl ;\\red255\\green0\\blue0;}\\uc1\\pard\\qc\\b\\fs32 \\'c7\\'e0\\b0\\par"
         "\\pard\\li720\\fi-360{\\pntext\\'95\\tab}\\cf1\\i \\u1071?\\i0\\line\\emdash{\\pict\\bin3 abc}\\par}");
}

// A class's lists as a teacher writes them, and a lesson's runs of four
// bytes: whose, which exercise, how far, the mistakes.
void listSeeds()
{
    const std::string roster = "# 21-1\nИванов Иван\tivanov\nСидорова Анна\tsidorova\nПетров Пётр\nЗайцев Захар\tzaitsev\n";
    const std::string scale = "5 3\n4 6\n3 10\n2 1000\n";
    const std::string assignment = "JK/D\nJK/RS\nCJK/CRS\n";
    std::string runs;
    // The third byte carries a flag in its high bit, set for two runs out of three. n * 5 reaches
    // 115 at most, so it never touches that bit; more than 26 runs would.
    for (int n = 0; n < 24; ++n)
        runs += std::string{static_cast<char>(n * 37), static_cast<char>(n * 11), static_cast<char>(n * 5 | (n % 3 ? 0x80 : 0)),
                            static_cast<char>(n * 13)};
    // The lengths count bytes, not letters: a Cyrillic letter takes two in UTF-8. The runs have no
    // length and fill the rest.
    const auto input = [&](const std::string& r, const std::string& g, const std::string& a) {
        return u16(r.size()) + r + u16(g.size()) + g + u16(a.size()) + a + runs;
    };
    seed("lists", "lesson", input(roster, scale, assignment));
    seed("lists", "no_roster", input("", scale, assignment));
    // Malformed lines for all three lists, among them a third field, an empty name, a name
    // repeated in another case, a scale line with one value and a repeated exercise.
    seed("lists", "faults", input("Иванов\tivanov\textra\n\tlogin\nИванов\nиванов\n", "5\nA 1\n", "JK/QQ\njk/rs\nJK/D\nJK/D\n"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
        return 2;
    }
    corpus = argv[1];
    const fs::path work = TRAINER_WORKDIR;
    recordSeeds(work);
    // These four take an exercise each; the calls outside the loop run once.
    for (const int k : typicalExercises()) {
        setupSeed(work, k);
        matrixSeeds(k);
        tableSeeds(k);
        mapSeeds(k);
    }
    valueSeeds();
    referenceEntrySeeds(work);
    fileSeeds(work);
    listSeeds();
    return 0;
}
