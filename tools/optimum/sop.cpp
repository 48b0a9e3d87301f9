/*
 * Finds minimum sums of products by exact search and formats them as text. cubes builds the
 * product terms for each variable count; minimumCover narrows them to the prime implicants that
 * touch the wanted rows and hands these to CoverSearch, a branch and bound that keeps the least
 * cost, a count capped at two and, on request, the terms. functionTable runs minimumCover over all
 * four-variable functions and derives the smaller tables from the result. Both caches are built
 * once, on first use, and last until the program ends, so references into them stay valid.
 */
#include "tools/optimum/sop.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace trig::optimum::detail {

namespace {

// Lists each term once: value bits outside care must be 0, which leaves 3^vars terms, 81 for four
// variables. With three variables, care 101 and value 100 hold on rows 4 and 6, so minterms is
// 0x50.
std::vector<Cube> buildCubes(int vars)
{
    const int rows = 1 << vars;
    std::vector<Cube> all;
    for (int care = 0; care < rows; ++care) {
        for (int value = 0; value < rows; ++value) {
            if ((value & ~care) != 0) continue;
            Cube c;
            c.care = static_cast<std::uint8_t>(care);
            c.value = static_cast<std::uint8_t>(value);
            c.literals = std::popcount(static_cast<unsigned>(care));
            for (int r = 0; r < rows; ++r)
                if ((r & care) == value) c.minterms |= static_cast<std::uint16_t>(1u << r);
            all.push_back(c);
        }
    }
    // Short terms come first and so get the low prime numbers, which CoverSearch tries first.
    std::stable_sort(all.begin(), all.end(),
                     [](const Cube& a, const Cube& b) { return a.literals < b.literals; });
    return all;
}

// A prime implicant has at most 32 instances for four variables; 64 bits
// leave room and keep the search in plain masks.
constexpr int kMaxPrimes = 64;

struct CoverSearch {
    int primeCount = 0;
    std::array<std::uint16_t, kMaxPrimes> mint{};
    std::array<int, kMaxPrimes> key{};
    std::array<const Cube*, kMaxPrimes> cube{};
    // Per row, the mask of primes that cover it; filled only for rows that must be 1.
    std::array<std::uint64_t, 16> coveredBy{};
    bool keep = false;

    // Must be set to -1 before run, meaning nothing found yet: with the default 0, worse would
    // reject every term, as each costs at least 1.
    int best = 0;
    int count = 0;
    std::vector<int> chosen;
    std::array<std::vector<int>, 2> found;

    bool worse(int cost) const { return best >= 0 && (cost > best || (cost == best && count >= 2)); }

    // Adds terms until no row is uncovered. excluded is passed by value, so terms ruled out inside
    // a branch are available again to its caller.
    void run(std::uint16_t uncovered, std::uint64_t excluded, int cost)
    {
        if (uncovered == 0) {
            if (best < 0 || cost < best) {
                best = cost;
                count = 1;
                if (keep) found[0] = chosen;
            } else if (cost == best) {
                if (keep && count == 1) found[1] = chosen;
                count = std::min(count + 1, 2);
            }
            return;
        }
        // Branch on the row with the fewest ways left to cover it.
        std::uint64_t options = 0;
        int fewest = kMaxPrimes + 1;
        for (std::uint16_t u = uncovered; u != 0; u &= u - 1) {
            const int row = std::countr_zero(u);
            const std::uint64_t o = coveredBy[row] & ~excluded;
            const int n = std::popcount(o);
            if (n < fewest) {
                fewest = n;
                options = o;
                // Zero options end this branch, as the loop below has nothing to try; a single
                // option is forced.
                if (n <= 1) break;
            }
        }
        // Each set of terms is reached once: a branch excludes the options
        // tried before it.
        for (std::uint64_t o = options; o != 0; o &= o - 1) {
            const int p = std::countr_zero(o);
            const int next = cost + key[p];
            const std::uint16_t rest = uncovered & static_cast<std::uint16_t>(~mint[p]);
            // Any further term costs at least 1 (no literals, one term), so that much is added
            // while rows remain.
            if (!worse(rest != 0 ? next + 1 : next)) {
                if (keep) chosen.push_back(p);
                run(rest, excluded, next);
                if (keep) chosen.pop_back();
            }
            excluded |= std::uint64_t{1} << p;
        }
    }
};

void checkVars(int vars)
{
    if (vars < 1 || vars > kMaxVars) throw std::invalid_argument("optimum: 1..4 variables");
}

}  // namespace

const std::vector<Cube>& cubes(int vars)
{
    checkVars(vars);
    static const std::array<std::vector<Cube>, kMaxVars + 1> all = [] {
        std::array<std::vector<Cube>, kMaxVars + 1> a;
        for (int v = 1; v <= kMaxVars; ++v) a[v] = buildCubes(v);
        return a;
    }();
    return all[vars];
}

CoverResult minimumCover(int vars, std::uint16_t on, std::uint16_t dc, bool keepCovers)
{
    const std::vector<Cube>& all = cubes(vars);
    const std::uint16_t rowsMask = static_cast<std::uint16_t>((1u << (1 << vars)) - 1);
    on &= rowsMask;
    const std::uint16_t may = (on | dc) & rowsMask;

    CoverResult result;
    if (on == 0) {
        result.count = 1;
        return result;
    }

    // Implicants first, then the primes among them: no implicant one literal
    // shorter contains them. Only primes touching `on` can be in a minimum cover.
    std::array<bool, 256> implicant{};
    // care and value are below 16, so care * 16 + value is a distinct index below 256. A term
    // qualifies if it is true on no row that must be 0.
    for (const Cube& c : all)
        implicant[c.care * 16 + c.value] = (c.minterms & ~may) == 0;

    CoverSearch s;
    s.keep = keepCovers;
    for (const Cube& c : all) {
        if (!implicant[c.care * 16 + c.value] || (c.minterms & on) == 0) continue;
        bool prime = true;
        for (unsigned free = c.care; free != 0 && prime; free &= free - 1) {
            // Lowest set bit of free. If the term without that literal is still an implicant, it
            // costs 32 less and covers at least the same rows, so c cannot be in a minimum cover.
            const unsigned bit = free & (~free + 1);
            if (implicant[(c.care & ~bit) * 16 + (c.value & ~bit)]) prime = false;
        }
        if (!prime) continue;
        if (s.primeCount == kMaxPrimes) throw std::logic_error("optimum: too many primes");
        const int p = s.primeCount++;
        s.mint[p] = c.minterms;
        s.key[p] = costKey(c.literals, 1);
        s.cube[p] = &c;
        // Don't-care rows are left out, since nothing has to cover them.
        for (std::uint16_t m = c.minterms & on; m != 0; m &= m - 1)
            s.coveredBy[std::countr_zero(m)] |= std::uint64_t{1} << p;
    }

    s.best = -1;
    s.run(on, 0, 0);
    result.key = s.best;
    result.count = s.count;
    if (keepCovers) {
        // Only the first s.count entries are current: a cheaper cover resets the count to 1 and
        // leaves an older found[1] behind.
        for (int i = 0; i < s.count; ++i)
            for (int p : s.found[i]) result.covers[i].push_back(*s.cube[p]);
    }
    return result;
}

const FunctionTable& functionTable(int vars)
{
    checkVars(vars);
    static std::array<FunctionTable, kMaxVars + 1> tables;
    static std::once_flag once;
    std::call_once(once, [] {
        // Four variables are computed; a function of fewer variables is the
        // same function with the extra variables unused, and a minimal SOP
        // never mentions a variable the function does not depend on.
        FunctionTable& t4 = tables[kMaxVars];
        t4.key.resize(1 << 16);
        t4.count.resize(1 << 16);
        for (unsigned f = 0; f < (1u << 16); ++f) {
            const CoverResult r = minimumCover(kMaxVars, static_cast<std::uint16_t>(f), 0, false);
            t4.key[f] = static_cast<std::uint16_t>(r.key);
            t4.count[f] = static_cast<std::uint8_t>(r.count);
        }
        for (int v = 1; v < kMaxVars; ++v) {
            FunctionTable& t = tables[v];
            const int rows = 1 << v;
            const unsigned functions = 1u << rows;
            t.key.resize(functions);
            t.count.resize(functions);
            for (unsigned f = 0; f < functions; ++f) {
                unsigned wide = 0;
                // Repeats f across the 16 rows so that the extra high variables have no effect:
                // with two variables, 0110 becomes 0x6666.
                for (int shift = 0; shift < 16; shift += rows) wide |= f << shift;
                t.key[f] = t4.key[wide];
                t.count[f] = t4.count[wide];
            }
        }
        for (int v = 1; v <= kMaxVars; ++v) {
            FunctionTable& t = tables[v];
            t.byCost.resize(t.key.size());
            for (std::size_t f = 0; f < t.key.size(); ++f) t.byCost[f] = static_cast<std::uint16_t>(f);
            // Search cuts this list with upper_bound, which needs it sorted by key; equal keys
            // stay in ascending function number.
            std::stable_sort(t.byCost.begin(), t.byCost.end(),
                             [&t](std::uint16_t a, std::uint16_t b) { return t.key[a] < t.key[b]; });
        }
    });
    return tables[vars];
}

// Direct literals come out in lower case and inverted ones in upper case: with three variables and
// first letter a, care 101 and value 100 read aQ.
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
            // Q is numbered 4 whatever vars is, so it sorts last; with three variables, bits 2, 1,
            // 0 become 1, 2, 4.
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
