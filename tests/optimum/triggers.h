// SPDX-License-Identifier: GPL-3.0-or-later
// Trigger next-state functions for building coding problems by hand, the way
// the coded transition table does: a row allows exactly the base vectors that
// make the row's transition, every vector when the next state is undefined.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tools/generators/optimum/optimum.h"

namespace optimum_test {

// Turns pairs of next-state functions into problems for the optimiser tests. asynchronousTriggers
// defines the basic types, allTriggers adds their clocked forms, and trigger looks one up by name.
// problemFor then runs two of them side by side, taking the target state from the synthesised one
// and trying each input vector on the base one. Both get their inputs from bitsOf, so the first
// input is the most significant bit throughout.
inline constexpr int X = 2;  // undefined next state

// `next` expects one value per letter, in the same order, and returns 0, 1 or X.
struct Trigger {
    std::string name;
    std::string letters;  // inputs 1..n
    std::function<int(const std::vector<int>& in, int q)> next;
};

// `both` is the result for r = s = 1, the one combination in which the RS, R, S and E types
// differ.
inline int rsNext(int r, int s, int q, int both)
{
    if (r == 0 && s == 0) return q;
    if (r == 1 && s == 0) return 0;
    if (r == 0 && s == 1) return 1;
    return both;
}

inline Trigger clocked(const Trigger& t)
{
    Trigger c{"C" + t.name, "C" + t.letters, nullptr};
    // The function is copied because the new trigger outlives `t`, which in allTriggers belongs to
    // a temporary list.
    auto inner = t.next;
    c.next = [inner](const std::vector<int>& in, int q) {
        // With the first input at 0 the state holds, even where the inner function would return X.
        if (in[0] == 0) return q;
        return inner(std::vector<int>(in.begin() + 1, in.end()), q);
    };
    return c;
}

inline std::vector<Trigger> asynchronousTriggers()
{
    return {
        {"RS", "RS", [](const std::vector<int>& in, int q) { return rsNext(in[0], in[1], q, X); }},
        {"R", "RS", [](const std::vector<int>& in, int q) { return rsNext(in[0], in[1], q, 0); }},
        {"S", "RS", [](const std::vector<int>& in, int q) { return rsNext(in[0], in[1], q, 1); }},
        {"E", "RS", [](const std::vector<int>& in, int q) { return rsNext(in[0], in[1], q, q); }},
        {"JK", "JK",
         [](const std::vector<int>& in, int q) {
             if (in[0] == in[1]) return in[0] == 0 ? q : 1 - q;
             return in[0];
         }},
        {"D", "D", [](const std::vector<int>& in, int) { return in[0]; }},
        {"T", "T", [](const std::vector<int>& in, int q) { return in[0] ^ q; }},
        {"DV", "DV", [](const std::vector<int>& in, int q) { return in[1] == 1 ? in[0] : q; }},
    };
}

inline std::vector<Trigger> allTriggers()
{
    std::vector<Trigger> all = asynchronousTriggers();
    // The limit keeps clocked types at three inputs or fewer, the most that optimise is tested to
    // accept.
    for (const Trigger& t : asynchronousTriggers())
        if (t.letters.size() < 3) all.push_back(clocked(t));
    return all;
}

inline const Trigger& trigger(const std::string& name)
{
    // The list is static so that the returned reference stays valid after the call.
    static const std::vector<Trigger> all = allTriggers();
    for (const Trigger& t : all)
        if (t.name == name) return t;
    throw std::invalid_argument("unknown trigger " + name);
}

inline std::vector<int> bitsOf(int value, int width)
{
    std::vector<int> bits(width);
    for (int i = 0; i < width; ++i) bits[i] = value >> (width - 1 - i) & 1;  // first = most significant
    return bits;
}

// The coding problem of synthesising `synth` from `base`.
inline trig::optimum::Problem problemFor(const Trigger& synth, const Trigger& base)
{
    trig::optimum::Problem p;
    p.synthInputs = static_cast<int>(synth.letters.size());
    p.baseInputs = static_cast<int>(base.letters.size());
    for (int i = 0; i < p.synthInputs; ++i) p.letters[i] = synth.letters[i];
    const int rows = 1 << (p.synthInputs + 1);
    for (int r = 0; r < rows; ++r) {
        const int q = r & 1;
        const int target = synth.next(bitsOf(r >> 1, p.synthInputs), q);
        std::uint8_t mask = 0;
        for (int v = 0; v < (1 << p.baseInputs); ++v) {
            const int reached = base.next(bitsOf(v, p.baseInputs), q);
            // X never equals a target of 0 or 1, so a base vector with an undefined result is
            // allowed only where the target is undefined too. For D from RS in row 0 (0->0),
            // vectors 0 and 2 reach 0, vector 1 reaches 1 and vector 3 gives X, so the mask is
            // 0101.
            if (target == X || reached == target) mask |= static_cast<std::uint8_t>(1u << v);
        }
        p.allowed.push_back(mask);
    }
    return p;
}

}  // namespace optimum_test
