// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise lists as a teacher writes them, the one reader that the answer
// key (--assignment) and the class register (--assign) share.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace trig {

// The line without the ASCII blanks " \t\r\f\v" at either end.
std::string asciiTrimmedLine(std::string_view line);

// Where the two commands read a list differently, each keeping what it has
// always done.
struct ExerciseListRules {
    // A line without its surrounding blanks. The answer key trims the ASCII
    // ones; the register passes its name trimming, which also takes the
    // Unicode spaces (no-break and the like) a copied name may carry.
    std::string (*trim)(std::string_view line) = asciiTrimmedLine;
    // A line naming an exercise named above: a fault (the register, which
    // writes a catalogue of distinct exercises), or the exercise once more
    // (the answer key prints what it is asked for).
    bool repeatsAreFaults = false;
};

struct ExerciseList {
    std::vector<int> records;  // in the list's order
    struct Fault {
        enum class Kind { Unknown, Repeated };
        int line = 0;  // from 1
        std::string text;  // the trimmed line as written
        Kind kind = Kind::Unknown;
    };
    std::vector<Fault> faults;
    int lines = 0;  // lines the text has
};

// One exercise a line, named as namesExercise takes it, among the records
// `offered` of `catalogue` (the first of them it names). A UTF-8
// byte-order mark at the start is passed over; lines end at "\n"; a line
// that is blank once trimmed, or starts with "#", is passed over.
ExerciseList readExerciseList(std::string_view text, std::span<const TTriggerInf> catalogue,
                              std::span<const int> offered, const ExerciseListRules& rules = {});

}  // namespace trig
