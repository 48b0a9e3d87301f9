// SPDX-License-Identifier: GPL-3.0-or-later
// The check of an input function against its Karnaugh map: a well-formed
// sum of products whose every term covers only cells holding 1, none of
// them redundant, together covering every 1.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/exercise.h"

namespace trig {

// One map of a variant: [column - 1][row - 1] holds 0, 1, or 2 outside the map.
using MapValues = VariantMap::value_type;

// The constant 0 as a whole formula: the function of a map without 1s. It
// is never taken for a catalogue function, so a variant holding it is
// never the optimal one.
inline constexpr std::string_view kZeroFormula = "0";

// The map check of formula S (not empty) against `map`, for n synthesised
// inputs whose input letters (capitals) are `letters`: the constants "1"
// (no cell of the map holds 0) and "0" (no cell holds 1), the syntax, the
// terms recognised in canonical literal order and their cells (CheckCarno,
// one to four rectangles per term; a term not recognised is refused, as
// it stands for no cells of any map), the inside-term and redundancy tests
// (CheckCarnoInclude), and the coverage. True when it passes. An n outside
// 1..3 has no map layout and fails.
bool mapCheck(std::string_view S, const MapValues& map, int n, std::string_view letters);

// The parts of the check, for its tests.

// Covers of one check. A formula of at most 25 characters never has ten
// terms that pass the redundancy tests; a longer one that reaches an
// eleventh term fails there.
inline constexpr int kTermCoverSlots = 10;
inline constexpr int kTermLiteralSlots = 4;  // characters of a term read as literals

// The syntax step: no character twice in one term, in either case (so no
// variable twice in either polarity), no "+" beside another, no "+" at the
// end. A leading "+" passes here.
bool formulaSyntaxOk(std::string_view S);

// VarNo: 0 empty, 1..3 a synthesised input, 4 the state Q; Direct: 1 direct, 0 inverted.
struct TermLiteral {
    std::int32_t VarNo = 0;
    std::int32_t Direct = 0;
    friend bool operator==(const TermLiteral&, const TermLiteral&) = default;
};
using TermLiteralSlots = std::array<TermLiteral, kTermLiteralSlots>;

// The literals of the first four characters of `term`, in typed order:
// "q" and "Q" the state, an input letter in lower or upper case that input;
// any other character leaves its slot empty.
TermLiteralSlots termLiterals(std::string_view term, int n, std::string_view letters);

// Map positions, 1-based, bounds included.
struct MapRect {
    int firstCol = 1;
    int lastCol = 1;
    int firstRow = 1;
    int lastRow = 1;
    friend bool operator==(const MapRect&, const MapRect&) = default;
};

// The cells of a term recognised in canonical literal order (x1, x2, x3, Q,
// strictly increasing, then only empty slots) as one, two or four
// rectangles on the Gray axes of an n-input map; none for a term that is
// not recognised.
std::vector<MapRect> termRectangles(const TermLiteralSlots& literals, int n);

// One check in progress: the covers of the terms so far and its flags.
struct CarnoCheck {
    explicit CarnoCheck(const MapValues& values) : map(values) {}

    const MapValues& map;
    TermLiteralSlots TermLiterals{};
    std::array<MapValues, kTermCoverSlots> TermCover{};  // [term - 1]; 1 marks a covered cell
    MapValues CoverUnion{};
    int TermNo = 1;
    bool TermMismatch = false;
    bool TermInsideTerm = false;
    bool TermRedundant = false;

    // One rectangle of term TermNo: a cell in it not holding 1 (a position
    // off the 4 x 4 map counts as one) sets TermMismatch; otherwise its
    // cells are marked in TermCover[TermNo]. Nothing once TermMismatch is set.
    void CheckCarno(int firstCol, int lastCol, int firstRow, int lastRow);
    // After term TermNo >= 2: TermInsideTerm when its cover lies inside an
    // earlier term's, else TermRedundant when some term's cover lies inside
    // the union of the others'. Nothing once TermMismatch is set.
    void CheckCarnoInclude();
    // One term (its first four characters) read, its rectangles checked and
    // the inclusion tests run; true when the check goes on, TermNo advanced.
    // False, too, when the term is not recognised (TermMismatch set) or no
    // cover slot is left for it.
    bool checkTerm(std::string_view term, int n, std::string_view letters);
    // The coverage: every cell holding 1 lies in the union of the covers.
    bool coversEveryOne();
};

}  // namespace trig
