// The data steps of setting up the chosen exercise.
#pragma once

#include <filesystem>

#include "data/exercise.h"

namespace trig {

// Reads record SelectedTrigger, finds both triggers' reference tables, the
// matrix forms, normalises the inputs and sizes the answers. Files are taken
// from `dir`. FileError stops the set-up where it happens.
void setUpExerciseData(ExerciseState& s, const std::filesystem::path& dir = ".");

// Expands one-letter R, S and E inputs of a group into R/S pairs with marks.
void normaliseGroup(InputGroup& names, MarkGroup& marks, int& count);

// 2^(BaseInputCount + 1): rows of the base trigger's full transition table.
int baseTableRows(const ExerciseState& s);

}  // namespace trig
