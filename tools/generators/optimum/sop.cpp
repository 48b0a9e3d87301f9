// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/generators/optimum/sop.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

namespace trig::optimum::detail {

namespace {

// Cubes are numbered in base 3, one digit per variable: 0 = the variable
// inverted, 1 = direct, 2 = absent. Dropping variable j from a cube then adds
// 2 * 3^j or 3^j to its number, so "some cube one literal shorter is an
// implicant" is a few shifts of a set of cubes. 3^4 = 81 cubes fit in 128 bits.
using CubeSet = unsigned __int128;

constexpr int pow3(int j) { return j == 0 ? 1 : 3 * pow3(j - 1); }

struct CubeTable {
    int count = 0;
    std::array<Cube, 81> cube{};
    std::array<CubeSet, 16> containing{};  // per row: the cubes true there
    std::array<CubeSet, kMaxVars> digit0{}, digit1{};  // cubes with variable j inverted / direct
};

CubeTable buildTable(int vars)
{
    CubeTable t;
    t.count = pow3(vars);
    for (int i = 0; i < t.count; ++i) {
        Cube c;
        for (int j = 0, rest = i; j < vars; ++j, rest /= 3) {
            const int d = rest % 3;
            if (d == 2) continue;
            c.care |= static_cast<std::uint8_t>(1u << j);
            if (d == 1) c.value |= static_cast<std::uint8_t>(1u << j);
            ++c.literals;
            (d == 0 ? t.digit0 : t.digit1)[j] |= CubeSet{1} << i;
        }
        for (int r = 0; r < (1 << vars); ++r)
            if ((r & c.care) == c.value) {
                c.minterms |= static_cast<std::uint16_t>(1u << r);
                t.containing[r] |= CubeSet{1} << i;
            }
        t.cube[i] = c;
    }
    return t;
}

void checkVars(int vars)
{
    if (vars < 1 || vars > kMaxVars) throw std::invalid_argument("optimum: 1..4 variables");
}

const CubeTable& cubeTable(int vars)
{
    checkVars(vars);
    static const std::array<CubeTable, kMaxVars + 1> all = [] {
        std::array<CubeTable, kMaxVars + 1> a;
        for (int v = 1; v <= kMaxVars; ++v) a[v] = buildTable(v);
        return a;
    }();
    return all[vars];
}

// A function of four variables has at most 32 primes; 64 bits leave room
// and keep the search in plain masks.
constexpr int kMaxPrimes = 64;

struct CoverSearch {
    int primeCount = 0;
    std::array<std::uint16_t, kMaxPrimes> mint;
    std::array<int, kMaxPrimes> key;
    std::array<const Cube*, kMaxPrimes> cube;
    std::array<std::uint64_t, 16> coveredBy{};

    int best = -1;
    int count = 0;
    std::array<std::uint64_t, 2> found{};  // the primes of the first two covers

    bool worse(int cost) const { return best >= 0 && (cost > best || (cost == best && count >= 2)); }

    void run(std::uint16_t uncovered, std::uint64_t excluded, std::uint64_t chosen, int cost)
    {
        if (uncovered == 0) {
            if (best < 0 || cost < best) {
                best = cost;
                count = 1;
                found[0] = chosen;
            } else if (cost == best) {
                if (count == 1) found[1] = chosen;
                count = std::min(count + 1, 2);
            }
            return;
        }
        // Branch on the row with the fewest ways left to cover it.
        std::uint64_t options = 0;
        int fewest = kMaxPrimes + 1;
        for (std::uint16_t u = uncovered; u != 0; u &= u - 1) {
            const std::uint64_t o = coveredBy[std::countr_zero(u)] & ~excluded;
            int n = 0;
            for (std::uint64_t x = o; x != 0 && n < fewest; x &= x - 1) ++n;
            if (n < fewest) {
                fewest = n;
                options = o;
                if (n <= 1) break;
            }
        }
        // Each set of terms is reached once: a branch excludes the options
        // tried before it.
        for (std::uint64_t o = options; o != 0; o &= o - 1) {
            const int p = std::countr_zero(o);
            const int next = cost + key[p];
            const std::uint16_t rest = uncovered & static_cast<std::uint16_t>(~mint[p]);
            if (!worse(rest != 0 ? next + 1 : next)) run(rest, excluded, chosen | std::uint64_t{1} << p, next);
            excluded |= std::uint64_t{1} << p;
        }
    }
};

}  // namespace

CoverResult minimumCover(int vars, std::uint16_t on, std::uint16_t dc, bool keepCovers)
{
    const CubeTable& t = cubeTable(vars);
    const int rows = 1 << vars;
    const std::uint16_t rowsMask = static_cast<std::uint16_t>((1u << rows) - 1);
    on &= rowsMask;
    const std::uint16_t may = (on | dc) & rowsMask;

    CoverResult result;
    if (on == 0) {
        result.count = 1;
        return result;
    }

    // Implicants: cubes true on no row outside `may`. Primes: implicants with
    // no implicant one literal shorter. Only primes touching `on` can be in a
    // minimum cover.
    CubeSet implicant = (CubeSet{1} << t.count) - 1;
    CubeSet touching = 0;
    for (int r = 0; r < rows; ++r) {
        if ((may >> r & 1) == 0) implicant &= ~t.containing[r];
        if ((on >> r & 1) != 0) touching |= t.containing[r];
    }
    CubeSet shorter = 0;
    for (int j = 0; j < vars; ++j) {
        shorter |= (implicant >> (2 * pow3(j))) & t.digit0[j];
        shorter |= (implicant >> pow3(j)) & t.digit1[j];
    }
    CubeSet primes = implicant & ~shorter & touching;

    CoverSearch s;
    for (; primes != 0; primes &= primes - 1) {
        const auto low = static_cast<std::uint64_t>(primes);
        const int i = low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(primes >> 64));
        if (s.primeCount == kMaxPrimes) throw std::logic_error("optimum: too many primes");
        const Cube& c = t.cube[i];
        const int p = s.primeCount++;
        s.mint[p] = c.minterms;
        s.key[p] = costKey(c.literals, 1);
        s.cube[p] = &c;
        for (std::uint16_t m = c.minterms & on; m != 0; m &= m - 1)
            s.coveredBy[std::countr_zero(m)] |= std::uint64_t{1} << p;
    }

    s.run(on, 0, 0, 0);
    result.key = s.best;
    result.count = s.count;
    for (int i = 0; i < s.count; ++i) {
        for (std::uint64_t m = s.found[i]; m != 0; m &= m - 1) {
            const int p = std::countr_zero(m);
            result.functions[i] |= s.mint[p];
            if (keepCovers) result.covers[i].push_back(*s.cube[p]);
        }
    }
    return result;
}

std::string formatCover(std::vector<Cube> cover, int vars, const std::array<char, 3>& letters)
{
    checkVars(vars);
    // Literal order: input 1 (the highest variable) .. input n, then Q;
    // direct before inverted.
    using Literal = std::pair<int, int>;  // (variable number 1..4, 0 direct / 1 inverted)
    std::vector<std::vector<Literal>> terms;
    for (const Cube& c : cover) {
        std::vector<Literal> term;
        for (int j = vars - 1; j >= 0; --j) {
            if ((c.care >> j & 1) == 0) continue;
            const int number = j == 0 ? 4 : vars - j;
            term.emplace_back(number, (c.value >> j & 1) != 0 ? 0 : 1);
        }
        terms.push_back(std::move(term));
    }
    std::sort(terms.begin(), terms.end());

    std::string text;
    for (const std::vector<Literal>& term : terms) {
        if (!text.empty()) text += '+';
        if (term.empty()) {
            text += '1';
            continue;
        }
        for (const auto& [number, inverted] : term) {
            char letter = number == 4 ? 'Q' : letters[number - 1];
            if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
            if (!inverted && letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
            text += letter;
        }
    }
    return text;
}

}  // namespace trig::optimum::detail
