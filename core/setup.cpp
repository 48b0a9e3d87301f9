// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/setup.h"

#include <algorithm>

#include "core/recogn.h"
#include "core/text.h"

namespace trig {

namespace {

// Letter and second character of a slot; an empty slot reads as blanks.
char at(const InputName& n, std::size_t i)
{
    // Reading past the end yields a blank, so the tests in normaliseGroup need no length checks on
    // short or empty slots.
    return i < n.size() ? n[i] : ' ';
}

// Edits a copy and assigns it back, padding with blanks up to position i: putting '1' at position
// 1 of "S" gives "S1".
void put(InputName& n, std::size_t i, char c)
{
    std::string s = n.str();
    if (s.size() <= i) s.resize(i + 1, ' ');
    s[i] = c;
    n = s;
}

}  // namespace

// Works in place through 1-based slot helpers. Each expansion writes its second half into the next
// slot without looking whether it is taken, and raises count by one; groupFault compares count
// with the slots really named to catch an overwritten input. The mark tells which letter a pair
// came from: 1 for R, 2 for S, 3 for E.
void normaliseGroup(InputGroup& names, MarkGroup& marks, int& count)
{
    auto L = [&](int k) { return at(names[k - 1], 0); };
    auto setL = [&](int k, char c) { put(names[k - 1], 0, c); };
    auto setV = [&](int k, char c) { put(names[k - 1], 1, c); };
    auto V = [&](int k) { return at(names[k - 1], 1); };
    auto M = [&](int k) -> std::int32_t& { return marks[k - 1]; };

    // A: R without S.
    if ((L(1) == 'R' && L(2) != 'S') || (L(2) == 'R' && L(1) != 'S' && L(3) != 'S')) {
        ++count;
        // Slot 2 is filled before it is tested on the next line, so a lone R becomes R, S with
        // marks 1, 1 and count 2, and the new S is not expanded again. The second character is
        // copied along, so both halves of the pair carry the same one.
        if (L(1) == 'R') { M(1) = 1; M(2) = 1; setL(2, 'S'); setV(2, V(1)); }
        if (L(2) == 'R') { M(2) = 1; M(3) = 1; setL(3, 'S'); setV(3, V(2)); }
    }
    // B: S without R.
    if ((L(1) == 'S' && L(2) != 'R') || (L(2) == 'S' && L(1) != 'R' && L(3) != 'R')) {
        ++count;
        // Slot 2 has to be handled before slot 1: the next line writes an S into slot 2, which
        // this test would otherwise take for an input to expand. The pair is stored as R, S here
        // too, so the given S moves up one slot and R takes its place.
        if (L(2) == 'S') { M(2) = 2; M(3) = 2; setL(3, 'S'); setL(2, 'R'); setV(3, V(2)); }
        if (L(1) == 'S') { M(1) = 2; M(2) = 2; setL(2, 'S'); setL(1, 'R'); setV(2, V(1)); }
    }
    // C: E first.
    if (L(1) == 'E') { M(1) = 3; M(2) = 3; ++count; setL(1, 'R'); setL(2, 'S'); setV(2, V(1)); }
    // D: E second.
    if (L(2) == 'E') { M(2) = 3; M(3) = 3; ++count; setL(2, 'R'); setL(3, 'S'); setV(3, V(2)); }
}

namespace {

// Each fault of each group is one sentence, so a translation can order its words.
enum class Group { Synth, Base };

std::string missingInput(Group g, int k)
{
    return g == Group::Synth ? arg(translate("Setup", "пропущен вход %1 синтезируемого триггера"), {static_cast<long long>(k)})
                             : arg(translate("Setup", "пропущен вход %1 базового триггера"), {static_cast<long long>(k)});
}

std::string badLetter(Group g, int k)
{
    return g == Group::Synth
               ? arg(translate("Setup", "недопустимая буква входа %1 синтезируемого триггера"), {static_cast<long long>(k)})
               : arg(translate("Setup", "недопустимая буква входа %1 базового триггера"), {static_cast<long long>(k)});
}

// Returns the first fault found. The checks build on one another: gaps, then emptiness, then
// letters, and only then the expansion, which is tried on a copy.
std::optional<std::string> groupFault(const InputGroup& group, Group g)
{
    const bool synth = g == Group::Synth;
    const int used = inputCount(group);
    // A named slot beyond the counted ones means a gap; the input reported is the one right after
    // those counted.
    for (int k = used; k < kMaxInputs; ++k)
        if (!trimmedInputName(group[k]).empty()) return missingInput(g, used + 1);
    if (used == 0)
        return synth ? translate("Setup", "нет входов синтезируемого триггера")
                     : translate("Setup", "нет входов базового триггера");
    for (int k = 0; k < used; ++k) {
        const char letter = inputLetter(group[k]);
        if (letter < 'A' || letter > 'Z') return badLetter(g, k + 1);
    }
    // The copies keep the record as it was read. The marks may start at zero because the expansion
    // looks at names alone.
    InputGroup names = group;
    MarkGroup marks{};
    int count = used;
    normaliseGroup(names, marks, count);
    if (count > kMaxInputs)
        return synth ? translate("Setup", "больше трёх входов синтезируемого триггера")
                     : translate("Setup", "больше трёх входов базового триггера");
    // Finds an expansion that overwrote an input. R, R raises count from 2 to 3, but the second R
    // is replaced by S, so two names remain and the record is refused.
    if (inputCount(names) != count)
        return synth ? translate("Setup", "входы синтезируемого триггера не раскрываются в пары R, S")
                     : translate("Setup", "входы базового триггера не раскрываются в пары R, S");
    return std::nullopt;
}

}  // namespace

// The synthesised group is checked first, so when both groups are bad, its fault is the one
// reported.
std::optional<std::string> recordFault(const TTriggerInf& record)
{
    if (auto f = groupFault(record.SynthInputs, Group::Synth)) return f;
    return groupFault(record.BaseInputs, Group::Base);
}

namespace {

// Count of a group after the R/S/E expansion.
int expandedCount(const InputGroup& group, const MarkGroup& marks)
{
    // normaliseGroup changes its arguments, so it gets copies; the reference checks need just the
    // resulting count.
    InputGroup names = group;
    MarkGroup m = marks;
    int count = inputCount(group);
    normaliseGroup(names, m, count);
    return count;
}

bool wholeTable(const TTriggerPTP& t, int inputs)
{
    // One row for each combination of the inputs and the present state: 2 inputs make 8 rows. Rows
    // past these are not looked at, since the exercise does not use them.
    const int rows = 1 << (inputs + 1);
    for (int r = 0; r < rows && r < kPtpRows; ++r)
        if (t.NextState[r] != "0" && t.NextState[r] != "1" && t.NextState[r] != "x") return false;
    return true;
}

bool wholeMatrix(const TTriggerBaseMP& m, int inputs)
{
    // Each input owns four consecutive entries, so 2 inputs need entries 0 to 7 filled.
    for (int k = 0; k < 4 * inputs && k < kMatrixEntries; ++k)
        if (m.Matrix[k].empty()) return false;
    return true;
}

// The search stops at the first match in file order; a later duplicate is not tried even when the
// first is incomplete. The pointer refers into the caller's span and is null when nothing matches.
template <typename Record>
const Record* firstMatch(std::span<const Record> records, const TriggerKey& key)
{
    for (const Record& r : records)
        if (matchesKey(r, key)) return &r;
    return nullptr;
}

std::string refusal(int n, const std::string& fault)
{
    return arg(translate("Setup", "Упражнение номер %1 в файле %2 повреждено: %3.\rПрограмма будет закрыта."),
               {std::to_string(n), kCatalogueFile, fault});
}

std::string gapRefusal(int n, const ReferenceGap& gap)
{
    const std::string number = std::to_string(n);
    switch (gap.missing) {
    case ReferenceGap::Missing::BaseMatrix:
        return arg(translate("Setup", "Упражнение номер %1: в файле %2 нет матрицы переходов базового триггера.\r"
                                      "Программа будет закрыта."),
                   {number, gap.file});
    case ReferenceGap::Missing::BaseTable:
        return arg(translate("Setup", "Упражнение номер %1: в файле %2 нет таблицы переходов базового триггера.\r"
                                      "Программа будет закрыта."),
                   {number, gap.file});
    // Leaves the switch for the return below it, so the function ends with a message for this case
    // as well.
    case ReferenceGap::Missing::SynthTable:
        break;
    }
    return arg(translate("Setup", "Упражнение номер %1: в файле %2 нет таблицы переходов синтезируемого триггера.\r"
                                  "Программа будет закрыта."),
               {number, gap.file});
}

}  // namespace

std::optional<ReferenceGap> referenceGap(const TTriggerInf& record, std::span<const TTriggerPTP> ptp,
                                         std::span<const TTriggerBaseMP> baseMP)
{
    // The keys use the names and marks as the catalogue writes them, while the sizes come from the
    // expanded counts. A base trigger written with the single input E is looked up as E but must
    // have the 8 table rows and 8 matrix entries of an R, S pair.
    const TriggerKey base{record.BaseInputs, record.BaseMarks};
    const TriggerKey synth{record.SynthInputs, record.SynthMarks};
    const int baseCount = expandedCount(record.BaseInputs, record.BaseMarks);
    const int synthCount = expandedCount(record.SynthInputs, record.SynthMarks);
    const TTriggerBaseMP* matrix = firstMatch(baseMP, base);
    if (!matrix || !wholeMatrix(*matrix, baseCount)) return ReferenceGap{kBaseMPFile, "матрицы переходов базового триггера", ReferenceGap::Missing::BaseMatrix};
    const TTriggerPTP* baseTable = firstMatch(ptp, base);
    if (!baseTable || !wholeTable(*baseTable, baseCount))
        return ReferenceGap{kPtpFile, "таблицы переходов базового триггера", ReferenceGap::Missing::BaseTable};
    const TTriggerPTP* synthTable = firstMatch(ptp, synth);
    if (!synthTable || !wholeTable(*synthTable, synthCount))
        return ReferenceGap{kPtpFile, "таблицы переходов синтезируемого триггера", ReferenceGap::Missing::SynthTable};
    return std::nullopt;
}

bool hasReferences(const TTriggerInf& record, std::span<const TTriggerPTP> ptp,
                   std::span<const TTriggerBaseMP> baseMP)
{
    return !referenceGap(record, ptp, baseMP);
}

// The record is checked before the reference files are read, because referenceGap sizes its checks
// by the expansion that recordFault has to approve first.
void requireSoundExercise(const ExerciseState& s, const std::filesystem::path& dir)
{
    const TTriggerInf record = readCatalogueRecord(dir / kCatalogueFile, s.SelectedTrigger);
    if (auto fault = recordFault(record)) throw DamagedRecord(refusal(s.SelectedTrigger, *fault));
    const std::vector<TTriggerPTP> ptp = readPtpFile(dir / kPtpFile);
    const std::vector<TTriggerBaseMP> baseMP = readBaseMPFile(dir / kBaseMPFile);
    if (auto gap = referenceGap(record, ptp, baseMP))
        throw DamagedRecord(gapRefusal(s.SelectedTrigger, *gap));
}

// Valid only after normaliseGroup has raised BaseInputCount; before that, a lone R would give 4
// rows instead of 8.
int baseTableRows(const ExerciseState& s)
{
    return 1 << (s.BaseInputCount + 1);
}

void setUpExerciseData(ExerciseState& s, const std::filesystem::path& dir)
{
    const TTriggerInf record = readCatalogueRecord(dir / kCatalogueFile, s.SelectedTrigger);
    // Must stay ahead of the first assignment to s, so that a refused record leaves the state
    // untouched.
    if (auto fault = recordFault(record)) throw DamagedRecord(refusal(s.SelectedTrigger, *fault));
    s.HeaderMarks = {0, 0, 0};
    s.CurrentTrigger = record;
    // A reference into the state: the normalisation further down rewrites the names in
    // CurrentTrigger itself.
    TTriggerInf& t = s.CurrentTrigger;

    // All reference lookups must come before the normalisation, since the files are searched by
    // the names as the record writes them, not by the expanded R, S pairs.
    const TriggerKey baseKey{t.BaseInputs, t.BaseMarks};
    if (auto mp = lookupBaseMP(dir / kBaseMPFile, baseKey))
        for (int k = 0; k < kMatrixEntries; ++k) s.MPRef[k][0] = mp->Matrix[k];

    // Alternative written forms of every used entry.
    int k = 0;
    // Stops at the first empty entry; k is kept, and the loop after this one sets the form count
    // of the remaining entries to zero.
    for (; k < kMatrixEntries && !s.MPRef[k][0].empty(); ++k) {
        s.MPRefForms[k] = 1;
        // An entry of up to three characters has just the form it is written in. A longer one goes
        // through recogn, whose results fill forms 1 to 5, while form 0 keeps the reference text.
        if (s.MPRef[k][0].size() > 3) {
            const RecognResult r = recogn(s.MPRef[k][0]);
            for (int f = 1; f <= 5; ++f) s.MPRef[k][f] = r.RecognOut[f];
            s.MPRefForms[k] = r.RecognCount;
        }
    }
    for (; k < kMatrixEntries; ++k) s.MPRefForms[k] = 0;

    if (auto ptp = lookupPtp(dir / kPtpFile, baseKey))
        for (int r = 0; r < kPtpRows; ++r) s.BasePTPRef[r] = ptp->NextState[r];

    // Names and marks are filled in first so that the record has them even when no table matches;
    // a match replaces the record as a whole.
    s.SynthPTPRec.Inputs = t.SynthInputs;
    s.SynthPTPRec.Marks = t.SynthMarks;
    if (auto ptp = lookupPtp(dir / kPtpFile, TriggerKey{t.SynthInputs, t.SynthMarks})) s.SynthPTPRec = *ptp;

    // The counts start from the names as written and are raised by the calls below. Expanded marks
    // go into the state's own arrays, so t.SynthMarks and t.BaseMarks still hold the record's
    // values afterwards.
    s.SynthInputCount = inputCount(t.SynthInputs);
    s.BaseInputCount = inputCount(t.BaseInputs);
    s.SynthInputMarks = t.SynthMarks;
    s.BaseInputMarks = t.BaseMarks;
    normaliseGroup(t.SynthInputs, s.SynthInputMarks, s.SynthInputCount);
    normaliseGroup(t.BaseInputs, s.BaseInputMarks, s.BaseInputCount);

    // Sized after the normalisation because both lengths depend on the expanded count: 2 base
    // inputs give 8 table answers and 8 matrix answers. Answers from an earlier exercise are
    // discarded.
    s.PTPAnswers.assign(static_cast<std::size_t>(baseTableRows(s)), {});
    s.MPAnswers.assign(static_cast<std::size_t>(4 * s.BaseInputCount), {});
    for (auto& v : s.VariantFormulas)
        for (auto& f : v) f.clear();
}

}  // namespace trig
