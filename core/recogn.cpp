// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/recogn.h"

#include <vector>

namespace trig {

namespace {

// Lists equivalent spellings of a short expression by reordering its parts. recogn separates
// bracketed text from the rest, splits both into literals and picks the reorderings by the number
// of literals and plus signs. The given text comes first in the result; a shape that is not
// handled yields that text alone, with a count of 1.
bool isVarLetter(char c)
{
    return c == 'b' || c == 'B';
}

// Literals of a text: each starts at b or B and runs up to the next b, B, +,
// ) or the end. Characters outside literals are skipped.
std::vector<std::string> splitLiterals(std::string_view text)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isVarLetter(text[i])) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && !isVarLetter(text[j]) && text[j] != '+' && text[j] != ')') ++j;
        out.emplace_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

RecognResult recogn(std::string_view expression)
{
    RecognResult r;
    // e views this stored copy, so the entry must stay unchanged while e is in use; the forms are
    // written from index 1 on.
    r.RecognOut[0] = expression;
    const std::string_view e = r.RecognOut[0];

    // Split into the group (up to its first closing bracket) and the rest.
    int plusCount = 0;
    // Tells the two mixed shapes of three literals apart. With indices of one or two digits, a
    // first literal alone puts the + at 3 or 4 ("b12+b3b4"), while two literals before it put it
    // at 5 or later ("b1b2+b3").
    std::size_t plusPos = 0;  // 1-based position of the last + outside the group
    int groups = 0;
    bool unclosed = false;
    std::string groupText, restText;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (e[i] == '(') {
            ++groups;
            const std::size_t close = e.find(')', i);
            const std::size_t end = close == std::string_view::npos ? e.size() : close + 1;
            unclosed = unclosed || close == std::string_view::npos;
            groupText.append(e.substr(i, end - i));
            // Leaves i on the group's last character, and the loop's own step moves past it.
            i = end - 1;
        } else if (e[i] == '+') {
            ++plusCount;
            plusPos = i + 1;
            restText.push_back(e[i]);
        } else {
            restText.push_back(e[i]);
        }
    }

    std::vector<std::string> forms;
    if (groups == 0) {
        const std::vector<std::string> t = splitLiterals(restText);
        if (t.size() == 2 && plusCount >= 1) {
            forms = {t[1] + "+" + t[0]};
        } else if (t.size() == 2 && plusCount == 0) {
            forms = {t[1] + t[0]};
        } else if (t.size() == 3 && plusCount == 0) {
            // Three literals have six orders; the given one is already stored, which leaves five.
            forms = {t[0] + t[2] + t[1], t[1] + t[0] + t[2], t[1] + t[2] + t[0], t[2] + t[0] + t[1], t[2] + t[1] + t[0]};
        } else if (t.size() == 3 && plusCount >= 2) {
            forms = {t[0] + "+" + t[2] + "+" + t[1], t[1] + "+" + t[0] + "+" + t[2], t[1] + "+" + t[2] + "+" + t[0],
                     t[2] + "+" + t[0] + "+" + t[1], t[2] + "+" + t[1] + "+" + t[0]};
        } else if (t.size() == 3 && plusCount == 1 && plusPos <= 4) {
            // T1+T2T3
            forms = {t[1] + t[2] + "+" + t[0], t[0] + "+" + t[2] + t[1], t[2] + t[1] + "+" + t[0]};
        } else if (t.size() == 3 && plusCount == 1) {
            // T1T2+T3
            forms = {t[2] + "+" + t[0] + t[1], t[1] + t[0] + "+" + t[2], t[2] + "+" + t[1] + t[0]};
        }
    } else if (groups == 1 && !unclosed) {
        const std::vector<std::string> p = splitLiterals(groupText);
        const bool twoInside = p.size() == 2 && groupText.find('+') != std::string::npos;
        // The rest is moved as one block and its own literals are not reordered. A + outside the
        // group rules the shape out, since the group is then no plain factor.
        if (twoInside && plusCount == 0 && !splitLiterals(restText).empty()) {
            const std::string swapped = "(" + p[1] + "+" + p[0] + ")";
            // The first form is the order not given: "b1(b2+b3)" yields "(b2+b3)b1", then
            // "b1(b3+b2)" and "(b3+b2)b1".
            if (e.front() != '(')
                forms = {groupText + restText, restText + swapped, swapped + restText};
            else
                forms = {restText + groupText, restText + swapped, swapped + restText};
        }
    }

    // At most five forms follow the given text, so indices 0 to 5 are used, and RecognCount
    // includes the given text.
    for (std::size_t i = 0; i < forms.size(); ++i) r.RecognOut[i + 1] = forms[i];
    r.RecognCount = static_cast<int>(forms.size()) + 1;
    return r;
}

}  // namespace trig
