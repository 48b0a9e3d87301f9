// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's answer key: worked solutions as plain text (the notation
// the student types, with a readable form of each formula beside it) or as
// one printable HTML page (the notation the program draws: bars over
// inverted variables and literals, a star after an inverted input, r, s, e
// marks as subscripts, v for OR), each exercise starting a page.
#pragma once

#include <string>
#include <vector>

#include "core/solver/solver.h"

namespace answerkey {

// One exercise as plain UTF-8 text.
std::string text(const solver::Solution& s);
// Several exercises, one after another.
std::string text(const std::vector<solver::Solution>& all);
// One HTML page (UTF-8) with every given exercise, after a page of
// contents when they are kContentsFrom or more.
std::string html(const std::vector<solver::Solution>& all);
inline constexpr std::size_t kContentsFrom = 10;

// An input's name as text: its letter, "*" when inverted, "_r", "_s" or
// "_e" for a mark.
std::string inputText(const solver::Input& in);
// A formula in the typing notation ("jQ+Kq") as it reads in print and in a
// UTF-8 terminal: capital letters, a macron over an inverted one, "·" for
// AND, " + " for OR ("J·Q̄ + K̄·Q").
std::string readableFormula(const std::string& typed);

// One free variable of a map: what stands in which cell and the value the
// optimal coding gives it.
struct Assignment {
    std::string variable;  // "b3", or "x" for an undefined cell
    int value = 0;
    int mapRow = 0, mapCol = 0;  // data cell of the map, from 0
    int tableRow = 0;            // its row in the coded table, from 1
    std::string entry;           // the cell's entry, as typed
    int askedWith = -1;          // -1: asked with this map; else the map (from 0) it was asked with
};
// Per base input's map, its free variables in the order the program asks
// for them; a variable met again in a later map is listed there too, with
// the map it was asked with.
std::vector<std::vector<Assignment>> assignments(const solver::Solution& s);

}  // namespace answerkey
