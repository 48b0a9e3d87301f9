// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise catalogue: the readable source, the proof of every exercise
// and the three record files the program reads.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "tools/generators/catalogue/trigger.h"
#include "tools/generators/optimum/optimum.h"

namespace trig::catalogue {

// Tiles that fit the selection window's tabs without scrolling.
inline constexpr int kMaxAsyncTiles = 70;
inline constexpr int kMaxSyncTiles = 50;

inline constexpr const char* kReportFile = "catalogue-report.txt";

// A source line that names no exercise, a matrix that fails its proof, or a
// catalogue that does not fit the selection window. The build stops.
class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One exercise line of the source: "synthesised / base".
struct SourceLine {
    int line = 0;
    TriggerType synth;
    TriggerType base;
};

// Lines of the source in order; "#" starts a comment, blank lines are skipped.
std::vector<SourceLine> parseSource(std::string_view text);

// The coding problem of an exercise: per coded-table row the base vectors
// that make the synthesised trigger's transition (every vector in an x row).
optimum::Problem codingProblem(const TriggerType& synth, const TriggerType& base);

// Title of an exercise as the source writes it: "JK / D".
std::string exerciseName(const TriggerType& synth, const TriggerType& base);

struct Exercise {
    int line = 0;
    TriggerType synth;
    TriggerType base;
    optimum::Result result;
    // When shipped: the cheapest coding with a constant-0 map, if any; it
    // costs more than the optimum, or the build stops.
    std::optional<optimum::Cost> zeroMapCost;
    bool shipped = false;
    std::string reason;  // why it is left out
    TTriggerInf record;  // when shipped
};

struct Catalogue {
    std::vector<Exercise> exercises;  // in source order, left-out ones included
    std::vector<TTriggerInf> records; // shipped ones, in tile order
    std::vector<TTriggerPTP> ptp;     // one per trigger used
    std::vector<TTriggerBaseMP> baseMP;  // one per base trigger
    int asyncTiles = 0;
    int syncTiles = 0;
};

// Proves the reference matrix of every trigger type; BuildError on the first
// failure, naming trigger, row and entry.
void proveAllMatrices();

// Proves the matrices, solves every exercise exactly and keeps those with one
// optimal set of formulas that a student can type and have confirmed. A
// student may type "0" for a map without 1s, which is never confirmed
// optimal: BuildError when a coding with such a map of a shipped exercise
// costs no more than its optimum.
Catalogue buildCatalogue(const std::vector<SourceLine>& source);

// BuildError when a shipped exercise has a coding with a constant-0 map
// (zeroMapCost) that costs no more than its optimum: a student could build
// it, type "0" for that map, and never have it confirmed optimal.
void checkZeroMapsCostMore(const Exercise& e);

// BuildError when the shipped tiles overflow either tab of the selection window.
void checkTilesFit(const Catalogue& c);

// Every shipped exercise with its cost, search space, formulas and the
// cheapest coding with a constant-0 map, then every left-out one with its
// reason.
std::string report(const Catalogue& c);

// TriggersInf.dat, TriggerPTP.dat and TriggerBaseMP.dat into `dir`.
void writeCatalogueFiles(const Catalogue& c, const std::filesystem::path& dir);

}  // namespace trig::catalogue
