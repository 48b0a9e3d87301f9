// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/setup.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

using namespace trig;

namespace {

// Unused inputs default to two blanks, the form in which the catalogue and the reference keys
// store them.
InputGroup group(const char* a, const char* b = "  ", const char* c = "  ")
{
    return {InputName(a), InputName(b), InputName(c)};
}

// A group and its marks before normalisation, then the names, marks and count expected afterwards.
struct NormCase {
    InputGroup in;
    MarkGroup marksIn;
    InputGroup out;
    MarkGroup marks;
    int count;
};

// Writes a catalogue of the given records and reference files holding `ptp` and `mp`.
void writeFiles(const TempDir& dir, const std::vector<TTriggerInf>& cat, const std::vector<TTriggerPTP>& ptp,
                const std::vector<TTriggerBaseMP>& mp)
{
    // All three files are written even when a list is empty, because the set-up ends in a
    // FileError if one is missing, while an empty reference file only leads to a miss.
    writeCatalogue(dir / kCatalogueFile, cat);
    writePtpFile(dir / kPtpFile, ptp);
    writeBaseMPFile(dir / kBaseMPFile, mp);
}

// Marks and formulas keep their defaults, so the lookup keys made from this record carry zero
// marks.
TTriggerInf exercise(InputGroup synth, InputGroup base)
{
    TTriggerInf r;
    r.SynthInputs = synth;
    r.BaseInputs = base;
    return r;
}

// Each character of `column` becomes the next state of one row. A short string leaves the later
// rows empty: "01001110" fills rows 0 to 7 only.
TTriggerPTP table(InputGroup in, const char* column)
{
    TTriggerPTP p;
    p.Inputs = in;
    for (int r = 0; column[r] && r < kPtpRows; ++r) p.NextState[r] = std::string(1, column[r]);
    return p;
}

}  // namespace

TEST(Normalisation, RuleTable)
{
    // A lone R, S or E becomes the pair R, S, and both get mark 1, 2 or 3 to record which letter
    // it came from. After a C the pair moves to slots 2 and 3, as in "C ", "E " giving marks 0, 3,
    // 3. The star follows the expanded letter, not the C. A complete pair stays as it is, in
    // either order.
    const std::vector<NormCase> cases = {
        {group("R "), {}, group("R ", "S ", "  "), {1, 1, 0}, 2},
        {group("S "), {}, group("R ", "S ", "  "), {2, 2, 0}, 2},
        {group("E "), {}, group("R ", "S ", "  "), {3, 3, 0}, 2},
        {group("R*"), {}, group("R*", "S*", "  "), {1, 1, 0}, 2},
        {group("S*"), {}, group("R*", "S*", "  "), {2, 2, 0}, 2},
        {group("E*"), {}, group("R*", "S*", "  "), {3, 3, 0}, 2},
        {group("R ", "S "), {}, group("R ", "S ", "  "), {0, 0, 0}, 2},
        {group("C ", "R "), {}, group("C ", "R ", "S "), {0, 1, 1}, 3},
        {group("C ", "S "), {}, group("C ", "R ", "S "), {0, 2, 2}, 3},
        {group("C ", "E "), {}, group("C ", "R ", "S "), {0, 3, 3}, 3},
        {group("C ", "E*"), {}, group("C ", "R*", "S*"), {0, 3, 3}, 3},
        {group("C*", "E "), {}, group("C*", "R ", "S "), {0, 3, 3}, 3},
        {group("J ", "K "), {}, group("J ", "K ", "  "), {0, 0, 0}, 2},
        {group("D "), {}, group("D ", "  ", "  "), {0, 0, 0}, 1},
        {group("C ", "J ", "K "), {}, group("C ", "J ", "K "), {0, 0, 0}, 3},
        {group("C ", "R ", "S "), {}, group("C ", "R ", "S "), {0, 0, 0}, 3},
        {group("S ", "R "), {}, group("S ", "R ", "  "), {0, 0, 0}, 2},
        // Marks already in the record are kept where no rule touches them.
        {group("D ", "V "), {2, 1, 0}, group("D ", "V ", "  "), {2, 1, 0}, 2},
    };
    for (const NormCase& c : cases) {
        SCOPED_TRACE(c.in[0].str() + c.in[1].str() + c.in[2].str());
        InputGroup names = c.in;
        MarkGroup marks = c.marksIn;
        // The count is taken before normalisation and updated by the call: "E " goes in with 1 and
        // must come out with 2.
        int count = inputCount(names);
        normaliseGroup(names, marks, count);
        EXPECT_EQ(names, c.out);
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(count, c.count);
        // Blank slots must keep their two characters as well, since names are compared with their
        // length.
        for (const InputName& n : names) EXPECT_EQ(n.size(), 2u);
    }
}

TEST(Setup, LoadsRecordReferencesAndFormsAndSizesAnswers)
{
    TempDir dir;
    TTriggerInf jkFromCe = exercise(group("J ", "K "), group("C ", "E "));
    // Three different formulas, so that loading the wrong record or mixing up their order would be
    // noticed.
    jkFromCe.OptimalFunctions = {"1", "jQ+kq", "Kq"};
    TTriggerBaseMP ce;
    ce.Inputs = group("C ", "E ");
    const char* entries[] = {"b1", "1", "1", "b4", "b2", "0", "1", "b5(B4+b6)", "b3(B1+b2)", "1", "0", "b6"};
    for (int k = 0; k < 12; ++k) ce.Matrix[k] = entries[k];
    // The wanted exercise is the second record, so the set-up has to honour SelectedTrigger. The
    // reference records are keyed "C ", "E ", as in the catalogue and not as the expanded C, R, S,
    // so the lookups have to use the names as they were before normalisation.
    writeFiles(dir, {exercise(group("D "), group("J ", "K ")), jkFromCe},
               {table(group("C ", "E "), "0101x1x10111x1x1"), table(group("J ", "K "), "01001110")}, {ce});

    ExerciseState s;
    s.SelectedTrigger = 1;
    // Leftovers of an earlier exercise: a successful set-up must clear the header marks and the
    // variant formulas.
    s.HeaderMarks = {1, 2, 3};
    s.VariantFormulas[14][2] = "left over";
    setUpExerciseData(s, dir.path());

    EXPECT_EQ(s.CurrentTrigger.OptimalFunctions[1], "jQ+kq");
    // The current record holds the expanded names, although its references were found under the
    // original ones.
    EXPECT_EQ(s.CurrentTrigger.BaseInputs, group("C ", "R ", "S "));
    EXPECT_EQ(s.BaseInputCount, 3);
    EXPECT_EQ(s.SynthInputCount, 2);
    EXPECT_EQ(s.BaseInputMarks, (MarkGroup{0, 3, 3}));
    EXPECT_EQ(s.HeaderMarks, (MarkGroup{0, 0, 0}));
    // Three inputs after expansion give 16 table rows and 4 matrix entries for each input, 12 in
    // all.
    EXPECT_EQ(s.PTPAnswers.size(), 16u);
    EXPECT_EQ(s.MPAnswers.size(), 12u);
    EXPECT_TRUE(s.VariantFormulas[14][2].empty());

    EXPECT_EQ(s.BasePTPRef[4], "x");
    EXPECT_EQ(s.SynthPTPRec.NextState[6], "1");
    EXPECT_EQ(s.SynthPTPRec.Inputs, group("J ", "K "));  // the file's record, keys unnormalised

    // All 12 entries get forms; long ones through the recogniser.
    EXPECT_EQ(s.MPRef[0][0], "b1");
    EXPECT_EQ(s.MPRefForms[0], 1);
    EXPECT_EQ(s.MPRefForms[7], 4);
    // Entry 7 is "b5(B4+b6)", a factor and a group, so slot 0 holds it as written and slot 1 holds
    // it with the two exchanged.
    EXPECT_EQ(s.MPRef[7][1], "(B4+b6)b5");
    EXPECT_EQ(s.MPRef[8][3], "(b2+B1)b3");
    // Entry 8 has four forms in slots 0 to 3, and slot 4 must stay empty.
    EXPECT_TRUE(s.MPRef[8][4].empty());
    EXPECT_EQ(s.MPRefForms[11], 1);
}

TEST(Setup, FormsStopAtTheFirstEmptyEntry)
{
    TempDir dir;
    TTriggerBaseMP rs;
    rs.Inputs = group("R ", "S ");
    // A base of two inputs uses 8 entries, so entries 8 to 11 stay empty in the record.
    const char* entries[] = {"b1+b2", "0", "1", "0", "0", "1", "0", "b2"};
    for (int k = 0; k < 8; ++k) rs.Matrix[k] = entries[k];
    writeFiles(dir, {exercise(group("D "), group("R ", "S "))}, {}, {rs});

    ExerciseState s;
    setUpExerciseData(s, dir.path());
    EXPECT_EQ(s.MPRefForms[0], 2);
    EXPECT_EQ(s.MPRef[0][1], "b2+b1");
    EXPECT_EQ(s.MPRefForms[7], 1);
    // A form count of 0 marks an unused entry, while a used one has at least 1 because the entry
    // itself counts.
    for (int k = 8; k < 12; ++k) EXPECT_EQ(s.MPRefForms[k], 0);
    EXPECT_EQ(s.PTPAnswers.size(), 8u);
}

TEST(Setup, TableSizesFollowTheNormalisedBase)
{
    struct Case {
        InputGroup base;
        int rows;
    };
    // The row count doubles with each input after expansion: 4 for one, 8 for two, 16 for three.
    // "R " alone already counts as two inputs and "C ", "E " as three.
    for (const Case& c : std::vector<Case>{{group("D "), 4},
                                           {group("R ", "S "), 8},
                                           {group("R "), 8},
                                           {group("E*"), 8},
                                           {group("C ", "R ", "S "), 16},
                                           {group("C ", "E "), 16}}) {
        TempDir dir;
        writeFiles(dir, {exercise(group("T "), c.base)}, {}, {});
        ExerciseState s;
        setUpExerciseData(s, dir.path());
        EXPECT_EQ(baseTableRows(s), c.rows) << c.base[0].str();
        EXPECT_EQ(static_cast<int>(s.PTPAnswers.size()), c.rows);
        // Turns the row count back into the number of inputs, 1, 2 or 3, as the matrix has 4
        // entries for each.
        EXPECT_EQ(static_cast<int>(s.MPAnswers.size()), 4 * (c.rows == 4 ? 1 : c.rows == 8 ? 2 : 3));
    }
}

TEST(Setup, MissesAndEmptyReferenceFilesLeaveTargetsEmpty)
{
    TempDir dir;
    TTriggerPTP other = table(group("J ", "K "), "01001110");
    // The names match the base inputs, so the mark alone makes the lookup miss.
    other.Marks = {0, 1, 0};  // the marks differ from the key
    writeFiles(dir, {exercise(group("R "), group("J ", "K "))}, {other}, {});
    ExerciseState s;
    // The set-up itself tolerates a missing reference and leaves the targets empty. Refusing such
    // an exercise is the task of requireSoundExercise.
    setUpExerciseData(s, dir.path());
    for (const auto& e : s.BasePTPRef) EXPECT_TRUE(e.empty());
    for (const auto& e : s.SynthPTPRec.NextState) EXPECT_TRUE(e.empty());
    // The synthesised record keeps its key, set before the lookup.
    EXPECT_EQ(s.SynthPTPRec.Inputs, group("R "));
    for (int k = 0; k < 12; ++k) {
        EXPECT_TRUE(s.MPRef[k][0].empty());
        EXPECT_EQ(s.MPRefForms[k], 0);
    }
    // Normalisation goes on after a miss: R still becomes R, S with mark 1 on both.
    EXPECT_EQ(s.SynthInputCount, 2);
    EXPECT_EQ(s.SynthInputMarks, (MarkGroup{1, 1, 0}));
}

TEST(Setup, MissingFileStopsTheSetUp)
{
    TempDir dir;
    writeCatalogue(dir / kCatalogueFile, std::vector<TTriggerInf>{exercise(group("D "), group("J ", "K "))});
    writePtpFile(dir / kPtpFile, std::vector<TTriggerPTP>{});
    ExerciseState s;
    EXPECT_THROW(setUpExerciseData(s, dir.path()), FileError);  // no matrix file
    // The error must come before the answer tables are sized, so a failed set-up leaves none
    // behind.
    EXPECT_TRUE(s.PTPAnswers.empty());

    s.SelectedTrigger = 3;
    // The matrix file is added now, so the only cause left for an error is the record number, 3 in
    // a catalogue of one record.
    writeBaseMPFile(dir / kBaseMPFile, std::vector<TTriggerBaseMP>{});
    EXPECT_THROW(setUpExerciseData(s, dir.path()), FileError);  // no record 3
}

namespace {

// The record of a damaged catalogue: no synthesised inputs, base E, R, X.
TTriggerInf damagedBytes()
{
    std::array<std::uint8_t, kInfSize> bytes{};
    // These 18 bytes fill the two groups of names, 6 names of 3 bytes each. The rest of the buffer
    // stays zero, which decodes as zero marks and empty formulas.
    const std::uint8_t head[] = {0x02, 0x20, 0x20, 0x02, 0x20, 0x20, 0x02, 0x20, 0x20,
                                 0x02, 0x45, 0x20, 0x02, 0x52, 0x20, 0x02, 0x58, 0x20};
    std::copy(std::begin(head), std::end(head), bytes.begin());
    return decodeInf(bytes);
}

}  // namespace

// recordFault returns nothing for a sound record and otherwise the reason as text. The table gives
// only a fragment of the reason, so the wording around it may change.
TEST(RecordFault, NamesWhatTheLaterStagesCouldNotTake)
{
    struct Case {
        const char* what;
        TTriggerInf record;
        const char* fault;  // a word of the reason, or nullptr when sound
    };
    // Expansion decides several cases. R in input 1 becomes R, S and takes the slot where E stood,
    // so the E would be lost. The damaged bytes are faulty in both groups, and the missing
    // synthesised inputs are reported first. A group without names gives a different reason from
    // one where only input 1 is blank.
    const Case cases[] = {
        {"sound, with expansion", exercise(group("C ", "E "), group("S*")), nullptr},
        {"three inputs", exercise(group("C ", "J ", "K "), group("C ", "R ", "S ")), nullptr},
        {"the damaged bytes", damagedBytes(), "нет входов синтезируемого"},
        {"E, R, X expands to five", exercise(group("T "), group("E ", "R ", "X ")), "больше трёх"},
        {"R, E loses E", exercise(group("T "), group("R ", "E ")), "не раскрываются"},
        {"no base inputs", exercise(group("T "), group("  ")), "нет входов базового"},
        {"input 1 blank", exercise(group("T "), group("  ", "R ", "  ")), "пропущен вход 1 базового"},
        {"a gap after input 1", exercise(group("J ", "  ", "K "), group("D ")), "пропущен вход 2"},
        {"a lower-case letter", exercise(group("t "), group("D ")), "буква"},
        {"a digit", exercise(group("T "), group("D ", "1 ")), "буква входа 2 базового"},
        {"S then X loses X", exercise(group("S ", "X "), group("D ")), "не раскрываются"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> fault = recordFault(c.record);
        if (!c.fault) {
            // If a fault is returned after all, its text is printed; the dereference is reached
            // only when the check has failed.
            EXPECT_FALSE(fault) << *fault;
            continue;
        }
        // A fatal check, because the next line dereferences the result.
        ASSERT_TRUE(fault);
        EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
    }
}

TEST(RecordFault, ReferencesOfBothTriggersAreNeeded)
{
    const TTriggerInf jkFromD = exercise(group("J ", "K "), group("D "));
    TTriggerBaseMP d;
    d.Inputs = group("D ");
    // One base input needs 4 matrix entries, and the others stay empty.
    d.Matrix = {"0", "1", "0", "1"};
    // The synthesised trigger and the base each need their own table. The two checks with a single
    // element below leave out J, K and then D.
    const std::vector<TTriggerPTP> both = {table(group("D "), "0101"), table(group("J ", "K "), "01001110")};
    EXPECT_TRUE(hasReferences(jkFromD, both, std::vector<TTriggerBaseMP>{d}));
    EXPECT_FALSE(hasReferences(jkFromD, both, {}));
    EXPECT_FALSE(hasReferences(jkFromD, std::vector<TTriggerPTP>{both[0]}, std::vector<TTriggerBaseMP>{d}));
    EXPECT_FALSE(hasReferences(jkFromD, std::vector<TTriggerPTP>{both[1]}, std::vector<TTriggerBaseMP>{d}));
    // Keys are the catalogue's own names and marks.
    TTriggerBaseMP marked = d;
    // A non-zero mark gives the matrix another key, so it no longer belongs to this record even
    // though the names agree.
    marked.Marks = {1, 0, 0};
    EXPECT_FALSE(hasReferences(jkFromD, both, std::vector<TTriggerBaseMP>{marked}));
}

// A reference with an empty or unknown entry where the exercise reads one
// would accept any answer there: it counts as missing, named by its file.
TEST(RecordFault, AReferenceMustHoldEveryEntryTheExerciseUses)
{
    // R alone expands to R, S: a matrix of 8 entries, a table of 8 rows.
    const TTriggerInf jkFromR = exercise(group("J ", "K "), group("R "));
    TTriggerBaseMP r;
    r.Inputs = group("R ");
    r.Matrix = {"0", "1", "0", "b1", "0", "1", "0", "B1"};
    const TTriggerPTP rTable = table(group("R "), "010x0x11");
    const TTriggerPTP jkTable = table(group("J ", "K "), "01001110");

    struct Case {
        const char* what;
        std::vector<TTriggerPTP> ptp;
        std::vector<TTriggerBaseMP> mp;
        const char* file;  // nullptr: complete
        const char* what2;
    };
    TTriggerBaseMP shortMatrix = r;
    // Entry 7 is the last of the 8 that are used, so a check that stopped one short would accept
    // this matrix.
    shortMatrix.Matrix[7].clear();
    TTriggerPTP shortBase = rTable;
    shortBase.NextState[7].clear();
    TTriggerPTP junkSynth = jkTable;
    // Row 2 holds a character that is not one of the known states 0, 1 and x.
    junkSynth.NextState[2] = "?";
    TTriggerPTP longerSynth = jkTable;  // rows past the ones used are not read
    // Two inputs use rows 0 to 7, so row 12 lies outside the part that is checked.
    longerSynth.NextState[12] = "?";
    // With two matrices under one key the complete second one does not help, because the lookup
    // takes the first match and the check has to judge the same record.
    const std::vector<Case> cases = {
        {"complete", {rTable, jkTable}, {r}, nullptr, nullptr},
        {"rows past the used ones", {rTable, longerSynth}, {r}, nullptr, nullptr},
        {"no matrix", {rTable, jkTable}, {}, kBaseMPFile, "матрицы"},
        {"a matrix entry empty", {rTable, jkTable}, {shortMatrix}, kBaseMPFile, "матрицы"},
        {"the first matching matrix is taken", {rTable, jkTable}, {shortMatrix, r}, kBaseMPFile, "матрицы"},
        {"a base row empty", {shortBase, jkTable}, {r}, kPtpFile, "базового"},
        {"a synthesised row unknown", {rTable, junkSynth}, {r}, kPtpFile, "синтезируемого"},
        {"no synthesised table", {rTable}, {r}, kPtpFile, "синтезируемого"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ReferenceGap> gap = referenceGap(jkFromR, c.ptp, c.mp);
        // hasReferences and referenceGap must agree: references are present exactly when no gap is
        // reported.
        EXPECT_EQ(hasReferences(jkFromR, c.ptp, c.mp), c.file == nullptr);
        if (!c.file) {
            EXPECT_FALSE(gap);
            continue;
        }
        ASSERT_TRUE(gap);
        // `file` is a C string, so its text is compared and not its address.
        EXPECT_STREQ(gap->file, c.file);
        EXPECT_NE(std::string(gap->what).find(c.what2), std::string::npos) << gap->what;
    }
}

TEST(Setup, AnExerciseWithoutItsReferencesIsRefused)
{
    const TTriggerInf tFromD = exercise(group("T "), group("D "));
    TTriggerBaseMP d;
    d.Inputs = group("D ");
    d.Matrix = {"0", "1", "0", "1"};
    // Tables for both triggers, 4 rows each, as D and T are single inputs that do not expand.
    const std::vector<TTriggerPTP> both = {table(group("D "), "0101"), table(group("T "), "0110")};
    struct Case {
        const char* what;
        std::vector<TTriggerPTP> ptp;
        std::vector<TTriggerBaseMP> mp;
        // The file that the refusal has to name, so that the user learns which one is incomplete.
        const char* named;  // nullptr: taken
    };
    const Case cases[] = {
        {"both tables and the matrix", both, {d}, nullptr},
        {"an empty table file", {}, {d}, "TriggerPTP.dat"},
        {"an empty matrix file", both, {}, "TriggerBaseMP.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeFiles(dir, {tFromD}, c.ptp, c.mp);
        ExerciseState s;
        if (!c.named) {
            EXPECT_NO_THROW(requireSoundExercise(s, dir.path()));
            continue;
        }
        try {
            requireSoundExercise(s, dir.path());
            ADD_FAILURE() << "accepted";
        } catch (const DamagedRecord& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Программа будет закрыта"), std::string::npos) << e.what();
        }
        // The check must refuse before it fills in the state, so the count keeps its initial 0.
        EXPECT_EQ(s.BaseInputCount, 0);
    }
    // A damaged record is refused as the set-up refuses it; a missing one is a file error.
    TempDir dir;
    writeFiles(dir, {damagedBytes()}, both, {d});
    ExerciseState s;
    EXPECT_THROW(requireSoundExercise(s, dir.path()), DamagedRecord);
    // The catalogue holds one record, number 0, so number 1 does not exist. That is a file error
    // and not a damaged record.
    s.SelectedTrigger = 1;
    EXPECT_THROW(requireSoundExercise(s, dir.path()), FileError);
}

TEST(Setup, DamagedRecordIsRefusedBeforeAnythingIsStored)
{
    TempDir dir;
    const TTriggerInf damaged = damagedBytes();
    // A sound record comes first and the damaged one second, so the refusal must concern the
    // selected record and not the first.
    writeFiles(dir, {exercise(group("T "), group("D ")), damaged}, {}, {});
    ExerciseState s;
    s.SelectedTrigger = 1;
    s.HeaderMarks = {1, 2, 3};
    try {
        setUpExerciseData(s, dir.path());
        FAIL() << "accepted";
    } catch (const DamagedRecord& e) {
        // The message gives the number as SelectedTrigger holds it, counted from 0.
        EXPECT_NE(std::string(e.what()).find("номер 1"), std::string::npos) << e.what();
    }
    EXPECT_EQ(s.CurrentTrigger, TTriggerInf{});
    EXPECT_EQ(s.BaseInputCount, 0);
    EXPECT_EQ(s.SynthInputCount, 0);
    // A successful set-up clears the header marks. That they survive here shows that the record is
    // judged before the state is touched.
    EXPECT_EQ(s.HeaderMarks, (MarkGroup{1, 2, 3}));
    EXPECT_TRUE(s.PTPAnswers.empty());
    EXPECT_TRUE(s.MPAnswers.empty());
}
