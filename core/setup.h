// SPDX-License-Identifier: GPL-3.0-or-later
// The data steps of setting up the chosen exercise.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "core/exercise.h"

namespace trig {

// Why a catalogue record cannot be set up (in the interface's language), or nothing: each group
// must use its slots from slot 1 on, with capital letters A to Z, and count
// 1 to 3 inputs after the R/S/E expansion, which leaves exactly those slots
// named. Later stages index their tables by these counts and names.
std::optional<std::string> recordFault(const TTriggerInf& record);

// A reference the set-up of an exercise looks up and does not find whole.
struct ReferenceGap {
    enum class Missing { BaseMatrix, BaseTable, SynthTable };
    const char* file;  // kPtpFile or kBaseMPFile
    const char* what;  // what is missing there (Russian, genitive)
    Missing missing;
};

// What the reference files lack for `record` (checked with recordFault
// first), or nothing: the first record matching each key, as the set-up
// takes it, must be there with every entry the exercise uses: the base
// trigger's matrix entries, its table's rows and the synthesised trigger's
// rows (0, 1 or x). An empty entry would accept any answer.
std::optional<ReferenceGap> referenceGap(const TTriggerInf& record, std::span<const TTriggerPTP> ptp,
                                         std::span<const TTriggerBaseMP> baseMP);
// Whether the reference files hold what the set-up of `record` looks up.
bool hasReferences(const TTriggerInf& record, std::span<const TTriggerPTP> ptp,
                   std::span<const TTriggerBaseMP> baseMP);

// The chosen record is damaged; the set-up stored nothing.
class DamagedRecord : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Refuses record SelectedTrigger of the files in `dir` with DamagedRecord
// when recordFault or referenceGap names a fault; FileError when a file
// cannot be read. Stores nothing.
void requireSoundExercise(const ExerciseState& s, const std::filesystem::path& dir = ".");

// Reads record SelectedTrigger, finds both triggers' reference tables, the
// matrix forms, normalises the inputs and sizes the answers. Files are taken
// from `dir`. FileError stops the set-up where it happens; DamagedRecord,
// raised before anything is stored, refuses a record that recordFault names.
void setUpExerciseData(ExerciseState& s, const std::filesystem::path& dir = ".");

// Expands one-letter R, S and E inputs of a group into R/S pairs with marks.
void normaliseGroup(InputGroup& names, MarkGroup& marks, int& count);

// 2^(BaseInputCount + 1): rows of the base trigger's full transition table.
int baseTableRows(const ExerciseState& s);

}  // namespace trig
