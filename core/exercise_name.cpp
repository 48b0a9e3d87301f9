// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercise_name.h"

#include "core/codepage.h"
#include "core/strings.h"

namespace trig {

namespace {

// Slots are read up to the first whose trimmed name is empty, so anything after a gap is ignored.
// The letter is added as the record's own byte, without letterText's conversion.
std::string groupName(const InputGroup& g)
{
    std::string s;
    for (const InputName& n : g) {
        if (trimmedInputName(n).empty()) break;
        s += n[0];
        if (isInverted(n)) s += '*';
    }
    return s;
}

// The letter byte of a slot is code page 1251; an unassigned byte is shown
// as a replacement character, as the tile draws it.
std::string letterText(char letter)
{
    try {
        return cp1251ToUtf8(std::string(1, letter));
    } catch (const EncodingError&) {
        // These three bytes are U+FFFD in UTF-8. Catching the error here lets one undecodable slot
        // cost a single character instead of the whole tile name.
        return "\xEF\xBF\xBD";
    }
}

}  // namespace

std::string canonicalExerciseName(const TTriggerInf& r)
{
    return groupName(r.SynthInputs) + "/" + groupName(r.BaseInputs);
}

std::string exerciseName(std::string_view synth, std::string_view base)
{
    return std::string(synth) + " / " + std::string(base);
}

std::string exerciseName(const TTriggerInf& r)
{
    return exerciseName(groupName(r.SynthInputs), groupName(r.BaseInputs));
}

std::string tileName(const TTriggerInf& record)
{
    // Read off the slots as drawGroup draws them: up to the first blank one.
    auto group = [](const InputGroup& names, const MarkGroup& marks) {
        std::string out;
        // A full group has no blank slot to end it, so the count has to stop the loop.
        for (int k = 0; k < kMaxInputs; ++k) {
            const char letter = inputLetter(names[k]);
            if (letter == ' ') break;
            out += letterText(letter);
            if (isInverted(names[k])) out += '*';
            // Marks 1, 2 and 3 pick "r", "s" and "e": mark 2 reads index 1, "s". Other values add
            // nothing. The mark goes after the "*", the order plausibleExercise accepts.
            if (marks[k] >= 1 && marks[k] <= 3) out += "rse"[marks[k] - 1];
        }
        return out;
    };
    return group(record.SynthInputs, record.SynthMarks) + "/" + group(record.BaseInputs, record.BaseMarks);
}

bool namesExercise(std::string_view name, const TTriggerInf& r)
{
    const std::string asked = without(name, " ");
    // "JK / RS" loses its spaces on both sides of the first comparison and matches as "JK/RS". A
    // name of nothing but spaces is refused before either comparison.
    return !asked.empty() && (asked == without(exerciseName(r), " ") || asked == tileName(r));
}

bool plausibleExercise(std::string_view name)
{
    const std::size_t slash = name.find('/');
    // The limit counts bytes, not characters. Only the first "/" splits the name; a second one
    // lands in the right-hand group and is refused there as no input letter.
    if (slash == std::string_view::npos || name.size() > 40) return false;
    const auto group = [](std::string_view g) {
        int inputs = 0;
        std::size_t p = 0;
        while (p < g.size()) {
            const unsigned char c = static_cast<unsigned char>(g[p]);
            if (c >= 'A' && c <= 'Z') {
                ++p;
            } else if (c >= 0x80) {
                const std::size_t n = utf8SequenceLength(g.substr(p));
                if (n == 0) return false;
                p += n;
            } else {
                return false;
            }
            // One "*" at most, then one mark at most. "J*r" is one input, while in "Jr*" the "*"
            // is taken for the start of a next input and refused.
            if (p < g.size() && g[p] == '*') ++p;
            if (p < g.size() && (g[p] == 'r' || g[p] == 's' || g[p] == 'e')) ++p;
            ++inputs;
        }
        // An empty group counts no inputs, so "/RS" and "JK/" both fail.
        return inputs >= 1 && inputs <= 3;
    };
    return group(name.substr(0, slash)) && group(name.substr(slash + 1));
}

std::string compactExercise(std::string_view name)
{
    return without(name, " \t");
}

}  // namespace trig
