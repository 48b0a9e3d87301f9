// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "temp_dir.h"

using namespace trig;

namespace {

// An unused input is two blanks, not an empty string, and a used one is padded to two characters.
// Lookups compare names byte for byte, so "R" and "R " are different keys.
InputGroup group(const char* a, const char* b = "  ", const char* c = "  ")
{
    return {InputName(a), InputName(b), InputName(c)};
}

// The values are chosen to expose layout mistakes: a negative mark, a mark whose four bytes all
// differ, and formulas of length 5, 1 and the full capacity of 25.
TTriggerInf sampleInf()
{
    TTriggerInf r;
    r.SynthInputs = group("J ", "K*", "C ");
    r.BaseInputs = group("E*");
    r.SynthMarks = {1, 2, 3};
    r.BaseMarks = {-1, 0x12345678, 3};
    r.OptimalFunctions = {"jQ+Kq", "1", "abcdefghijklmnopqrstuvwxy"};
    return r;
}

std::uint32_t le32(const std::array<std::uint8_t, kInfSize>& b, std::size_t off)
{
    // The bytes are joined lowest first, so 78 56 34 12 reads as 0x12345678. The top byte is
    // widened to unsigned before its shift, because a value of 0x80 or more moved up by 24 would
    // reach the sign bit of int.
    return b[off] | b[off + 1] << 8 | b[off + 2] << 16 | static_cast<std::uint32_t>(b[off + 3]) << 24;
}

}  // namespace

TEST(RecordLayout, CatalogueRecordFieldsSitAtTheirOffsets)
{
    // A name takes 3 bytes, a length and two characters, so the two groups fill 0 to 8 and 9 to
    // 17. After a gap of two bytes the marks follow, four bytes each, from 20 and 32. Formulas
    // start at 44, 70 and 96, each a length byte plus 25 characters.
    const auto b = encode(sampleInf());
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[1], 'J');
    EXPECT_EQ(b[2], ' ');
    EXPECT_EQ(b[4], 'K');
    EXPECT_EQ(b[5], '*');
    EXPECT_EQ(b[9], 2);
    EXPECT_EQ(b[10], 'E');
    EXPECT_EQ(b[11], '*');
    EXPECT_EQ(b[18], 0);  // gap
    EXPECT_EQ(b[19], 0);
    EXPECT_EQ(le32(b, 20), 1u);
    EXPECT_EQ(le32(b, 28), 3u);
    // The mark -1 is stored in two's complement, which reads back unsigned as all ones.
    EXPECT_EQ(le32(b, 32), 0xFFFFFFFFu);
    EXPECT_EQ(le32(b, 36), 0x12345678u);
    EXPECT_EQ(b[44], 5);
    EXPECT_EQ(std::memcmp(&b[45], "jQ+Kq", 5), 0);
    EXPECT_EQ(b[50], 0);  // beyond the length: zero
    EXPECT_EQ(b[70], 1);
    EXPECT_EQ(b[71], '1');
    EXPECT_EQ(b[96], 25);
    // The 25th character sits in the last byte of the third formula, 97 + 24 = 121, directly
    // before the two closing zero bytes.
    EXPECT_EQ(b[97 + 24], 'y');
    EXPECT_EQ(b[122], 0);
    EXPECT_EQ(b[123], 0);
}

TEST(RecordLayout, ReferenceRecordsSitAtTheirOffsets)
{
    TTriggerPTP p;
    p.Inputs = group("R ", "S ");
    p.Marks = {0, 0, 7};
    p.NextState[0] = "0";
    p.NextState[15] = "x";
    const auto pb = encode(p);
    EXPECT_EQ(pb[3], 2);
    EXPECT_EQ(pb[4], 'S');
    // The OR is zero only if all three gap bytes are zero.
    EXPECT_EQ(pb[9] | pb[10] | pb[11], 0);
    EXPECT_EQ(pb[20], 7);
    EXPECT_EQ(pb[24], 1);
    EXPECT_EQ(pb[25], '0');
    // A next state takes 2 bytes, length and character, so row 15 starts at 24 + 30 = 54.
    EXPECT_EQ(pb[24 + 2 * 15], 1);
    EXPECT_EQ(pb[25 + 2 * 15], 'x');

    TTriggerBaseMP m;
    m.Inputs = group("J ", "K ");
    m.Marks = {0, 5, 0};
    m.Matrix[0] = "0";
    m.Matrix[11] = "b12345678901234567890";  // clipped to 20
    const auto mb = encode(m);
    EXPECT_EQ(mb[16], 5);
    EXPECT_EQ(mb[24], 1);
    EXPECT_EQ(mb[25], '0');
    EXPECT_EQ(mb[24 + 21 * 11], 20);
    // A matrix entry takes 21 bytes, so entry 11 starts at 24 + 231 = 255. Of the 21 characters
    // given, the last one, 0, is cut and the 9 before it ends the field.
    EXPECT_EQ(mb[25 + 21 * 11 + 19], '9');
}

TEST(RecordLayout, EveryFieldRoundTripsAndBytesAreStable)
{
    const TTriggerInf inf = sampleInf();
    EXPECT_EQ(decodeInf(encode(inf)), inf);

    TTriggerPTP p;
    p.Inputs = group("C ", "R*", "S*");
    p.Marks = {0, 3, 3};
    // The rows cycle through x, 1, 0, so a shift by one or two rows would show in the comparison.
    for (int r = 0; r < kPtpRows; ++r) p.NextState[r] = (r % 3 == 0) ? "x" : (r % 3 == 1 ? "1" : "0");
    EXPECT_EQ(decodePtp(encode(p)), p);

    TTriggerBaseMP m;
    m.Inputs = group("C ", "J ", "K ");
    // The index makes each entry different, and at 10 characters at most none is clipped, which
    // would break the equality below.
    for (int k = 0; k < kMatrixEntries; ++k) m.Matrix[k] = "b" + std::to_string(k + 1) + "(B2+b3)";
    EXPECT_EQ(decodeBaseMP(encode(m)), m);

    // Decoding and encoding again reproduces the bytes of a file we wrote.
    const auto bytes = encode(m);
    EXPECT_EQ(encode(decodeBaseMP(bytes)), bytes);
}

TEST(RecordLayout, LengthBeyondCapacityIsClampedAndTrailingBytesIgnored)
{
    // The buffer starts zeroed, so fields not set here decode with length 0.
    std::array<std::uint8_t, kInfSize> b{};
    b[0] = 200;  // name of capacity 2
    b[1] = 'R';
    b[2] = '*';
    b[3] = 'Z';
    b[44] = 255;  // formula of capacity 25
    for (int i = 0; i < 25; ++i) b[45 + i] = 'a';
    b[70] = 1;
    b[71] = 'q';
    b[72] = 'Q';  // beyond the length
    const TTriggerInf r = decodeInf(b);
    // Length 200 is cut to the capacity of 2. The Z after it belongs to the next name, where it is
    // the length byte, and must not leak into this one.
    EXPECT_EQ(r.SynthInputs[0], "R*");
    EXPECT_EQ(r.OptimalFunctions[0].size(), 25u);
    EXPECT_EQ(r.OptimalFunctions[1], "q");

    std::array<std::uint8_t, kPtpSize> p{};
    p[24] = 9;
    p[25] = '1';
    EXPECT_EQ(decodePtp(p).NextState[0], "1");
}

TEST(RecordFiles, WholeRecordsAreCountedAndTheTailIgnored)
{
    TempDir dir;
    std::vector<TTriggerInf> recs(3, sampleInf());
    recs[1].SynthInputs = group("D ");
    writeCatalogue(dir / "TriggersInf.dat", recs);
    auto bytes = dir.readBytes("TriggersInf.dat");
    ASSERT_EQ(bytes.size(), 3 * kInfSize);
    // The 50 added bytes are less than a record, so the count must stay at 3 and the reader must
    // not return a partly filled fourth record.
    bytes.resize(bytes.size() + 50, 0xEE);
    dir.writeBytes("TriggersInf.dat", bytes);

    EXPECT_EQ(recordCount(dir / "TriggersInf.dat", kInfSize), 3u);
    const auto all = readCatalogue(dir / "TriggersInf.dat");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].SynthInputs[0], "D ");
    // Record numbers start at 0, so 2 is the third record.
    EXPECT_EQ(readCatalogueRecord(dir / "TriggersInf.dat", 2), recs[2]);
    // The optional argument caps how many records are read, here 2 of the 3.
    EXPECT_EQ(readCatalogue(dir / "TriggersInf.dat", 2).size(), 2u);
}

TEST(RecordFiles, CatalogueReadingStopsAt501Records)
{
    TempDir dir;
    // Two records more than the default limit, so the file itself cannot be what ends the reading
    // at 501.
    std::vector<TTriggerInf> recs(503, sampleInf());
    writeCatalogue(dir / "TriggersInf.dat", recs);
    EXPECT_EQ(readCatalogue(dir / "TriggersInf.dat").size(), 501u);
}

TEST(RecordFiles, BadFilesEndInFileErrorNamingTheFile)
{
    TempDir dir;
    writeCatalogue(dir / "TriggersInf.dat", std::vector<TTriggerInf>(2, sampleInf()));
    auto bytes = dir.readBytes("TriggersInf.dat");
    // Short.dat holds one whole record and 60 bytes of a second one. Record 1 therefore starts
    // inside the file but cannot be completed.
    bytes.resize(kInfSize + 60);
    dir.writeBytes("Short.dat", bytes);
    // On some platforms a directory can be opened for reading and only the read fails, so an open
    // that succeeds does not prove that the path is a file.
    std::filesystem::create_directory(dir / "Folder.dat");

    struct Case {
        const char* what;
        // Holding the call as a function delays it until the try block below runs it.
        std::function<void()> call;
        const char* file;
    };
    const std::vector<Case> cases = {
        {"missing catalogue", [&] { readCatalogue(dir / "TriggersInf.missing"); }, "TriggersInf.missing"},
        {"missing reference", [&] { lookupPtp(dir / "TriggerPTP.dat", {}); }, "TriggerPTP.dat"},
        {"missing matrix file", [&] { lookupBaseMP(dir / "TriggerBaseMP.dat", {}); }, "TriggerBaseMP.dat"},
        {"record past the end", [&] { readCatalogueRecord(dir / "TriggersInf.dat", 2); }, "TriggersInf.dat"},
        {"negative record", [&] { readCatalogueRecord(dir / "TriggersInf.dat", -1); }, "TriggersInf.dat"},
        {"record in a truncated tail", [&] { readCatalogueRecord(dir / "Short.dat", 1); }, "Short.dat"},
        {"directory", [&] { readCatalogue(dir / "Folder.dat"); }, "Folder.dat"},
        {"unwritable", [&] { writePtpFile(dir / "Folder.dat", {}); }, "Folder.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            // ADD_FAILURE does not return, so the remaining cases still run. An exception of
            // another type is not caught here and ends the whole test as failed.
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
            // The message has to be more than 8 characters longer than the file name: for
            // "Short.dat", 9 characters, at least 18. A bare name would pass the search above but
            // not this.
            EXPECT_GT(std::string(e.what()).size(), std::string(c.file).size() + 8) << "cause missing: " << e.what();
        }
    }
    EXPECT_NO_THROW(readCatalogueRecord(dir / "Short.dat", 0));
}

TEST(RecordFiles, LookupTakesTheFirstExactMatch)
{
    TempDir dir;
    // Record 0 shares the first name and the marks with the wanted key, record 1 the names only.
    // Records 2 and 3 both match fully and differ in their content, which shows which one was
    // taken.
    std::vector<TTriggerPTP> recs(4);
    recs[0].Inputs = group("R ", "S ");
    recs[0].Marks = {0, 0, 0};
    recs[1].Inputs = group("R ");
    recs[1].Marks = {1, 0, 0};
    recs[1].NextState[0] = "1";
    recs[2].Inputs = group("R ");
    recs[2].Marks = {0, 0, 0};
    recs[2].NextState[0] = "0";
    recs[3] = recs[2];
    recs[3].NextState[0] = "x";
    writePtpFile(dir / "TriggerPTP.dat", recs);

    const auto hit = lookupPtp(dir / "TriggerPTP.dat", {group("R "), {0, 0, 0}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->NextState[0], "0");
    EXPECT_EQ(lookupPtp(dir / "TriggerPTP.dat", {group("R "), {1, 0, 0}})->NextState[0], "1");
    // Names compare byte for byte: "R" of length 1 is not "R ", "r " is not "R ".
    EXPECT_FALSE(lookupPtp(dir / "TriggerPTP.dat", {group("R"), {0, 0, 0}}));
    EXPECT_FALSE(lookupPtp(dir / "TriggerPTP.dat", {group("r "), {0, 0, 0}}));
    // These names exist in record 0, but with marks 0, 0, 0, so one differing mark is enough for a
    // miss.
    EXPECT_FALSE(lookupPtp(dir / "TriggerPTP.dat", {group("R ", "S "), {0, 0, 1}}));

    // An existing file without records is an ordinary miss, whereas a missing file is a FileError.
    writePtpFile(dir / "Empty.dat", {});
    EXPECT_FALSE(lookupPtp(dir / "Empty.dat", {group("R "), {0, 0, 0}}));
}

TEST(InputNames, CountInversionAndSynchronousTests)
{
    struct Case {
        InputGroup g;
        int count;
    };
    // Counting stops at the first name that is empty or begins with a blank. "J ", blank, "K "
    // therefore gives 1 and not 2, and a tab counts as a blank too.
    const std::vector<Case> counts = {
        {group("R ", "S ", "C "), 3}, {group("  "), 0},           {group("D "), 1},
        {group("J ", "  ", "K "), 1}, {group("R*", "S*"), 2},     {group("\t ", "D "), 0},
        {group("", "D "), 0},
    };
    for (const Case& c : counts) EXPECT_EQ(inputCount(c.g), c.count) << c.g[0].str() << c.g[1].str();

    EXPECT_TRUE(isInverted(InputName("R*")));
    EXPECT_FALSE(isInverted(InputName("R ")));
    // A name of one character has no second one to hold the star, and the answer must still be
    // false.
    EXPECT_FALSE(isInverted(InputName("R")));

    // C makes a trigger synchronous when it stands first in either group. In second or third
    // place, as in "D ", "C " or "R ", "S ", "C ", it does not.
    TTriggerInf r;
    r.SynthInputs = group("C ", "D ");
    r.BaseInputs = group("J ", "K ");
    EXPECT_TRUE(isSynchronous(r));
    r.SynthInputs = group("D ");
    r.BaseInputs = group("C ", "R ", "S ");
    EXPECT_TRUE(isSynchronous(r));
    r.BaseInputs = group("D ", "C ");
    EXPECT_FALSE(isSynchronous(r));
    r.BaseInputs = group("R ", "S ", "C ");
    EXPECT_FALSE(isSynchronous(r));
}

TEST(InputNames, FullGroupIgnoresTheGapBytes)
{
    auto b = encode(sampleInf());
    b[18] = 'X';
    b[19] = 'Y';
    // All three names are used here, so no blank name ends the count and the size of the group has
    // to.
    EXPECT_EQ(inputCount(decodeInf(b).SynthInputs), 3);
}
