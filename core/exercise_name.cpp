// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercise_name.h"

#include "core/codepage.h"

namespace trig {

namespace {

std::string groupName(const InputGroup& g)
{
    std::string s;
    for (const InputName& n : g) {
        if (trimmedName(n).empty()) break;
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
        return "\xEF\xBF\xBD";
    }
}

}  // namespace

std::string canonicalExerciseName(const TTriggerInf& r)
{
    return groupName(r.SynthInputs) + "/" + groupName(r.BaseInputs);
}

std::string tileName(const TTriggerInf& record)
{
    // Read off the slots as drawGroup draws them: up to the first blank one.
    auto group = [](const InputGroup& names, const MarkGroup& marks) {
        std::string out;
        for (int k = 0; k < kMaxInputs; ++k) {
            const char letter = inputLetter(names[k]);
            if (letter == ' ') break;
            out += letterText(letter);
            if (isInverted(names[k])) out += '*';
            if (marks[k] >= 1 && marks[k] <= 3) out += "rse"[marks[k] - 1];
        }
        return out;
    };
    return group(record.SynthInputs, record.SynthMarks) + "/" + group(record.BaseInputs, record.BaseMarks);
}

}  // namespace trig
