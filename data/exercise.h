// The state of the one exercise of a run. Arrays are 0-based: element k - 1
// holds what the tables call entry k.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/records.h"

namespace trig {

inline constexpr int kMaxForms = 16;
inline constexpr int kMaxVariants = 15;

struct ExerciseState {
    // Written by the selection window.
    int SelectedTrigger = 0;
    bool SetupPending = false;
    std::string StudentName;  // UTF-8, 1..30 characters

    // The exercise set-up.
    TTriggerInf CurrentTrigger;  // input names normalised in place
    int SynthInputCount = 0;
    int BaseInputCount = 0;
    MarkGroup SynthInputMarks{};
    MarkGroup BaseInputMarks{};
    // Entry k of the matrix: form 0 the reference, forms 1..5 from recogn.
    std::array<std::array<ShortString<kEntryCap>, kMaxForms>, kMatrixEntries> MPRef;
    std::array<std::int32_t, kMatrixEntries> MPRefForms{};
    std::array<ShortString<kStateCap>, kPtpRows> BasePTPRef;
    TTriggerPTP SynthPTPRec;
    std::vector<ShortString<kStateCap>> PTPAnswers;  // element r - 1: table row r
    std::vector<ShortString<kEntryCap>> MPAnswers;   // element 4(c - 1) + (t - 1)

    // Drawing of input names in grid headers.
    MarkGroup HeaderMarks{};
    int HeaderInput = 1;

    // The workbook frame. Counters [1..4] are used; [0] stays 0.
    std::array<std::int32_t, 5> MistakeCounters{};
    int HelpTopic = 0;
    bool VariantDone = false;
    int FocusedMap = 0;

    // Input functions of every coding variant, [variant - 1][base input - 1].
    std::array<std::array<std::string, kMaxInputs>, kMaxVariants> VariantFormulas;
};

}  // namespace trig
