// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/generators/optimum/optimum.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "tools/generators/optimum/sop.h"

namespace trig::optimum {

using detail::CoverResult;

namespace {

constexpr int kMaxRows = 16;
using Rows = std::array<std::uint8_t, kMaxRows>;  // per row: vectors still allowed
using Maps = std::array<std::uint16_t, 3>;        // per base input: its map

// Sets of base vectors that are subcubes of {0,1}^m: the inputs of such a
// row can be chosen independently of each other.
struct VectorSets {
    std::array<bool, 256> product{};
    // A partition of each set into disjoint subcubes, largest first.
    std::array<std::vector<std::uint8_t>, 256> parts;
};

const VectorSets& vectorSets(int inputs)
{
    static const std::array<VectorSets, 4> all = [] {
        std::array<VectorSets, 4> a;
        for (int m = 1; m <= 3; ++m) {
            const int vectors = 1 << m;
            std::vector<std::uint8_t> subcubes;  // as vector sets, largest first
            for (int care = 0; care < vectors; ++care)
                for (int value = 0; value < vectors; ++value) {
                    if ((value & ~care) != 0) continue;
                    std::uint8_t set = 0;
                    for (int v = 0; v < vectors; ++v)
                        if ((v & care) == value) set |= static_cast<std::uint8_t>(1u << v);
                    subcubes.push_back(set);
                }
            std::stable_sort(subcubes.begin(), subcubes.end(), [](std::uint8_t x, std::uint8_t y) {
                return std::popcount(static_cast<unsigned>(x)) > std::popcount(static_cast<unsigned>(y));
            });
            VectorSets& sets = a[m];
            for (std::uint8_t c : subcubes) sets.product[c] = true;
            for (int set = 1; set < (1 << vectors); ++set) {
                unsigned rest = static_cast<unsigned>(set);
                for (std::uint8_t c : subcubes)
                    if ((c & ~rest) == 0 && (c & rest) != 0) {
                        sets.parts[set].push_back(c);
                        rest &= ~static_cast<unsigned>(c);
                    }
            }
        }
        return a;
    }();
    return all[inputs];
}

// Branch and bound over the rows of the coded table. A node is a set of
// allowed vectors per row. Its lower bound treats every base input on its
// own: the cheapest function between the rows where the input must be 1 and
// those where it may be 1, a minimum cover with don't-cares. Once every row's
// set is a subcube the inputs no longer constrain each other, so the bound is
// the node's exact optimum. Otherwise one row's set is split into disjoint
// subcubes, so each coding is in exactly one branch and ties count right.
//
// A search key is cost * 2 + (no zero map): among equal costs a coding with a
// constant-0 map wins, and the optimum tells directly whether it needs a 0.
class Search {
public:
    Search(const Problem& p, const Rows& allowed)
        : vars_(p.synthInputs + 1),
          rows_(1 << vars_),
          inputs_(p.baseInputs),
          sets_(vectorSets(inputs_)),
          allowed_(allowed)
    {
        for (int k = 0; k < inputs_; ++k) {
            const int bit = inputs_ - 1 - k;
            for (int v = 0; v < 8; ++v)
                if ((v >> bit & 1) != 0) ones_[k] |= static_cast<std::uint8_t>(1u << v);
            zeros_[k] = static_cast<std::uint8_t>(~ones_[k]);
        }
    }

    void run() { node(allowed_, bound(allowed_)); }

    int bestKey() const { return best_; }
    int count() const { return count_; }
    const Maps& bestMaps() const { return bestMaps_; }
    bool haveSecond() const { return haveSecond_; }
    const Maps& secondMaps() const { return secondMaps_; }

private:
    struct Bound {
        int key = 0;    // search key of the bound
        int count = 1;  // (coding, formulas) pairs reaching it, capped at 2
        Maps first{};   // each input's cheapest map on its own
        std::array<std::array<std::uint16_t, 2>, 3> alternatives{};
        std::array<int, 3> counts{};
    };

    struct Cheapest {
        int key;
        int count;
        std::array<std::uint16_t, 2> functions;
    };

    int vars_;
    int rows_;
    int inputs_;
    const VectorSets& sets_;
    Rows allowed_;
    std::array<std::uint8_t, 3> ones_{}, zeros_{};  // vectors with input k at 1 / at 0

    int best_ = -1;
    int count_ = 0;
    Maps bestMaps_{};
    Maps secondMaps_{};
    bool haveSecond_ = false;

    std::unordered_map<std::uint32_t, Cheapest> coverCache_;

    const Cheapest& cheapest(std::uint16_t on, std::uint16_t dc)
    {
        const std::uint32_t id = std::uint32_t{on} << 16 | dc;
        auto it = coverCache_.find(id);
        if (it != coverCache_.end()) return it->second;
        const CoverResult r = detail::minimumCover(vars_, on, dc, false);
        return coverCache_[id] = Cheapest{r.key, r.count, r.functions};
    }

    Bound bound(const Rows& cand)
    {
        Bound b;
        int cost = 0;
        bool zero = false;
        for (int k = 0; k < inputs_; ++k) {
            std::uint16_t on = 0, dc = 0;
            for (int r = 0; r < rows_; ++r) {
                const bool can1 = (cand[r] & ones_[k]) != 0;
                const bool can0 = (cand[r] & zeros_[k]) != 0;
                if (can1 && can0) dc |= static_cast<std::uint16_t>(1u << r);
                else if (can1) on |= static_cast<std::uint16_t>(1u << r);
            }
            const Cheapest& c = cheapest(on, dc);
            cost += c.key;
            b.count = std::min(b.count * c.count, 2);
            b.counts[k] = c.count;
            b.first[k] = c.functions[0];
            b.alternatives[k] = c.functions;
            zero = zero || on == 0;
        }
        b.key = cost << 1 | (zero ? 0 : 1);
        return b;
    }

    // Whether the inputs' cheapest maps, each taken on its own, happen to
    // form a coding of this node.
    bool consistent(const Rows& cand, const Maps& maps) const
    {
        for (int r = 0; r < rows_; ++r) {
            int v = 0;
            for (int k = 0; k < inputs_; ++k) v = v << 1 | (maps[k] >> r & 1);
            if ((cand[r] >> v & 1) == 0) return false;
        }
        return true;
    }

    // Ties only matter while the optimum needs no constant 0, and only up to two.
    bool worse(int key) const
    {
        return best_ >= 0 && (key > best_ || (key == best_ && (count_ >= 2 || (best_ & 1) == 0)));
    }

    void offer(int key, int count, const Maps& maps)
    {
        if (best_ < 0 || key < best_) {
            best_ = key;
            count_ = std::min(count, 2);
            bestMaps_ = maps;
            haveSecond_ = false;
        } else if (key == best_) {
            if (!haveSecond_ && maps != bestMaps_) {
                secondMaps_ = maps;
                haveSecond_ = true;
            }
            count_ = std::min(count_ + count, 2);
        }
    }

    // The node's optimum is its bound, reached by `b.count` pairs.
    void settle(const Bound& b)
    {
        offer(b.key, b.count, b.first);
        for (int k = 0; k < inputs_; ++k) {
            if (b.counts[k] < 2 || b.alternatives[k][1] == b.first[k]) continue;
            Maps other = b.first;
            other[k] = b.alternatives[k][1];
            offer(b.key, 0, other);  // only remembers a second coding
        }
    }

    void node(const Rows& cand, const Bound& b)
    {
        if (worse(b.key)) return;

        // Split a row that is not yet a subcube, preferring one where the
        // inputs' cheapest maps disagree with the row, and then the row with
        // the most vectors.
        int split = -1, splitScore = -1;
        for (int r = 0; r < rows_; ++r) {
            if (sets_.product[cand[r]]) continue;
            int v = 0;
            for (int k = 0; k < inputs_; ++k) v = v << 1 | (b.first[k] >> r & 1);
            const int score = ((cand[r] >> v & 1) == 0 ? 16 : 0) + std::popcount(static_cast<unsigned>(cand[r]));
            if (score > splitScore) {
                split = r;
                splitScore = score;
            }
        }
        // Every row a subcube: the inputs are independent, the bound exact.
        if (split < 0) {
            settle(b);
            return;
        }
        // The cheapest maps fit together: the bound is reached. When each is
        // the only cheapest map of its input nothing else in the node can
        // reach it either.
        // Nodes hold disjoint sets of codings, so with one optimum already
        // counted elsewhere this node makes it a tie.
        if (consistent(cand, b.first)) {
            if (b.count == 1 || (b.key == best_ && count_ >= 1)) {
                offer(b.key, b.count, b.first);
                return;
            }
            offer(b.key, 0, b.first);  // an upper bound; the count comes from the branches
        }

        // Children in order of their bounds, the most promising first.
        const std::vector<std::uint8_t>& parts = sets_.parts[cand[split]];
        const std::size_t n = parts.size();
        std::array<Rows, 8> children{};
        std::array<Bound, 8> bounds{};
        std::array<std::size_t, 8> order{};
        for (std::size_t i = 0; i < n; ++i) {
            children[i] = cand;
            children[i][split] = parts[i];
            bounds[i] = bound(children[i]);
            order[i] = i;
        }
        std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n),
                  [&](std::size_t x, std::size_t y) { return bounds[x].key < bounds[y].key; });
        for (std::size_t i = 0; i < n; ++i) node(children[order[i]], bounds[order[i]]);
    }

    static std::uint16_t unionOf(const std::vector<detail::Cube>& cover)
    {
        std::uint16_t f = 0;
        for (const detail::Cube& c : cover) f |= c.minterms;
        return f;
    }
};

std::string describe(Cost c)
{
    return std::to_string(c.literals) + " literals, " + std::to_string(c.terms) + " terms";
}

std::string codingText(const Maps& maps, int inputs, int vars, const std::array<char, 3>& letters)
{
    std::string text;
    for (int k = 0; k < inputs; ++k) {
        if (k > 0) text += "; ";
        const CoverResult r = detail::minimumCover(vars, maps[k], 0, true);
        const std::string f = detail::formatCover(r.covers[0], vars, letters);
        text += "input " + std::to_string(k + 1) + " = " + (f.empty() ? "0" : f);
    }
    return text;
}

}  // namespace

Sop minimalSop(std::uint16_t truthTable, int synthInputs, const std::array<char, 3>& letters)
{
    if (synthInputs < 1 || synthInputs > 3) throw std::invalid_argument("optimum: 1..3 synthesised inputs");
    const int vars = synthInputs + 1;
    const CoverResult r = detail::minimumCover(vars, truthTable, 0, true);
    return Sop{detail::costOf(r.key), detail::formatCover(r.covers[0], vars, letters), r.count == 1};
}

namespace {

// The problem's rows, checked: std::invalid_argument on a malformed problem.
Rows checkedRows(const Problem& p)
{
    if (p.synthInputs < 1 || p.synthInputs > 3) throw std::invalid_argument("optimum: 1..3 synthesised inputs");
    if (p.baseInputs < 1 || p.baseInputs > 3) throw std::invalid_argument("optimum: 1..3 base inputs");
    const int rows = 1 << (p.synthInputs + 1);
    if (static_cast<int>(p.allowed.size()) != rows)
        throw std::invalid_argument("optimum: the coded table needs 2^(n+1) rows");
    const unsigned full = (1u << (1 << p.baseInputs)) - 1;
    Rows allowed{};
    for (int r = 0; r < rows; ++r) {
        if ((p.allowed[r] & ~full) != 0) throw std::invalid_argument("optimum: vector beyond the base inputs");
        allowed[r] = p.allowed[r];
    }
    return allowed;
}

}  // namespace

std::optional<Cost> cheapestWithZeroMap(const Problem& p)
{
    const Rows allowed = checkedRows(p);
    const int rows = 1 << (p.synthInputs + 1);
    std::optional<Cost> cheapest;
    for (int k = 0; k < p.baseInputs; ++k) {
        // Only the vectors with input k at 0: every coding left has map k constant 0.
        const int bit = p.baseInputs - 1 - k;
        Rows zero{};
        bool possible = true;
        for (int r = 0; r < rows; ++r) {
            for (int v = 0; v < 8; ++v)
                if ((allowed[r] >> v & 1) != 0 && (v >> bit & 1) == 0) zero[r] |= static_cast<std::uint8_t>(1u << v);
            possible = possible && zero[r] != 0;
        }
        if (!possible) continue;
        Search search(p, zero);
        search.run();
        const Cost cost = detail::costOf(search.bestKey() >> 1);
        if (!cheapest || cost < *cheapest) cheapest = cost;
    }
    return cheapest;
}

Result optimise(const Problem& p)
{
    const Rows allowed = checkedRows(p);
    const int vars = p.synthInputs + 1;
    const int rows = 1 << vars;
    const int vectors = 1 << p.baseInputs;

    Result result;
    result.searchSpace = 1;
    for (int r = 0; r < rows; ++r) result.searchSpace *= std::popcount(static_cast<unsigned>(allowed[r]));
    for (int r = 0; r < rows; ++r) {
        if (allowed[r] == 0) {
            result.verdict = Verdict::NoVariant;
            result.reason = "row " + std::to_string(r) + " allows no base-input vector";
            return result;
        }
    }

    Search search(p, allowed);
    search.run();
    const int best = search.bestKey();
    result.cost = detail::costOf(best >> 1);

    // Can every base input be 1 somewhere at once? Track which sets of
    // inputs a choice of one vector per row can turn on.
    std::uint32_t reachable = 1;  // bit s: the inputs of vector set s can be on
    for (int r = 0; r < rows; ++r) {
        std::uint32_t next = 0;
        for (int s = 0; s < vectors; ++s) {
            if ((reachable >> s & 1) == 0) continue;
            for (int v = 0; v < vectors; ++v)
                if ((allowed[r] >> v & 1) != 0) next |= 1u << (s | v);
        }
        reachable = next;
    }
    if ((reachable >> (vectors - 1) & 1) == 0) {
        result.verdict = Verdict::NoVariant;
        std::string never;
        for (int k = 0; k < p.baseInputs; ++k) {
            const int bit = p.baseInputs - 1 - k;
            bool one = false;
            for (int r = 0; r < rows; ++r)
                for (int v = 0; v < vectors; ++v)
                    if ((allowed[r] >> v & 1) != 0 && (v >> bit & 1) != 0) one = true;
            if (!one) never += (never.empty() ? "" : ", ") + std::to_string(k + 1);
        }
        result.reason = never.empty() ? "no coding gives every base input a 1"
                                      : "base input " + never + " is 0 in every coding";
        return result;
    }

    const Maps& maps = search.bestMaps();
    if ((best & 1) == 0) {
        result.verdict = Verdict::NeedsZero;
        std::string zero;
        for (int k = 0; k < p.baseInputs; ++k)
            if (maps[k] == 0) zero += (zero.empty() ? "" : ", ") + std::to_string(k + 1);
        result.reason = "the optimum (" + describe(result.cost) + ") leaves base input " + zero +
                        " constant 0: " + codingText(maps, p.baseInputs, vars, p.letters);
        return result;
    }

    if (search.count() > 1) {
        result.verdict = Verdict::Tie;
        if (search.haveSecond()) {
            result.reason = "two optimal codings (" + describe(result.cost) + "): " +
                            codingText(maps, p.baseInputs, vars, p.letters) + " and " +
                            codingText(search.secondMaps(), p.baseInputs, vars, p.letters);
        } else {
            for (int k = 0; k < p.baseInputs; ++k) {
                const CoverResult r = detail::minimumCover(vars, maps[k], 0, true);
                if (r.count < 2) continue;
                result.reason = "base input " + std::to_string(k + 1) + " has two minimal formulas (" +
                                describe(detail::costOf(r.key)) + "): " +
                                detail::formatCover(r.covers[0], vars, p.letters) + " and " +
                                detail::formatCover(r.covers[1], vars, p.letters);
                break;
            }
        }
        return result;
    }

    result.verdict = Verdict::Unique;
    for (int k = 0; k < p.baseInputs; ++k)
        result.formulas[k] = minimalSop(maps[k], p.synthInputs, p.letters).formula;
    return result;
}

}  // namespace trig::optimum
