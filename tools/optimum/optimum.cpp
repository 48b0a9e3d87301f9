/*
 * Finds the cheapest way to write each base input as a sum of products when every row of a truth
 * table allows a set of base-input vectors, and says whether that way is unique. optimise checks
 * the problem, packs the allowed vectors into one byte per row and runs Search, whose level method
 * fixes one base input per call and passes the narrowed rows down. Results return through offer as
 * a best key, a count capped at two and up to two sets of maps. optimise then tests the verdicts
 * in a fixed order: impossible, constant 0, tie, unique.
 */
#include "tools/optimum/optimum.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "tools/optimum/sop.h"

namespace trig::optimum {

using detail::CoverResult;
using detail::FunctionTable;

namespace {

constexpr int kMaxRows = 16;
using Rows = std::array<std::uint8_t, kMaxRows>;  // per row: vectors still allowed
using Maps = std::array<std::uint16_t, 3>;        // per base input: its map

// Branch and bound over the base inputs. All inputs but the last are
// enumerated as whole maps, cheapest first; the last one is the cheapest
// function between what the earlier maps force and leave free, found as a
// minimum cover with don't-cares. A search key is cost * 2 + (no zero map),
// so among equal costs a variant with a constant-0 map wins: the optimum
// then tells directly whether the best coding needs a 0.
class Search {
public:
    Search(const Problem& p, const Rows& allowed)
        : vars_(p.synthInputs + 1),
          rows_(1 << vars_),
          inputs_(p.baseInputs),
          table_(detail::functionTable(vars_)),
          allowed_(allowed)
    {
        // Most constrained inputs first: fewer maps to enumerate, and the
        // freest input is left to the cover search.
        std::array<int, 3> freeRows{};
        for (int k = 0; k < inputs_; ++k) {
            const auto [on, dc] = projection(allowed_, bitOf(k));
            freeRows[k] = std::popcount(dc);
            order_[k] = k;
        }
        // Only the first inputs_ entries are filled, so the sort stops there.
        std::stable_sort(order_.begin(), order_.begin() + inputs_,
                         [&](int a, int b) { return freeRows[a] < freeRows[b]; });
    }

    // Starts with nothing fixed; count is 1 because counts multiply from level to level. The
    // accessors below are meaningful only after this call.
    void run() { level(0, allowed_, 0, false, 1); }

    int bestKey() const { return best_; }
    int count() const { return count_; }
    const Maps& bestMaps() const { return bestMaps_; }
    bool haveSecond() const { return haveSecond_; }
    const Maps& secondMaps() const { return secondMaps_; }

private:
    int vars_;
    int rows_;
    int inputs_;
    const FunctionTable& table_;
    Rows allowed_;
    std::array<int, 3> order_{};  // search level -> base input (0 = input 1)
    // Maps on the current path, indexed by base input and not by level; entries of deeper levels
    // are stale until overwritten.
    Maps maps_{};

    // -1 until a coding is found. 4 literals and 2 terms cost 4 * 32 + 2 = 130, which gives 261,
    // or 260 when some map is constant 0.
    int best_ = -1;
    int count_ = 0;
    Maps bestMaps_{};
    Maps secondMaps_{};
    bool haveSecond_ = false;

    // (on, dc) -> (key, count); vars_ is not part of the id, so entries are valid for this Search
    // only.
    std::unordered_map<std::uint32_t, std::pair<int, int>> coverCache_;

    int bitOf(int input) const { return inputs_ - 1 - input; }
    std::uint16_t rowsMask() const { return static_cast<std::uint16_t>((1u << rows_) - 1); }

    // Mask of the vectors whose given bit has the wanted value: bit 0 at one gives 0xAA, bit 2 at
    // one gives 0xF0. With fewer base inputs the surplus vectors drop out when ANDed with the
    // candidates.
    static std::uint8_t vectorsWith(int bit, bool one)
    {
        std::uint8_t m = 0;
        for (int v = 0; v < 8; ++v)
            if (((v >> bit & 1) != 0) == one) m |= static_cast<std::uint8_t>(1u << v);
        return m;
    }

    // Rows where the input must be 1, and rows where it may be either.
    std::pair<std::uint16_t, std::uint16_t> projection(const Rows& cand, int bit) const
    {
        const std::uint8_t ones = vectorsWith(bit, true);
        const std::uint8_t zeros = vectorsWith(bit, false);
        std::uint16_t on = 0, dc = 0;
        for (int r = 0; r < rows_; ++r) {
            const bool can1 = (cand[r] & ones) != 0;
            const bool can0 = (cand[r] & zeros) != 0;
            // on and dc stay disjoint, which the subset walk in level relies on. A row with no
            // candidate left would look like a forced 0, so callers must keep every row non-empty.
            if (can1 && can0) dc |= static_cast<std::uint16_t>(1u << r);
            else if (can1) on |= static_cast<std::uint16_t>(1u << r);
        }
        return {on, dc};
    }

    std::pair<int, int> cheapest(std::uint16_t on, std::uint16_t dc)
    {
        const std::uint32_t id = std::uint32_t{on} << 16 | dc;
        auto it = coverCache_.find(id);
        if (it != coverCache_.end()) return it->second;
        const CoverResult r = detail::minimumCover(vars_, on, dc, false);
        return coverCache_[id] = {r.key, r.count};
    }

    // An equal key is still pursued until two solutions are counted; otherwise a tie would go
    // unnoticed.
    bool worse(int key) const { return best_ >= 0 && (key > best_ || (key == best_ && count_ >= 2)); }

    // A count of 0 records an alternative coding that the previous call has already counted. The
    // second coding is stored only if its maps differ; two formulas for the same maps raise the
    // count alone.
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

    // Fixes input order_[l] within the vectors still allowed per row; cost, hasZero and count sum
    // up the maps already fixed.
    void level(int l, const Rows& cand, int cost, bool hasZero, int count)
    {
        // Lower bound: every remaining input on its own, ignoring how the
        // inputs of one row are tied together.
        std::array<std::pair<std::uint16_t, std::uint16_t>, 3> proj{};
        std::array<int, 3> lower{};
        int lowerSum = 0;
        bool zeroAhead = false;
        for (int k = l; k < inputs_; ++k) {
            proj[k] = projection(cand, bitOf(order_[k]));
            lower[k] = cheapest(proj[k].first, proj[k].second).first;
            lowerSum += lower[k];
            if (proj[k].first == 0) zeroAhead = true;
        }
        // The zero flag is taken at its most favourable, so the bound never exceeds the key of a
        // coding below this point.
        if (worse((cost + lowerSum) << 1 | ((hasZero || zeroAhead) ? 0 : 1))) return;

        const auto [on, dc] = proj[l];
        if (l == inputs_ - 1) {
            const auto [key, n] = cheapest(on, dc);
            const int total = (cost + key) << 1 | ((hasZero || on == 0) ? 0 : 1);
            if (worse(total)) return;
            const CoverResult r = detail::minimumCover(vars_, on, dc, true);
            Maps maps = maps_;
            // Free rows take whatever value the chosen terms give them, so the map is the union of
            // the terms and may hold more rows than on.
            maps[order_[l]] = unionOf(r.covers[0]);
            offer(total, std::min(count * n, 2), maps);
            if (r.count > 1) {
                Maps other = maps_;
                other[order_[l]] = unionOf(r.covers[1]);
                offer(total, 0, other);  // only remembers a second coding
            }
            return;
        }

        const int rest = lowerSum - lower[l];
        bool zeroRest = hasZero;
        for (int k = l + 1; k < inputs_; ++k) zeroRest = zeroRest || proj[k].first == 0;

        const int input = order_[l];
        const int bit = bitOf(input);
        const std::uint8_t ones = vectorsWith(bit, true);
        const std::uint8_t zeros = vectorsWith(bit, false);

        // Returns false to end the enumeration, true to go on. The first test assumes the
        // favourable zero flag, so when it fails it also fails for all dearer maps; the second
        // uses the real flag and drops f alone.
        auto tryMap = [&](std::uint16_t f) -> bool {
            const int c = table_.key[f];
            if (worse((cost + c + rest) << 1)) return false;  // all later maps cost as much
            if (worse((cost + c + rest) << 1 | ((zeroRest || f == 0) ? 0 : 1))) return true;
            Rows next = cand;
            // A 1 in f keeps the vectors with this input on, a 0 those with it off. As f agrees
            // with on and dc, no row becomes empty.
            for (int r = 0; r < rows_; ++r) next[r] &= (f >> r & 1) != 0 ? ones : zeros;
            maps_[input] = f;
            level(l + 1, next, cost + c, hasZero || f == 0, std::min(count * table_.count[f], 2));
            return true;
        };

        // Candidates cheapest first: either all fillings of the free rows,
        // sorted, or the global cost order filtered, whichever is cheaper
        // (sorting costs a few passes more than scanning).
        const int freeRows = std::popcount(dc);
        std::size_t limit = table_.byCost.size();
        if (best_ >= 0) {
            // The most this map may cost: the best, less the maps already fixed and the bound for
            // the rest. upper_bound keeps maps of exactly that cost, which may reveal a tie or a
            // constant 0.
            const int budget = (best_ >> 1) - cost - rest;
            limit = static_cast<std::size_t>(
                std::upper_bound(table_.byCost.begin(), table_.byCost.end(), budget,
                                 [this](int b, std::uint16_t f) { return b < table_.key[f]; }) -
                table_.byCost.begin());
        }
        // With four variables and no best yet, limit is 65536, so up to 13 free rows are filled (8
        // << 13 = 65536) and 14 or more are scanned.
        if ((std::size_t{8} << freeRows) <= limit) {
            std::vector<std::pair<int, std::uint16_t>> fills;
            fills.reserve(std::size_t{1} << freeRows);
            std::uint16_t sub = 0;
            do {
                const std::uint16_t f = on | sub;
                fills.emplace_back(table_.key[f], f);
                // Steps to the next subset of dc and wraps to 0 after the last: dc = 101 gives
                // 000, 001, 100, 101.
                sub = static_cast<std::uint16_t>((sub - dc) & dc);
            } while (sub != 0);
            // Equal keys fall back to the lower map number, the same order as in byCost, so both
            // branches visit maps alike.
            std::sort(fills.begin(), fills.end());
            for (const auto& fill : fills)
                if (!tryMap(fill.second)) break;
        } else {
            const std::uint16_t fixed = static_cast<std::uint16_t>(rowsMask() & ~dc);
            for (std::size_t i = 0; i < limit; ++i) {
                const std::uint16_t f = table_.byCost[i];
                if ((f & fixed) != on) continue;
                if (!tryMap(f)) break;
            }
        }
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

// Derives a formula afresh from each map, since the search keeps maps only.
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

// Malformed input throws, while an impossible problem is a verdict. Formulas are filled in only
// for the unique verdict; the others set reason.
Result optimise(const Problem& p)
{
    if (p.synthInputs < 1 || p.synthInputs > 3) throw std::invalid_argument("optimum: 1..3 synthesised inputs");
    if (p.baseInputs < 1 || p.baseInputs > 3) throw std::invalid_argument("optimum: 1..3 base inputs");
    const int vars = p.synthInputs + 1;
    const int rows = 1 << vars;
    if (static_cast<int>(p.allowed.size()) != rows)
        throw std::invalid_argument("optimum: the coded table needs 2^(n+1) rows");
    const int vectors = 1 << p.baseInputs;
    const unsigned full = (1u << vectors) - 1;

    Result result;
    result.searchSpace = 1;
    Rows allowed{};
    for (int r = 0; r < rows; ++r) {
        // For two base inputs full is 1111, so a mask with bit 4 set is rejected. All rows pass
        // this check before the empty-row test, so bad input throws even if an earlier row is
        // empty.
        if ((p.allowed[r] & ~full) != 0) throw std::invalid_argument("optimum: vector beyond the base inputs");
        allowed[r] = p.allowed[r];
        result.searchSpace *= std::popcount(static_cast<unsigned>(allowed[r]));
    }
    for (int r = 0; r < rows; ++r) {
        if (allowed[r] == 0) {
            result.verdict = Verdict::NoVariant;
            result.reason = "row " + std::to_string(r) + " allows no base-input vector";
            return result;
        }
    }

    Search search(p, allowed);
    search.run();
    // Not -1 here: every row has a vector, so the search reaches at least one coding. The shift
    // below removes the zero flag.
    const int best = search.bestKey();
    result.cost = detail::costOf(best >> 1);

    // Can every base input be 1 somewhere at once? Track which sets of
    // inputs a choice of one vector per row can turn on.
    std::uint32_t reachable = 1;  // bit s: the inputs of vector set s can be on
    for (int r = 0; r < rows; ++r) {
        std::uint32_t next = 0;
        for (int s = 0; s < vectors; ++s) {
            if ((reachable >> s & 1) == 0) continue;
            // With two inputs and two rows that each allow 01 and 10, the sets grow from {00} to
            // {01, 10} to {01, 10, 11}; 11 means both inputs can be on.
            for (int v = 0; v < vectors; ++v)
                if ((allowed[r] >> v & 1) != 0) next |= 1u << (s | v);
        }
        reachable = next;
    }
    // Every coding then has a constant-0 map, so without this earlier test the NeedsZero branch
    // would answer.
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
    // A constant-0 coding that only equals others in cost ends here too, ahead of the tie test.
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
            // With no second coding, the count of 2 comes from a map that has two minimal
            // formulas; the first such input is reported.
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
    // A count of 1 means each map has a single minimal formula, so deriving it again yields the
    // one the search counted.
    for (int k = 0; k < p.baseInputs; ++k)
        result.formulas[k] = minimalSop(maps[k], p.synthInputs, p.letters).formula;
    return result;
}

}  // namespace trig::optimum
