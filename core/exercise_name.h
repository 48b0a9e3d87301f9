// SPDX-License-Identifier: GPL-3.0-or-later
// The names of an exercise that the program, its tools and the result
// files share: how each is written from a catalogue record, and how a name
// a teacher types or a file holds is matched and checked.
#pragma once

#include <string>
#include <string_view>

#include "core/records.h"

namespace trig {

// "JK/RS", "J*K*/D", "R/T": the catalogue record's input letters, "*"
// after an inverted one, synthesised then base, as the catalogue file
// writes them less its spaces; no marks.
std::string canonicalExerciseName(const TTriggerInf& r);
// "JK / RS": the two groups joined as the catalogue's source, the answer
// key and the class register write an exercise's title.
std::string exerciseName(std::string_view synth, std::string_view base);
// The record's title: canonicalExerciseName's groups, joined so.
std::string exerciseName(const TTriggerInf& r);
// The exercise's name as its tile reads, in UTF-8: each input's letter, "*"
// after an inverted one, the letter of its mark (r, s, e) after a marked
// one, the groups joined by "/" ("JK/RS", "J*K*/D", "RrSr/T"). The one name
// an exercise goes by outside the window: the answer key takes it, result
// files record it.
std::string tileName(const TTriggerInf& record);

// Whether `name` names the exercise `r`: as its tile reads (tileName:
// "JK/RS", "RrSr/T") or as the catalogue writes it ("JK / RS", marks left
// out); spaces do not count, any other blank does.
bool namesExercise(std::string_view name, const TTriggerInf& r);
// Whether `name` has the shape of a tileName, as a result file must hold
// it: two groups of one to three inputs, an input its letter (a capital,
// or any other character of the catalogue's code page, in valid UTF-8),
// "*" when inverted, then r, s or e when marked; at most 40 bytes.
bool plausibleExercise(std::string_view name);
// The name without the spaces and tabs a teacher may type ("JK / RS"), as
// the class register matches it against the result files' tile names.
std::string compactExercise(std::string_view name);

}  // namespace trig
