// SPDX-License-Identifier: GPL-3.0-or-later
// The help texts' data directives: tables written into a help source from
// the working directory's data files at build time, never typed by hand, so
// the help shows what the program checks against.
//
// A directive is a line of its own starting with "@"; it becomes table
// blocks ("| " lines) of the markup (help_markup.h):
//   @characteristic-tables   every flip-flop type of the shipped exercises,
//                            in the order the catalogue first names it: its
//                            name, then a row per set of its inputs with
//                            Q(t+1) as 0, 1, Q(t), Q̄(t) or x
//   @full EXERCISE           the base flip-flop's full table (stage 1)
//   @matrix EXERCISE         its excitation table, one row per transition
//   @coded EXERCISE          the conversion table (stage 3)
//   @maps EXERCISE           the Karnaugh map of each base input
//   @values EXERCISE         the free variables' values of the optimal variant
//   @assigned EXERCISE       the maps with those values in
//   @functions EXERCISE      the optimal excitation equations
// EXERCISE as the answer key takes it ("D/JK").
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trig::help {

// A directive that cannot be expanded: unknown, or an exercise the
// catalogue does not ship. The message names the line.
class DirectiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether `markup` holds a directive line.
bool hasDirectives(std::string_view markup);

// `markup` with every directive line replaced by its tables, read from the
// data files in `workdir`; the other lines as they are.
std::string expandDirectives(std::string_view markup, const std::filesystem::path& workdir);

// Q(t+1) of one set of inputs for Q(t) = 0 and 1 ('0', '1', 'x') as the
// characteristic tables write it: "0", "1", "Q(t)", "Q̄(t)", "x", or both
// values ("Q(t)=0: 1, Q(t)=1: x") where they follow no one rule.
std::string nextStateRule(char whenZero, char whenOne);

}  // namespace trig::help
