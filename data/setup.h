// The data steps of setting up the chosen exercise.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "data/exercise.h"

namespace trig {

// Why a catalogue record cannot be set up (Russian), or nothing: each group
// must use its slots from slot 1 on, with capital letters A to Z, and count
// 1 to 3 inputs after the R/S/E expansion, which leaves exactly those slots
// named. Later stages index their tables by these counts and names.
std::optional<std::string> recordFault(const TTriggerInf& record);

// Whether the reference files hold what the set-up of `record` looks up:
// the base trigger's matrix, and the full tables of both triggers.
bool hasReferences(const TTriggerInf& record, std::span<const TTriggerPTP> ptp,
                   std::span<const TTriggerBaseMP> baseMP);

// The chosen record is damaged; the set-up stored nothing.
class DamagedRecord : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
