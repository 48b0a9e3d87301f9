// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/functions/carno_check.h"

#include <algorithm>

namespace trig {

namespace {

constexpr std::int32_t kStateVar = 4;  // VarNo of Q

// Case conversions of this subsystem touch only A to Z.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool onMap(int col, int row) { return col >= 1 && col <= kMapCols && row >= 1 && row <= kMapRows; }

// Every cell marked in `part` is marked in `whole`.
bool inside(const MapValues& part, const MapValues& whole)
{
    for (int c = 0; c < kMapCols; ++c)
        for (int r = 0; r < kMapRows; ++r)
            if (part[c][r] == 1 && whole[c][r] != 1) return false;
    return true;
}

void addTo(MapValues& to, const MapValues& cover)
{
    for (int c = 0; c < kMapCols; ++c)
        for (int r = 0; r < kMapRows; ++r)
            if (cover[c][r] == 1) to[c][r] = 1;
}

// Positions first..last on one axis: one span, or two apart.
struct Span {
    int first;
    int last;
};
struct Spans {
    std::array<Span, 2> span{};
    int count = 0;
};
Spans oneSpan(int first, int last) { return {{Span{first, last}, Span{}}, 1}; }

// A variable's literal in the term: -1 none, else the value it demands.
using Demands = std::array<int, kStateVar + 1>;  // [VarNo]

// An axis carrying one variable: position 1 is 0, position 2 is 1.
Spans singleAxis(int v) { return v < 0 ? oneSpan(1, 2) : oneSpan(v + 1, v + 1); }

// An axis carrying the Gray pair (u, v), positions 1..4 = 00, 01, 11, 10.
Spans pairAxis(int u, int v)
{
    if (u < 0 && v < 0) return oneSpan(1, 4);
    if (v < 0) return u == 0 ? oneSpan(1, 2) : oneSpan(3, 4);
    if (u < 0) return v == 1 ? oneSpan(2, 3) : Spans{{Span{1, 1}, Span{4, 4}}, 2};
    constexpr int kGrayPosition[2][2] = {{1, 2}, {4, 3}};  // [u][v]
    const int p = kGrayPosition[u][v];
    return oneSpan(p, p);
}

}  // namespace

bool formulaSyntaxOk(std::string_view S)
{
    for (std::size_t p = 0; p + 1 < S.size(); ++p) {
        const char lower = lowerAscii(S[p]);
        const char upper = upperAscii(S[p]);
        for (std::size_t i = p + 1; i < S.size() && S[i] != '+'; ++i)
            if (S[i] == lower || S[i] == upper) return false;
    }
    if (S.find("++") != std::string_view::npos) return false;
    return S.empty() || S.back() != '+';
}

TermLiteralSlots termLiterals(std::string_view term, int n, std::string_view letters)
{
    TermLiteralSlots slots{};
    const int inputs = std::min({n, static_cast<int>(letters.size()), kMaxInputs});
    const std::size_t kept = std::min(term.size(), slots.size());
    for (std::size_t k = 0; k < kept; ++k) {
        const char c = term[k];
        if (c == 'q' || c == 'Q') {
            slots[k] = {kStateVar, c == 'q' ? 1 : 0};
            continue;
        }
        for (int j = 1; j <= inputs; ++j) {
            const char letter = letters[static_cast<std::size_t>(j - 1)];
            if (lowerAscii(letter) == c) {
                slots[k] = {j, 1};
                break;
            }
            if (upperAscii(letter) == c) {
                slots[k] = {j, 0};
                break;
            }
        }
    }
    return slots;
}

std::vector<MapRect> termRectangles(const TermLiteralSlots& literals, int n)
{
    if (n < 1 || n > kMaxInputs) return {};

    // Recognised: slots 1..k in strictly increasing variable order, the rest empty.
    std::size_t k = 0;
    while (k < literals.size() && literals[k].VarNo != 0) ++k;
    if (k == 0) return {};
    for (std::size_t i = k; i < literals.size(); ++i)
        if (literals[i].VarNo != 0) return {};
    Demands demand;
    demand.fill(-1);
    std::int32_t previous = 0;
    for (std::size_t i = 0; i < k; ++i) {
        const TermLiteral& l = literals[i];
        if (l.VarNo <= previous) return {};
        // A variable this map does not carry.
        if (l.VarNo != kStateVar && l.VarNo > n) return {};
        demand[static_cast<std::size_t>(l.VarNo)] = l.Direct != 0 ? 1 : 0;
        previous = l.VarNo;
    }

    // Rows carry x1 or (x1, x2); columns Q or (x3, Q).
    const Spans rows = n == 1 ? singleAxis(demand[1]) : pairAxis(demand[1], demand[2]);
    const Spans cols = n == 3 ? pairAxis(demand[3], demand[kStateVar]) : singleAxis(demand[kStateVar]);
    std::vector<MapRect> rects;
    for (int c = 0; c < cols.count; ++c)
        for (int r = 0; r < rows.count; ++r)
            rects.push_back({cols.span[c].first, cols.span[c].last, rows.span[r].first, rows.span[r].last});
    return rects;
}

void CarnoCheck::CheckCarno(int firstCol, int lastCol, int firstRow, int lastRow)
{
    if (TermMismatch) return;
    if (TermNo < 1 || TermNo > kTermCoverSlots) {
        TermMismatch = true;
        return;
    }
    for (int c = firstCol; c <= lastCol; ++c)
        for (int r = firstRow; r <= lastRow; ++r)
            if (!onMap(c, r) || map[c - 1][r - 1] != 1) {
                TermMismatch = true;
                return;
            }
    MapValues& cover = TermCover[TermNo - 1];
    for (int c = firstCol; c <= lastCol; ++c)
        for (int r = firstRow; r <= lastRow; ++r) cover[c - 1][r - 1] = 1;
}

void CarnoCheck::CheckCarnoInclude()
{
    if (TermMismatch || TermNo <= 1 || TermNo > kTermCoverSlots) return;
    const MapValues& current = TermCover[TermNo - 1];
    for (int t = 1; t < TermNo; ++t)
        if (inside(current, TermCover[t - 1])) {
            TermInsideTerm = true;
            return;
        }
    for (int k = 1; k <= TermNo; ++k) {
        CoverUnion = {};
        for (int s = 1; s <= TermNo; ++s)
            if (s != k) addTo(CoverUnion, TermCover[s - 1]);
        if (inside(TermCover[k - 1], CoverUnion)) {
            TermRedundant = true;
            return;
        }
    }
}

bool CarnoCheck::checkTerm(std::string_view term, int n, std::string_view letters)
{
    if (TermNo < 1 || TermNo > kTermCoverSlots) return false;
    TermLiterals = termLiterals(term, n, letters);
    const std::vector<MapRect> rects = termRectangles(TermLiterals, n);
    // A term out of canonical order ("Qc" for Q-bar c) is no term of the
    // map: were it to cover nothing, it would pass alone on a map without 1s.
    if (rects.empty()) TermMismatch = true;
    for (const MapRect& r : rects) CheckCarno(r.firstCol, r.lastCol, r.firstRow, r.lastRow);
    CheckCarnoInclude();
    if (TermMismatch || TermInsideTerm || TermRedundant) return false;
    ++TermNo;
    return true;
}

bool CarnoCheck::coversEveryOne()
{
    CoverUnion = {};
    // Slot TermNo is the empty one after the last term, or lies past the slots.
    const int used = std::clamp(TermNo, 0, kTermCoverSlots);
    for (int t = 1; t <= used; ++t) addTo(CoverUnion, TermCover[t - 1]);
    for (int c = 0; c < kMapCols; ++c)
        for (int r = 0; r < kMapRows; ++r)
            if (map[c][r] == 1 && CoverUnion[c][r] != 1) return false;
    return true;
}

bool mapCheck(std::string_view S, const MapValues& map, int n, std::string_view letters)
{
    if (n < 1 || n > kMaxInputs) return false;
    // No formula is not the constant 0: without a term it would cover the
    // 1s of a map that has none.
    if (S.empty()) return false;

    if (S == "1") {
        for (const auto& column : map)
            for (const std::int32_t v : column)
                if (v != 1 && v != 2) return false;
        return true;
    }
    if (S == kZeroFormula) {
        for (const auto& column : map)
            for (const std::int32_t v : column)
                if (v == 1) return false;
        return true;
    }

    if (!formulaSyntaxOk(S)) return false;

    CarnoCheck check(map);
    std::size_t pos = 0;
    while (pos < S.size()) {
        const std::size_t plus = S.find('+', pos);
        const std::size_t end = plus == std::string_view::npos ? S.size() : plus;
        const std::string_view term = S.substr(pos, end - pos);
        pos = plus == std::string_view::npos ? S.size() : plus + 1;
        if (!check.checkTerm(term, n, letters)) return false;
    }
    return check.coversEveryOne();
}

}  // namespace trig
