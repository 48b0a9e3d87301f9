// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/matrix/indices.h"

#include "core/strings.h"

namespace trig {

// Text tests an entry must pass before its indices are taken, and the equality lists that show
// which slots of a row repeat a variable.
bool hasThreeDigits(std::string_view text)
{
    for (std::size_t p = 0; p + 2 < text.size(); ++p)
        if (isDigit(text[p]) && isDigit(text[p + 1]) && isDigit(text[p + 2])) return true;
    return false;
}

bool hasUnindexedVariable(std::string_view text)
{
    for (std::size_t p = 0; p < text.size(); ++p)
        if ((text[p] == 'b' || text[p] == 'B') && (p + 1 == text.size() || !isDigit(text[p + 1]))) return true;
    return false;
}

bool isConstant(std::string_view text)
{
    return text == "0" || text == "1";
}

std::vector<int> equalityList(const RowSlots& slots)
{
    std::vector<int> list;
    for (std::size_t l = 0; l < slots.size(); ++l) {
        if (slots[l].empty()) continue;
        // Slots 1 and 6 both holding "3" give {6, 1}, as a pair is listed from both sides.
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (i != l && slots[i] == slots[l]) list.push_back(static_cast<int>(i) + 1);
    }
    return list;
}

EqualityList storedList(const std::vector<int>& list)
{
    // The zeros left after a short list mark its end, since slot numbers start at 1.
    EqualityList out{};
    for (std::size_t i = 0; i < list.size() && i < out.size(); ++i) out[i] = list[i];
    return out;
}

}  // namespace trig
