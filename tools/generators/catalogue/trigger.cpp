// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/generators/catalogue/trigger.h"

#include <array>

#include "core/setup.h"

namespace trig::catalogue {

namespace {

// Maps trigger types to names, keys and next states. Names, keys and parsing all start from the
// same letter string, so a type that is printed can be read back. For behaviour, nextState undoes
// the inversion, handles the clock and leaves the rest to kindNext, which knows only active-high
// inputs. ptpRecord tabulates nextState, using the same bit order: input 1 highest.
constexpr std::array<Kind, 8> kKinds = {Kind::RS, Kind::R, Kind::S, Kind::E, Kind::JK, Kind::D, Kind::T, Kind::DV};

// Catalogue letters of a kind, without the clock.
std::string_view kindLetters(Kind k)
{
    switch (k) {
    case Kind::RS: return "RS";
    case Kind::R: return "R";
    case Kind::S: return "S";
    case Kind::E: return "E";
    case Kind::JK: return "JK";
    case Kind::D: return "D";
    case Kind::T: return "T";
    case Kind::DV: return "DV";
    }
    return "";
}

std::string catalogueLetters(const TriggerType& t)
{
    return (t.clocked ? "C" : "") + std::string(kindLetters(t.kind));
}

// Q+ of a kind for its logical (active-high) normalised inputs a (input 1)
// and b (input 2, when the kind has one).
char kindNext(Kind k, int a, int b, int q)
{
    const char keep = q ? '1' : '0';
    switch (k) {
    case Kind::RS:
    case Kind::R:
    case Kind::S:
    case Kind::E: {
        // The four kinds agree unless both inputs are 1; then RS is undefined, R resets, S sets
        // and E keeps the state.
        const int r = a, s = b;
        if (r == 0 && s == 0) return keep;
        if (r == 0 && s == 1) return '1';
        if (r == 1 && s == 0) return '0';
        if (k == Kind::RS) return 'x';
        if (k == Kind::R) return '0';
        if (k == Kind::S) return '1';
        return keep;
    }
    case Kind::JK:
        if (a == 0 && b == 0) return keep;
        if (a == 1 && b == 0) return '1';
        if (a == 0 && b == 1) return '0';
        return q ? '0' : '1';
    case Kind::D: return a ? '1' : '0';
    case Kind::T: return (a ^ q) ? '1' : '0';
    // The second input enables: at 0 the state is kept, at 1 the first input is copied.
    case Kind::DV: return b ? (a ? '1' : '0') : keep;
    }
    return 'x';
}

}  // namespace

std::vector<TriggerType> allTriggerTypes()
{
    std::vector<TriggerType> out;
    // The nesting fixes the order: asynchronous before clocked, direct before inverted within
    // each, then the kinds as in kKinds.
    for (bool clocked : {false, true})
        for (bool inverted : {false, true})
            for (Kind k : kKinds) out.push_back({k, clocked, inverted});
    return out;
}

std::string typeName(const TriggerType& t)
{
    std::string out;
    for (char c : catalogueLetters(t)) {
        out.push_back(c);
        if (t.inverted) out.push_back('*');
    }
    return out;
}

std::optional<TriggerType> parseTrigger(std::string_view text)
{
    std::string letters;
    int stars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            letters.push_back(c);
            // A star is consumed together with its letter, so a leading star or a second one in a
            // row reaches the else branch and is refused.
            if (i + 1 < text.size() && text[i + 1] == '*') {
                ++stars;
                ++i;
            }
        } else {
            return std::nullopt;
        }
    }
    // Stars must be absent or as many as the letters: "R*S" has one star for two letters and is
    // refused.
    if (letters.empty() || (stars != 0 && stars != static_cast<int>(letters.size()))) return std::nullopt;
    for (const TriggerType& t : allTriggerTypes())
        if (catalogueLetters(t) == letters && t.inverted == (stars != 0)) return t;
    return std::nullopt;
}

TriggerKey catalogueKey(const TriggerType& t)
{
    TriggerKey key;
    key.inputs = {InputName("  "), InputName("  "), InputName("  ")};
    const std::string letters = catalogueLetters(t);
    // Letters fill the slots from the left, so C takes the first slot of a clocked type and "CRS"
    // uses all three.
    for (std::size_t i = 0; i < letters.size() && i < key.inputs.size(); ++i)
        key.inputs[i] = std::string{letters[i], t.inverted ? '*' : ' '};
    return key;
}

NormalisedInputs normalisedInputs(const TriggerType& t)
{
    const TriggerKey key = catalogueKey(t);
    // The count starts from the catalogue letters. Code that indexes lines must use the normalised
    // count, since R alone stands for two lines.
    NormalisedInputs n{key.inputs, key.marks, inputCount(key.inputs)};
    normaliseGroup(n.names, n.marks, n.count);
    return n;
}

char nextState(const TriggerType& t, unsigned lines, int q)
{
    const int n = normalisedInputs(t).count;
    auto line = [&](int i) {  // logical value of normalised input i (0-based)
        const int v = static_cast<int>((lines >> (n - 1 - i)) & 1u);
        return t.inverted ? 1 - v : v;
    };
    int first = 0;
    if (t.clocked) {
        // The test uses the logical clock, so an inverted type holds its state while the physical
        // C line is 1.
        if (line(0) == 0) return q ? '1' : '0';
        first = 1;
    }
    const int a = line(first);
    // A kind with a single input, such as D or T, gets 0 here, and kindNext ignores it.
    const int b = first + 1 < n ? line(first + 1) : 0;
    return kindNext(t.kind, a, b, q);
}

TTriggerPTP ptpRecord(const TriggerType& t)
{
    const TriggerKey key = catalogueKey(t);
    TTriggerPTP rec;
    rec.Inputs = key.inputs;
    rec.Marks = key.marks;
    const int n = normalisedInputs(t).count;
    const int rows = 1 << (n + 1);
    // The lowest bit of the row is Q and the rest are the lines. For RS, row 5 is 101: R=1, S=0,
    // Q=1, so the entry is "0".
    for (int r = 0; r < rows; ++r)
        rec.NextState[static_cast<std::size_t>(r)] = std::string(1, nextState(t, static_cast<unsigned>(r) >> 1, r & 1));
    return rec;
}

std::string describeLines(const TriggerType& t, unsigned lines)
{
    const NormalisedInputs n = normalisedInputs(t);
    std::string out;
    for (int i = 0; i < n.count; ++i) {
        if (!out.empty()) out += ' ';
        // Slot names are padded with blanks; the trailing ones are dropped so that "R " prints as
        // "R=1".
        out += n.names[static_cast<std::size_t>(i)].str();
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += '=';
        out += ((lines >> (n.count - 1 - i)) & 1u) ? '1' : '0';
    }
    return out;
}

}  // namespace trig::catalogue
