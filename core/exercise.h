// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the one exercise of a run. Arrays are 0-based: element k - 1
// holds what the tables call entry k.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records.h"

namespace trig {

// Capacities of the stage tables, as the checks fix them.
inline constexpr int kMaxForms = 16;     // written forms per matrix entry
inline constexpr int kMaxVariants = 15;  // coding variants
inline constexpr int kTypedCap = 12;     // characters a grid cell takes from the keyboard
inline constexpr int kVarSlots = 5;      // indices of one entry in the row tables
inline constexpr int kRowSlots = kVarSlots * kMaxInputs;  // one table row
inline constexpr int kPatternCap = 30;   // entries of an equality list
inline constexpr int kMPRowCount = 4;    // transitions 0-0, 0-1, 1-0, 1-1
inline constexpr int kMapCols = 4;       // Karnaugh grid columns 1..4
inline constexpr int kMapRows = 4;       // Karnaugh grid rows 2..5
// Every variable slot of every map cell: 3 maps x 16 cells x 5 variables.
inline constexpr int kFreeVarCap = kMaxInputs * kMapCols * kMapRows * kVarSlots;
inline constexpr int kOrderingCap = 120; // orderings of five terms
inline constexpr int kMaxFormula = 25;   // characters of a typed input function

using Index = ShortString<kNameCap>;  // a variable index: "1" .. "99"
using IndexSlots = std::array<Index, kVarSlots>;
// Which slots of a row hold the same index; zero-filled after the last entry.
using EqualityList = std::array<std::int32_t, kPatternCap>;

// A cell of every Karnaugh map: [map - 1][column - 1][row - 2], the map
// grids numbering their data cells from column 1, row 2.
template <class T>
using MapArray = std::array<std::array<std::array<T, kMapRows>, kMapCols>, kMaxInputs>;
// The evaluated maps of one variant: [map - 1][column - 1][row - 1] holds 0,
// 1, or 2 for a position outside the map.
using VariantMap = std::array<std::array<std::array<std::int32_t, kMapRows>, kMapCols>, kMaxInputs>;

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

    // Stage 2: what the accepted matrix leaves for stage 3. Per cell
    // number R = 4(c - 1) + (t - 1): the indices in order and the skeleton
    // (the entry without them; empty for a constant). Per transition row
    // t - 1: the equality list of the row.
    std::array<std::vector<Index>, kMatrixEntries> MPVars;
    std::array<ShortString<kEntryCap>, kMatrixEntries> MPSkeletons;
    std::array<EqualityList, kMPRowCount> MPRowPattern{};

    // Stage 3: the coded transition table, [row - 1] and [base input - 1][row - 1].
    std::array<ShortString<kStateCap>, kPtpRows> CTPNextAnswers;
    std::array<std::array<ShortString<kEntryCap>, kPtpRows>, kMaxInputs> CTPAnswers;
    // The indices of each accepted expression entry, read by the maps.
    std::array<std::array<IndexSlots, kPtpRows>, kMaxInputs> CTPVars;
    std::array<EqualityList, kPtpRows> CTPRowPattern{};

    // Stage 4: the input-coding tab.
    MapArray<ShortString<kEntryCap>> CrnAnswers;  // as typed, then substituted
    MapArray<ShortString<kEntryCap>> CrnRef;      // built from the coded table
    MapArray<IndexSlots> CrnVars;                 // slot 1 "x" for a don't-care cell
    std::array<Index, kFreeVarCap> FreeVars;      // [i - 1]; "x" or an index, "" a hole
    int FreeVarCount = 0;
    int FreeVarIndex = 0;
    std::array<ShortString<kStateCap>, kFreeVarCap> FreeVarValues;
    std::array<VariantMap, kMaxVariants> VariantMaps{};  // [variant - 1]
    int CurrentVariant = 1;
    int ShownVariant = 1;
    InputName FormulaInputName;
    int FormulaInputNo = 0;
    // Input functions of every coding variant, [variant - 1][base input - 1].
    std::array<std::array<std::string, kMaxInputs>, kMaxVariants> VariantFormulas;
    int FormulaIndex = 1;

    // Orderings of one formula's terms: entries [0 .. OrderingCount - 1].
    std::array<std::string, kOrderingCap> TermOrderings;
    int OrderingCount = 0;
};

}  // namespace trig
