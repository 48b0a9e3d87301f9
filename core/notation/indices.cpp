// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/notation/indices.h"

#include "core/strings.h"

namespace trig::notation {

namespace {

// Reads variable indices out of entry text without building a tree. indicesOf and renumbered find
// them after a letter through variableIndex, while splitIndices goes by the digits alone.
bool isVariableLetter(char c) { return c == 'b' || c == 'B'; }

}  // namespace

std::string_view variableIndex(std::string_view text, std::size_t letter, std::size_t most)
{
    const std::size_t from = letter + 1;  // at most the text's end
    std::size_t end = from;
    while (end < text.size() && end - from < most && isDigit(text[end])) ++end;
    return text.substr(from, end - from);
}

std::vector<std::string> indicesOf(std::string_view entry)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < entry.size(); ++i)
        if (isVariableLetter(entry[i])) out.emplace_back(variableIndex(entry, i));
    return out;
}

std::string renumbered(std::string_view entry, std::map<std::string, int>& fresh, int& next)
{
    std::string out;
    for (std::size_t i = 0; i < entry.size();) {
        const char c = entry[i];
        out += c;
        if (!isVariableLetter(c)) {
            ++i;
            continue;
        }
        const std::string index(variableIndex(entry, i, 2));
        // With an empty map and next at 1, "b12+B3b12" becomes "b1+B2b1". The map and counter
        // belong to the caller, so passing them on keeps the numbering across entries.
        if (!fresh.count(index)) fresh[index] = next++;
        out += std::to_string(fresh[index]);
        i += 1 + index.size();
    }
    return out;
}

IndexSplit splitIndices(std::string_view text)
{
    IndexSplit out;
    const std::size_t n = text.size();
    for (std::size_t p = 0; p < n; ++p) {
        if (!isDigit(text[p])) continue;
        // "12" gives one index, as its 2 has a digit before it and none after; "123" gives "12"
        // and "23".
        if (p + 1 < n && isDigit(text[p + 1]))
            out.indices.emplace_back(text.substr(p, 2));
        else if (p == 0 || !isDigit(text[p - 1]))
            out.indices.emplace_back(text.substr(p, 1));
    }
    out.skeleton.assign(text);
    for (const std::string& index : out.indices) {
        const std::size_t at = out.skeleton.find(index);
        // The index may be gone already: in "123", deleting "12" leaves "3", where "23" is not
        // found.
        if (at != std::string::npos) out.skeleton.erase(at, index.size());
    }
    return out;
}

}  // namespace trig::notation
